/*
 * Exercises the stores kept under the data folder: cached JSON entries, secrets, settings and the
 * record database. Tests write through a store and then reset it, so that the next read has to
 * come from disk, or they change the files directly to see how damage, obstruction and loose
 * permissions are handled. Asynchronous calls answer through the event loop and take a QObject
 * whose lifetime decides whether the answer is delivered. The stores are shared by the process, so
 * the cache is emptied and reset after each test.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QTest>
#include <QThread>
#include <sys/stat.h>

#include "platform/store/DataDir.h"
#include "platform/store/LocalDatabase.h"
#include "platform/store/ObjectCache.h"
#include "platform/store/SecureStore.h"
#include "platform/store/StoreWriter.h"
#include "platform/store/UserDefaults.h"
#include "support/TestMain.h"

class TestObjectCache : public QObject {
    Q_OBJECT
private slots:
    // The entries are removed before the reset because a reset alone leaves them on disk, where
    // the next test would find them.
    void cleanup() {
        ObjectCache::sharedCache()->removeAllObjects();
        ObjectCache::reset();
    }

    void asyncAnswersComeBackOnTheMainThread() {
        ObjectCache *cache = ObjectCache::sharedCache();
        const QJsonArray banners{QJsonObject{{"id", 1}}, QJsonObject{{"id", 2}}};
        cache->setObject(banners, "oid1_indexBanner");
        QJsonValue got;
        QThread *thread = nullptr;
        bool answered = false;
        cache->objectForKey("oid1_indexBanner", this, [&](const QJsonValue &v) {
            got = v;
            // Records where the callback runs, to show that it is the asking thread and not one
            // used for file work.
            thread = QThread::currentThread();
            answered = true;
        });
        QVERIFY(!answered); // never answered inside the call
        QTRY_VERIFY(answered);
        QCOMPARE(got.toArray(), banners);
        QCOMPARE(thread, QThread::currentThread());

        bool missing = false;
        // A key with no entry is answered too, with an undefined value, so an asker is not left
        // waiting.
        cache->objectForKey("nothing", this, [&](const QJsonValue &v) { missing = v.isUndefined(); });
        QTRY_VERIFY(missing);
    }

    void entriesSurviveARestart() {
        ObjectCache::sharedCache()->setObject(QJsonObject{{"a", "甲"}}, "k");
        // The reset stands for a restart: it drops what is in memory, so the value read next must
        // come from the file.
        ObjectCache::reset();
        QCOMPARE(ObjectCache::sharedCache()->objectForKeyBlocking("k").toObject().value("a").toString(),
                 "甲");
        ObjectCache::sharedCache()->removeObjectForKeyBlocking("k");
        ObjectCache::reset();
        QVERIFY(ObjectCache::sharedCache()->objectForKeyBlocking("k").isUndefined());
    }

    void fileNamesAreHashedInsideTheFolder() {
        ObjectCache *cache = ObjectCache::sharedCache();
        // Used directly as a path, this key would climb out of the cache folder, and its slashes
        // would name subfolders.
        const QString key = "../../escape/UserInfo";
        cache->setObject(QJsonValue("x"), key);
        // The write is done in the background, so the file may not exist until pending work has
        // finished.
        cache->waitForPendingWork();
        const QString file = cache->filePathForKey(key);
        QVERIFY(QFile::exists(file));
        QCOMPARE(QFileInfo(file).absolutePath(), QDir(cache->folder()).absolutePath());
        QVERIFY(!QFileInfo(file).fileName().contains("UserInfo"));
    }

    void damagedEntryReadsAsAbsent_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("truncated") << QByteArray("{\"key\":\"k\",\"val");
        // The explicit length is needed because the data starts with a zero byte; without it the
        // array would be empty, the same as the next row.
        QTest::newRow("garbage") << QByteArray("\x00\xff\x13", 3);
        QTest::newRow("empty") << QByteArray();
        // This is well-formed JSON, but the key stored inside is not "k". Its value 1 must not be
        // returned as the value of "k".
        QTest::newRow("other key") << QByteArray("{\"key\":\"other\",\"value\":1}");
    }
    void damagedEntryReadsAsAbsent() {
        QFETCH(QByteArray, content);
        ObjectCache::sharedCache()->setObject(QJsonValue(5), "k");
        const QString file = ObjectCache::sharedCache()->filePathForKey("k");
        // Drops the 5 held in memory, so the read below has to parse the overwritten file.
        ObjectCache::reset();
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
        f.close();
        QVERIFY(ObjectCache::sharedCache()->objectForKeyBlocking("k").isUndefined());
    }

    void noAnswerOnceTheAskerIsGone() {
        auto *asker = new QObject;
        bool called = false;
        ObjectCache::sharedCache()->objectForKey("k", asker, [&](const QJsonValue &) { called = true; });
        // The answer can only arrive through the event loop, which has not run yet, so the asker
        // is gone before its callback could be called.
        delete asker;
        // Answers come in the order asked: once a later one is in, the first had its turn.
        QObject later;
        bool laterAnswered = false;
        ObjectCache::sharedCache()->objectForKey("k", &later,
                                                 [&](const QJsonValue &) { laterAnswered = true; });
        QTRY_VERIFY(laterAnswered);
        QVERIFY(!called);
    }

    // The cached user record holds personal data: folders and files are the owner's only.
    void storedStateIsTheOwnersOnly() {
        const QFileDevice::Permissions folder =
            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
        const QFileDevice::Permissions file = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
        // Loosens the folder on purpose, then sets the same path again, to show that an existing
        // folder is tightened as well as a new one.
        QFile::setPermissions(DataDir::path(), folder | QFileDevice::ReadOther | QFileDevice::ExeOther);
        DataDir::setPath(DataDir::path());
        ObjectCache *cache = ObjectCache::sharedCache();
        // An empty string means success, so the starting text must be something else to tell "not
        // answered yet" from "no error".
        QString error = "unanswered";
        cache->setObject(QJsonObject{{"mobile", "13800000000"}}, "UserInfo", this,
                         [&](const QString &e) { error = e; });
        QTRY_VERIFY(error != "unanswered");
        QCOMPARE(error, QString());
        SecureStore::writePassword("t", "秘密");
        const QString nested = DataDir::filePath("a/b/c.txt");
        QCOMPARE(StoreWriter::write(nested, "x"), QString());

        // The list includes both "a" and "a/b", since the nested write creates each level. Qt's
        // permission flags also have a set for the current user, 0x0700, which the mask 0x7077
        // leaves out; what remains must be exactly 0x7000 for a folder and 0x6000 for a file.
        for (const QString &dir : {DataDir::path(), cache->folder(), QFileInfo(nested).absolutePath(),
                                   QFileInfo(QFileInfo(nested).absolutePath()).absolutePath()})
            QCOMPARE(QFileInfo(dir).permissions() & 0x7077, folder);
        for (const QString &f : {cache->filePathForKey("UserInfo"), SecureStore::filePath(), nested})
            QCOMPARE(QFileInfo(f).permissions() & 0x7077, file);
    }

    // The files that other writers make (settings, the record database) are the owner's only
    // too, under a umask that would let everyone read them, new or left by an earlier run.
    void settingsAndDatabaseAreTheOwnersOnly_data() {
        QTest::addColumn<bool>("leftReadable");
        QTest::newRow("new") << false;
        QTest::newRow("left readable by an earlier run") << true;
    }
    void settingsAndDatabaseAreTheOwnersOnly() {
        QFETCH(bool, leftReadable);
        const QFileDevice::Permissions file = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
        // Under umask 022 a file created with the usual mode 0666 becomes 0644, readable by
        // everyone, so owner-only results must come from the stores themselves. The umask belongs
        // to the whole process and is put back below.
        const mode_t before = ::umask(022);
        const QString ini = DataDir::filePath("UserDefaults.ini");
        const QString db = DataDir::filePath("Documents/RecordList.db");
        // The settings object is dropped before its file is removed, so the next one starts from
        // what is on disk.
        UserDefaults::reset();
        QFile::remove(ini);
        QFile::remove(db);
        if (leftReadable) {
            for (const QString &f : {ini, db}) {
                QFile made(f);
                QVERIFY(made.open(QIODevice::WriteOnly));
                made.close();
                QVERIFY(QFile::setPermissions(f, file | QFileDevice::ReadGroup | QFileDevice::ReadOther));
            }
        }
        UserDefaults::standardUserDefaults()->setObject(QStringLiteral("13800000000"), "lastUser");
        // The second write goes to settings that already hold a value: the later number must win,
        // and the file must still be the owner's only.
        UserDefaults::standardUserDefaults()->setObject(QStringLiteral("13900000000"), "lastUser");
        {
            // The block ends the database object's life before the permissions are checked.
            LocalDatabase records(db);
            QVERIFY(records.isOpen());
            QVERIFY(records.exec("create table if not exists T (a TEXT)").ok);
            QVERIFY(records.exec("insert into T values (?)", {QStringLiteral("甲")}).ok);
        }
        ::umask(before);
        UserDefaults::reset();
        for (const QString &f : {ini, db})
            QCOMPARE(QFileInfo(f).permissions() & 0x7077, file);
        QCOMPARE(UserDefaults::standardUserDefaults()->stringForKey("lastUser"), "13900000000");
        UserDefaults::reset();
    }

    // A write that fails says so, and what is read back is what the next start finds.
    void failedWriteIsReportedAndNotKept() {
        ObjectCache *cache = ObjectCache::sharedCache();
        cache->setObject(QJsonValue("old"), "k");
        cache->waitForPendingWork();
        const QString file = cache->filePathForKey("k");
        QVERIFY(QFile::remove(file));
        // A folder with something in it now stands where the file belongs, and neither opening it
        // for writing nor renaming a file over it can succeed.
        QVERIFY(QDir().mkpath(file + "/in-the-way"));
        QString error;
        bool answered = false;
        cache->setObject(QJsonValue("new"), "k", this, [&](const QString &e) {
            error = e;
            answered = true;
        });
        QTRY_VERIFY(answered);
        QVERIFY(!error.isEmpty());
        // Neither "new" nor the earlier "old" may be returned: the write failed and the old file
        // is gone, so a restart would find nothing.
        QVERIFY(cache->objectForKeyBlocking("k").isUndefined());
        QVERIFY(!StoreWriter::write(file, "x").isEmpty());
        // Clears the obstruction so that "k" can be stored again by later tests.
        QDir(file).removeRecursively();
    }

    void secureStoreKeepsSecrets() {
        // An absent secret reads as a null string, which differs from a stored empty one.
        QVERIFY(SecureStore::readPassword("t").isNull());
        SecureStore::writePassword("t", "秘密");
        // Read with no wait after the write, so the store must give the new value at once; the
        // same holds for the deletion below.
        QCOMPARE(SecureStore::readPassword("t"), "秘密");
        SecureStore::deletePassword("t");
        QVERIFY(SecureStore::readPassword("t").isNull());
    }
};

SF_TEST_MAIN(TestObjectCache)
#include "tst_objectcache.moc"

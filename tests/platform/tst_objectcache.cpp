#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTest>
#include <QThread>

#include "platform/store/ObjectCache.h"
#include "platform/store/SecureStore.h"
#include "support/TestMain.h"

class TestObjectCache : public QObject {
    Q_OBJECT
private slots:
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
            thread = QThread::currentThread();
            answered = true;
        });
        QVERIFY(!answered); // never answered inside the call
        QTRY_VERIFY(answered);
        QCOMPARE(got.toArray(), banners);
        QCOMPARE(thread, QThread::currentThread());

        bool missing = false;
        cache->objectForKey("nothing", this, [&](const QJsonValue &v) { missing = v.isUndefined(); });
        QTRY_VERIFY(missing);
    }

    void entriesSurviveARestart() {
        ObjectCache::sharedCache()->setObject(QJsonObject{{"a", "甲"}}, "k");
        ObjectCache::reset();
        QCOMPARE(ObjectCache::sharedCache()->objectForKeyBlocking("k").toObject().value("a").toString(),
                 "甲");
        ObjectCache::sharedCache()->removeObjectForKeyBlocking("k");
        ObjectCache::reset();
        QVERIFY(ObjectCache::sharedCache()->objectForKeyBlocking("k").isUndefined());
    }

    void fileNamesAreHashedInsideTheFolder() {
        ObjectCache *cache = ObjectCache::sharedCache();
        const QString key = "../../escape/UserInfo";
        cache->setObject(QJsonValue("x"), key);
        cache->waitForPendingWork();
        const QString file = cache->filePathForKey(key);
        QVERIFY(QFile::exists(file));
        QCOMPARE(QFileInfo(file).absolutePath(), QDir(cache->folder()).absolutePath());
        QVERIFY(!QFileInfo(file).fileName().contains("UserInfo"));
    }

    void damagedEntryReadsAsAbsent_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("truncated") << QByteArray("{\"key\":\"k\",\"val");
        QTest::newRow("garbage") << QByteArray("\x00\xff\x13", 3);
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("other key") << QByteArray("{\"key\":\"other\",\"value\":1}");
    }
    void damagedEntryReadsAsAbsent() {
        QFETCH(QByteArray, content);
        ObjectCache::sharedCache()->setObject(QJsonValue(5), "k");
        const QString file = ObjectCache::sharedCache()->filePathForKey("k");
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
        delete asker;
        ObjectCache::sharedCache()->waitForPendingWork();
        QTest::qWait(50);
        QVERIFY(!called);
    }

    void secureStoreKeepsSecrets() {
        QVERIFY(SecureStore::readPassword("t").isNull());
        SecureStore::writePassword("t", "秘密");
        QCOMPARE(SecureStore::readPassword("t"), "秘密");
        SecureStore::deletePassword("t");
        QVERIFY(SecureStore::readPassword("t").isNull());
    }
};

SF_TEST_MAIN(TestObjectCache)
#include "tst_objectcache.moc"

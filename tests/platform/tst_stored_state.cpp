/*
 * Checks that user defaults survive a restart just as QSettings would keep them, and that the
 * stores leave nothing in the data folder open to other users. UserDefaults::reset() plays the
 * restart: the next standardUserDefaults() reads the file again. The permission test looks twice:
 * MadeNames gathers the names created while the stores write, which catches files that are soon
 * gone, and a walk over the folder then checks the mode of what remains. The watches must be set
 * before the first write, since inotify reports only what happens after them.
 */
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QImage>
#include <QJsonObject>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/store/DataDir.h"
#include "platform/store/LocalDatabase.h"
#include "platform/store/ObjectCache.h"
#include "platform/store/SecureStore.h"
#include "platform/store/StoreWriter.h"
#include "platform/store/UserDefaults.h"
#include "platform/system/PhotoAlbum.h"
#include "support/TestMain.h"

namespace {
// The names made in the watched folders, in order, as the kernel saw them (inotify: a file that
// was made and removed again between two looks is still seen).
class MadeNames {
public:
    // Non-blocking, because names() reads until the queue is empty and would otherwise hang on the
    // last read.
    MadeNames() : m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}
    ~MadeNames() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    // The folder must exist already. A watch covers only the folder's own entries, not those of
    // its subfolders, so each folder of interest has to be added by itself.
    bool watch(const QString &folder) {
        const int wd = inotify_add_watch(m_fd, QFile::encodeName(folder).constData(), IN_CREATE);
        if (wd < 0)
            return false;
        // An event carries only the watch number and a bare name; this map gives the folder back.
        m_folders.insert(wd, folder);
        return true;
    }
    // Takes the waiting events from the queue and adds them to the names of earlier calls, so the
    // result always covers the time since the watches were set.
    QStringList names() {
        // Aligned because the bytes are read in place as inotify_event structures.
        alignas(inotify_event) char buffer[64 * 1024];
        for (;;) {
            const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
            // An empty queue gives -1 on a non-blocking descriptor, which is the normal way out.
            if (n <= 0)
                break;
            for (ssize_t at = 0; at < n;) {
                const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
                // Events about the watched folder itself, or about a queue that overflowed, have
                // no name.
                if (event->len > 0)
                    m_names << QDir(m_folders.value(event->wd)).filePath(QFile::decodeName(event->name));
                // Events differ in length: len counts the name with its zero padding. A name of 5
                // characters is padded to 16, so the next event starts 16 + 16 = 32 bytes on.
                at += ssize_t(sizeof(inotify_event)) + event->len;
            }
        }
        return m_names;
    }

private:
    int m_fd;
    QHash<int, QString> m_folders;
    QStringList m_names;
};

// Sets a umask for the test's writes and puts the old one back.
struct Umask {
    // umask() sets the new mask and returns the old one. The mask belongs to the whole process, so
    // it has to be put back even when a check ends the test early; the destructor sees to that.
    explicit Umask(mode_t mask) : before(::umask(mask)) {}
    ~Umask() { ::umask(before); }
    mode_t before;
};

// Octal: the read, write and execute bits of the group and of all others.
constexpr mode_t kGroupAndOthers = 0077;
} // namespace

// What the app stores in its data folder: the user defaults read back as QSettings reads its own
// INI files, and every file and folder stays the owner's only, whatever the umask.
class TestStoredState : public QObject {
    Q_OBJECT

private slots:
    // Drops the loaded defaults, so the next test starts from what is in the file.
    void cleanup() { UserDefaults::reset(); }

    // A value set, then read back after a restart, is what QSettings would have kept of it.
    void defaultsReadBackAsQSettingsKeepsThem_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("text") << "lastUser" << QVariant(QStringLiteral("13800000000"));
        QTest::newRow("empty text") << "Pickfold" << QVariant(QString(""));
        QTest::newRow("Chinese") << "shop" << QVariant(QStringLiteral("小店：女装,鞋"));
        QTest::newRow("separators") << "k" << QVariant(QStringLiteral("a,b;c=d"));
        QTest::newRow("spaces at the ends") << "k" << QVariant(QStringLiteral("  padded "));
        // The text holds a backslash followed by x41, which must come back as those four
        // characters and not as the letter A.
        QTest::newRow("quotes and backslashes") << "k" << QVariant(QStringLiteral("say \"hi\" \\ \\x41"));
        // The character 1 is followed by the digits 1f, which a reader of hex escapes could take
        // as part of the escape. The literal is split so that the compiler doesn't do the same.
        QTest::newRow("control characters") << "k"
                                            << QVariant(QStringLiteral("line\nnext\ttab\r\x01"
                                                                       "1f"));
        QTest::newRow("a zero character") << "k" << QVariant(QStringLiteral("a") + QChar(0) + "12");
        // QSettings writes an invalid value as @Invalid(), so a text that looks like it must be
        // told apart.
        QTest::newRow("at sign first") << "k" << QVariant(QStringLiteral("@Invalid()"));
        QTest::newRow("outside the BMP") << "k" << QVariant(QString::fromUtf8("红包\xF0\x9F\xA7\xA7"));
        QTest::newRow("true") << "everLaunched" << QVariant(true);
        QTest::newRow("false") << "firstLaunch" << QVariant(false);
        // This is -(2^53 + 1), which a double can't hold, so a detour through floating point would
        // change it.
        QTest::newRow("integer") << "addNum" << QVariant(qint64(-9007199254740993LL));
        QTest::newRow("number") << "forceupdate" << QVariant(0.1);
        QTest::newRow("date") << "SwellpullHeaderView"
                              << QVariant(QDateTime(QDate(2026, 12, 16), QTime(14, 30, 5, 120), Qt::UTC));
        // The length is given because the first byte is zero; 10 also takes in the literal's
        // closing zero.
        QTest::newRow("bytes") << "k" << QVariant(QByteArray("\x00\xff,;=\"\\ 1", 10));
        QTest::newRow("text list") << "k" << QVariant(QStringList{"a", "b,c", ""});
        QTest::newRow("map") << "k" << QVariant(QVariantMap{{"a", 1}, {"b", QStringLiteral("乙")}});
        // In an INI file the part before the first slash becomes the section.
        QTest::newRow("key with folders") << "kits/wechat/installed" << QVariant(true);
        QTest::newRow("key with odd characters")
            << QStringLiteral("密 钥%=;") << QVariant(QStringLiteral("v"));
    }
    // The expected value is what QSettings returns, not what was set, as an INI file loses types:
    // true comes back as the text "true". Before the restart the value must still be the one set,
    // type included.
    void defaultsReadBackAsQSettingsKeepsThem() {
        QFETCH(QString, key);
        QFETCH(QVariant, value);
        // What QSettings itself writes and reads back, away from the data folder.
        QTemporaryDir elsewhere;
        QVERIFY(elsewhere.isValid());
        const QString reference = elsewhere.filePath("reference.ini");
        {
            // The inner block ends the object's life, and its destructor saves the file before it
            // is opened again.
            QSettings written(reference, QSettings::IniFormat);
            written.setValue(key, value);
        }
        const QVariant kept = QSettings(reference, QSettings::IniFormat).value(key);
        QVERIFY(kept.isValid());

        // A second key shows that writing or removing one leaves the others alone.
        UserDefaults::standardUserDefaults()->setObject(QStringLiteral("before"), "other");
        UserDefaults::standardUserDefaults()->setObject(value, key);
        QCOMPARE(UserDefaults::standardUserDefaults()->objectForKey(key), value);
        QString other = QStringLiteral("before");
        // The first start reads what setObject() stored. The second reads what the first one saved
        // again after changing only the other key, so a value that is escaped twice would show up
        // here.
        for (int start = 1; start <= 2; ++start) {
            // synchronize() isn't called in this test, so the values must be in the file by the
            // time reset() returns.
            UserDefaults::reset();
            UserDefaults *defaults = UserDefaults::standardUserDefaults();
            QCOMPARE(defaults->objectForKey(key), kept);
            QCOMPARE(defaults->stringForKey("other"), other);
            // QSettings has to read the same from the app's own file, so either can take over from
            // the other.
            QCOMPARE(QSettings(DataDir::filePath("UserDefaults.ini"), QSettings::IniFormat).value(key), kept);
            // Written again by this start, it still reads the same at the next.
            other = QStringLiteral("again %1").arg(start);
            defaults->setObject(other, "other");
        }
        UserDefaults::standardUserDefaults()->removeObjectForKey(key);
        UserDefaults::reset();
        QVERIFY(!UserDefaults::standardUserDefaults()->hasKey(key));
        // The last pass of the loop left "again 2" here, and the removal must not have touched it.
        QCOMPARE(UserDefaults::standardUserDefaults()->stringForKey("other"), other);
    }

    // A file written by hand (or by an earlier version through QSettings) is read as it was.
    void aFileQSettingsWroteIsRead() {
        {
            QSettings written(DataDir::filePath("UserDefaults.ini"), QSettings::IniFormat);
            written.setValue("kits/qq/installed", true);
            written.setValue("version_int", 120);
            written.setValue("SystemVersion", "1.0.0");
        }
        UserDefaults *defaults = UserDefaults::standardUserDefaults();
        QVERIFY(defaults->boolForKey("kits/qq/installed"));
        // The number stands in the file as text and is converted on reading.
        QCOMPARE(defaults->integerForKey("version_int"), 120);
        // Changing one key writes the file anew; the two keys not touched must come through it
        // unchanged.
        defaults->setObject(QStringLiteral("1.0.1"), "SystemVersion");
        UserDefaults::reset();
        QVERIFY(UserDefaults::standardUserDefaults()->boolForKey("kits/qq/installed"));
        QCOMPARE(UserDefaults::standardUserDefaults()->integerForKey("version_int"), 120);
        QCOMPARE(UserDefaults::standardUserDefaults()->stringForKey("SystemVersion"), "1.0.1");
    }

    // Under a umask that lets others read what is made, nothing the app makes in its data folder,
    // for however short a time, is readable by anyone else: no lock file beside the defaults,
    // and every file and folder left there, journals included, the owner's only.
    void everythingMadeInTheDataFolderIsTheOwnersOnly_data() {
        QTest::addColumn<int>("mask");
        // 022 would leave new files readable by everyone, and 002 writable by the group as well.
        QTest::newRow("umask 022") << 0022;
        QTest::newRow("umask 002") << 0002;
    }
    void everythingMadeInTheDataFolderIsTheOwnersOnly() {
        QFETCH(int, mask);
        // A named object, so the mask holds until the test ends and covers every write below.
        const Umask permissive{mode_t(mask)};
        UserDefaults::reset();
        const QString root = DataDir::path();
        const QString records = DataDir::filePath("Documents/RecordList.db");
        const QString wal = DataDir::filePath("Documents/Wal.db");
        ObjectCache *cache = ObjectCache::sharedCache();
        MadeNames made;
        for (const QString &folder : {root, cache->folder(), QFileInfo(records).absolutePath()})
            QVERIFY2(made.watch(folder), qPrintable(folder));

        // The first round may create the files; the second writes where they already exist.
        for (int round = 1; round <= 2; ++round) {
            UserDefaults *defaults = UserDefaults::standardUserDefaults();
            defaults->setObject(QStringLiteral("13800000000"), "lastUser");
            defaults->setBool(true, "everLaunched");
            defaults->setInteger(round, "addNum");
            defaults->removeObjectForKey("lastUser");
            defaults->synchronize();
            UserDefaults::reset();
            cache->setObject(QJsonObject{{"mobile", "13800000000"}}, QStringLiteral("UserInfo%1").arg(round));
            // The cache's files must be written before the walk, or there may be nothing to check.
            cache->waitForPendingWork();
            SecureStore::writePassword("t", QStringLiteral("秘密%1").arg(round));
            // The path has two folder levels, so the walk checks the modes of nested folders too.
            QCOMPARE(StoreWriter::write(DataDir::filePath("Nested/deeper/file.txt"), "x"), QString());
            QImage picture(8, 8, QImage::Format_RGB32);
            picture.fill(Qt::red);
            QVERIFY(!PhotoAlbum::saveImage(picture).isEmpty());
        }
        // The record database keeps its journal (and, in WAL mode, its log) while it is open.
        LocalDatabase persisting(records);
        // By default SQLite deletes the journal at each commit; in this mode the file stays and
        // can be checked.
        QVERIFY(persisting.exec("pragma journal_mode=persist").ok);
        QVERIFY(persisting.exec("create table if not exists T (a TEXT)").ok);
        QVERIFY(persisting.exec("insert into T values (?)", {QStringLiteral("甲")}).ok);
        // SQLite removes the log when the last connection closes, so both databases stay open
        // until the walk is over.
        LocalDatabase logging(wal);
        QVERIFY(logging.exec("pragma journal_mode=wal").ok);
        QVERIFY(logging.exec("create table if not exists T (a TEXT)").ok);
        QVERIFY(logging.exec("insert into T values (?)", {QStringLiteral("乙")}).ok);
        QVERIFY(QFileInfo::exists(records + "-journal"));
        QVERIFY(QFileInfo::exists(wal + "-wal"));

        for (const QString &name : made.names())
            QVERIFY2(!name.endsWith(".lock") && !name.endsWith(".rmlock"), qPrintable(name + " was made"));
        QStringList checked;
        // Hidden and System bring in dot files and entries such as broken links, which a plain
        // listing leaves out.
        QDirIterator all(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
        while (all.hasNext()) {
            const QString path = all.next();
            struct stat info {};
            // lstat() looks at a link itself, not at what it points to.
            QCOMPARE(::lstat(QFile::encodeName(path).constData(), &info), 0);
            // A file of mode 0644 leaves 0044 here and fails; 0600 for a file or 0700 for a folder
            // leaves 0.
            QVERIFY2((info.st_mode & kGroupAndOthers) == 0,
                     qPrintable(QStringLiteral("%1 is %2").arg(path).arg(info.st_mode & 0777, 3, 8)));
            checked << QDir(root).relativeFilePath(path);
        }
        // A walk that found nothing would pass the loop above, so the files that matter are asked
        // for by name.
        for (const char *expected : {"UserDefaults.ini", "SecureStore.json", "ObjectCache", "Documents",
                                     "Documents/RecordList.db", "Documents/RecordList.db-journal",
                                     "Documents/Wal.db-wal", "Nested/deeper/file.txt", "Pictures"})
            QVERIFY2(checked.contains(QLatin1String(expected)),
                     qPrintable(QLatin1String(expected) + " not found: " + checked.join(", ")));
    }
};

SF_TEST_MAIN(TestStoredState)
#include "tst_stored_state.moc"

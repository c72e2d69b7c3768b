/*
 * Follows a user's record through sign-in, changes, restart and sign-out, with the access token
 * kept in SecureStore and the rest in ObjectCache. Tests feed a reply to
 * UserInfo::initModelFromDictionary, then look at the record in memory, or drop memory with
 * restart() and load it again from disk. The cache works on a thread of its own, so tests that
 * inspect its files call waitForPendingWork first. Storage and the shared instance are common to
 * all tests, which is why cleanup() signs out after each one.
 */
#include <QDeadlineTimer>
#include <QDirIterator>
#include <QFile>
#include <QJsonDocument>
#include <QTest>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "framework/UserInfo.h"
#include "platform/store/DataDir.h"
#include "platform/store/ObjectCache.h"
#include "platform/store/SecureStore.h"
#include "support/TestMain.h"

namespace {
// A distinctive text, so that a byte search through the data folder finds it only where the token
// was really written.
const QString kToken = "tok-5f1c9a77e0d24b";

// The openid and token can be varied to sign in a second user; realname and bgurl start empty, so
// a later change to them is visible.
QJsonObject reply(const QString &openid = "oid1", const QString &token = kToken) {
    return QJsonObject{
        {"success", 1},
        {"msg", "登录成功"},
        {"openinfo", QJsonObject{{"openid", openid}, {"accesstoken", token}, {"expiresin", 7200}}},
        {"site", QJsonObject{{"siteid", "77"},
                             {"shopname", "小店"},
                             {"slogan", "好"},
                             {"sitedomain", "http://s"},
                             {"bgurl", ""}}},
        {"account",
         QJsonObject{{"memberid", "88"}, {"mobile", "13800000000"}, {"realname", ""}, {"weixin", "wx"}}},
        {"state", 1}};
}

// What a new process would see: nothing in memory, only what is on disk.
void restart() {
    // Both are reset: with the cache's memory left in place, a record could come from there and
    // the disk would go untested.
    ObjectCache::reset();
    UserInfo::reset();
}

// The token as the secure-store file holds it (without a keyring), read from any thread.
bool tokenInFile() {
    // A missing file, unreadable JSON, a missing key and an empty text all count as no token.
    QFile file(SecureStore::filePath());
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return !QJsonDocument::fromJson(file.readAll()).object().value("accesstoken").toString().isEmpty();
}
} // namespace

class TestUserInfo : public QObject {
    Q_OBJECT
private slots:
    void cleanup() {
        UserInfo::clear();
        restart();
    }

    void firstStartHasNobody() {
        QVERIFY(!UserInfo::sharedInstance());
        // Without a user the key gets the literal prefix "(null)", so it still differs from the
        // keys of a signed-in user.
        QCOMPARE(UserInfo::cacheKey("indexBanner"), "(null)_indexBanner");
        QVERIFY(!UserInfo::modifyRealname("张三"));
        QVERIFY(!UserInfo::modifyShopname("a", "b", "c"));
        // Shows that the refused changes did not leave a record on disk either.
        restart();
        QVERIFY(!UserInfo::sharedInstance());
    }

    void survivesRestartWithItsToken() {
        UserInfo *user = UserInfo::initModelFromDictionary(reply());
        QVERIFY(user);
        QCOMPARE(UserInfo::sharedInstance(), user);
        // The snapshot is a value, so the comparison after the restart does not need the old user
        // pointer.
        const QJsonObject before = user->toJson();
        restart();
        UserInfo *again = UserInfo::sharedInstance();
        QVERIFY(again);
        QCOMPARE(again->toJson(), before);
        QCOMPARE(again->openinfo()->openid(), "oid1");
        QCOMPARE(again->openinfo()->accesstoken(), kToken);
        QCOMPARE(UserInfo::cacheKey("indexBanner"), "oid1_indexBanner");
    }

    void tokenIsKeptOutOfTheCache() {
        UserInfo::initModelFromDictionary(reply());
        ObjectCache::sharedCache()->waitForPendingWork();
        // With a keyring this stays empty and matches no path, so the comparison below then
        // expects every file to be without the token.
        const QString secureFile = SecureStore::usesKeyring() ? QString() : SecureStore::filePath();
        QDirIterator it(DataDir::path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        int files = 0;
        while (it.hasNext()) {
            const QString path = it.next();
            ++files;
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly));
            const bool holdsToken = f.readAll().contains(kToken.toUtf8());
            // Works both ways: the secure file has to hold the token, and any other file must not.
            QCOMPARE(holdsToken, path == secureFile);
        }
        // An empty folder would skip the loop and pass without having checked anything.
        QVERIFY(files >= 1);
        // QFile::permissions also reports owner bits in 0x7000. The mask drops them and keeps
        // user, group and other, so the value must be 0x0600: read and write for the user, nothing
        // for group or others.
        if (!secureFile.isEmpty())
            QCOMPARE(int(QFile::permissions(secureFile) & 0x0FFF),
                     int(QFileDevice::ReadUser | QFileDevice::WriteUser));
    }

    void clearSignsOutForGood() {
        UserInfo::initModelFromDictionary(reply());
        UserInfo::clear();
        QVERIFY(!UserInfo::sharedInstance());
        restart();
        QVERIFY(!UserInfo::sharedInstance());
        QVERIFY(SecureStore::readPassword("accesstoken").isNull());
    }

    // A sign-out cut short between its two removals (the app killed) must not leave the token
    // behind without its record: the token goes first. The cache's thread is held on a read of
    // a pipe while the sign-out runs, so the disk can be seen as the record's removal waits.
    void signOutRemovesTheTokenFirst() {
        if (SecureStore::usesKeyring())
            QSKIP("the token is in the keyring, not in the data folder");
        UserInfo::initModelFromDictionary(reply());
        ObjectCache *cache = ObjectCache::sharedCache();
        // Record and token must be on disk before the sign-out, or their absence afterwards would
        // prove nothing.
        cache->waitForPendingWork();
        const QString record = cache->filePathForKey("UserInfo");
        QVERIFY(QFile::exists(record));
        QVERIFY(tokenInFile());
        // The pipe lies at the path of the key "held", so reading that key opens it, and opening a
        // pipe for reading blocks until someone opens it for writing.
        const QByteArray pipe = QFile::encodeName(cache->filePathForKey("held"));
        QCOMPARE(mkfifo(pipe.constData(), 0600), 0);
        // Has to be queued before clear(), so that the record's removal lines up behind the
        // blocked read. The value read is of no interest.
        cache->objectForKey("held", this, [](const QJsonValue &) {});

        bool tokenWhileWaiting = true;
        bool recordWhileWaiting = false;
        // The main thread is busy in clear(), so a second thread watches the disk and then frees
        // the pipe.
        std::thread look([&] {
            // If the token is not removed first, the loop gives up after five seconds and the pipe
            // is still freed, so the test fails instead of hanging.
            QDeadlineTimer until(5000);
            while (tokenInFile() && !until.hasExpired())
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            // The findings are only stored here, because a QVERIFY in this thread would merely
            // return from the lambda.
            tokenWhileWaiting = tokenInFile();
            recordWhileWaiting = QFile::exists(record);
            // The read ends at once, and the cache goes on.
            ::close(::open(pipe.constData(), O_WRONLY));
        });
        UserInfo::clear();
        // Joining first makes it sound to read the two flags and to remove the pipe, which the
        // other thread no longer uses.
        look.join();
        QFile::remove(QFile::decodeName(pipe));
        QVERIFY2(!tokenWhileWaiting, "the token was still stored while the record's removal waited");
        QVERIFY(recordWhileWaiting);
        QVERIFY(!QFile::exists(record));
        QVERIFY(!tokenInFile());
        restart();
        QVERIFY(!UserInfo::sharedInstance());
    }

    // What a sign-out cut short between its two removals leaves: the record without its token.
    // It signs nobody in, for the next start as for this one, and a new sign-in is whole again.
    void aRecordWithoutItsTokenSignsNobodyIn_data() {
        QTest::addColumn<bool>("emptyText");
        QTest::newRow("token removed") << false;
        QTest::newRow("token an empty text") << true;
    }
    void aRecordWithoutItsTokenSignsNobodyIn() {
        QFETCH(bool, emptyText);
        UserInfo::initModelFromDictionary(reply());
        ObjectCache::sharedCache()->waitForPendingWork();
        if (emptyText)
            SecureStore::writePassword("accesstoken", "");
        else
            SecureStore::deletePassword("accesstoken");
        // Polled, so the file may catch up with the change a little later.
        QTRY_VERIFY(!tokenInFile());
        restart();
        QVERIFY(!UserInfo::sharedInstance());
        QVERIFY(UserInfo::sessionToken().isEmpty());
        QCOMPARE(UserInfo::cacheKey("indexBanner"), "(null)_indexBanner");
        // A refused change must not write a record that the next start could pick up.
        QVERIFY(!UserInfo::modifyRealname("张三"));
        restart();
        QVERIFY(!UserInfo::sharedInstance());

        // The leftover record must not get in the way of a new user.
        UserInfo::initModelFromDictionary(reply("oid2", "tok2"));
        restart();
        QVERIFY(UserInfo::sharedInstance());
        QCOMPARE(UserInfo::sessionToken(), "tok2");
    }

    void modifyStoresAtOnce() {
        UserInfo::initModelFromDictionary(reply());
        // Three empty texts replace the shop name, the slogan and the weixin account, all of which
        // were filled by the reply.
        QVERIFY(UserInfo::modifyShopname("", "", ""));
        QVERIFY(UserInfo::modifyRealname("张三"));
        QVERIFY(UserInfo::modifyAvatar("http://a/1.jpg"));
        QVERIFY(UserInfo::modifyBg("http://a/bg.jpg"));
        // There is no waitForPendingWork before this restart: the changes must survive without
        // help from the caller.
        restart();
        UserInfo *user = UserInfo::sharedInstance();
        QVERIFY(user);
        QCOMPARE(user->site()->shopname(), "");
        // A null QString compares equal to "", so the line above cannot tell whether the stored
        // empty text came back as null.
        QVERIFY(!user->site()->shopname().isNull());
        QCOMPARE(user->site()->slogan(), "");
        QCOMPARE(user->account()->weixin(), "");
        QCOMPARE(user->account()->realname(), "张三");
        QCOMPARE(user->account()->avatar(), "http://a/1.jpg");
        QCOMPARE(user->site()->bgurl(), "http://a/bg.jpg");
        QCOMPARE(user->openinfo()->accesstoken(), kToken);
    }

    void secondUserReplacesTheFirst() {
        UserInfo::initModelFromDictionary(reply("oid1"));
        // The openid in the key keeps the cached lists of two users apart: oid1_goodsArray against
        // oid2_goodsArray.
        const QString first = UserInfo::cacheKey("goodsArray");
        UserInfo::initModelFromDictionary(reply("oid2", "tok2"));
        QCOMPARE(UserInfo::cacheKey("goodsArray"), "oid2_goodsArray");
        QVERIFY(first != UserInfo::cacheKey("goodsArray"));
        restart();
        QCOMPARE(UserInfo::sharedInstance()->openinfo()->accesstoken(), "tok2");
    }

    void refusedReplyLeavesTheStoredRecord() {
        UserInfo::initModelFromDictionary(reply("oid1"));
        QJsonObject bad = reply("oid2");
        // A text where an object is expected makes the whole reply unusable.
        bad.insert("openinfo", "not a record");
        QVERIFY(!UserInfo::initModelFromDictionary(bad));
        // The failed sign-in leaves nobody in memory, yet the record on disk is untouched, so the
        // restart brings oid1 back.
        QVERIFY(!UserInfo::sharedInstance());
        restart();
        QCOMPARE(UserInfo::sharedInstance()->openinfo()->openid(), "oid1");
    }

    void damagedEntryMeansNobody() {
        UserInfo::initModelFromDictionary(reply());
        ObjectCache::sharedCache()->waitForPendingWork();
        const QString file = ObjectCache::sharedCache()->filePathForKey("UserInfo");
        // Memory is dropped before the file is damaged, so the next sharedInstance() has to read
        // the damaged file.
        restart();
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The JSON breaks off inside the value, as after a write that was cut short.
        f.write("{\"key\":\"UserInfo\",\"value\":{\"openinfo\":");
        f.close();
        QVERIFY(!UserInfo::sharedInstance());
    }
};

SF_TEST_MAIN(TestUserInfo)
#include "tst_userinfo.moc"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>

#include "fakeapi/FakeApi.h"
#include "framework/Account.h"
#include "framework/Openinfo.h"
#include "framework/UserInfo.h"
#include "platform/store/ObjectCache.h"
#include "platform/store/SecureStore.h"
#include "support/TestMain.h"

// The secure store against a real Secret Service (gnome-keyring) on a private D-Bus session
// that the test starts and stops: the machine's own keyring is never reached.
class TestKeyring : public QObject {
    Q_OBJECT

    QTemporaryDir m_home;
    QProcess m_bus;
    QProcess m_keyring;
    QString m_address;

    bool secretServiceUp() {
        QDBusConnection bus = QDBusConnection::connectToBus(m_address, "keyring-test");
        return bus.isConnected() && bus.interface()->isServiceRegistered("org.freedesktop.secrets");
    }
    QJsonObject secureFile() {
        QFile file(SecureStore::filePath());
        return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object()
                                              : QJsonObject();
    }
    // Writes and waits for the store's answer.
    QString write(const QString &key, const QString &value) {
        QString error = "unanswered";
        SecureStore::writePassword(key, value, this, [&](const QString &e) { error = e; });
        if (!TestWait::until([&] { return error != "unanswered"; }, 10000))
            return "no answer";
        return error;
    }
    // A restart of the store: forgets what it holds and loads the key again.
    QString reload(const QString &key) {
        SecureStore::reset();
        bool loaded = false;
        SecureStore::load({key}, this, [&] { loaded = true; });
        if (!TestWait::until([&] { return loaded; }, 10000))
            return "not loaded";
        return SecureStore::readPassword(key);
    }

private slots:
    void initTestCase() {
#ifndef SHOPFRONT_HAVE_KEYCHAIN
        QSKIP("built without QtKeychain");
#endif
        const QString daemon = QStandardPaths::findExecutable("dbus-daemon");
        const QString keyring = QStandardPaths::findExecutable("gnome-keyring-daemon");
        if (daemon.isEmpty() || keyring.isEmpty())
            QSKIP("dbus-daemon or gnome-keyring-daemon is not installed (scripts/deps)");
        QVERIFY(m_home.isValid());
        m_bus.start(daemon, {"--session", "--nofork", "--print-address=1"});
        QVERIFY(m_bus.waitForStarted());
        QVERIFY(TestWait::until([&] { return m_bus.canReadLine() || m_bus.waitForReadyRead(100); }, 10000));
        m_address = QString::fromUtf8(m_bus.readLine()).trimmed();
        QVERIFY(m_address.startsWith("unix:"));

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DBUS_SESSION_BUS_ADDRESS", m_address);
        env.insert("XDG_DATA_HOME", m_home.filePath("data"));
        env.insert("XDG_RUNTIME_DIR", m_home.path());
        env.insert("HOME", m_home.path());
        m_keyring.setProcessEnvironment(env);
        m_keyring.start(keyring, {"--foreground", "--unlock", "--components=secrets"});
        QVERIFY(m_keyring.waitForStarted());
        m_keyring.write("test-keyring-password"); // unlocks (and creates) the login keyring
        m_keyring.closeWriteChannel();
        QTRY_VERIFY_WITH_TIMEOUT(secretServiceUp(), 10000);
        qputenv("DBUS_SESSION_BUS_ADDRESS", m_address.toUtf8());
        SecureStore::reset();
        QVERIFY(SecureStore::usesKeyring());
    }
    void cleanupTestCase() {
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        for (QProcess *p : {&m_keyring, &m_bus}) {
            if (p->state() != QProcess::NotRunning) {
                p->terminate();
                if (!p->waitForFinished(5000))
                    p->kill();
            }
        }
    }

    void secretGoesToTheKeyringNotTheFile() {
        QCOMPARE(write("accesstoken", "令牌-1"), QString());
        QVERIFY(!secureFile().contains("accesstoken"));
        QCOMPARE(reload("accesstoken"), "令牌-1");
        QVERIFY(SecureStore::usesKeyring());

        QString error = "unanswered";
        SecureStore::deletePassword("accesstoken", this, [&](const QString &e) { error = e; });
        QTRY_VERIFY(error != "unanswered");
        QCOMPARE(error, QString());
        QVERIFY(reload("accesstoken").isEmpty());
    }

    // A sign-in stores its token in the keyring; the next start reads it before any call.
    void signInComesBackAfterARestart() {
        FakeApi api;
        FakeUser &member = api.makeUser("13800000000");
        UserInfo *signedIn = nullptr;
        QString failure = "unanswered";
        UserInfo::signIn(api.userReply(member), this, [&](UserInfo *user, const QString &f) {
            signedIn = user;
            failure = f;
        });
        QTRY_VERIFY(failure != "unanswered");
        QCOMPARE(failure, QString());
        QVERIFY(signedIn);
        QVERIFY(!secureFile().contains("accesstoken"));

        ObjectCache::reset();
        UserInfo::reset();
        bool restored = false;
        UserInfo::restore(this, [&] { restored = true; });
        QTRY_VERIFY(restored);
        QVERIFY(UserInfo::sharedInstance());
        QCOMPARE(UserInfo::sharedInstance()->openinfo()->accesstoken(), member.accesstoken);
        UserInfo::clear();
    }

    // A keyring slower than the start-up's wait: its token is not known, which is not none. The
    // stored record stays (this start shows the sign-in screen, which drops what it believes is
    // left of a sign-out), and the next start, the keyring answering again, is signed in. One
    // signed in anew meanwhile is the one the next start finds.
    void aKeyringTooSlowAtStartUpSignsInAtTheNextStart_data() {
        QTest::addColumn<bool>("signedInAnew");
        QTest::newRow("nobody signs in meanwhile") << false;
        QTest::newRow("another account signs in meanwhile") << true;
    }
    void aKeyringTooSlowAtStartUpSignsInAtTheNextStart() {
        QFETCH(bool, signedInAnew);
        FakeApi api;
        FakeUser &member = api.makeUser("13800000000");
        FakeUser &other = api.makeUser("13911112222");
        const auto signIn = [&](FakeUser &who) {
            QString failure = "unanswered";
            UserInfo::signIn(api.userReply(who), this, [&](UserInfo *, const QString &f) { failure = f; });
            return TestWait::until([&] { return failure != "unanswered"; }, 10000) && failure.isEmpty();
        };
        const auto restart = [&] {
            ObjectCache::reset();
            UserInfo::reset();
            bool restored = false;
            UserInfo::restore(this, [&] { restored = true; });
            return TestWait::until([&] { return restored; }, 15000);
        };
        QVERIFY(signIn(member));

        // The keyring stops answering (its daemon is stopped, not gone).
        const auto resume = qScopeGuard([this] { ::kill(pid_t(m_keyring.processId()), SIGCONT); });
        QCOMPARE(::kill(pid_t(m_keyring.processId()), SIGSTOP), 0);
        QVERIFY(restart());
        QVERIFY(!UserInfo::sharedInstance());
        QVERIFY(SecureStore::isUnreadable("accesstoken"));
        // What the sign-in screen does when it shows.
        UserInfo::dropStored();
        if (signedInAnew)
            QVERIFY(signIn(other));
        ::kill(pid_t(m_keyring.processId()), SIGCONT);

        QVERIFY(restart());
        FakeUser &expected = signedInAnew ? other : member;
        UserInfo *user = UserInfo::sharedInstance();
        QVERIFY(user);
        QCOMPARE(user->account()->memberid(), expected.account.value("memberid").toString());
        QCOMPARE(user->openinfo()->accesstoken(), expected.accesstoken);
        UserInfo::clear();
    }

    // An answer for an asker that has gone is dropped; the secret is stored all the same.
    void lateAnswerForAGoneAskerIsDropped() {
        auto *asker = new QObject;
        bool called = false;
        SecureStore::writePassword("accesstoken", "令牌-2", asker, [&](const QString &) { called = true; });
        delete asker;
        // The keyring answers in order: once this one is answered, the first has been too.
        QCOMPARE(write("probe", "x"), QString());
        QVERIFY(!called);
        QCOMPARE(reload("accesstoken"), "令牌-2");
    }

    // A keyring that goes away leaves the owner-only file to keep the secret.
    void fileTakesOverWhenTheKeyringGoes() {
        m_keyring.terminate();
        QVERIFY(m_keyring.waitForFinished(5000));
        QTRY_VERIFY_WITH_TIMEOUT(!secretServiceUp(), 10000);
        QCOMPARE(write("accesstoken", "令牌-3"), QString());
        QCOMPARE(secureFile().value("accesstoken").toString(), "令牌-3");
        QVERIFY(!SecureStore::usesKeyring());
        QCOMPARE(SecureStore::readPassword("accesstoken"), "令牌-3");
    }
};

SF_TEST_MAIN(TestKeyring)
#include "tst_keyring.moc"

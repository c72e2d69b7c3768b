/*
 * Tests the sign-in, registration and binding view models without screens, against a local server
 * with scripted replies where needed. A test fills the view model's request, sends it with
 * SEND_NO_CACHE_ACTION and waits for the outcome, then reads the responses, the shared UserInfo,
 * the alert and what was stored. The shared thread is that success may be announced only once a
 * usable user record is stored, and that a failure leaves the earlier state as it was. Cache,
 * secure store and UserInfo are shared by the whole process, so init() empties the cache before
 * each test.
 */
#include <QDir>
#include <QFile>
#include <QTest>

#include "account/Binding2ViewModel.h"
#include "account/BindingRequest.h"
#include "account/CheckLoginRequest.h"
#include "account/LoginRequest.h"
#include "account/LoginViewMode.h"
#include "account/RegisterModel.h"
#include "account/RegisterRequest.h"
#include "account/SmsRequest.h"
#include "fakeapi/routes/AccountRoutes.h"
#include "framework/Response.h"
#include "framework/UserInfo.h"
#include "platform/store/DataDir.h"
#include "platform/store/ObjectCache.h"
#include "platform/store/SecureStore.h"
#include "platform/ui/AlertView.h"
#include "support/ApiFixture.h"
#include "support/TestMain.h"

// Lets a FakeReply travel through a QTest data column.
Q_DECLARE_METATYPE(FakeReply)

namespace {
// Reads through the blocking call, so the value is there on return; a missing key gives an empty
// string.
QString cached(const QString &key) {
    return ObjectCache::sharedCache()->objectForKeyBlocking(key).toString();
}
// Makes the stored user record's file, the token's file or both impossible to write: a folder
// sits where the file goes (which stops even the superuser), and the data folder is read-only.
struct UnwritableStore {
    // "record" blocks the user record, "token" the token file, and "both" passes both conditions,
    // since each one excludes just the other's name.
    explicit UnwritableStore(const QString &what) {
        // A write still in the queue could otherwise recreate the file after it was removed.
        ObjectCache::sharedCache()->waitForPendingWork();
        if (what != "token")
            block(ObjectCache::sharedCache()->filePathForKey("UserInfo"));
        if (what != "record")
            block(SecureStore::filePath());
        // Comes after the blocking folders are made, which needs write access. The owner keeps the
        // right to enter and read the folder, so existing files stay readable.
        QFile::setPermissions(DataDir::path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    }
    // Write access has to come back first, or the blocking folders could not be removed. The files
    // that stood there before are not restored.
    ~UnwritableStore() {
        QFile::setPermissions(DataDir::path(),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        for (const QString &folder : blocked)
            QDir(folder).removeRecursively();
    }
    // Replaces the file by a folder of the same name with another folder inside, so it is not
    // empty and a plain remove cannot clear the path. If that fails, QVERIFY leaves this method
    // before the path is noted.
    void block(const QString &file) {
        QFile::remove(file);
        QVERIFY(QDir().mkpath(file + "/blocked"));
        blocked << file;
    }
    // Paths turned into folders, for the destructor to remove.
    QStringList blocked;
};

// Without an alert this gives a null string, which compares equal to "". A test that expects
// silence can therefore expect "".
QString lastAlertText() {
    AlertView *alert = AlertView::lastAlert();
    return alert ? alert->message() : QString();
}
} // namespace

class TestAccountViewModels : public QObject {
    Q_OBJECT
private slots:
    // Without this, a last account stored by one test would break those that expect none to be
    // stored.
    void init() {
        ObjectCache::sharedCache()->removeAllObjects();
        AlertView::dismissAll();
    }
    void cleanup() { AlertView::dismissAll(); }

    void passwordSignInStoresTheUserAndTheLastAccount() {
        ApiFixture fx;
        // A reference to the server's own record, so the avatar set on it becomes part of the
        // login reply.
        FakeUser &user = fx.api.makeUser("13800000000", "123456");
        user.account.insert("avatar", "http://img/a.png");
        auto *vm = SceneModel::create<LoginViewMode>(this);
        // Makes sure the wait below ends because of this sign-in.
        QVERIFY(!vm->userInfo());
        vm->loginRequest()->setUserid("13800000000");
        vm->loginRequest()->setUserpwd("123456");
        vm->SEND_NO_CACHE_ACTION(vm->loginRequest());
        QTRY_VERIFY(vm->userInfo());
        // Compares pointers: the view model hands out the shared user itself, not a copy.
        QCOMPARE(vm->userInfo(), UserInfo::sharedInstance());
        QCOMPARE(vm->userInfo()->openinfo()->openid(), user.openid);
        QVERIFY(vm->loginResponse()->success());
        // The last account is kept apart from the user record; sign-in through an outside account
        // leaves it alone, as a later test shows.
        QCOMPARE(cached("defaultUserid"), "13800000000");
        QCOMPARE(cached("defaultUserAvatar"), "http://img/a.png");
        // After a restart the record is read back, its token from the secure store.
        UserInfo::reset();
        QCOMPARE(UserInfo::sharedInstance()->openinfo()->accesstoken(), user.accesstoken);
        delete vm;
    }

    // The record and the token are stored in separate places, so each one can fail alone.
    void signInThatCannotBeStoredLeavesNobodySignedIn_data() {
        QTest::addColumn<QString>("unwritable");
        QTest::newRow("user record") << "record";
        QTest::newRow("token") << "token";
        QTest::newRow("both") << "both";
    }
    void signInThatCannotBeStoredLeavesNobodySignedIn() {
        QFETCH(QString, unwritable);
        ApiFixture fx;
        fx.api.makeUser("13800000000", "123456");
        auto *vm = SceneModel::create<LoginViewMode>(this);
        // Collects every published user, so that a short-lived sign-in before the failure would
        // also be seen.
        QList<UserInfo *> published;
        connect(vm, &LoginViewMode::userInfoChanged, this, [&](UserInfo *user) { published << user; });
        {
            // The block lasts until the alert is up. It is lifted at the end of this scope, so the
            // checks below read what was really left on disk.
            UnwritableStore store(unwritable);
            vm->loginRequest()->setUserid("13800000000");
            vm->loginRequest()->setUserpwd("123456");
            vm->SEND_NO_CACHE_ACTION(vm->loginRequest());
            QTRY_COMPARE(lastAlertText(), UserInfo::storeFailureMessage());
        }
        // One signal carrying null. A user published first and withdrawn later would make two
        // entries.
        QCOMPARE(published, QList<UserInfo *>{nullptr});
        QVERIFY(!UserInfo::sharedInstance());
        // Nor at the next start.
        ObjectCache::reset();
        // Comes after the cache reset, so the next lookup has neither the old user nor the old
        // cache to answer from.
        UserInfo::reset();
        QVERIFY(!UserInfo::sharedInstance());
        // In the "user record" row the token file can be written, so a token left behind without
        // its record would show up here.
        QVERIFY(SecureStore::readPassword("accesstoken").isEmpty());
        delete vm;
    }

    // The registration and binding steps sign in too: their success waits for the stored user.
    void bindingThatCannotBeStoredFailsWithTheMessage() {
        ApiFixture fx;
        FakeUser &member = fx.api.makeUser("13700000000", "123456");
        auto *vm = SceneModel::create<Binding2ViewModel>(this);
        vm->smsRequest()->setMobile(member.mobile);
        // The SMS step runs while the store is still writable; only the sign-in that follows is
        // meant to fail.
        vm->SEND_NO_CACHE_ACTION(vm->smsRequest());
        QTRY_VERIFY(vm->smsid().isValid());
        QList<bool> successes;
        // Connected before the request is sent, to catch the order of the signals as well as the
        // final value.
        connect(vm->bindingResponse(), &Response::successChanged, this, [&](bool ok) { successes << ok; });
        UnwritableStore store("record");
        BindingRequest *b = vm->bindingRequest();
        b->setMobile(member.mobile);
        // The id is held as a QVariant and the request takes text, so 1001 goes out as "1001".
        b->setSmsid(QString::number(vm->smsid().toInt()));
        b->setSmscode("666666");
        b->setAccessToken("WBTOKEN");
        b->setLoginType(2);
        b->setUid("wb1");
        vm->SEND_NO_CACHE_ACTION(b);
        QTRY_COMPARE(lastAlertText(), UserInfo::storeFailureMessage());
        // Success announced before the record was stored would give true and then false here.
        QCOMPARE(successes, QList<bool>{false});
        // The response carries the same text as the alert, so a screen reading the response learns
        // the reason too.
        QCOMPARE(vm->bindingResponse()->msg(), UserInfo::storeFailureMessage());
        QVERIFY(!vm->userInfo());
        QVERIFY(!UserInfo::sharedInstance());
        delete vm;
    }

    void refusedPasswordIsNeverReadAgainByAnOutsideCheck() {
        ApiFixture fx;
        fx.api.makeUser("13800000000", "123456");
        auto *vm = SceneModel::create<LoginViewMode>(this);
        // Counters show signals that a look at the final values would miss, such as a value set
        // again to what it was.
        int userInfoChanges = 0, loginResponseChanges = 0;
        connect(vm, &LoginViewMode::userInfoChanged, this, [&] { ++userInfoChanges; });
        connect(vm->loginResponse(), &Response::successChanged, this, [&] { ++loginResponseChanges; });

        vm->loginRequest()->setUserid("13800000000");
        vm->loginRequest()->setUserpwd("wrong");
        vm->SEND_NO_CACHE_ACTION(vm->loginRequest());
        QVERIFY(ApiFixture::waitForOutcome(vm->loginRequest()));
        // The server answered and said no, which is a state of its own and not a failed call.
        QCOMPARE(vm->loginRequest()->state(), Request::Refused);
        QCOMPARE(lastAlertText(), QStringLiteral("用户名或密码错误"));
        QCOMPARE(vm->errorcode().toInt(), 2);
        QVERIFY(!UserInfo::sharedInstance());
        // A refused number must not be offered as the last account.
        QVERIFY(cached("defaultUserid").isEmpty());
        // The refusal may itself have changed the login response, so later changes are counted
        // from here.
        const int afterRefusal = loginResponseChanges;

        // An unbound outside account: its state reaches the screen, nothing else moves.
        QList<QVariant> states;
        connect(vm->checkLoginResponse(), &Response::stateChanged, this,
                [&](const QVariant &s) { states << s; });
        vm->checkLoginRequest()->setAccessToken("QQNEW");
        vm->checkLoginRequest()->setLoginType(1);
        vm->SEND_NO_CACHE_ACTION(vm->checkLoginRequest());
        QVERIFY(ApiFixture::waitForOutcome(vm->checkLoginRequest()));
        // One change, to state 1, which stands for an outside account bound to no member.
        QCOMPARE(states, (QList<QVariant>{1}));
        // The second reply must not make the login response speak again, or the screen would show
        // the old refusal once more.
        QCOMPARE(loginResponseChanges, afterRefusal);
        QCOMPARE(userInfoChanges, 0);
        QVERIFY(!UserInfo::sharedInstance());
        delete vm;
    }

    void onlyARecordWithAnOpenidSignsIn_data() {
        QTest::addColumn<QJsonObject>("reply");
        // The first three rows have no usable openid: the object is missing, the key is missing,
        // or the value is empty.
        QTest::newRow("no openinfo") << QJsonObject{{"success", 1},
                                                    {"account", QJsonObject{{"mobile", "1"}}}};
        QTest::newRow("openinfo without openid")
            << QJsonObject{{"success", 1}, {"openinfo", QJsonObject{{"accesstoken", "t"}}}};
        QTest::newRow("empty openid")
            << QJsonObject{{"success", 1}, {"openinfo", QJsonObject{{"openid", ""}}}};
        // The openid is good here, but a "site" of the wrong type spoils the record. A missing
        // "site" is accepted, as the next test shows.
        QTest::newRow("site not an object") << QJsonObject{
            {"success", 1}, {"msg", "登录成功"}, {"openinfo", QJsonObject{{"openid", "o9"}}}, {"site", "x"}};
        // An openid alone is not enough: the account must be there, and a JSON null in the next
        // row counts as missing.
        QTest::newRow("no account") << QJsonObject{{"success", 1},
                                                   {"msg", "登录成功"},
                                                   {"openinfo", QJsonObject{{"openid", "o9"}}},
                                                   {"site", QJsonObject{{"shopname", "x"}}}};
        QTest::newRow("account null") << QJsonObject{
            {"success", 1}, {"openinfo", QJsonObject{{"openid", "o9"}}}, {"account", QJsonValue::Null}};
        // Every later call would carry these: ids beyond a sane length are no ids.
        const QString huge(60000, u'o');
        // The rest of this record is acceptable, so its length alone gets it refused.
        QTest::newRow("huge openid") << QJsonObject{
            {"success", 1},
            {"openinfo", QJsonObject{{"openid", huge}, {"accesstoken", "t"}}},
            {"account", QJsonObject{{"memberid", "1"}}}};
        // The first length over the limit, which pins the boundary where 60000 characters would
        // not.
        QTest::newRow("openid one too long")
            << QJsonObject{{"success", 1},
                           {"openinfo", QJsonObject{{"openid", QString(UserInfo::MaxIdLength + 1, u'o')},
                                                    {"accesstoken", "t"}}},
                           {"account", QJsonObject{{"memberid", "1"}}}};
        // The length rule covers the token, the site id and the member id too, with one row for
        // each.
        QTest::newRow("huge token") << QJsonObject{
            {"success", 1},
            {"openinfo", QJsonObject{{"openid", "o9"}, {"accesstoken", huge}}},
            {"account", QJsonObject{{"memberid", "1"}}}};
        QTest::newRow("huge site id") << QJsonObject{{"success", 1},
                                                     {"openinfo", QJsonObject{{"openid", "o9"}}},
                                                     {"site", QJsonObject{{"siteid", huge}}},
                                                     {"account", QJsonObject{{"memberid", "1"}}}};
        QTest::newRow("huge member id") << QJsonObject{{"success", 1},
                                                       {"openinfo", QJsonObject{{"openid", "o9"}}},
                                                       {"account", QJsonObject{{"memberid", huge}}}};
    }

    // A member who has not opened a store yet signs in without a "site": the open-store step
    // follows from the blank store name.
    void aSignInWithoutAStoreSignsIn() {
        ApiFixture fx;
        // The reply has what the refused rows lack, an openid and an account with a member id, and
        // no "site" at all.
        fx.api.script("/dt/login/v1", FakeReply::json(QJsonObject{
                                          {"success", 1},
                                          {"msg", "登录成功"},
                                          {"openinfo", QJsonObject{{"openid", "o9"}, {"accesstoken", "t"}}},
                                          {"account", QJsonObject{{"memberid", "9009"}}}}));
        auto *vm = SceneModel::create<LoginViewMode>(this);
        vm->loginRequest()->setUserid("13800000000");
        vm->loginRequest()->setUserpwd("123456");
        vm->SEND_NO_CACHE_ACTION(vm->loginRequest());
        QVERIFY(ApiFixture::waitForOutcome(vm->loginRequest()));
        QCOMPARE(vm->loginRequest()->state(), Request::Success);
        QTRY_VERIFY(vm->userInfo());
        QCOMPARE(UserInfo::sharedInstance()->openinfo()->openid(), "o9");
        // The missing site stays null instead of becoming an empty object, so code that reads the
        // store name must allow for that.
        QVERIFY(!UserInfo::sharedInstance()->site());
        QCOMPARE(UserInfo::sharedInstance()->account()->memberid(), "9009");
        delete vm;
    }

    // A "success" without a record the app can sign in with is a failure the user is told of.
    void onlyARecordWithAnOpenidSignsIn() {
        QFETCH(QJsonObject, reply);
        ApiFixture fx;
        // Somebody else is signed in beforehand, which lets the test see whether a refused reply
        // disturbs the current user.
        UserInfo *before = fx.signIn("13900000000");
        fx.api.script("/dt/login/v1", FakeReply::json(reply));
        auto *vm = SceneModel::create<LoginViewMode>(this);
        vm->loginRequest()->setUserid("13800000000");
        vm->loginRequest()->setUserpwd("123456");
        vm->SEND_NO_CACHE_ACTION(vm->loginRequest());
        QVERIFY(ApiFixture::waitForOutcome(vm->loginRequest()));
        // The replies say "success": 1, yet the request must end as refused once the record is
        // found unusable.
        QCOMPARE(vm->loginRequest()->state(), Request::Refused);
        QVERIFY(!vm->loginResponse()->success());
        // The server's own text must give way: some rows carry a message that reports a successful
        // login.
        QCOMPARE(vm->loginResponse()->msg(), QStringLiteral("服务器响应无效。"));
        QCOMPARE(vm->msg(), QStringLiteral("服务器响应无效。"));
        QVERIFY(!vm->userInfo());
        // The same object as before, so the earlier user was neither replaced nor rebuilt.
        QCOMPARE(UserInfo::sharedInstance(), before);
        // Nothing of the refused reply was stored.
        ObjectCache::sharedCache()->waitForPendingWork();
        const QJsonObject stored = ObjectCache::sharedCache()->objectForKeyBlocking("UserInfo").toObject();
        QCOMPARE(stored.value("openinfo").toObject().value("openid").toString(),
                 before->openinfo()->openid());
        // The token has its own store and needs its own check. Several rows bring the token "t",
        // which would be found here if it were written before the record was judged.
        QCOMPARE(SecureStore::readPassword("accesstoken"), before->openinfo()->accesstoken());
        delete vm;
    }

    void boundOutsideAccountSignsInWithoutTheLastAccount() {
        ApiFixture fx;
        FakeUser &user = fx.api.makeUser("13700000000", "123456");
        // The login type and outside id bound here must match what the request sends below, 3 and
        // "tb1", for the server to find the member.
        FakeAccounts::of(fx.api)->bindOutside(3, "tb1", user.mobile);
        auto *vm = SceneModel::create<LoginViewMode>(this);
        vm->checkLoginRequest()->setOpenId("tb1");
        vm->checkLoginRequest()->setAccessToken("code1");
        vm->checkLoginRequest()->setLoginType(3);
        vm->SEND_NO_CACHE_ACTION(vm->checkLoginRequest());
        QTRY_VERIFY(vm->userInfo());
        QCOMPARE(vm->userInfo()->openinfo()->openid(), user.openid);
        // 1 is the state of an unbound account, which would send the screen on to binding.
        QVERIFY(vm->checkLoginResponse()->state().toInt() != 1);
        // There is no typed number to remember on this way in, and init() has emptied the cache,
        // so the key must still be empty.
        QVERIFY(cached("defaultUserid").isEmpty());
        delete vm;
    }

    void registrationSignsInBeforeItsSuccessIsSeen() {
        ApiFixture fx;
        auto *vm = SceneModel::create<RegisterModel>(this);
        vm->smsRequest()->setMobile("13912345678");
        vm->SEND_NO_CACHE_ACTION(vm->smsRequest());
        QTRY_VERIFY(vm->smsid().isValid());
        const QString smsid = QString::number(vm->smsid().toInt());
        // The id the view model took from the reply is the one the server gave to its latest
        // message.
        QCOMPARE(smsid, QString::number(FakeAccounts::of(fx.api)->lastSms()->smsid));

        // Stays empty if success is signalled before the user is there, and the comparison below
        // then fails.
        QString signedInWhenSucceeded;
        // Reads the shared user inside the signal, at the moment a screen would react. A check
        // after the wait could not tell which of the two came first.
        connect(vm->registerResponse(), &Response::successChanged, this, [&](bool ok) {
            if (ok && UserInfo::sharedInstance() && UserInfo::sharedInstance()->openinfo())
                signedInWhenSucceeded = UserInfo::sharedInstance()->openinfo()->openid();
        });
        vm->registerRequest()->setMobile("13912345678");
        vm->registerRequest()->setUserpwd("secret1");
        vm->registerRequest()->setValcode("666666");
        vm->registerRequest()->setSmsid(smsid);
        vm->SEND_NO_CACHE_ACTION(vm->registerRequest());
        QTRY_VERIFY(vm->registerResponse()->success());
        QCOMPARE(signedInWhenSucceeded, fx.api.userByMobile("13912345678")->openid);
        QCOMPARE(vm->userInfo(), UserInfo::sharedInstance());
        // A fresh registration does have a site, with a blank store name, unlike the login reply
        // without one above.
        QCOMPARE(vm->userInfo()->site()->shopname(), "");
        delete vm;
    }

    void smsFailuresAreShown_data() {
        QTest::addColumn<bool>("binding");
        QTest::addColumn<FakeReply>("reply");
        QTest::addColumn<QString>("shown");
        QTest::newRow("registration, refused") << false << FakeReply::refuse(2, "发送太频繁") << "发送太频繁";
        // Error code 1 is where the two view models part: registration shows its message, binding
        // stays silent.
        QTest::newRow("registration, error code 1 too") << false << FakeReply::refuse(1, "x") << "x";
        QTest::newRow("binding, refused") << true << FakeReply::refuse(2, "发送太频繁") << "发送太频繁";
        QTest::newRow("binding, error code 1 silent") << true << FakeReply::refuse(1, "x") << "";
    }

    void smsFailuresAreShown() {
        QFETCH(bool, binding);
        QFETCH(FakeReply, reply);
        QFETCH(QString, shown);
        ApiFixture fx;
        fx.api.script("/dt/mobile/validate/v1", reply);
        // The two classes meet in BaseViewModel; the cast on one branch gives the conditional a
        // common type.
        BaseViewModel *vm = binding
                                ? static_cast<BaseViewModel *>(SceneModel::create<Binding2ViewModel>(this))
                                : SceneModel::create<RegisterModel>(this);
        // Casts back to the class created above, so both must be chosen by the same flag.
        SmsRequest *sms = binding ? static_cast<Binding2ViewModel *>(vm)->smsRequest()
                                  : static_cast<RegisterModel *>(vm)->smsRequest();
        Response *response = binding ? static_cast<Binding2ViewModel *>(vm)->smsResponse()
                                     : static_cast<RegisterModel *>(vm)->smsResponse();
        QList<bool> successes;
        connect(response, &Response::successChanged, this, [&](bool s) { successes << s; });
        sms->setMobile("13912345678");
        vm->SEND_NO_CACHE_ACTION(sms);
        QVERIFY(ApiFixture::waitForOutcome(sms));
        // The response reports one failure in every row, including the one where no alert appears.
        QCOMPARE(successes, (QList<bool>{false}));
        QCOMPARE(lastAlertText(), shown);
        delete vm;
    }

    void bindingSignsInAndTheAccountIsBoundAfter() {
        ApiFixture fx;
        FakeUser &member = fx.api.makeUser("13700000000", "123456");
        auto *vm = SceneModel::create<Binding2ViewModel>(this);
        vm->smsRequest()->setMobile(member.mobile);
        vm->SEND_NO_CACHE_ACTION(vm->smsRequest());
        QTRY_VERIFY(vm->smsid().isValid());
        QString signedInWhenSucceeded;
        // As in the registration test, the user is read while success is being signalled.
        connect(vm->bindingResponse(), &Response::successChanged, this, [&](bool ok) {
            if (ok && UserInfo::sharedInstance() && UserInfo::sharedInstance()->openinfo())
                signedInWhenSucceeded = UserInfo::sharedInstance()->openinfo()->openid();
        });
        BindingRequest *b = vm->bindingRequest();
        b->setMobile(member.mobile);
        b->setSmsid(QString::number(vm->smsid().toInt()));
        b->setSmscode("666666");
        b->setAccessToken("WBTOKEN");
        b->setLoginType(2);
        b->setUid("wb1");
        vm->SEND_NO_CACHE_ACTION(b);
        QTRY_VERIFY(vm->bindingResponse()->success());
        QCOMPARE(signedInWhenSucceeded, member.openid);
        // The server now finds the outside account under the same type and id, 2 and "wb1", that
        // the request carried.
        QVERIFY(FakeAccounts::of(fx.api)->findOutside(2, "wb1"));

        // A wrong code is refused and shown.
        AlertView::dismissAll();
        // The same request object is sent again with one field changed, so a success left over
        // from the first round would show below.
        b->setSmscode("000000");
        vm->SEND_NO_CACHE_ACTION(b);
        QVERIFY(ApiFixture::waitForOutcome(b));
        // The response has to fall back from true to false, as it still held the result of the
        // first binding.
        QVERIFY(!vm->bindingResponse()->success());
        QCOMPARE(lastAlertText(), QStringLiteral("验证码错误"));
        delete vm;
    }
};

SF_TEST_MAIN(TestAccountViewModels)
#include "tst_account_viewmodels.moc"

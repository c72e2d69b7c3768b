/*
 * Sends the password-reset, password-change, identity and profile calls to ApiFixture's local
 * server and checks both ends: what the server received or stored, and what the view model and the
 * alert show. Each test builds its own ApiFixture, fills a request, sends it and waits in
 * waitForOutcome() before reading any result. A message handler installed for the whole run
 * gathers log lines in g_log, which init() empties before a test and cleanup() searches after it.
 */
#include <QLoggingCategory>
#include <QTest>

#include "account/AuthRequest.h"
#include "account/AuthViewModel.h"
#include "account/ChangepwdRequest.h"
#include "account/ChangepwdViewModel.h"
#include "account/FindPasswordModel.h"
#include "account/FindPasswordRequest.h"
#include "account/SmspRequest.h"
#include "framework/Action.h"
#include "framework/Response.h"
#include "framework/UserInfo.h"
#include "framework/UserInfoRequest.h"
#include "platform/ui/AlertView.h"
#include "support/ApiFixture.h"
#include "support/TestMain.h"

namespace {
// Filled by keepLine() and read by the tests; it outlives a single test, hence the clear() in
// init().
QStringList g_log;

// Keeps the text alone and does not pass it to the previous handler, so nothing logged while this
// is installed is printed by it.
void keepLine(QtMsgType, const QMessageLogContext &, const QString &text) {
    g_log << text;
}

// Gives an empty text both for no alert and for an alert without a message, so tests that require
// no alert check AlertView::lastAlert() itself.
QString lastAlert() {
    return AlertView::lastAlert() ? AlertView::lastAlert()->message() : QString();
}

// What the local server sends as the code.
const QString kCode = QStringLiteral("666666");
} // namespace

// The view models' calls against the local server, over real HTTP.
class TestFormCalls : public QObject {
    Q_OBJECT
    QtMessageHandler m_previous = nullptr;

private slots:
    // The rule switches on every level, debug included, for categories that start with
    // "shopfront.". Without it the search in cleanup() could pass merely because a line was
    // filtered out.
    void initTestCase() {
        QLoggingCategory::setFilterRules(QStringLiteral("shopfront.*=true"));
        m_previous = qInstallMessageHandler(keepLine);
    }
    void cleanupTestCase() { qInstallMessageHandler(m_previous); }
    void init() {
        // An alert left by the previous test would otherwise satisfy, or break, the lastAlert()
        // checks of the next one.
        AlertView::dismissAll();
        g_log.clear();
    }
    // Nothing secret reaches a log line, whatever the call did.
    void cleanup() {
        for (const QString &line : std::as_const(g_log)) {
            // The search is for literal text: a test that brings in another secret value is
            // covered only once that value is listed here.
            for (const char *secret : {"secret0", "secret1", "secret2", "666666", "11010519491231002X"})
                QVERIFY2(!line.contains(QLatin1String(secret)), qPrintable(line));
        }
    }

    // Goes through both steps: the first reply gives the smsid, the second call hands it back with
    // the code and the new password, and the stored password turns from "secret0" to "secret1".
    void resetWithTheCode() {
        ApiFixture fx;
        fx.api.makeUser("13900001234", "secret0");
        auto *vm = SceneModel::create<FindPasswordModel>(this);
        vm->smspRequest()->setMobile("13900001234");
        vm->SEND_NO_CACHE_ACTION(vm->smspRequest());
        QVERIFY(ApiFixture::waitForOutcome(vm->smspRequest()));
        QVERIFY(vm->smsid().toLongLong() > 0);
        QCOMPARE(fx.api.lastRequest().field("mobile"), QString("13900001234"));
        // Nobody is signed in during a reset, so there is no openid to send.
        QVERIFY(!fx.api.lastRequest().has("openid"));

        FindPasswordRequest *reset = vm->findPasswordRequest();
        reset->setMobile("13900001234");
        reset->setPassword("secret1");
        reset->setValcode(kCode);
        // The id exists only after the first call has finished, so this cannot move above that
        // waitForOutcome().
        reset->setSmsid(vm->smsid().toString());
        vm->SEND_NO_CACHE_ACTION(reset);
        QVERIFY(ApiFixture::waitForOutcome(reset));
        QVERIFY(vm->findPasswordResponse()->success());
        QCOMPARE(lastAlert(), QString("密码重置成功！"));
        QCOMPARE(fx.api.userByMobile("13900001234")->password, QString("secret1"));
        const FakeRequest got = fx.api.lastRequest("/dt/resetpwd/v1");
        QCOMPARE(got.field("password"), QString("secret1"));
        QVERIFY(!got.has("memberid") && !got.has("siteid"));
    }

    void resetRefusals() {
        ApiFixture fx;
        fx.api.makeUser("13900001234", "secret0");
        auto *vm = SceneModel::create<FindPasswordModel>(this);

        // An unknown number gets no code; the failure is shown and copied into the view model.
        vm->smspRequest()->setMobile("13900009999");
        vm->SEND_NO_CACHE_ACTION(vm->smspRequest());
        QVERIFY(ApiFixture::waitForOutcome(vm->smspRequest()));
        // A refusal leaves the variant invalid, which differs from the valid 0 in
        // codeReplyWithoutAnId().
        QVERIFY(!vm->smsid().isValid());
        QCOMPARE(lastAlert(), QString("该手机号尚未注册"));
        QCOMPARE(vm->smspResponse()->msg(), QString("该手机号尚未注册"));
        QCOMPARE(vm->msg(), QString("该手机号尚未注册"));

        vm->smspRequest()->setMobile("13900001234");
        vm->SEND_NO_CACHE_ACTION(vm->smspRequest());
        QVERIFY(ApiFixture::waitForOutcome(vm->smspRequest()));
        FindPasswordRequest *reset = vm->findPasswordRequest();
        reset->setMobile("13900001234");
        reset->setPassword("secret2");
        // Any code other than kCode will do here; the number and the smsid are right, so the
        // refusal can rest on the code alone.
        reset->setValcode("999999");
        reset->setSmsid(vm->smsid().toString());
        vm->SEND_NO_CACHE_ACTION(reset);
        QVERIFY(ApiFixture::waitForOutcome(reset));
        // Refused means the server answered and said no; a lost connection ends in
        // TransportFailure instead, as transportFailure() shows.
        QCOMPARE(reset->state(), Request::Refused);
        QVERIFY(!vm->findPasswordResponse()->success());
        QCOMPARE(lastAlert(), QString("验证码错误"));
        QCOMPARE(fx.api.userByMobile("13900001234")->password, QString("secret0"));
        // The refusal was logged (and cleanup() looks at that line).
        QVERIFY(g_log.contains(QStringLiteral("Error：验证码错误")));
    }

    // The scripted reply is a success whose smsid is 0: the zero reaches the view model as it is,
    // and no alert is raised.
    void codeReplyWithoutAnId() {
        ApiFixture fx;
        fx.api.script("/dt/findpwd/mobile/validate/v1", FakeReply::ok({{"smsid", 0}}));
        auto *vm = SceneModel::create<FindPasswordModel>(this);
        vm->smspRequest()->setMobile("13900001234");
        vm->SEND_NO_CACHE_ACTION(vm->smspRequest());
        QVERIFY(ApiFixture::waitForOutcome(vm->smspRequest()));
        QCOMPARE(vm->smsid().toLongLong(), 0);
        QVERIFY(!AlertView::lastAlert());
    }

    void change() {
        ApiFixture fx;
        fx.signIn("13900001234");
        fx.user->password = "secret0";
        auto *vm = SceneModel::create<ChangepwdViewModel>(this);
        vm->changepwdRequest()->setPassword("wrong0");
        vm->changepwdRequest()->setNewpassword("secret1");
        vm->SEND_NO_CACHE_ACTION(vm->changepwdRequest());
        QVERIFY(ApiFixture::waitForOutcome(vm->changepwdRequest()));
        QVERIFY(!vm->changepwdResponse()->success());
        QCOMPARE(lastAlert(), QString("原密码错误"));
        QCOMPARE(vm->errorcode().toInt(), 2);

        // Clears the refusal, so that the alert read below can only come from the second try.
        AlertView::dismissAll();
        // The request is reused and still holds "secret1" as the new password; only the current
        // one is corrected.
        vm->changepwdRequest()->setPassword("secret0");
        vm->SEND_NO_CACHE_ACTION(vm->changepwdRequest());
        QVERIFY(ApiFixture::waitForOutcome(vm->changepwdRequest()));
        QVERIFY(vm->changepwdResponse()->success());
        QCOMPARE(lastAlert(), QString("密码修改成功！"));
        QCOMPARE(fx.user->password, QString("secret1"));
        // Changing the password must not sign the member out.
        QVERIFY(UserInfo::sharedInstance() && UserInfo::sharedInstance()->openinfo());
    }

    // Code 1 still reaches errorcode(), but unlike code 2 in change() it raises no alert.
    void endedSignInShowsNothing() {
        ApiFixture fx;
        fx.signIn("13900001234");
        fx.api.script("/dt/changepwd/v1", FakeReply::refuse(1, "请先登录"));
        auto *vm = SceneModel::create<ChangepwdViewModel>(this);
        vm->changepwdRequest()->setPassword("secret0");
        vm->changepwdRequest()->setNewpassword("secret1");
        vm->SEND_NO_CACHE_ACTION(vm->changepwdRequest());
        QVERIFY(ApiFixture::waitForOutcome(vm->changepwdRequest()));
        QCOMPARE(vm->errorcode().toInt(), 1);
        QVERIFY(!AlertView::lastAlert());
    }

    void auth() {
        ApiFixture fx;
        fx.signIn("13900001234");
        auto *vm = SceneModel::create<AuthViewModel>(this);
        vm->authRequest()->setName("张三");
        vm->authRequest()->setCardid("11010519491231002X");
        vm->SEND_NO_CACHE_ACTION(vm->authRequest());
        QVERIFY(ApiFixture::waitForOutcome(vm->authRequest()));
        QVERIFY(vm->authResponse()->success());
        QVERIFY(!AlertView::lastAlert());
        QCOMPARE(fx.user->account.value("realname").toString(), QString("张三"));

        // Another member cannot authenticate with the same card.
        fx.signIn("13900005678");
        // The card number set for the first member stays in the reused request, so changing the
        // name alone is enough to make the two members collide on one card.
        vm->authRequest()->setName("李四");
        vm->SEND_NO_CACHE_ACTION(vm->authRequest());
        QVERIFY(ApiFixture::waitForOutcome(vm->authRequest()));
        QVERIFY(!vm->authResponse()->success());
        QCOMPARE(lastAlert(), QString("该身份证号已被认证"));
        // After the second signIn() fx.user is the new member, whose account must gain no name
        // from the refused call.
        QCOMPARE(fx.user->account.value("realname").toString(), QString());
    }

    void transportFailure() {
        ApiFixture fx;
        fx.signIn("13900001234");
        fx.api.script("/dt/member/auth/v1", FakeReply::drop());
        auto *vm = SceneModel::create<AuthViewModel>(this);
        vm->authRequest()->setName("张三");
        vm->authRequest()->setCardid("11010519491231002X");
        vm->SEND_NO_CACHE_ACTION(vm->authRequest());
        QVERIFY(ApiFixture::waitForOutcome(vm->authRequest()));
        QCOMPARE(vm->authRequest()->state(), Request::TransportFailure);
        QVERIFY(!vm->authResponse()->success());
        // With no reply there is no code to read, so errorcode() stays invalid rather than 0.
        QVERIFY(!vm->errorcode().isValid());
        QVERIFY(AlertView::lastAlert());
    }

    void profile() {
        ApiFixture fx;
        fx.signIn("13900001234");
        // A value put in on the server side only, so finding it in the output proves that it came
        // over HTTP.
        fx.user->account.insert("weixin", "wx-1");
        auto *request = Request::create<UserInfoRequest>(this);
        // This call has no view model: a bare Action sends the request, and the result is read
        // from the request's own output().
        auto *action = Action::create(this);
        action->Send(request);
        QVERIFY(ApiFixture::waitForOutcome(request));
        QVERIFY(request->succeed());
        QCOMPARE(request->output().value("account").toObject().value("weixin").toString(), QString("wx-1"));
        const FakeRequest got = fx.api.lastRequest("/dt/profile/get/v1");
        QCOMPARE(got.openid, fx.user->openid);
    }
};

// The .moc include that follows is needed because a Q_OBJECT class is defined in a .cpp file;
// without it the class's meta-object code would be missing at link time.
SF_TEST_MAIN(TestFormCalls)
#include "tst_formcalls.moc"

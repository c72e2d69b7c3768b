/*
 * Walks one user through three stages on a single SignInFlow: the reset screen obtains a code id,
 * its form replaces the password, and the sign-in screen then has to turn down the old password
 * before it takes the new one. Between stages the test waits for the screen, alert or id that the
 * next input depends on. Log capture spans the run from initTestCase to cleanupTestCase and is
 * judged at the end.
 */
#include <QTest>

#include "account/FindPasswordModel.h"
#include "account/FindPasswordRequest.h"
#include "account/FindPasswordViewController.h"
#include "account/LoginViewController.h"
#include "account/SmsCodeButton.h"
#include "account/SmspRequest.h"
#include "framework/UserInfo.h"
#include "platform/store/ObjectCache.h"
#include "support/ApiFixture.h"
#include "support/TestMain.h"
#include "widgets/RLoginButton.h"

#include "SignInFlow.h"

namespace {
const QString kMobile = QStringLiteral("13900001234");
const char *kOldPassword = "Old-9s3cret";
const char *kNewPassword = "New-9s3cret";
} // namespace

// A forgotten password: from the sign-in screen to the reset and back, then a sign-in with the
// new password, every log line of the run free of the passwords and the code.
class TestPasswordResetScenario : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        // Capture starts before the flow's set-up, so lines logged by the set-up are checked at
        // the end as well.
        LogCapture::install();
        // Each function runs on its own and may log nothing: the capture itself is checked here.
        qInfo("capture probe");
        QCOMPARE(LogCapture::linesWith("capture probe").size(), 1);
        SignInFlow::setUpOnce();
    }
    void init() { ObjectCache::sharedCache()->removeAllObjects(); }
    void cleanup() { UserInfo::clear(); }
    // Runs after the last test function, so the searches cover the whole run; they have to come
    // before the capture is uninstalled.
    void cleanupTestCase() {
        QCOMPARE(LogCapture::linesWith(kOldPassword), QStringList());
        QCOMPARE(LogCapture::linesWith(kNewPassword), QStringList());
        QCOMPARE(LogCapture::linesWith("666666"), QStringList());
        LogCapture::uninstall();
    }

    void resetThenSignInWithTheNewPassword() {
        ApiFixture fx;
        fx.api.makeUser(kMobile, kOldPassword);
        SignInFlow flow;
        flow.present();
        QVERIFY(flow.waitForTop<LoginViewController>());
        // This pointer is used again after the reset, so the test relies on the same sign-in
        // screen staying alive beneath the reset screen.
        auto *login = flow.topAs<LoginViewController>();
        QVERIFY(login->btnFindPassword()->isVisible());
        SignInFlow::press(login->btnFindPassword());
        QVERIFY(flow.waitForTop<FindPasswordViewController>());
        auto *reset = flow.topAs<FindPasswordViewController>();

        SignInFlow::type(reset->mobileView(), kMobile);
        SignInFlow::press(reset->btnSmsid());
        // The id arrives with the server's reply, and the form needs it. The title below still
        // reads 120 because the countdown has not yet ticked.
        QVERIFY(TestWait::until([&] { return !reset->smsid().isEmpty(); }, 10000));
        QCOMPARE(reset->btnSmsid()->currentTitle(), QStringLiteral("剩下120秒"));
        SignInFlow::type(reset->valcode(), "666666");
        SignInFlow::type(reset->userpwd(), kNewPassword);
        SignInFlow::type(reset->userpwd1(), kNewPassword);
        SignInFlow::press(reset->btnNext());
        QVERIFY(flow.waitForTop<LoginViewController>());
        QVERIFY(SignInFlow::waitForAlert());
        QCOMPARE(SignInFlow::alertText(), QStringLiteral("密码重置成功！"));
        // Without this, the next waitForAlert() could be met by the success message instead of the
        // refusal of the old password.
        AlertView::dismissAll();

        // The old password is gone, the new one signs in.
        SignInFlow::type(login->userid(), kMobile);
        SignInFlow::type(login->userpwd(), kOldPassword);
        SignInFlow::press(login->btnLogin());
        QVERIFY(SignInFlow::waitForAlert());
        QCOMPARE(SignInFlow::alertText(), QStringLiteral("用户名或密码错误"));
        AlertView::dismissAll();
        SignInFlow::type(login->userpwd(), kNewPassword);
        SignInFlow::press(login->btnLogin());
        // The record is read after the notification, because pressing the button only starts the
        // sign-in.
        QVERIFY(TestWait::until([&] { return flow.postedNames().contains("loginSuccess"); }, 10000));
        QVERIFY(UserInfo::sharedInstance() && UserInfo::sharedInstance()->openinfo());
    }
};

SF_TEST_MAIN(TestPasswordResetScenario)
#include "tst_password_reset_scenario.moc"

/*
 * Plays the account flows through the tab frame with typed text and pressed buttons, against a
 * local server. open() shows the frame, which presents the sign-in flow in a navigation
 * controller; waitFor() then polls the top of that flow until the expected screen is there. Each
 * test creates its ApiFixture, and any server user or kit answer it needs, before open(). A flow
 * ends either with the presented controller gone or on the open-store step.
 */
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "account/Binding1ViewController.h"
#include "account/Binding2ViewController.h"
#include "account/LoginViewController.h"
#include "account/Register1ViewController.h"
#include "account/Register4ViewController.h"
#include "app/MainViewController.h"
#include "app/ShellScreens.h"
#include "framework/UserInfo.h"
#include "platform/kits/QQApiInterface.h"
#include "support/ApiFixture.h"
#include "support/ShownScreen.h"
#include "support/TestMain.h"
#include "widgets/RLoginButton.h"
#include "widgets/StyledButton.h"

#include "SignInFlow.h"

// The account screens inside the app's own tab frame, from the first appearance on.
class TestAccountScenarios : public QObject {
    Q_OBJECT
    ShownScreen ui;
    MainViewController *main = nullptr;

    void open() {
        main = ui.showFirst<MainViewController>();
        QApplication::setActiveWindow(ui.window);
    }
    NavigationController *flow() const {
        // Null when nothing is presented, or when what is presented is no navigation controller;
        // top() and waitFor() rely on that.
        return qobject_cast<NavigationController *>(main->presentedViewController());
    }
    ViewController *top() const { return flow() ? flow()->topViewController() : nullptr; }
    // Gives null when the screen does not come in time. The top screen is looked up again after
    // the wait, not kept from the polling.
    template <class T> T *waitFor() {
        if (!TestWait::until([this] { return qobject_cast<T *>(top()) != nullptr; }, 10000))
            return nullptr;
        return qobject_cast<T *>(top());
    }
    // Goes by the storyboard identifier, so the step's class is not needed here.
    bool onOpenStoreStep() const {
        return top() && top()->storyboardIdentifier() == "Register5ViewController";
    }

private slots:
    void initTestCase() {
        SignInFlow::setUpOnce();
        ShellScreens::registerScreens(Storyboard::storyboardWithName("Main"));
    }
    void init() {
        Timer::setManualClock(true);
        KitStandIn::resetAll();
    }
    void cleanup() {
        AlertView::dismissAll();
        delete main;
        ui.close();
        // deleteLater() objects wait for an event loop, so they are destroyed here, before the
        // counts and the user are reset under them.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MainViewController::resetCounts();
        UserInfo::clear();
        Timer::setManualClock(false);
    }

    void signInFromTheTabFrame() {
        ApiFixture fx;
        // The account must exist on the server before the login button is pressed.
        fx.api.makeUser("13800000000", "123456");
        open();
        auto *login = waitFor<LoginViewController>();
        QVERIFY(login);
        SignInFlow::type(login->userid(), "13800000000");
        SignInFlow::type(login->userpwd(), "123456");
        SignInFlow::press(login->btnLogin());
        QTRY_VERIFY(!main->presentedViewController());
        QCOMPARE(main->selectedIndex(), 0);
        QVERIFY(UserInfo::sharedInstance()->openinfo());
    }

    void registrationEndsOnTheOpenStoreStep() {
        ApiFixture fx;
        open();
        auto *login = waitFor<LoginViewController>();
        SignInFlow::press(login->btnReg());
        auto *first = waitFor<Register1ViewController>();
        QVERIFY(first);
        SignInFlow::type(first->mobileView(), "13912345678");
        SignInFlow::type(first->lbPwd(), "secret1");
        // Return in the password field moves the flow on, in place of a button press.
        QTest::keyClick(first->lbPwd(), Qt::Key_Return);
        auto *step = waitFor<Register4ViewController>();
        QVERIFY(step);
        // The SMS id comes with the server's reply. Going on before it is there would leave the
        // registration without one.
        QTRY_VERIFY(!step->smsid().isEmpty());
        SignInFlow::type(step->valcode(), "666666");
        SignInFlow::press(step->btnNext());
        QTRY_VERIFY(onOpenStoreStep());
        // Login, number, code and store would make four screens; a size of 2 shows that passed
        // steps have left the stack.
        QCOMPARE(flow()->viewControllers().size(), 2);
        QCOMPARE(UserInfo::sharedInstance()->account()->mobile(), QString("13912345678"));
    }

    // A first QQ sign-in binds a new number; with no store yet the frame then opens the step.
    void bindingANewMemberGoesOnToOpenTheStore() {
        ApiFixture fx;
        QQApiInterface::standIn()->setInstalled(true);
        TencentOAuth::standIn()->setInstalled(true);
        TencentOAuth::standIn()->setAnswer("authorize", "success");
        // The server has no member bound to this token, so the flow leads to binding instead of
        // signing in.
        TencentOAuth::standIn()->setAnswer("accessToken", "QQNEW");
        open();
        auto *login = waitFor<LoginViewController>();
        SignInFlow::press(login->btnQQ());
        auto *first = waitFor<Binding1ViewController>();
        QVERIFY(first);
        SignInFlow::type(first->tfMobile(), "13612345678");
        SignInFlow::press(first->btnNext());
        auto *step = waitFor<Binding2ViewController>();
        QVERIFY(step);
        QTRY_VERIFY(!step->smsid().isEmpty());
        SignInFlow::type(step->valcode(), "666666");
        SignInFlow::press(step->btnNext());
        // As after registration, the missing store decides the next screen.
        QTRY_VERIFY(onOpenStoreStep());
        QCOMPARE(UserInfo::sharedInstance()->account()->mobile(), QString("13612345678"));
    }
};

SF_TEST_MAIN(TestAccountScenarios)
#include "tst_account_scenarios.moc"

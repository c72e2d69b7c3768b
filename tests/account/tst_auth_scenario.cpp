/*
 * Takes a signed-in user through authentication in a live window and on to the profile, against
 * the fixture's local server. Control runs in one chain: the form opened from the root screen
 * submits, the stack falls back to that root, and the profile opened from it makes its own
 * request. The label on the root is checked before that request exists, the shared user record
 * after it.
 */
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "account/AuthViewController.h"
#include "account/MoreViewController.h"
#include "account/MyViewController.h"
#include "app/MainStoryboard.h"
#include "framework/UserInfo.h"
#include "framework/UserInfoRequest.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "support/ApiFixture.h"
#include "support/TestMain.h"
#include "widgets/RLoginButton.h"

// Authentication from the 更多 tab: the tab's label follows "authSuccess" at once, and the
// profile opened afterwards shows the card number the server now has.
class TestAuthScenario : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        Animation::setScale(0);
        MainStoryboard::registerAll();
    }

    void authenticateThenOpenTheProfile() {
        ApiFixture fx;
        fx.signIn("13900001234");
        auto *window = new Window;
        auto *more = new MoreViewController;
        auto *nav = new NavigationController(more);
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        QApplication::setActiveWindow(window);

        more->auth();
        QTRY_VERIFY(qobject_cast<AuthViewController *>(nav->topViewController()));
        auto *auth = qobject_cast<AuthViewController *>(nav->topViewController());
        for (auto [field, text] : {std::pair{auth->nameView(), QString("张三")},
                                   std::pair{auth->cardidView(), QString("11010519491231002X")}}) {
            QInputMethodEvent typed;
            typed.setCommitString(text);
            QApplication::sendEvent(field, &typed);
        }
        QTest::mouseClick(auth->btnSubmit(), Qt::LeftButton);
        QTRY_COMPARE(nav->topViewController(), more);
        QCOMPARE(more->realnameView()->text(), QStringLiteral("已身份认证：张三"));
        // No profile call has been counted yet, so the new label cannot have come from a profile
        // refresh.
        QCOMPARE(fx.api.count("/dt/profile/get/v1"), 0);

        more->shopSetting();
        QTRY_VERIFY(qobject_cast<MyViewController *>(nav->topViewController()));
        auto *profile = qobject_cast<MyViewController *>(nav->topViewController());
        QVERIFY(profile->userInfoRequest());
        // The labels below are compared once without waiting, so the reply must be in first.
        QTRY_VERIFY(profile->userInfoRequest()->succeed());
        QCOMPARE(profile->realnameView()->text(), QStringLiteral("真实姓名：张三"));
        // The label keeps the first and last four of the 18 characters and puts four asterisks for
        // the ten between; the record below holds the full number.
        QCOMPARE(profile->cardidView()->text(), QStringLiteral("身份证号：1101****002X"));
        QVERIFY(profile->buttonView()->isHidden());
        QCOMPARE(UserInfo::sharedInstance()->account()->cardid(), QString("11010519491231002X"));

        AlertView::dismissAll();
        // Deferred deletions are flushed by hand here, while the fixture, a local, is still alive.
        delete window;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

SF_TEST_MAIN(TestAuthScenario)
#include "tst_auth_scenario.moc"

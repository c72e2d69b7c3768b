#include <QAccessible>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "account/LoginViewController.h"
#include "account/Register1ViewController.h"
#include "app/DawnpageViewController.h"
#include "app/MainViewController.h"
#include "app/ShellScreens.h"
#include "framework/FeatureContract.h"
#include "framework/UserInfo.h"
#include "platform/store/UserDefaults.h"
#include "platform/ui/OverlayKeys.h"
#include "platform/ui/TabBar.h"
#include "support/ApiFixture.h"
#include "support/KeySteps.h"
#include "support/ShownScreen.h"
#include "support/TestMain.h"
#include "widgets/StyledButton.h"
#include "widgets/TipsView.h"

#include "account/SignInFlow.h"

using KeySteps::focus;

// The app's own tab frame, sign-in flow and guide, used from the keyboard alone.
class KeyboardAppTest : public QObject {
    Q_OBJECT
    ShownScreen ui;
    MainViewController *main = nullptr;

    void open() {
        main = ui.showFirst<MainViewController>();
        QApplication::setActiveWindow(ui.window);
    }
    NavigationController *flow() const {
        return qobject_cast<NavigationController *>(main->presentedViewController());
    }
    template <class T> T *waitFor() {
        if (!TestWait::until([this] { return flow() && qobject_cast<T *>(flow()->topViewController()); },
                             10000))
            return nullptr;
        return qobject_cast<T *>(flow()->topViewController());
    }
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        KeySteps::press(ui.window, key, modifiers);
    }
    bool tabTo(QWidget *target) { return KeySteps::tabTo(ui.window, target); }
    QList<QWidget *> chain(int presses = 30) { return KeySteps::chain(ui.window, presses); }
    bool inTabFrame(const QWidget *w) const { return w && main->view()->isAncestorOf(w); }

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
        DawnpageViewController::reset();
        delete main;
        ui.close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MainViewController::resetCounts();
        UserInfo::clear();
        Timer::setManualClock(false);
    }

    // From the sign-in screen over the tab frame to every tab, with keys only: the flow's
    // controls are in the chain (登录, 注册新用户, 忘记密码), the tab frame under it is not.
    void signInAndTheTabsByKeysAlone() {
        ApiFixture fx;
        fx.api.makeUser("13800000000", "123456");
        // Past the other tabs' one-time tips, which would hold the keys over the frame.
        for (const char *tip : {DefaultsKeys::kshTips, DefaultsKeys::incomeTips, DefaultsKeys::huodongTips})
            UserDefaults::standardUserDefaults()->setBool(true, tip);
        open();
        auto *login = waitFor<LoginViewController>();
        QVERIFY(login);
        QVERIFY(main->view()->isHidden());
        const QList<QWidget *> round = chain();
        for (QWidget *control :
             {static_cast<QWidget *>(login->userid()), static_cast<QWidget *>(login->userpwd()),
              static_cast<QWidget *>(login->btnLogin()), static_cast<QWidget *>(login->btnReg()),
              static_cast<QWidget *>(login->btnFindPassword())})
            QVERIFY(round.contains(control));
        for (QWidget *w : round)
            QVERIFY(!inTabFrame(w));

        QVERIFY(tabTo(login->userid()));
        QTest::keyClicks(focus(), "13800000000");
        QVERIFY(tabTo(login->userpwd()));
        QTest::keyClicks(focus(), "123456");
        QVERIFY(tabTo(login->btnLogin()));
        key(Qt::Key_Space);
        QTRY_VERIFY_WITH_TIMEOUT(!main->presentedViewController(), 10000);
        QVERIFY(UserInfo::sharedInstance()->openinfo());
        // The home tab's one-time tip lies over the frame and holds the keys: Escape closes it.
        QTRY_VERIFY(qobject_cast<TipsView *>(OverlayKeys::holder()));
        key(Qt::Key_Escape);
        QVERIFY(!OverlayKeys::holder());
        if (!inTabFrame(focus()))
            key(Qt::Key_Tab);
        QVERIFY(inTabFrame(focus()));

        for (int tab = 1; tab < 5; ++tab) {
            key(Qt::Key(Qt::Key_1 + tab), Qt::ControlModifier);
            QCOMPARE(main->selectedIndex(), tab);
        }
        // The tab bar follows the shown screen's controls, and Space on an item opens its tab.
        QVERIFY(tabTo(main->tabBar()));
        QCOMPARE(main->tabBar()->focusedIndex(), 0);
        key(Qt::Key_Space);
        QCOMPARE(main->selectedIndex(), 0);
    }

    // A screen gone back from by Escape leaves the keys on the control that opened it, the
    // first time and the second: a row of 更多, the withdrawal's card choice, and the card add
    // of one not yet verified, which tells so in an alert over the verification it opens.
    void goingBackLeavesTheKeysOnTheOpener_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("opener");
        QTest::addColumn<bool>("alert");
        QTest::newRow("更多, 实名认证") << "MoreViewController" << QStringLiteral("实名认证") << false;
        QTest::newRow("withdrawal, card choice")
            << "CashViewController" << QStringLiteral("选择银行卡") << false;
        QTest::newRow("income, card add unverified")
            << "IncomeViewController" << QStringLiteral("+ 添加银行卡") << true;
    }
    void goingBackLeavesTheKeysOnTheOpener() {
        QFETCH(QString, screen);
        QFETCH(QString, opener);
        QFETCH(bool, alert);
        UserDefaults::standardUserDefaults()->setBool(true, DefaultsKeys::incomeTips);
        ApiFixture fx;
        fx.signIn();
        ViewController *shown = ui.make<ViewController>(screen);
        QVERIFY(shown);
        ui.show(shown);
        QApplication::setActiveWindow(ui.window);
        QAbstractButton *button = nullptr;
        for (QAbstractButton *b : shown->view()->findChildren<QAbstractButton *>())
            if (b->isVisibleTo(ui.window) &&
                QAccessible::queryAccessibleInterface(b)->text(QAccessible::Name).startsWith(opener))
                button = b;
        QVERIFY(button);
        for (int round = 0; round < 2; ++round) {
            QVERIFY(tabTo(button));
            key(Qt::Key_Space);
            QTRY_COMPARE(ui.nav->viewControllers().size(), 2);
            QTRY_VERIFY(!ui.nav->isTransitioning());
            QCOMPARE(qobject_cast<AlertView *>(OverlayKeys::holder()) != nullptr, alert);
            if (alert)
                key(Qt::Key_Escape);
            QVERIFY(!OverlayKeys::holder());
            // The keys are on the screen shown, where its Escape is heard.
            QTRY_VERIFY(ui.nav->view()->isAncestorOf(focus()) || ui.nav->view() == focus());
            key(Qt::Key_Escape);
            QTRY_COMPARE(ui.nav->viewControllers().size(), 1);
            QTRY_COMPARE(focus(), button);
        }
    }

    // The register screen in the flow reaches nothing of the hidden home tab: Tab x 3 and Space
    // there once pushed a screen onto it.
    void registerScreenLeavesTheHiddenTabsAlone() {
        ApiFixture fx;
        open();
        auto *login = waitFor<LoginViewController>();
        QVERIFY(login);
        QVERIFY(tabTo(login->btnReg()));
        key(Qt::Key_Return);
        auto *reg = waitFor<Register1ViewController>();
        QVERIFY(reg);
        QVERIFY(reg->view()->isAncestorOf(focus()) || focus() == reg->view());
        QList<int> stacks;
        for (ViewController *tab : main->viewControllers())
            stacks << qobject_cast<NavigationController *>(tab)->viewControllers().size();
        for (int i = 0; i < 3; ++i)
            key(Qt::Key_Tab);
        QVERIFY(!inTabFrame(focus()));
        key(Qt::Key_Space);
        for (int i = 0; i < main->viewControllers().size(); ++i)
            QCOMPARE(
                qobject_cast<NavigationController *>(main->viewControllers().at(i))->viewControllers().size(),
                stacks.at(i));
        for (QWidget *w : chain())
            QVERIFY(!inTabFrame(w));
    }

    // Under the guide, the sign-in screen takes no typed text and is not in the tree; when the
    // guide goes, its phone field has the keyboard again.
    void guideTakesTheKeysFromWhatItCovers() {
        ApiFixture fx;
        open();
        auto *login = waitFor<LoginViewController>();
        QVERIFY(login);
        login->userid()->setFocus();
        DawnpageViewController::show();
        DawnpageViewController *guide = DawnpageViewController::sharedGuide();
        QTRY_VERIFY(!guide->animating());
        QVERIFY(focus() == guide->view() || guide->view()->isAncestorOf(focus()));
        QTest::keyClicks(focus(), "138");
        QCOMPARE(login->userid()->text(), QString());
        for (QWidget *w : chain(6))
            QVERIFY(w == guide->enterButton());
        const QList<QObject *> tree = KeySteps::shownInTree(ui.window);
        QVERIFY(tree.contains(guide->enterButton()));
        QVERIFY(!tree.contains(login->userid()));
        QVERIFY(!tree.contains(login->btnLogin()));

        key(Qt::Key_Space);
        QTRY_VERIFY(!guide->isOnScreen());
        QCOMPARE(focus(), login->userid());
        QTest::keyClicks(focus(), "138");
        QCOMPARE(login->userid()->text(), QString("138"));
    }
};

SF_TEST_MAIN(KeyboardAppTest)
#include "tst_keyboard_app.moc"

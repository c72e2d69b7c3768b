/*
 * Drives a MainViewController in a shown window with taps, unread counts and posted notifications,
 * and reads the outcome from the tab badges, the presented screen and the pop-ups found in the
 * window. The tab roots are placeholders that record the names of the calls they get, so a test
 * compares a list of strings instead of looking at real screens. A test first prepares the user
 * and the stored values and only then calls open(), because the frame is expected to reflect them
 * as soon as it shows. Counts, user and defaults outlive the frame, so cleanup() resets them
 * separately.
 */
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "app/HBView.h"
#include "app/MainViewController.h"
#include "app/ShellScreens.h"
#include "app/TabRootPlaceholder.h"
#include "framework/UnreadCounts.h"
#include "framework/UserInfo.h"
#include "platform/store/UserDefaults.h"
#include "platform/system/NotificationCenter.h"
#include "platform/ui/Animation.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/Window.h"
#include "support/ApiFixture.h"
#include "support/OddFigures.h"
#include "support/Screenshot.h"
#include "support/ShownScreen.h"
#include "support/TestMain.h"

// The tab frame with its five stacks in a shown window, the roots being the placeholders.
class TabFrameTest : public QObject {
    Q_OBJECT

    ShownScreen ui;
    // Null between tests: open() sets it and cleanup() deletes it. The helpers below dereference
    // it unchecked, so open() has to come before them.
    MainViewController *main = nullptr;

    void open() {
        main = ui.showFirst<MainViewController>();
        QVERIFY(main);
    }
    // Null when the root is some other class than the placeholder.
    TabRootPlaceholder *root(int tab) { return qobject_cast<TabRootPlaceholder *>(main->rootOfTab(tab)); }
    // A null string means the tab has no badge, which is why the tests ask isNull() and not for
    // "0".
    QString badge(int tab) { return main->viewControllers().at(tab)->tabBarItem()->badgeValue(); }
    // The screen presented over the frame, if any.
    ViewController *presented() { return main->presentedViewController(); }
    // Sends a real click to the middle of the item, so the bar's own mouse handling takes part,
    // unlike the plain setSelectedIndex() used in the login test.
    void tapTab(int tab) {
        TabBar *bar = main->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->itemRect(tab).center());
    }
    // Searches the window's whole widget tree, so a pop-up counts until it is out of that tree,
    // not merely until it is hidden.
    QList<HBView *> popUps() { return ui.window->findChildren<HBView *>(); }

private slots:
    void initTestCase() {
        // The tests read the state straight after a tap or a dismissal, without waiting for a
        // transition.
        Animation::setScale(0);
        Storyboard *board = Storyboard::storyboardWithName("Main");
        // The sign-in root is built directly rather than through the storyboard, so its storyboard
        // identifier stays empty. gate() recognises the sign-in screen by that.
        board->registerViewController(
            "LoginNavController", [] { return new NavigationController(new TabRootPlaceholder("登录")); });
        ShellScreens::registerScreens(board);
    }
    // Qt Test runs this after every data row too, so a row cannot pass its counts, user or
    // "addNum" on to the next.
    void cleanup() {
        ui.close();
        delete main;
        main = nullptr;
        MainViewController::resetCounts();
        UserInfo::clear();
        UserDefaults::standardUserDefaults()->removeObjectForKey("addNum");
    }

    void tabsHaveTheirTitlesPicturesAndRoots() {
        ApiFixture fx;
        fx.signIn();
        open();
        QCOMPARE(main->viewControllers().size(), 5);
        const QStringList titles{"首页", "店铺", "订单明细", "收入", "更多"};
        for (int i = 0; i < 5; ++i) {
            TabBarItem *item = main->viewControllers().at(i)->tabBarItem();
            QCOMPARE(item->title(), titles.at(i));
            QVERIFY(!item->image().isNull());
            QVERIFY(!item->selectedImage().isNull());
            QCOMPARE(root(i)->name(), ShellScreens::tabRootIdentifiers().at(i));
        }
        QCOMPARE(main->selectedIndex(), 0);
        QCOMPARE(MainViewController::sharedInstance(), main);
        // The fixture's signed-in user passes the gate as it is. The "no store name" row of gate()
        // has to blank the name itself.
        QVERIFY(!presented());
        saveScreenshot(ui.window, "tabframe");
    }

    void storeBadgeFromAddNum_data() {
        QTest::addColumn<QVariant>("addNum");
        QTest::addColumn<QString>("badge");
        // An invalid variant stands for a key that was never stored, as opposed to the stored zero
        // of the next row; neither gives a badge.
        QTest::newRow("missing") << QVariant() << QString();
        QTest::newRow("zero") << QVariant(0) << QString();
        QTest::newRow("five") << QVariant(5) << QString("5");
    }
    void storeBadgeFromAddNum() {
        QFETCH(QVariant, addNum);
        QFETCH(QString, badge);
        if (addNum.isValid())
            UserDefaults::standardUserDefaults()->setObject(addNum, "addNum");
        ApiFixture fx;
        fx.signIn();
        open();
        // The fetched local named badge hides the method, hence the explicit this.
        QCOMPARE(this->badge(1), badge);
    }

    void unreadCounts() {
        ApiFixture fx;
        fx.signIn();
        open();
        // The first number counts orders and goes to the badge of tab 2; the second counts notices
        // and is told to the home root only when it isn't zero.
        main->notice(3, 0);
        QCOMPARE(badge(2), QString("3"));
        QVERIFY(!root(0)->calls().contains("displayNotice"));
        QCOMPARE(MainViewController::getOrderNum(), 3);

        tapTab(2);
        QCOMPARE(main->selectedIndex(), 2);
        QVERIFY(badge(2).isNull());
        QCOMPARE(MainViewController::getOrderNum(), 0);
        QCOMPARE(root(2)->calls(), QStringList{"showNewOrders"});
        // Tapped again while shown: told only when a badge is taken away.
        tapTab(2);
        QCOMPARE(root(2)->calls(), QStringList{"showNewOrders"});
        // With tab 2 already selected a new badge appears, so the next tap has one to take away
        // and the root is told a second time.
        main->notice(2, 0);
        tapTab(2);
        QVERIFY(badge(2).isNull());
        QCOMPARE(root(2)->calls(), (QStringList{"showNewOrders", "showNewOrders"}));

        main->notice(4, 2);
        QCOMPARE(badge(2), QString("4"));
        QCOMPARE(root(0)->calls(), QStringList{"displayNotice"});
        QCOMPARE(MainViewController::getInfoNum(), 2);
        // No new orders any more: the badge goes.
        main->notice(0, "0");
        QVERIFY(badge(2).isNull());
    }

    void moreTabClearsNoticesThenShowsUpdate() {
        ApiFixture fx;
        fx.signIn();
        open();
        main->notice(0, 1);
        main->setHasUpdate(1);
        tapTab(4);
        // While a notice is pending, the tap only clears it: the count goes from 1 to 0 and the
        // update waits for the next visit.
        QCOMPARE(MainViewController::getInfoNum(), 0);
        QVERIFY(!root(4)->calls().contains("displayUpdate"));
        // Leaving and coming back makes a second selection of the tab. With the count now 0 the
        // update is shown, and the flag falls back to 0.
        tapTab(0);
        tapTab(4);
        QCOMPARE(root(4)->calls(), QStringList{"displayUpdate"});
        QCOMPARE(main->hasUpdate(), 0);

        // The home tab clears the count through the framework; the "更多" tab's root follows.
        main->notice(0, 3);
        // Both classes read the same count: what notice() sets on the frame is seen and cleared
        // through UnreadCounts.
        QCOMPARE(UnreadCounts::getInfoNum(), 3);
        UnreadCounts::clearInfoNum();
        QCOMPARE(MainViewController::getInfoNum(), 0);
        QCOMPARE(root(4)->calls(), (QStringList{"displayUpdate", "hideNotice"}));
    }

    void gate_data() {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QString>("shopname");
        QTest::addColumn<QString>("shown"); // the top of the presented flow, or ""
        QTest::newRow("signed out") << false << QString() << "sign-in";
        QTest::newRow("no store name") << true << QString() << "Register5ViewController";
        // A name of nothing but white space counts as no name.
        QTest::newRow("spaces and tabs") << true << QString(" \t  ") << "Register5ViewController";
        QTest::newRow("store open") << true << QString("小店") << QString();
    }
    void gate() {
        QFETCH(bool, signedIn);
        QFETCH(QString, shopname);
        QFETCH(QString, shown);
        ApiFixture fx;
        if (signedIn) {
            fx.signIn();
            UserInfo::modifyShopname(shopname, "", "");
        }
        open();
        if (shown.isEmpty()) {
            QVERIFY(!presented());
            return;
        }
        auto *nav = qobject_cast<NavigationController *>(presented());
        QVERIFY(nav);
        QCOMPARE(nav->storyboardIdentifier(), QString("LoginNavController"));
        // "sign-in" is only this table's word for the root without an identifier; other values are
        // compared as they are.
        QCOMPARE(nav->topViewController()->storyboardIdentifier(), shown == "sign-in" ? QString() : shown);
        // For a signed-in user the registration screen lies on top of the sign-in root, which
        // makes two; signed out, the root stands alone.
        QCOMPARE(nav->viewControllers().size(), signedIn ? 2 : 1);
        QVERIFY(nav->view()->isVisible());

        // Closing the flow while the gate still holds brings it back, once.
        nav->dismissViewControllerAnimated(false);
        QVERIFY(presented());
        QVERIFY(presented() != nav);
        // "Once" means the new flow has no further flow presented over it.
        QVERIFY(!presented()->presentedViewController());
    }

    void loginSuccessReturnsEveryTabToItsRoot() {
        ApiFixture fx;
        fx.signIn();
        open();
        for (int i = 0; i < 5; ++i) {
            auto *nav = qobject_cast<NavigationController *>(main->viewControllers().at(i));
            // Two pushes on top of the root give a depth of 3, so returning to 1 shows that the
            // whole stack was unwound and not just one screen.
            nav->pushViewController(new TabRootPlaceholder(QString("deeper%1").arg(i)), false);
            nav->pushViewController(new TabRootPlaceholder(QString("deepest%1").arg(i)), false);
            QCOMPARE(nav->viewControllers().size(), 3);
        }
        // Starts away from the first tab, otherwise the check for index 0 would pass without any
        // change.
        main->setSelectedIndex(3);
        NotificationCenter::defaultCenter()->postNotificationName(
            "loginSuccess", QVariant::fromValue<QObject *>(UserInfo::sharedInstance()));
        QCOMPARE(main->selectedIndex(), 0);
        for (int i = 0; i < 5; ++i) {
            auto *nav = qobject_cast<NavigationController *>(main->viewControllers().at(i));
            QCOMPARE(nav->viewControllers().size(), 1);
            QCOMPARE(root(i)->calls(), QStringList{"loginSuccess"});
        }
    }

    void redPacket_data() {
        QTest::addColumn<QVariantMap>("object");
        QTest::addColumn<QString>("amount"); // "" for no pop-up
        QTest::addColumn<QString>("balanceLine");
        // The flag counts as granted when it is true, 1 or "1". The amount is shown as it came:
        // 2.5 stays "2.5" and the text "8.80" keeps its last zero.
        QTest::newRow("packet") << QVariantMap{{"hashb", true}, {"hbamount", 5}} << "5"
                                << "账户余额：5";
        QTest::newRow("decimal") << QVariantMap{{"hashb", 1}, {"hbamount", 2.5}} << "2.5"
                                 << "账户余额：2.5";
        QTest::newRow("text amount") << QVariantMap{{"hashb", "1"}, {"hbamount", "8.80"}} << "8.80"
                                     << "账户余额：8.80";
        // An amount alone brings no pop-up: the flag must be there and be true.
        QTest::newRow("no packet") << QVariantMap{{"hashb", false}, {"hbamount", 5}} << ""
                                   << "";
        QTest::newRow("hashb missing") << QVariantMap{{"hbamount", 5}} << ""
                                       << "";
    }
    void redPacket() {
        QFETCH(QVariantMap, object);
        QFETCH(QString, amount);
        QFETCH(QString, balanceLine);
        ApiFixture fx;
        fx.signIn();
        open();
        NotificationCenter::defaultCenter()->postNotificationName("displayHb", object);
        if (amount.isEmpty()) {
            QVERIFY(popUps().isEmpty());
            return;
        }
        QCOMPARE(popUps().size(), 1);
        HBView *hb = popUps().first();
        QVERIFY(hb->isVisible());
        QCOMPARE(hb->geometry(), ui.window->rect());
        QCOMPARE(hb->hbView->text(), amount);
        // Plain text keeps an amount from being read as markup.
        QCOMPARE(hb->hbView->textFormat(), Qt::PlainText);
        QVERIFY(hb->yeView->isVisible());
        QCOMPARE(hb->yeView->text(), balanceLine);
        // Row names become file names, so "text amount" is saved as redpacket_text_amount.
        saveScreenshot(ui.window, QString("redpacket_%1").arg(QTest::currentDataTag()).replace(' ', '_'));
        QTest::mouseClick(hb->closeButton, Qt::LeftButton);
        QTRY_VERIFY(popUps().isEmpty());
    }

    // A granted packet whose amount is no figure still shows, with no amount and no balance
    // line rather than a zero; a second packet with a plain amount then shows it.
    void redPacketWithoutAFigure_data() {
        // Neither column is declared here, so addRows() has to run first and supply "figure" and
        // "shown" for the row below and for the fetches.
        OddFigures::addRows();
        QTest::newRow("number beyond plain") << "1e20"
                                             << "";
    }
    void redPacketWithoutAFigure() {
        QFETCH(QString, figure);
        QFETCH(QString, shown);
        ApiFixture fx;
        fx.signIn();
        open();
        // The "1e20" row is sent as a number, the other rows as the text itself. The 8.8 that
        // follows is sent as a number too.
        const QVariantList amounts{figure == "1e20" ? QVariant(1e20) : QVariant(figure), QVariant(8.8)};
        const QStringList shownAmounts{shown, "8.8"};
        // The first round must be closed completely, since the second again expects exactly one
        // pop-up.
        for (int time = 0; time < 2; ++time) {
            const QString expected = shownAmounts.at(time);
            NotificationCenter::defaultCenter()->postNotificationName(
                "displayHb", QVariantMap{{"hashb", true}, {"hbamount", amounts.at(time)}});
            QCOMPARE(popUps().size(), 1);
            HBView *hb = popUps().first();
            QVERIFY(hb->isVisible());
            QCOMPARE(hb->hbView->text(), expected);
            QCOMPARE(hb->yeView->isVisible(), !expected.isEmpty());
            if (!expected.isEmpty())
                QCOMPARE(hb->yeView->text(), "账户余额：" + expected);
            QTest::mouseClick(hb->closeButton, Qt::LeftButton);
            QTRY_VERIFY(popUps().isEmpty());
        }
    }
};

SF_TEST_MAIN(TabFrameTest)
#include "tst_tabframe.moc"

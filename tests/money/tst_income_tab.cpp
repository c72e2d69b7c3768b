/*
 * Plays a signed-in user on the income tab: loading, adding and deleting cards, pulling to
 * refresh, changing accounts and passing the identity check. Tests arrange the fake server's
 * finance data and replies first, then call open(), which starts the requests for the total and
 * the card list, and wait with settled() before looking at header and rows. After an action they
 * compare the screen with the requests the server has counted. User, alerts, window and the stored
 * tip flag are shared state, reset by init() and cleanup().
 */
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "app/MainStoryboard.h"
#include "fakeapi/routes/IncomeRoutes.h"
#include "framework/Account.h"
#include "framework/UserInfo.h"
#include "money/Bank.h"
#include "money/BankDelRequest.h"
#include "money/BankEditViewModel.h"
#include "money/BankRequest.h"
#include "money/BankViewModel.h"
#include "money/IncomeBankCell.h"
#include "money/IncomeHead.h"
#include "money/IncomeNoBankCell.h"
#include "money/IncomeRequest.h"
#include "money/IncomeViewController.h"
#include "money/IncomeViewModel.h"
#include "platform/store/UserDefaults.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Animation.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarController.h"
#include "support/ApiFixture.h"
#include "support/MouseDrag.h"
#include "support/Screenshot.h"
#include "support/ShownScreen.h"
#include "support/TestMain.h"
#include "widgets/SwellpullHeaderView.h"
#include "widgets/TipsView.h"

// The income tab as the root of its stack in a shown window, against the local API server.
class TestIncomeTab : public QObject {
    Q_OBJECT

    ShownScreen ui;
    // Set by open(), or by hand in the tab bar test. cleanup() closes the window without resetting
    // it, so a test must assign it before use.
    IncomeViewController *screen = nullptr;

    // Showing the screen starts its requests, so replies meant for the first load must be scripted
    // before this call.
    void open() {
        screen = ui.make<IncomeViewController>("IncomeViewController");
        QVERIFY(screen);
        ui.show(screen);
    }
    // Waits until neither request nor a delete is running and an income record is there. The
    // record matters right after opening, when nothing may be sending yet and the flags alone
    // would look finished.
    bool settled() {
        return TestWait::until([this] {
            return !screen->incomeViewModel()->incomeRequest()->sending() &&
                   !screen->bankViewModel()->bankRequest()->sending() &&
                   !screen->bankEditViewModel()->deleting() && screen->incomeViewModel()->income();
        });
    }
    // Writes into the fake server's record of the signed-in user, so it belongs after signIn() and
    // before open(). The counter is padded to two digits: card 1 gets a number ending in 0001,
    // which the row shows as "尾号0001".
    static void addCards(ApiFixture &fx, int n) {
        FakeFinance &f = FakeMoney::of(fx.api)->finance(fx.user->openid);
        f.balance = "1234.56";
        f.totalcom = "3210.98";
        for (int i = 1; i <= n; ++i)
            f.cards << FakeCard{QStringLiteral("card%1").arg(i), "icbc", "工商银行",
                                QStringLiteral("62220000000000%1").arg(i, 2, 10, QChar('0')), "张三"};
    }
    static void setRealname(const QString &name) { UserInfo::sharedInstance()->account()->setRealname(name); }
    // The last alert may already be closed, so it counts while it is shown; null means that no
    // alert is up.
    static AlertView *shownAlert() {
        AlertView *alert = AlertView::lastAlert();
        return alert && alert->isShown() ? alert : nullptr;
    }
    int rows() const { return screen->tbv()->numberOfRows(0); }
    // Gives null when the row holds another kind of cell, such as the IncomeNoBankCell of a user
    // without cards.
    IncomeBankCell *cardRow(int row) const {
        return qobject_cast<IncomeBankCell *>(screen->tbv()->cellForRow({0, row}));
    }

private slots:
    void initTestCase() {
        Animation::setScale(0);
        MainStoryboard::registerAll();
    }
    // User defaults outlive a test function; a flag left behind would keep the tip away from the
    // test that counts tips.
    void init() {
        // The tip's seen flag belongs to the test function that pressed it.
        UserDefaults::standardUserDefaults()->removeObjectForKey("IncomeTips");
    }
    void cleanup() {
        AlertView::dismissAll();
        ui.close();
        UserInfo::clear();
        // Carries out pending deleteLater() calls now, so that objects of this test do not die in
        // the middle of the next one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Combines five names with three actions into 15 rows and adds one for the details. A name
    // that is empty after trimming, be it absent, blank or a tab, leads to the identity screen;
    // the last name goes through to the action's own target.
    void identityGate_data() {
        QTest::addColumn<QString>("realname");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("opened");
        const struct {
            const char *tag;
            QString name;
        } names[] = {{"absent", QString()},
                     {"empty", QString("")},
                     {"spaces", QString("   ")},
                     {"tab", QString("\t")},
                     {"name", QString("张三")}};
        const struct {
            // Cashing out expects the add-card screen because the user in this test has no card
            // yet.
            const char *action, *target;
        } actions[] = {{"add", "BankAddViewController"},
                       {"list", "BankViewController"},
                       {"cash", "BankAddViewController"}};
        for (const auto &n : names)
            for (const auto &a : actions)
                QTest::addRow("%s %s", n.tag, a.action)
                    << n.name << a.action << (n.name.trimmed().isEmpty() ? "AuthViewController" : a.target);
        QTest::addRow("details need no name") << QString() << "details"
                                              << "IncomeDetailViewController";
    }
    void identityGate() {
        QFETCH(QString, realname);
        QFETCH(QString, action);
        QFETCH(QString, opened);
        ApiFixture fx;
        fx.signIn();
        setRealname(realname);
        open();
        QVERIFY(settled());
        IncomeHead *head = screen->incomeHead();
        // Picks the header button for the action; "details", the one action not named here, falls
        // through to btnTotal.
        QPushButton *button = action == "add"    ? head->btnAdd
                              : action == "list" ? head->btnBankCard
                              : action == "cash" ? head->btnExtract
                                                 : head->btnTotal;
        QTest::mouseClick(button, Qt::LeftButton);
        QTRY_COMPARE(ui.nav->topViewController()->storyboardIdentifier(), opened);
        if (opened == "AuthViewController") {
            // The identity screen comes with an alert that gives the reason, while a screen opened
            // directly must come without one.
            QVERIFY(shownAlert());
            QCOMPARE(shownAlert()->message(), QString("此功能必须先进行实名认证。"));
        } else {
            QVERIFY(!shownAlert());
        }
    }

    // An empty card list still yields one row, a cell of another class whose button leads to the
    // add-card screen.
    void noCardShowsOneAddRow() {
        ApiFixture fx;
        fx.signIn();
        setRealname("张三");
        open();
        QVERIFY(settled());
        QCOMPARE(rows(), 1);
        auto *row = qobject_cast<IncomeNoBankCell *>(screen->tbv()->cellForRow({0, 0}));
        QVERIFY(row);
        QCOMPARE(screen->tbv()->rectForRow({0, 0}).height(), 65.0);
        // Zero figures from the server are shown as figures; empty labels are left for the time
        // before a reply.
        QCOMPARE(screen->incomeHead()->lbIncome->text(), QString("0.00"));
        QCOMPARE(screen->incomeHead()->lbBankNum->text(), QString("(已绑定0张)"));
        QTest::mouseClick(row->btn, Qt::LeftButton);
        QTRY_COMPARE(ui.nav->topViewController()->storyboardIdentifier(), QString("BankAddViewController"));
    }

    void cardRowsShowTheirCards() {
        ApiFixture fx;
        fx.signIn();
        // Two numbered cards and an account with a mail address cover both forms of the masked
        // number.
        addCards(fx, 2);
        FakeMoney::of(fx.api)->finance(fx.user->openid).cards
            << FakeCard{"card9", "alipay", "支付宝", "xiaodian2026@example.com", "张三"};
        open();
        QVERIFY(settled());
        QCOMPARE(rows(), 3);
        QCOMPARE(screen->incomeHead()->lbIncome->text(), QString("1234.56"));
        QCOMPARE(screen->incomeHead()->lbTotal->text(), QString("3210.98"));
        QCOMPARE(screen->incomeHead()->lbBankNum->text(), QString("(已绑定3张)"));
        QCOMPARE(cardRow(0)->lbBank->text(), QString("工商银行"));
        QCOMPARE(cardRow(0)->lbNo->text(), QString("尾号0001"));
        QCOMPARE(cardRow(0)->lbOwner->text(), QString("张三"));
        QCOMPARE(cardRow(2)->lbNo->text(), QString("xi**@**.com"));
        // The tag carries the row index, the value delClick() uses to find the card.
        QCOMPARE(cardRow(2)->btnDel->property("tag").toInt(), 2);
        saveScreenshot(ui.window, "income_tab");
    }

    void deleteAfterConfirmation() {
        ApiFixture fx;
        fx.signIn();
        addCards(fx, 2);
        open();
        QVERIFY(settled());
        // Taken after the first load, so that the reload of the total caused by the delete can be
        // counted on its own.
        const int incomeCalls = fx.api.count("/dt/shop/finance/total/v1");

        // Cancelled: nothing sent.
        QTest::mouseClick(cardRow(1)->btnDel, Qt::LeftButton);
        QVERIFY(shownAlert());
        QCOMPARE(shownAlert()->title(), QString("警告"));
        QCOMPARE(shownAlert()->message(), QString("确定要删除该银行卡吗？"));
        QCOMPARE(shownAlert()->buttonTitles(), (QStringList{"取消", "确定"}));
        QTest::mouseClick(shownAlert()->buttonAtIndex(0), Qt::LeftButton);
        // The probe gives a wrongly sent delete time to arrive before the count of 0 is read.
        QVERIFY(fx.probe());
        QCOMPARE(fx.api.count("/dt/shop/finance/bank/delete/v1"), 0);

        // Confirmed, and confirmed again while the first runs: one call, for that row's card.
        QTest::mouseClick(cardRow(1)->btnDel, Qt::LeftButton);
        QTest::mouseClick(shownAlert()->buttonAtIndex(1), Qt::LeftButton);
        QTest::mouseClick(cardRow(1)->btnDel, Qt::LeftButton);
        QTest::mouseClick(shownAlert()->buttonAtIndex(1), Qt::LeftButton);
        QTRY_COMPARE(rows(), 1);
        QVERIFY(settled());
        QCOMPARE(fx.api.count("/dt/shop/finance/bank/delete/v1"), 1);
        QCOMPARE(fx.api.lastRequest("/dt/shop/finance/bank/delete/v1").field("bankid"), QString("card2"));
        // The header follows the rows.
        QTRY_COMPARE(screen->incomeHead()->lbBankNum->text(), QString("(已绑定1张)"));
        // One more than before: the total is fetched once after the delete, although the deletion
        // was confirmed twice.
        QCOMPARE(fx.api.count("/dt/shop/finance/total/v1"), incomeCalls + 1);
        QCOMPARE(screen->cards().first()->uuid(), QString("card1"));
    }

    // A second card's delete confirmed while the first runs is sent too, and each outcome shows.
    void eachCardsDeleteIsItsOwnCall_data() {
        QTest::addColumn<bool>("firstRefused");
        QTest::newRow("both deleted") << false;
        QTest::newRow("the first refused") << true;
    }
    void eachCardsDeleteIsItsOwnCall() {
        QFETCH(bool, firstRefused);
        ApiFixture fx;
        fx.signIn();
        addCards(fx, 2);
        open();
        QVERIFY(settled());
        const QString path = "/dt/shop/finance/bank/delete/v1";
        // Scripted for one reply, so the refusal goes to the first request, for card1, and the
        // second gets the normal answer.
        if (firstRefused)
            fx.api.scriptOnce(path, FakeReply::refuse(2, "银行卡正在使用"));
        // Holding the replies makes the two deletes overlap; otherwise the first could be finished
        // before the second is confirmed.
        fx.api.hold(path);
        for (int row : {0, 1}) {
            QTest::mouseClick(cardRow(row)->btnDel, Qt::LeftButton);
            QTest::mouseClick(shownAlert()->buttonAtIndex(1), Qt::LeftButton);
        }
        // Two held requests show that the second delete did not wait for the first.
        QTRY_COMPARE(fx.api.heldCount(path), 2);
        QCOMPARE(fx.api.requestsTo(path).at(0).field("bankid"), QString("card1"));
        QCOMPARE(fx.api.requestsTo(path).at(1).field("bankid"), QString("card2"));
        // The view model tracks running deletes by card id, so both are marked at the same time.
        QVERIFY(screen->bankEditViewModel()->deleting("card1"));
        QVERIFY(screen->bankEditViewModel()->deleting("card2"));
        fx.api.release(path);
        QVERIFY(settled());
        if (firstRefused) {
            QTRY_VERIFY(shownAlert());
            QCOMPARE(shownAlert()->message(), QString("银行卡正在使用"));
            // The refused card1 stays and card2 goes, so one card's failure must not undo or stop
            // the other's delete.
            QTRY_COMPARE(screen->cards().size(), 1);
            QCOMPARE(screen->cards().first()->uuid(), QString("card1"));
        } else {
            QTRY_VERIFY(screen->cards().isEmpty());
            QVERIFY(!shownAlert());
            // No cards are left, yet there is one row: the add-card row has taken their place.
            QCOMPARE(rows(), 1);
        }
    }

    // With one card, 0 is the sole valid tag. The values tried are one below the range, one just
    // past its end and one far beyond it; none may raise the confirmation alert.
    void aTagThatIsNoRowDoesNothing() {
        ApiFixture fx;
        fx.signIn();
        addCards(fx, 1);
        open();
        QVERIFY(settled());
        for (int tag : {-1, 1, 7})
            screen->delClick(tag);
        QVERIFY(!shownAlert());
    }

    void aFailedDeleteShowsItsMessageAndKeepsTheRow() {
        ApiFixture fx;
        fx.signIn();
        addCards(fx, 2);
        open();
        QVERIFY(settled());
        fx.api.scriptOnce("/dt/shop/finance/bank/delete/v1", FakeReply::refuse(2, "银行卡正在使用"));
        QTest::mouseClick(cardRow(0)->btnDel, Qt::LeftButton);
        QTest::mouseClick(shownAlert()->buttonAtIndex(1), Qt::LeftButton);
        // The confirmation alert went away with the button press, so the alert awaited here is the
        // one reporting the refusal.
        QTRY_VERIFY(shownAlert());
        QCOMPARE(shownAlert()->message(), QString("银行卡正在使用"));
        QCOMPARE(rows(), 2);
    }

    // Refusal code 1 from the list route is taken as an ended sign-in: the sign-in flow is
    // presented and no alert is shown, unlike code 2 in the delete tests.
    void anEndedSignInSeenByTheCardListPresentsSignInOnce() {
        ApiFixture fx;
        fx.signIn();
        fx.api.script("/dt/shop/finance/bank/list/v1", FakeReply::refuse(1, "登录已失效"));
        open();
        QVERIFY(settled());
        ViewController *flow = ui.nav->presentedViewController();
        QVERIFY(flow);
        QCOMPARE(flow->storyboardIdentifier(), QString("LoginNavController"));
        // script() keeps the refusal in force, so it also meets what this call requests. The flow
        // already on screen must stay, with no second one on top.
        screen->bankAddSuccess();
        QVERIFY(settled());
        QCOMPARE(ui.nav->presentedViewController(), flow);
        QVERIFY(!flow->presentedViewController());
        QVERIFY(!shownAlert());
    }

    void pullDownEndsWithItsReply_data() {
        QTest::addColumn<bool>("fails");
        QTest::newRow("reply") << false;
        QTest::newRow("failure") << true;
    }
    void pullDownEndsWithItsReply() {
        QFETCH(bool, fails);
        ApiFixture fx;
        fx.signIn();
        open();
        QVERIFY(settled());
        QVERIFY(screen->pullHeader());
        // Scripted after the first load has settled, so the 500 hits the request made by the pull.
        if (fails)
            fx.api.scriptOnce("/dt/shop/finance/total/v1", FakeReply::status(500));
        const int before = fx.api.count("/dt/shop/finance/total/v1");
        // A finger pull down from the top (the list moves half as far).
        TableView *t = screen->tbv();
        // Tips are pressed away first, so that the drag reaches the table.
        for (TipsView *tip : ui.window->findChildren<TipsView *>())
            tip->buttonClick();
        const QPoint from(160, 40);
        // begin() returns the point the drag has reached, and the rest of the movement is measured
        // from there.
        const QPoint at = MouseDrag::begin(t, from, from + QPoint(0, 160));
        MouseDrag::moveTo(t, at + QPoint(0, 160));
        MouseDrag::release(t, at + QPoint(0, 160));
        // Checked right after the release, before the reply is waited for: the request is out and
        // the header shows that it is refreshing.
        QVERIFY(screen->incomeViewModel()->incomeRequest()->sending());
        QVERIFY(screen->pullHeader()->isRefreshing());
        QTRY_VERIFY(!screen->pullHeader()->isRefreshing());
        QCOMPARE(fx.api.count("/dt/shop/finance/total/v1"), before + 1);
        // Still the one request from opening: a pull fetches the total and leaves the card list
        // alone.
        QCOMPARE(fx.api.count("/dt/shop/finance/bank/list/v1"), 1);
        if (fails) {
            QVERIFY(shownAlert());
            QVERIFY(!shownAlert()->message().isEmpty());
        }
    }

    // A push followed by a pop makes the tab appear again, so the screen appears four times in
    // all.
    void oneTipHoweverOftenTheTabAppears() {
        ApiFixture fx;
        fx.signIn();
        open();
        QVERIFY(settled());
        for (int i = 0; i < 3; ++i) {
            ui.nav->pushViewController(new ViewController, false);
            ui.nav->popViewControllerAnimated(false);
        }
        QVERIFY(settled());
        const QList<TipsView *> tips = ui.window->findChildren<TipsView *>();
        // findChildren() also returns hidden views, so a second tip that is merely not visible
        // would fail here.
        QCOMPARE(tips.size(), 1);
        QCOMPARE(tips.first()->key, QString("IncomeTips"));
    }

    void anotherUsersSignInEmptiesTheTabFirst() {
        ApiFixture fx;
        fx.signIn();
        addCards(fx, 2);
        open();
        QVERIFY(settled());
        QCOMPARE(rows(), 2);
        // The second sign-in replaces fx.user, so the openid compared at the end is the new
        // account's.
        fx.signIn("13900000002");
        screen->loginSuccess();
        // Before any reply: nothing of the first account.
        QVERIFY(screen->cards().isEmpty());
        QVERIFY(qobject_cast<IncomeNoBankCell *>(screen->tbv()->cellForRow({0, 0})));
        QVERIFY(screen->incomeHead()->lbIncome->text().isEmpty());
        QVERIFY(screen->incomeHead()->lbBankNum->text().isEmpty());
        // The new account's list is already being fetched while the tab is empty, so the checks
        // above saw the state before its reply.
        QVERIFY(screen->bankViewModel()->bankRequest()->sending());
        QVERIFY(settled());
        QCOMPARE(rows(), 1);
        QCOMPARE(screen->incomeHead()->lbIncome->text(), QString("0.00"));
        // The total must have been requested for the new account, so the 0.00 above is its own
        // figure.
        QCOMPARE(fx.api.lastRequest("/dt/shop/finance/total/v1").openid, fx.user->openid);
    }

    // The identity screen that the tab's actions open covers the tab bar, as every pushed
    // screen does; back at the tab the bar shows again, the second time as well.
    void theIdentityScreenCoversTheTabBar_data() {
        QTest::addColumn<QString>("action");
        QTest::newRow("cash") << "cash";
        QTest::newRow("add") << "add";
    }
    void theIdentityScreenCoversTheTabBar() {
        QFETCH(QString, action);
        ApiFixture fx;
        fx.signIn();
        setRealname(QString());
        // Marks the tip as seen, so that none lies over the header buttons clicked below.
        UserDefaults::standardUserDefaults()->setBool(true, "IncomeTips");
        screen = ui.make<IncomeViewController>("IncomeViewController");
        QVERIFY(screen);
        // Built by hand instead of with open(), which shows the stack without a tab bar. ui.nav is
        // set to the new stack because the checks below read it.
        auto *tabs = new TabBarController;
        ui.nav = new NavigationController(screen);
        tabs->setViewControllers({ui.nav, new NavigationController(new ViewController)});
        ui.window->setRootViewController(tabs);
        ui.window->makeKeyAndVisible();
        QVERIFY(settled());
        for (int visit = 1; visit <= 2; ++visit) {
            QVERIFY(tabs->tabBar()->isVisible());
            QTest::mouseClick(action == "cash" ? screen->incomeHead()->btnExtract
                                               : screen->incomeHead()->btnAdd,
                              Qt::LeftButton);
            QTRY_COMPARE(ui.nav->topViewController()->storyboardIdentifier(), QString("AuthViewController"));
            ViewController *auth = ui.nav->topViewController();
            QVERIFY2(!tabs->tabBar()->isVisible(), qPrintable(QString("visit %1").arg(visit)));
            // Maps the bottom edge of the pushed view into window coordinates: it must meet the
            // window's lower edge, so the view also fills the strip the bar occupied.
            QTRY_COMPARE(auth->view()->mapTo(ui.window, QPoint(0, auth->view()->height())).y(),
                         ui.window->height());
            AlertView::dismissAll();
            ui.nav->popViewControllerAnimated(false);
            QTRY_COMPARE(ui.nav->topViewController(), static_cast<ViewController *>(screen));
            QVERIFY(tabs->tabBar()->isVisible());
        }
        // The window and ui.nav must let go of the tabs and their stack before these are deleted,
        // or ui.close() in cleanup() would work on dead objects.
        ui.window->setRootViewController(nullptr);
        ui.nav = nullptr;
        delete tabs;
    }
};

SF_TEST_MAIN(TestIncomeTab)
#include "tst_income_tab.moc"

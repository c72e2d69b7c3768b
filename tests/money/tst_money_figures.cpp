#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "app/MainStoryboard.h"
#include "fakeapi/routes/IncomeRoutes.h"
#include "fakeapi/routes/OrdersRoutes.h"
#include "framework/SceneTableView.h"
#include "framework/UserInfo.h"
#include "framework/util/DecimalText.h"
#include "money/HongBaoViewController.h"
#include "money/HongBaoViewModel.h"
#include "money/IncomeCell.h"
#include "money/IncomeDetailRequest.h"
#include "money/IncomeDetailViewController.h"
#include "money/IncomeDetailViewModel.h"
#include "money/NewOrderCell.h"
#include "money/OrderListRequest.h"
#include "money/OrderViewController.h"
#include "money/OrderViewModel.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Animation.h"
#include "platform/ui/TableView.h"
#include "support/ApiFixture.h"
#include "support/MouseDrag.h"
#include "support/OddFigures.h"
#include "support/ShownScreen.h"
#include "support/TestMain.h"

namespace {
const QString kOrders = QStringLiteral("/dt/shop/order/cps/list/v1");
const QString kIncomes = QStringLiteral("/dt/shop/balance/list/v1");
const QString kHongBao = QStringLiteral("/dt/hongbao/kouling/v1");
} // namespace

// The money screens that show an amount of one order or entry — the orders tab's rows, the
// income details' rows and the red packet's answer — against the local server, with amounts
// the server sends as a text that may be no figure.
class TestMoneyFigures : public QObject {
    Q_OBJECT

    ShownScreen ui;

    template <class T> T *push(const QString &identifier) {
        auto *screen = ui.make<T>(identifier);
        if (screen)
            ui.nav->pushViewController(screen, false);
        return screen;
    }
    bool detailsShown(ApiFixture &fx, IncomeDetailViewController *details, int calls) {
        return TestWait::until([&] {
            return fx.api.count(kIncomes) == calls && details->tableInit() &&
                   !details->model()->incomeDetailRequest()->sending();
        });
    }
    // A row's order number, order amount and income as shown, scrolled into view first.
    static QStringList incomeRow(IncomeDetailViewController *details, int row) {
        details->tableView()->scrollToRow({0, row}, TableView::ScrollPosition::None, false);
        auto *cell = qobject_cast<IncomeCell *>(details->tableView()->cellForRow({0, row}));
        if (!cell)
            return {"no row"};
        return {cell->ordernoLabel->text(), cell->orderamountLabel->text(), cell->cfmcomLabel->text()};
    }

private slots:
    void initTestCase() {
        Animation::setScale(0);
        MainStoryboard::registerAll();
    }
    void cleanup() {
        AlertView::dismissAll();
        ui.close();
        UserInfo::clear();
    }

    // An order's commission that is no figure shows nothing, not "0"; its amount nothing either.
    // Shown again on coming back, after a plain commission in the same row, it is still nothing.
    void orderRowShowsNoCommission_data() { OddFigures::addRows(); }
    void orderRowShowsNoCommission() {
        QFETCH(QString, figure);
        QFETCH(QString, shown);
        ApiFixture fx;
        fx.signIn();
        QList<QJsonObject> &orders = FakeOrders::of(fx.api)->ordersOf(fx.user->openid);
        orders = FakeOrders::sampleOrders(3);
        orders[0].insert("cfmcom", figure);
        orders[0].insert("orderamount", figure);
        auto *screen = ui.make<OrderViewController>("OrderViewController");
        QVERIFY(screen);
        ui.show(screen);
        const auto settled = [&](int calls) {
            return TestWait::until([&] {
                return fx.api.count(kOrders) == calls && screen->orders().size() == 3 &&
                       !screen->orderViewModel()->orderListRequest()->sending();
            });
        };
        const auto row = [&] {
            return qobject_cast<NewOrderCell *>(screen->tableView()->cellForRow({0, 0}));
        };
        QVERIFY(settled(1));
        QVERIFY(row());
        QCOMPARE(row()->cfmcomLabel()->text(), shown.isEmpty() ? QString() : "￥" + shown);
        QCOMPARE(row()->orderamountLabel()->text(), shown.isEmpty() ? QString() : "成交额:￥" + shown);

        // A pull-down asks page 1 again.
        orders[0].insert("cfmcom", "6.60");
        MouseDrag::pullDownFromTop(screen->tableView(), 40);
        QVERIFY(settled(2));
        QTRY_COMPARE(row()->cfmcomLabel()->text(), QString("￥6.60"));
        orders[0].insert("cfmcom", figure);
        MouseDrag::pullDownFromTop(screen->tableView(), 40);
        QVERIFY(settled(3));
        QTRY_COMPARE(row()->cfmcomLabel()->text(), shown.isEmpty() ? QString() : "￥" + shown);
    }

    // An entry's income or order amount that is no figure shows nothing, the first time and the
    // second.
    void incomeRowShowsNoFigure_data() { OddFigures::addRows(); }
    void incomeRowShowsNoFigure() {
        QFETCH(QString, figure);
        QFETCH(QString, shown);
        ApiFixture fx;
        fx.signIn();
        QJsonObject entry = FakeMoney::income(1);
        entry.insert("amount", figure);
        entry.insert("orderamount", figure);
        FakeMoney::of(fx.api)->finance(fx.user->openid).incomes = {entry, FakeMoney::income(2)};
        ui.show(new ViewController);
        for (int time = 1; time <= 2; ++time) {
            auto *details = push<IncomeDetailViewController>("IncomeDetailViewController");
            QVERIFY(details);
            QVERIFY(detailsShown(fx, details, time));
            // An order amount that shows as zero is an entry without an order: left empty.
            const QString orderAmount = DecimalText::isZeroText(shown) ? QString() : shown;
            QCOMPARE(incomeRow(details, 0),
                     (QStringList{entry.value("orderno").toString(), orderAmount, shown}));
            const QJsonObject second = FakeMoney::income(2);
            QCOMPARE(incomeRow(details, 1),
                     (QStringList{second.value("orderno").toString(), second.value("orderamount").toString(),
                                  second.value("amount").toString()}));
            ui.nav->popViewControllerAnimated(false);
        }
    }

    // A red packet won with the code and the invite bonus have no order: their rows show their
    // income and leave the order amount empty, whether the server writes it as zero, empty or
    // not at all; an order's entry keeps its amount.
    void entriesWithoutAnOrderLeaveItsAmountEmpty() {
        ApiFixture fx;
        fx.signIn();
        FakeMoney *money = FakeMoney::of(fx.api);
        money->finance(fx.user->openid).incomes = {FakeMoney::income(1)};
        ui.show(new ViewController);
        auto *hongBao = push<HongBaoViewController>("HongBaoViewController");
        QVERIFY(hongBao);
        QTRY_VERIFY_WITH_TIMEOUT(hongBao->tf()->hasFocus(), 2000);
        QTest::keyClicks(hongBao->tf(), FakeOrders::WinningCode);
        QVERIFY(TestWait::until(
            [&] { return fx.api.count(kHongBao) == 1 && !hongBao->hongBaoViewModel()->guessing(); }));
        QCOMPARE(AlertView::visibleAlerts().size(), 1);
        QCOMPARE(AlertView::visibleAlerts().first()->title(), QString("恭喜您！"));
        AlertView::dismissAll();
        ui.nav->popViewControllerAnimated(false);

        // The bonus as the store opening credits it, and entries written otherwise.
        money->credit(fx.user->openid, "5.00", "邀请码奖励");
        QJsonObject noAmount = FakeMoney::income(3);
        noAmount.remove("orderamount");
        QJsonObject emptyAmount = FakeMoney::income(4);
        emptyAmount.insert("orderamount", "");
        QJsonObject zero = FakeMoney::income(5);
        zero.insert("orderamount", "0");
        money->finance(fx.user->openid).incomes << noAmount << emptyAmount << zero;

        for (int time = 1; time <= 2; ++time) {
            auto *details = push<IncomeDetailViewController>("IncomeDetailViewController");
            QVERIFY(details);
            QVERIFY(detailsShown(fx, details, time));
            QCOMPARE(details->tableView()->numberOfRows(0), 6);
            // Newest first: the bonus, the red packet, the order, then the three written otherwise.
            QCOMPARE(incomeRow(details, 0), (QStringList{"邀请码奖励", "", "5.00"}));
            QCOMPARE(incomeRow(details, 1).mid(1), (QStringList{"", FakeOrders::WinningAmount}));
            const QJsonObject order = FakeMoney::income(1);
            QCOMPARE(incomeRow(details, 2),
                     (QStringList{order.value("orderno").toString(), order.value("orderamount").toString(),
                                  order.value("amount").toString()}));
            for (int row = 3; row < 6; ++row)
                QCOMPARE(incomeRow(details, row).value(1, "no row"), QString());
            ui.nav->popViewControllerAnimated(false);
        }
    }

    // A second answer on the same screen: first a plain amount, then one that is no figure, whose
    // message leaves the amount out.
    void aWinWithoutAFigureSaysNoAmount_data() { OddFigures::addRows(); }
    void aWinWithoutAFigureSaysNoAmount() {
        QFETCH(QString, figure);
        QFETCH(QString, shown);
        ApiFixture fx;
        fx.signIn();
        fx.api.scriptOnce(kHongBao, FakeReply::ok({{"hashb", true}, {"hbamount", "3.5"}}));
        fx.api.scriptOnce(kHongBao, FakeReply::ok({{"hashb", true}, {"hbamount", figure}}));
        ui.show(new ViewController);
        auto *screen = push<HongBaoViewController>("HongBaoViewController");
        QVERIFY(screen);
        QTRY_VERIFY_WITH_TIMEOUT(screen->tf()->hasFocus(), 2000);
        const QString won = "金额为¥%1的红包，已经转入至“我的收入”";
        const QStringList expected{won.arg("3.50"), shown.isEmpty()
                                                        ? QString("红包已经转入至“我的收入”")
                                                        : won.arg(QString::number(shown.toDouble(), 'f', 2))};
        for (int time = 1; time <= 2; ++time) {
            screen->tf()->clear();
            QTest::keyClicks(screen->tf(), time == 1 ? "ABCDEFGH" : "ABCDEFGJ");
            QVERIFY(TestWait::until(
                [&] { return fx.api.count(kHongBao) == time && !screen->hongBaoViewModel()->guessing(); }));
            QCOMPARE(AlertView::visibleAlerts().size(), 1);
            QCOMPARE(AlertView::visibleAlerts().first()->title(), QString("恭喜您！"));
            QCOMPARE(AlertView::visibleAlerts().first()->message(), expected.at(time - 1));
            AlertView::dismissAll();
        }
    }
};

SF_TEST_MAIN(TestMoneyFigures)
#include "tst_money_figures.moc"

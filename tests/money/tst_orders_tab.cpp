#include <QLabel>
#include <QTest>

#include "app/MainStoryboard.h"
#include "app/MainViewController.h"
#include "app/PlaceholderScreen.h"
#include "fakeapi/routes/IncomeRoutes.h"
#include "fakeapi/routes/OrdersRoutes.h"
#include "framework/FeatureContract.h"
#include "framework/PageBinding.h"
#include "framework/Response.h"
#include "framework/UserInfo.h"
#include "money/IncomeHead.h"
#include "money/IncomeRequest.h"
#include "money/IncomeViewController.h"
#include "money/IncomeViewModel.h"
#include "money/NewOrderCell.h"
#include "money/Order.h"
#include "money/OrderFilterButton.h"
#include "money/OrderHeadView.h"
#include "money/OrderListRequest.h"
#include "money/OrderViewController.h"
#include "money/OrderViewModel.h"
#include "platform/kits/KitStandIn.h"
#include "platform/kits/TaeSDK.h"
#include "platform/store/ObjectCache.h"
#include "platform/store/UserDefaults.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TabBarItem.h"
#include "support/ApiFixture.h"
#include "support/MouseDrag.h"
#include "support/Screenshot.h"
#include "support/ShownScreen.h"
#include "support/TestMain.h"
#include "widgets/HUD.h"
#include "widgets/NoDataCell.h"
#include "widgets/SwellpullFooterView.h"
#include "widgets/SwellpullHeaderView.h"

namespace {
const QString kPath = "/dt/shop/order/cps/list/v1";
}

// The orders tab's root in a shown window, against the local API server.
class TestOrdersTab : public QObject {
    Q_OBJECT

    ShownScreen ui;
    OrderViewController *screen = nullptr;
    // The tab on a tab frame (tab 0 another tab's root, tab 1 the orders), when a test asks.
    TabBarController *frame = nullptr;

    void open() {
        screen = ui.make<OrderViewController>("OrderViewController");
        QVERIFY(screen);
        ui.show(screen);
        QVERIFY(screen->isViewLoaded());
    }
    void openInTabs() {
        screen = ui.make<OrderViewController>("OrderViewController");
        QVERIFY(screen);
        frame = new TabBarController;
        frame->setViewControllers(
            {new NavigationController(new PlaceholderScreen("首页")), new NavigationController(screen)});
        ui.window->setRootViewController(frame);
        ui.window->makeKeyAndVisible();
        tapTab(1);
        QVERIFY(screen->isViewLoaded());
    }
    void tapTab(int tab) {
        TabBar *bar = frame->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->itemRect(tab).center());
        QCOMPARE(frame->selectedIndex(), tab);
    }
    int rows() const { return screen->tableView()->numberOfRows(0); }
    QStringList uuids() const {
        QStringList list;
        for (const Order *o : screen->orders())
            list << o->uuid();
        return list;
    }
    OrderListRequest *request() const { return screen->orderViewModel()->orderListRequest(); }
    // The user's commission ledger on the server, which the header shows.
    static void setLedger(ApiFixture &fx, const QString &yesterday, const QString &total) {
        FakeFinance &money = FakeMoney::of(fx.api)->finance(fx.user->openid);
        money.yestodaycom = yesterday;
        money.totalcom = total;
    }
    // At least `calls` calls arrived (a dropped connection may be tried twice by the network
    // layer) and the last one has its outcome.
    bool settled(ApiFixture &fx, int calls) {
        return TestWait::until([&] {
            return fx.api.count(kPath) >= calls && !request()->sending() &&
                   (!screen->tableView()->header() || !screen->tableView()->header()->isRefreshing()) &&
                   (!screen->tableView()->footer() || !screen->tableView()->footer()->isRefreshing());
        });
    }
    QStringList pagesAsked(ApiFixture &fx) const {
        QStringList pages;
        for (const FakeRequest &r : fx.api.requestsTo(kPath))
            pages << r.field("pageindex");
        return pages;
    }
    void pull(int finger) {
        TableView *t = screen->tableView();
        const QPoint from(160, finger > 0 ? 40 : t->height() - 40);
        const QPoint at = MouseDrag::begin(t, from, from + QPoint(0, finger));
        MouseDrag::moveTo(t, at + QPoint(0, finger));
        MouseDrag::release(t, at + QPoint(0, finger));
    }
    void pullUp() {
        TableView *t = screen->tableView();
        t->setContentOffset({0, qMax(0.0, t->contentSize().height() - t->height())});
        pull(-160);
    }
    void pullDown() {
        screen->tableView()->setContentOffset({0, 0});
        pull(160);
    }
    // Another screen over the tab and back (or, on a tab frame, another tab tapped and then
    // this one), so the tab's root appears again.
    void appearAgain() {
        if (frame) {
            tapTab(0);
            tapTab(1);
            return;
        }
        ui.nav->pushViewController(new ViewController, false);
        ui.nav->popViewControllerAnimated(false);
    }
    QStringList serverUuids(ApiFixture &fx) const {
        QStringList list;
        for (const QJsonObject &o : FakeOrders::of(fx.api)->ordersOf(fx.user->openid))
            list << o.value("uuid").toString();
        return list;
    }
    // The order at the top of the view and how far its top lies below the view's top.
    QPair<QString, qreal> orderAtTheTop() const {
        TableView *t = screen->tableView();
        const IndexPath at = t->indexPathForRow(t->contentOffset() + QPointF(1, 1));
        const QStringList shown = uuids();
        if (at.row < 0 || at.row >= shown.size())
            return {};
        return {shown.at(at.row), t->rectForRow(at).top() - t->contentOffset().y()};
    }
    // Another account, with two orders of its own ("second-ord-1", "second-ord-2").
    static void signInTheSecondAccount(ApiFixture &fx) {
        UserInfo::clear();
        fx.signIn("13800000002");
        QList<QJsonObject> second = FakeOrders::sampleOrders(2);
        for (QJsonObject &o : second)
            o.insert("uuid", "second-" + o.value("uuid").toString());
        FakeOrders::of(fx.api)->ordersOf(fx.user->openid) = second;
    }
    static QJsonValue cachedFirstPage() {
        return ObjectCache::sharedCache()->objectForKeyBlocking(UserInfo::cacheKey("orderArray"));
    }
    static QStringList uuidsIn(const QJsonValue &orderArray) {
        QStringList list;
        for (const QJsonValue &o : orderArray.toObject().value("data").toArray())
            list << o.toObject().value("uuid").toString();
        return list;
    }
    static QString alertText() {
        AlertView *alert = AlertView::lastAlert();
        return alert && alert->isShown() ? alert->message() : QString();
    }
    // A refresh asked after `calls` calls is over, with all its pages (or one failed).
    bool refreshed(ApiFixture &fx, int calls) {
        PageBinding *pages = screen->tableView()->pages();
        return TestWait::until([&] {
            return fx.api.count(kPath) > calls && !pages->refreshing() && pages->waiting() == 0 &&
                   !request()->sending();
        });
    }
    // The uuids of the server's orders under `status` ("" all), newest first.
    QStringList serverUuids(ApiFixture &fx, const QString &status) const {
        QStringList list;
        for (const QJsonObject &o : FakeOrders::of(fx.api)->ordersOf(fx.user->openid))
            if (status.isEmpty() || o.value("confirmstatus").toString() == status)
                list << o.value("uuid").toString();
        return list;
    }
    // 140 orders, the odd ones "待确认" (status 2), the even ones "有效" (status 1).
    static void seedTwoStatuses(ApiFixture &fx) {
        QList<QJsonObject> orders = FakeOrders::sampleOrders(140);
        for (int n = 1; n <= orders.size(); ++n)
            orders[n - 1].insert("confirmstatus", n % 2 ? "2" : "1");
        FakeOrders::of(fx.api)->ordersOf(fx.user->openid) = orders;
    }
    // Orders `from` to `to` that wait for confirmation are confirmed on the server.
    static void confirm(ApiFixture &fx, int from, int to) {
        for (QJsonObject &o : FakeOrders::of(fx.api)->ordersOf(fx.user->openid)) {
            const int n = o.value("uuid").toString().mid(4).toInt();
            if (n >= from && n <= to && o.value("confirmstatus").toString() == "2")
                o.insert("confirmstatus", "1");
        }
    }
    // The header's filter for `status`, tapped; then pulled up twice (60 orders).
    void filterAndScroll(ApiFixture &fx, const QString &status) {
        OrderHeadView *head = screen->orderHeadView();
        const int calls = fx.api.count(kPath);
        QTest::mouseClick(status == "1" ? head->btn2() : head->btn4(), Qt::LeftButton);
        QVERIFY(settled(fx, calls + 1));
        QCOMPARE(fx.api.lastRequest(kPath).field("status"), status);
        for (int pull = 0; pull < 2; ++pull) {
            pullUp();
            QVERIFY(settled(fx, calls + 2 + pull));
        }
        QCOMPARE(uuids(), serverUuids(fx, status).mid(0, 60));
    }

private slots:
    void initTestCase() {
        Animation::setScale(0);
        MainStoryboard::registerAll();
    }
    void cleanup() {
        AlertView::dismissAll();
        ui.close();
        delete frame;
        frame = nullptr;
        screen = nullptr;
        KitStandIn::resetAll();
        UserInfo::clear();
    }

    void anEmptyListShowsNothingUntilItsReplyThenTheEmptyRow() {
        ApiFixture fx;
        fx.signIn();
        setLedger(fx, "12.50", "355.70");
        open();
        QCOMPARE(rows(), 0);
        QVERIFY(!screen->tableInit());
        QVERIFY(settled(fx, 1));
        QCOMPARE(rows(), 1);
        QCOMPARE(screen->tableView()->rectForRow({0, 0}).height(), 133.0);
        QVERIFY(qobject_cast<NoDataCell *>(screen->tableView()->cellForRow({0, 0})));
        const FakeRequest sent = fx.api.lastRequest(kPath);
        QCOMPARE(sent.field("pageindex"), "1");
        QCOMPARE(sent.field("pagesize"), "20");
        QCOMPARE(sent.field("starttime"), "2000-01-01");
        QCOMPARE(sent.field("endtime"), "2050-12-31");
        QVERIFY(!sent.has("status"));
        QVERIFY(!HUD::sharedInstance()->isShowing());
        QCOMPARE(screen->orderHeadView()->yestodaycomLable()->text(), "￥12.50");
        QCOMPARE(screen->orderHeadView()->totolcomLabel()->text(), "￥355.70");
        // A tap on the empty row opens nothing.
        TaeSDK::standIn()->setInstalled(true);
        MouseDrag::click(screen->tableView(), screen->tableView()->rectForRow({0, 0}).center().toPoint());
        QVERIFY(TaeSDK::standIn()->calls("showTaoKeItemDetailByOpenId").isEmpty());
    }

    // Coming back (from another screen, or from another tab with a tap on this one) asks page 1
    // and puts it over the rows: the header's figures are the server's of now, new orders show
    // at the top, every order shows once and in order, and the orders in view stay where they
    // were (at the top, the list stays at the top, under the new orders). Twice over, each time
    // with `added` new orders and `removed` gone from the top; pulling up then shows every order
    // of the server once, in order.
    void comingBackShowsTheServersOrdersOfNowInPlace_data() {
        QTest::addColumn<bool>("byTab");
        QTest::addColumn<int>("pulls");     // pull-ups before leaving
        QTest::addColumn<bool>("scrolled"); // left at the last order, else at the top
        QTest::addColumn<int>("added");
        QTest::addColumn<int>("removed");
        for (const bool byTab : {false, true}) {
            const auto row = [byTab](const char *name) {
                const QString tag = QString(byTab ? "by tab, " : "back, ") + name;
                return &QTest::newRow(qPrintable(tag));
            };
            *row("to the end, nothing new") << byTab << 2 << true << 0 << 0;
            *row("to the end, new orders") << byTab << 2 << true << 3 << 0;
            *row("one page at the top, new orders") << byTab << 0 << false << 3 << 0;
            *row("two pages, new orders") << byTab << 1 << true << 3 << 0;
            *row("two pages, some gone") << byTab << 1 << true << 0 << 2;
            *row("two pages, new and gone") << byTab << 1 << true << 4 << 1;
            *row("two pages, more new than a page") << byTab << 1 << true << 25 << 0;
        }
    }
    void comingBackShowsTheServersOrdersOfNowInPlace() {
        QFETCH(bool, byTab);
        QFETCH(int, pulls);
        QFETCH(bool, scrolled);
        QFETCH(int, added);
        QFETCH(int, removed);
        ApiFixture fx;
        fx.signIn();
        setLedger(fx, "12.50", "100.00");
        QList<QJsonObject> &server = FakeOrders::of(fx.api)->ordersOf(fx.user->openid);
        server = FakeOrders::sampleOrders(47);
        if (byTab)
            openInTabs();
        else
            open();
        QVERIFY(settled(fx, 1));
        QCOMPARE(rows(), 20);
        QCOMPARE(screen->tableView()->rectForRow({0, 3}).height(), 84.0);
        QCOMPARE(uuidsIn(cachedFirstPage()).size(), 20);
        saveScreenshot(ui.window, "orders");
        for (int pull = 0; pull < pulls; ++pull) {
            pullUp();
            QVERIFY(settled(fx, 2 + pull));
        }
        QCOMPARE(uuids(), serverUuids(fx).mid(0, qMin(47, 20 * (pulls + 1))));
        TableView *t = screen->tableView();
        t->setContentOffset({0, scrolled ? t->maximumContentOffset().y() : t->minimumContentOffset().y()});

        for (int time = 0; time < 2; ++time) {
            const QStringList before = uuids();
            // Left away from the top (more new orders than a page bring the list back to it).
            const bool away = t->contentOffset().y() > t->minimumContentOffset().y();
            QCOMPARE(away, scrolled && (time == 0 || added < 20));
            const QPair<QString, qreal> top = orderAtTheTop();
            if (away)
                QVERIFY(!top.first.isEmpty());
            server = server.mid(removed);
            for (int i = added; i >= 1; --i) {
                QJsonObject order = FakeOrders::sampleOrder(i);
                order.insert("uuid", QString("new-%1-%2").arg(time).arg(i));
                server.prepend(order);
            }
            const QString total = QString("330%1.05").arg(time);
            setLedger(fx, QString("0.5%1").arg(time), total);
            const int calls = fx.api.count(kPath);

            appearAgain();
            QVERIFY(settled(fx, calls + 1));
            QCOMPARE(fx.api.count(kPath), calls + 1);
            QCOMPARE(pagesAsked(fx).last(), "1");
            QCOMPARE(screen->orderHeadView()->yestodaycomLable()->text(), QString("￥0.5%1").arg(time));
            QCOMPARE(screen->orderHeadView()->totolcomLabel()->text(), "￥" + total);
            const QStringList now = serverUuids(fx);
            // Page 1 shares an order with the rows when fewer than a page are new.
            const bool shares = added < 20;
            QCOMPARE(uuids(), now.mid(0, shares ? int(before.size()) - removed + added : 20));
            QCOMPARE(rows(), int(uuids().size()));
            const qreal offset = t->contentOffset().y();
            if (!away || !shares) {
                // The new orders show at the top.
                QCOMPARE(offset, t->minimumContentOffset().y());
            } else {
                const qsizetype at = uuids().indexOf(top.first);
                QVERIFY(at >= 0);
                QCOMPARE(t->rectForRow({0, int(at)}).top() - offset, top.second);
            }
            QCOMPARE(screen->tableView()->footer()->state() == SwellpullBaseView::NoMoreData,
                     uuids().size() == now.size());
        }

        for (int pull = 0; pull < 10 && uuids().size() < serverUuids(fx).size(); ++pull) {
            const int calls = fx.api.count(kPath);
            pullUp();
            QVERIFY(settled(fx, calls + 1));
        }
        QCOMPARE(uuids(), serverUuids(fx));
        QCOMPARE(screen->tableView()->footer()->state(), SwellpullBaseView::NoMoreData);
        // Later pages never replace the cached first page.
        QCOMPARE(uuidsIn(cachedFirstPage()), serverUuids(fx).mid(0, 20));

        pullDown();
        QVERIFY(TestWait::until([&] { return pagesAsked(fx).last() == "1" && rows() == 20; }));
    }

    // The orders tab shown with the badge of new orders (it came while the tab was shown, as
    // when the app comes back to the foreground on it, or while another tab was): a tap on the
    // tab takes the badge away and asks page 1 once, and the list shows the new orders at its
    // top, in view. Twice over; a tap without a badge asks nothing.
    void aTapOnTheNewOrdersBadgeShowsThem_data() {
        QTest::addColumn<bool>("fromOtherTab");
        QTest::addColumn<bool>("scrolled"); // two pages, left at the last order
        QTest::newRow("shown, at the top") << false << false;
        QTest::newRow("shown, scrolled down") << false << true;
        QTest::newRow("from another tab, scrolled down") << true << true;
    }
    void aTapOnTheNewOrdersBadgeShowsThem() {
        QFETCH(bool, fromOtherTab);
        QFETCH(bool, scrolled);
        ApiFixture fx;
        fx.signIn();
        QList<QJsonObject> &server = FakeOrders::of(fx.api)->ordersOf(fx.user->openid);
        server = FakeOrders::sampleOrders(47);
        // Past every one-time tip: a tip lies over the tabs.
        for (const char *tip : {DefaultsKeys::indexTips, DefaultsKeys::productTips, DefaultsKeys::screenTips,
                                DefaultsKeys::huodongTips, DefaultsKeys::kshTips, DefaultsKeys::shareTips,
                                DefaultsKeys::shareGoodsTips, DefaultsKeys::incomeTips})
            UserDefaults::standardUserDefaults()->setBool(true, tip);
        auto *main = ui.showFirst<MainViewController>();
        QVERIFY(main);
        frame = main;
        screen = qobject_cast<OrderViewController *>(main->rootOfTab(MainViewController::OrdersTab));
        QVERIFY(screen);
        tapTab(MainViewController::OrdersTab);
        QVERIFY(settled(fx, 1));
        TableView *t = screen->tableView();
        if (scrolled) {
            MouseDrag::pullUpPastEnd(t);
            QVERIFY(settled(fx, 2));
            QCOMPARE(rows(), 40);
            t->setContentOffset({0, t->maximumContentOffset().y()});
        }
        TabBarItem *item = main->viewControllers().at(MainViewController::OrdersTab)->tabBarItem();
        for (int time = 0; time < 2; ++time) {
            const int added = 2 + time;
            for (int i = added; i >= 1; --i) {
                QJsonObject order = FakeOrders::sampleOrder(i);
                order.insert("uuid", QString("new-%1-%2").arg(time).arg(i));
                server.prepend(order);
            }
            main->notice(added, 0);
            QCOMPARE(item->badgeValue(), QString::number(added));
            if (fromOtherTab)
                tapTab(MainViewController::HomeTab);
            const int calls = fx.api.count(kPath);
            tapTab(MainViewController::OrdersTab);
            QVERIFY(item->badgeValue().isEmpty());
            QCOMPARE(MainViewController::getOrderNum(), 0);
            QVERIFY(refreshed(fx, calls));
            QVERIFY(fx.probe());
            QCOMPARE(fx.api.count(kPath), calls + 1);
            QCOMPARE(pagesAsked(fx).last(), "1");
            const QStringList shown = uuids();
            QCOMPARE(shown, serverUuids(fx).mid(0, shown.size()));
            QVERIFY(shown.first().startsWith(QString("new-%1-").arg(time)));
            // The new orders are in view.
            QCOMPARE(t->contentOffset().y(), t->minimumContentOffset().y());
            QVERIFY(t->indexPathsForVisibleRows().contains(IndexPath{0, added - 1}));
        }
        const int calls = fx.api.count(kPath);
        tapTab(MainViewController::OrdersTab);
        QVERIFY(fx.probe());
        QCOMPARE(fx.api.count(kPath), calls);
    }

    // Coming back under a status filter after orders left it on the server (confirmed while
    // 60 showed under "待确认") or joined it (under "有效"): every order the server holds under
    // the filter shows once, in order, none that left stays, at least as many as stayed of
    // those shown, the order at the top of the view stays where it was when it is still there,
    // and the list says it has no more only when it holds all. Twice over, each time with its
    // changes: "cA..B" orders A to B confirmed, "f" the page after page 1 fails (its message
    // shows; pull-ups go on), "有效" the filter changed to it before.
    void comingBackUnderAFilterShowsTheServersOrdersOfNow_data() {
        QTest::addColumn<bool>("byTab");
        QTest::addColumn<QStringList>("changes");
        for (const bool byTab : {false, true}) {
            const auto row = [byTab](const char *name) {
                return &QTest::newRow(qPrintable(QString(byTab ? "by tab, " : "back, ") + name));
            };
            *row("confirmed below page 1") << byTab << QStringList{"c41..60", "c81..100"};
            *row("fewer left than shown") << byTab << QStringList{"c41..80", "c1..10"};
            *row("a page failing") << byTab << QStringList{"c41..60 f", "c81..100 f"};
            *row("the filter changed") << byTab << QStringList{"c41..60", "有效 c21..40"};
        }
    }
    void comingBackUnderAFilterShowsTheServersOrdersOfNow() {
        QFETCH(bool, byTab);
        QFETCH(QStringList, changes);
        ApiFixture fx;
        fx.signIn();
        seedTwoStatuses(fx);
        if (byTab)
            openInTabs();
        else
            open();
        QVERIFY(settled(fx, 1));
        QString status = "2";
        filterAndScroll(fx, status);
        TableView *t = screen->tableView();
        for (int time = 0; time < 2; ++time) {
            bool fails = false;
            for (const QString &change : changes.at(time).split(' ')) {
                if (change == "有效") {
                    status = "1";
                    filterAndScroll(fx, status);
                } else if (change == "f") {
                    fails = true;
                }
            }
            // The 31st order (or the last) at the top of the view.
            const int at = qMin(30, rows() - 1);
            t->setContentOffset({0, qMin(t->rectForRow({0, at}).top(), t->maximumContentOffset().y())});
            const QStringList before = uuids();
            const QPair<QString, qreal> top = orderAtTheTop();
            QVERIFY(!top.first.isEmpty());
            for (const QString &change : changes.at(time).split(' '))
                if (change.startsWith('c')) {
                    const QStringList range = change.mid(1).split("..");
                    confirm(fx, range.at(0).toInt(), range.at(1).toInt());
                }
            QMetaObject::Connection failing;
            if (fails)
                failing = connect(&fx.api, &FakeApi::requestReceived, this, [&](const FakeRequest &r) {
                    if (r.path == kPath && r.field("pageindex") == "1") {
                        fx.api.scriptOnce(kPath, FakeReply::refuse(7, "订单服务维护中"));
                        disconnect(failing);
                    }
                });
            const int calls = fx.api.count(kPath);
            appearAgain();
            QVERIFY(refreshed(fx, calls));
            const QStringList now = serverUuids(fx, status);
            for (const FakeRequest &r : fx.api.requestsTo(kPath).mid(calls))
                QCOMPARE(r.field("status"), status);
            if (fails) {
                QCOMPARE(alertText(), "订单服务维护中");
                AlertView::dismissAll();
                QVERIFY(screen->tableView()->pages()->checksRows());
                for (int pull = 0; pull < 10 && screen->tableView()->pages()->checksRows(); ++pull) {
                    const int asked = fx.api.count(kPath);
                    pullUp();
                    QVERIFY(settled(fx, asked + 1));
                }
                QVERIFY(!screen->tableView()->pages()->checksRows());
            }
            const QStringList shown = uuids();
            QCOMPARE(shown, now.mid(0, shown.size()));
            QCOMPARE(rows(), int(shown.size()));
            int stayed = 0;
            for (const QString &uuid : before)
                stayed += now.contains(uuid) ? 1 : 0;
            QVERIFY(shown.size() >= qMin<qsizetype>(stayed, now.size()));
            if (!fails && shown.contains(top.first)) {
                const int at = int(shown.indexOf(top.first));
                QCOMPARE(t->rectForRow({0, at}).top() - t->contentOffset().y(), top.second);
            }
            QCOMPARE(screen->tableView()->footer()->state() == SwellpullBaseView::NoMoreData,
                     shown.size() == now.size());
        }
        for (int pull = 0; pull < 10 && uuids().size() < serverUuids(fx, status).size(); ++pull) {
            const int calls = fx.api.count(kPath);
            pullUp();
            QVERIFY(settled(fx, calls + 1));
        }
        QCOMPARE(uuids(), serverUuids(fx, status));
        QCOMPARE(screen->tableView()->footer()->state(), SwellpullBaseView::NoMoreData);
    }

    // A first page that failed leaves the list empty, or the stored copy shown: coming back asks
    // page 1 again, and once it is shown coming back asks it again and keeps it.
    void aFailedFirstPageIsAskedAgainOnComingBack_data() {
        QTest::addColumn<bool>("stored");
        QTest::newRow("nothing stored") << false;
        QTest::newRow("a stored copy") << true;
    }
    void aFailedFirstPageIsAskedAgainOnComingBack() {
        QFETCH(bool, stored);
        ApiFixture fx;
        fx.signIn();
        setLedger(fx, "12.50", "355.70");
        FakeOrders::of(fx.api)->ordersOf(fx.user->openid) = FakeOrders::sampleOrders(5);
        if (stored) {
            QJsonArray cached;
            for (const QJsonObject &o : FakeOrders::sampleOrders(3))
                cached.append(o);
            ObjectCache::sharedCache()->setObject(QJsonObject{{"data", cached}, {"total", 3}},
                                                  UserInfo::cacheKey("orderArray"));
            ObjectCache::sharedCache()->waitForPendingWork();
        }
        fx.api.script(kPath, FakeReply::status(500));
        open();
        QVERIFY(settled(fx, 1));
        QTRY_COMPARE(rows(), stored ? 3 : 0);
        QCOMPARE(screen->orderHeadView()->totolcomLabel()->text(), "");
        AlertView::dismissAll();
        fx.api.clearScripts();

        appearAgain();
        QVERIFY(settled(fx, 2));
        QCOMPARE(pagesAsked(fx), (QStringList{"1", "1"}));
        QCOMPARE(rows(), 5);
        QVERIFY(screen->tableInit());
        QCOMPARE(screen->orderHeadView()->totolcomLabel()->text(), "￥355.70");
        appearAgain();
        QVERIFY(settled(fx, 3));
        QCOMPARE(pagesAsked(fx), (QStringList{"1", "1", "1"}));
        QCOMPARE(uuids(), (QStringList{"ord-1", "ord-2", "ord-3", "ord-4", "ord-5"}));
    }

    // Signed out with two pages shown and in as another account: the tab shows that account's
    // orders from page 1, none of the first account's, and coming back keeps them.
    void anotherAccountAfterSignOutSeesItsOwnOrders() {
        ApiFixture fx;
        fx.signIn("13800000001");
        FakeOrders::of(fx.api)->ordersOf(fx.user->openid) = FakeOrders::sampleOrders(47);
        open();
        QVERIFY(settled(fx, 1));
        pullUp();
        QVERIFY(settled(fx, 2));
        QCOMPARE(rows(), 40);

        screen->logoutSuccess();
        QCOMPARE(rows(), 0);
        signInTheSecondAccount(fx);
        screen->loginSuccess();
        QVERIFY(settled(fx, 3));
        QCOMPARE(pagesAsked(fx), (QStringList{"1", "2", "1"}));
        QCOMPARE(fx.api.lastRequest(kPath).openid, fx.user->openid);
        QCOMPARE(uuids(), (QStringList{"second-ord-1", "second-ord-2"}));
        for (int time = 0; time < 2; ++time) {
            appearAgain();
            QVERIFY(settled(fx, 4 + time));
            QCOMPARE(fx.api.lastRequest(kPath).openid, fx.user->openid);
            QCOMPARE(uuids(), (QStringList{"second-ord-1", "second-ord-2"}));
        }
    }

    void aFailedPageKeepsTheRowsAndIsAskedForAgain_data() {
        QTest::addColumn<FakeReply>("failure");
        QTest::addColumn<QString>("message");
        QTest::newRow("refused") << FakeReply::refuse(7, "订单服务维护中") << "订单服务维护中";
        QTest::newRow("unreadable") << FakeReply::raw("<html>") << "";
        QTest::newRow("dropped") << FakeReply::drop() << "";
    }

    void aFailedPageKeepsTheRowsAndIsAskedForAgain() {
        QFETCH(FakeReply, failure);
        QFETCH(QString, message);
        ApiFixture fx;
        fx.signIn();
        setLedger(fx, "12.50", "355.70");
        FakeOrders::of(fx.api)->ordersOf(fx.user->openid) = FakeOrders::sampleOrders(47);
        open();
        QVERIFY(settled(fx, 1));
        fx.api.script(kPath, failure);
        pullUp();
        QVERIFY(settled(fx, 2));
        QVERIFY(AlertView::lastAlert() && AlertView::lastAlert()->isShown());
        if (!message.isEmpty())
            QCOMPARE(alertText(), message);
        QCOMPARE(rows(), 20);
        QCOMPARE(screen->tableView()->page(), 1);
        QCOMPARE(screen->orderHeadView()->yestodaycomLable()->text(), "￥12.50");
        QVERIFY(!HUD::sharedInstance()->isShowing());
        AlertView::dismissAll();
        fx.api.clearScripts();

        const int before = fx.api.count(kPath);
        pullUp();
        QVERIFY(settled(fx, before + 1));
        QCOMPARE(pagesAsked(fx).last(), "2");
        QCOMPARE(rows(), 40);
    }

    void theFilterSendsPageOneWithItsStatus_data() {
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("rows");
        // 47 orders: statuses 1, 2, 3 in turn.
        QTest::newRow("有效") << 2 << "1" << 16;
        QTest::newRow("无效") << 3 << "3" << 15;
        QTest::newRow("待确认") << 4 << "2" << 16;
        QTest::newRow("全部") << 1 << QString() << 20;
    }

    void theFilterSendsPageOneWithItsStatus() {
        QFETCH(int, button);
        QFETCH(QString, status);
        QFETCH(int, rows);
        ApiFixture fx;
        fx.signIn();
        FakeOrders::of(fx.api)->ordersOf(fx.user->openid) = FakeOrders::sampleOrders(47);
        open();
        QVERIFY(settled(fx, 1));
        pullUp();
        QVERIFY(settled(fx, 2));
        const QJsonValue cachedBefore = cachedFirstPage();
        OrderHeadView *head = screen->orderHeadView();
        const QList<OrderFilterButton *> buttons{head->btn1(), head->btn2(), head->btn3(), head->btn4()};
        QTest::mouseClick(buttons.at(button - 1), Qt::LeftButton);
        QVERIFY(settled(fx, 3));
        const FakeRequest sent = fx.api.lastRequest(kPath);
        QCOMPARE(sent.field("pageindex"), "1");
        QCOMPARE(sent.has("status"), !status.isNull());
        QCOMPARE(sent.field("status"), status.isNull() ? QString() : status);
        QCOMPARE(this->rows(), rows);
        for (const Order *o : screen->orders())
            if (!status.isNull())
                QCOMPARE(o->confirmstatus(), status);
        // A filtered first page is never cached.
        if (!status.isNull())
            QCOMPARE(cachedFirstPage(), cachedBefore);
        // The filter stays through a pull-down.
        pullDown();
        QVERIFY(settled(fx, 4));
        QCOMPARE(fx.api.lastRequest(kPath).has("status"), !status.isNull());
    }

    void theCachedFirstPageShowsWithoutHeaderAmounts() {
        ApiFixture fx;
        fx.signIn();
        QJsonArray cached;
        for (const QJsonObject &o : FakeOrders::sampleOrders(3))
            cached.append(o);
        ObjectCache::sharedCache()->setObject(
            QJsonObject{{"data", cached}, {"total", 3}, {"yestodaycom", "9.99"}, {"totalcom2", "99.99"}},
            UserInfo::cacheKey("orderArray"));
        ObjectCache::sharedCache()->waitForPendingWork();
        // Offline: the cached copy is all there is.
        fx.api.script(kPath, FakeReply::drop());
        open();
        QTRY_COMPARE(rows(), 3);
        QVERIFY(settled(fx, 1));
        QTRY_COMPARE(alertText(), "网络连接已中断。");
        QCOMPARE(uuids(), (QStringList{"ord-1", "ord-2", "ord-3"}));
        QVERIFY(!screen->tableInit());
        QCOMPARE(screen->orderHeadView()->yestodaycomLable()->text(), "");
        QCOMPARE(screen->orderHeadView()->totolcomLabel()->text(), "");
        QVERIFY(!HUD::sharedInstance()->isShowing());
    }

    void aCachedCopyArrivingAfterTheLiveReplyIsDropped() {
        ApiFixture fx;
        fx.signIn();
        FakeOrders::of(fx.api)->ordersOf(fx.user->openid) = FakeOrders::sampleOrders(5);
        open();
        QVERIFY(settled(fx, 1));
        QCOMPARE(rows(), 5);
        QJsonArray stale;
        for (const QJsonObject &o : FakeOrders::sampleOrders(2))
            stale.append(o);
        screen->cachedOrdersArrived(QJsonObject{{"data", stale}, {"total", 2}});
        QCOMPARE(rows(), 5);
        QCOMPARE(screen->tableView()->total(), 5);
    }

    void aBaichuanOrderOpensItsItemPage_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("opens");
        QTest::newRow("baichuan") << 2 << true;
        QTest::newRow("cps") << 0 << false;
        QTest::newRow("another cps") << 1 << false;
    }

    void aBaichuanOrderOpensItsItemPage() {
        QFETCH(int, row);
        QFETCH(bool, opens);
        ApiFixture fx;
        UserInfo *user = fx.signIn();
        FakeOrders::of(fx.api)->ordersOf(fx.user->openid) = FakeOrders::sampleOrders(5);
        TaeSDK::standIn()->setInstalled(true);
        open();
        QVERIFY(settled(fx, 1));
        const Order *order = screen->orders().at(row);
        MouseDrag::click(screen->tableView(), screen->tableView()->rectForRow({0, row}).center().toPoint());
        const QList<KitCall> calls = TaeSDK::standIn()->calls("showTaoKeItemDetailByOpenId");
        QCOMPARE(calls.size(), opens ? 1 : 0);
        if (!opens)
            return;
        const QVariantMap page = calls.first().args;
        QCOMPARE(page.value("itemId").toString(), order->productno());
        QVERIFY(!order->productno().isEmpty());
        QCOMPARE(page.value("itemType").toInt(), 1); // advertiseuid "taobao"
        QCOMPARE(page.value("appTag").toString(),
                 QString("%1_ksh_%2_%3")
                     .arg(user->account()->memberid(), order->expcom(), order->commissionrate()));
    }

    void aSignInAsAnotherUserNeverShowsTheFirstUsersOrders() {
        ApiFixture fx;
        fx.signIn("13800000001");
        FakeOrders::of(fx.api)->ordersOf(fx.user->openid) = FakeOrders::sampleOrders(30);
        open();
        QVERIFY(settled(fx, 1));
        QCOMPARE(rows(), 20);

        signInTheSecondAccount(fx);
        setLedger(fx, "0.50", "7.25");
        QStringList shown;
        connect(screen->tableView(), &ScrollView::didScroll, this, [&] { shown << uuids(); });
        screen->loginSuccess();
        QCOMPARE(rows(), 0);
        QCOMPARE(screen->tableView()->total(), 0);
        QCOMPARE(screen->orderHeadView()->yestodaycomLable()->text(), "");
        QCOMPARE(screen->orderHeadView()->totolcomLabel()->text(), "");
        QVERIFY(settled(fx, 2));
        QCOMPARE(fx.api.lastRequest(kPath).openid, fx.user->openid);
        QCOMPARE(uuids(), (QStringList{"second-ord-1", "second-ord-2"}));
        QCOMPARE(screen->orderHeadView()->yestodaycomLable()->text(), "￥0.50");
        QCOMPARE(screen->orderHeadView()->totolcomLabel()->text(), "￥7.25");
        for (const QString &uuid : shown)
            QVERIFY(uuid.startsWith("second-"));
    }

    // The header's 累计佣金 and the income tab's are one figure of one ledger: for the sample
    // user and for a new one, and again after a pull-down once the ledger has grown.
    void theTotalCommissionIsTheIncomeTabs_data() {
        QTest::addColumn<QString>("mobile");
        QTest::addColumn<QString>("total");
        QTest::newRow("sample user") << "13800000000"
                                     << "3210.98";
        QTest::newRow("new user") << "13800000001"
                                  << "0.00";
    }
    void theTotalCommissionIsTheIncomeTabs() {
        QFETCH(QString, mobile);
        QFETCH(QString, total);
        ApiFixture fx;
        fx.api.loadSampleData();
        fx.signIn(mobile);
        const auto incomeTabTotal = [] {
            ShownScreen incomeUi;
            auto *income = incomeUi.make<IncomeViewController>("IncomeViewController");
            if (!income)
                return QStringLiteral("no income tab");
            incomeUi.show(income);
            IncomeViewModel *vm = income->incomeViewModel();
            const bool arrived =
                TestWait::until([vm] { return !vm->incomeRequest()->sending() && vm->income(); });
            const QString shown =
                arrived ? income->incomeHead()->lbTotal->text() : QStringLiteral("no reply");
            incomeUi.close();
            return shown;
        };
        QCOMPARE(incomeTabTotal(), total);
        open();
        QVERIFY(settled(fx, 1));
        QCOMPARE(screen->orderHeadView()->totolcomLabel()->text(), "￥" + total);

        // The ledger grows: the income tab shows it, and so does this tab, shown again.
        FakeMoney::of(fx.api)->finance(fx.user->openid).totalcom = "3300.05";
        QCOMPARE(incomeTabTotal(), "3300.05");
        appearAgain();
        QVERIFY(settled(fx, 2));
        QCOMPARE(screen->orderHeadView()->totolcomLabel()->text(), "￥3300.05");

        FakeMoney::of(fx.api)->finance(fx.user->openid).totalcom = "3400.15";
        pullDown();
        QVERIFY(settled(fx, 3));
        QCOMPARE(screen->orderHeadView()->totolcomLabel()->text(), "￥3400.15");
        QCOMPARE(incomeTabTotal(), "3400.15");
    }

    void aSignInBeforeTheTabWasShownDoesNothing() {
        ApiFixture fx;
        fx.signIn();
        auto *unseen = qobject_cast<OrderViewController *>(
            Storyboard::storyboardWithName("Main")->instantiateViewControllerWithIdentifier(
                "OrderViewController"));
        unseen->loginSuccess();
        QVERIFY(!unseen->isViewLoaded());
        QVERIFY(fx.probe());
        QCOMPARE(fx.api.count(kPath), 0);
        delete unseen;
    }
};

SF_TEST_MAIN(TestOrdersTab)
#include "tst_orders_tab.moc"

#include <QJsonArray>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>
#include <algorithm>

#include "app/BaseNavigationController.h"
#include "app/MainStoryboard.h"
#include "fakeapi/routes/GoodsRoutes.h"
#include "framework/AppSettings.h"
#include "framework/PageBinding.h"
#include "framework/Response.h"
#include "framework/UserInfo.h"
#include "goods/AdvarrayArray.h"
#include "goods/BtnSv.h"
#include "goods/CategoryArray.h"
#include "goods/ProductIndexViewController.h"
#include "goods/SearchBarButton.h"
#include "goods/SelSortfieldCell.h"
#include "goods/taobao/ALCollectListViewController.h"
#include "goods/taobao/ALGoodsDetailsViewController.h"
#include "goods/taobao/ALPopupView.h"
#include "goods/taobao/ALProductCVCell.h"
#include "goods/taobao/ALProductCell.h"
#include "goods/taobao/ALProductListRequest.h"
#include "goods/taobao/ALProductViewController.h"
#include "goods/taobao/ALProductViewModel.h"
#include "goods/taobao/AlSearchNoResultCell.h"
#include "goods/taobao/DataBaseSimple.h"
#include "platform/kits/KitStandIn.h"
#include "platform/kits/TaeSDK.h"
#include "platform/net/NetworkAccess.h"
#include "platform/store/ObjectCache.h"
#include "platform/system/Clock.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/Window.h"
#include "support/ApiFixture.h"
#include "support/MouseDrag.h"
#include "support/TestMain.h"
#include "widgets/HUD.h"
#include "widgets/SwellpullFooterView.h"

Q_DECLARE_METATYPE(FakeReply)

namespace {
const QString kList = QStringLiteral("/dt/sys/item/bclist/v1");
const QString kCollect = QStringLiteral("/dt/sys/item/addbccollect/v1");
QString alId(int n) {
    return QStringLiteral("AL%1").arg(n, 4, 10, QChar('0'));
}

// The list calls as the app sends them, the ones aborted before they reached the server too.
class SentCalls : public QNetworkAccessManager {
public:
    QList<QUrlQuery> lists;

protected:
    QNetworkReply *createRequest(Operation op, const QNetworkRequest &request, QIODevice *data) override {
        if (request.url().path() == kList)
            lists << QUrlQuery(request.url());
        return QNetworkAccessManager::createRequest(op, request, data);
    }
};
QString field(const QUrlQuery &query, const QString &name) {
    return query.queryItemValue(name, QUrl::FullyDecoded);
}
} // namespace

// The Taobao goods list in a shown window against the local server, driven through its rows,
// bars and menu.
class TestTaobaoList : public QObject {
    Q_OBJECT

    std::unique_ptr<ApiFixture> fx;
    std::unique_ptr<SentCalls> sent;
    Window *window = nullptr;
    BaseNavigationController *nav = nullptr;
    ALProductViewController *screen = nullptr;
    qint64 tick = 0;

    FakeCatalogue *catalogue() { return FakeCatalogue::of(fx->api); }
    ALProductListRequest *request() const { return screen->alProductViewModel()->alProductListRequest(); }

    void open(const QJsonObject &banner = {}) {
        screen = qobject_cast<ALProductViewController *>(
            Storyboard::storyboardWithName("Main")->instantiateViewControllerWithIdentifier(
                "ALProductViewController"));
        QVERIFY(screen);
        if (!banner.isEmpty())
            screen->setProperty("banner", QVariant::fromValue<QObject *>(
                                              Model::initModelFromDictionary<Banner>(banner, screen)));
        nav->pushViewController(screen, false);
        QVERIFY(screen->isViewLoaded());
    }
    // Opened, with the opening's calls answered and nothing in flight.
    bool openSettled(const QJsonObject &banner = {}) {
        open(banner);
        return settled();
    }
    bool settled() {
        return TestWait::until(
            [&] {
                return screen->refreshView1() && !screen->refreshView1()->isRefreshing() &&
                       !screen->refreshView2()->isRefreshing() && !request()->sending() &&
                       screen->count() > 0;
            },
            10000);
    }
    bool waitForCalls(const QString &path, int n) {
        return TestWait::until([&] { return fx->api.count(path) >= n; }, 10000) && fx->api.count(path) == n;
    }
    // The server's Taobao goods under a query, as the list would show them.
    QStringList expectedIds(const QString &sortfield, int from, int to) {
        QList<QJsonObject> all = catalogue()->taobao;
        if (sortfield == "commrate")
            std::stable_sort(all.begin(), all.end(), [](const QJsonObject &a, const QJsonObject &b) {
                return a.value("commissionrate").toString().toInt() >
                       b.value("commissionrate").toString().toInt();
            });
        QStringList ids;
        for (int i = from - 1; i < to && i < all.size(); ++i)
            ids << all.at(i).value("openiid").toString();
        return ids;
    }
    QStringList rowIds() const {
        QStringList ids;
        for (const Product *p : screen->mArrData())
            ids << p->openiid();
        return ids;
    }
    ALProductCell *cellAt(int row) {
        screen->tbv()->scrollToRow({0, row}, TableView::ScrollPosition::None, false);
        return qobject_cast<ALProductCell *>(screen->tbv()->cellForRow({0, row}));
    }
    bool overlayShown() {
        for (HUD *hud : screen->view()->findChildren<HUD *>())
            if (hud->isVisible())
                return true;
        return false;
    }
    static ALProductCVCell *favouritesCell(ALCollectListViewController *favourites, const QString &openiid) {
        for (CollectionCell *c : favourites->cv()->visibleCells())
            if (auto *cell = qobject_cast<ALProductCVCell *>(c);
                cell && cell->product && cell->product->openiid() == openiid)
                return cell;
        return nullptr;
    }
    AlertView *shownAlert() {
        AlertView *alert = AlertView::lastAlert();
        return alert && alert->isShown() ? alert : nullptr;
    }
    QRect barFrame() const { return nav->navigationBar()->geometry(); }
    void scrollTo(qreal y) { screen->tbv()->setContentOffset({0, y}); }
    void pullUp() { screen->handlePullLoader(screen->refreshView2(), 1); }
    // The mouse wheel turned down over the rows, to their end and past it.
    void wheelDown(int notches) { MouseDrag::wheel(screen->tbv(), screen->tbv()->rect().center(), notches); }
    // A list route that answers every page with these goods, without the filters' lists.
    void answerWith(const QList<QJsonObject> &goods) {
        fx->api.script(kList, [goods](const FakeRequest &) {
            QJsonArray data;
            for (const QJsonObject &g : goods)
                data.append(g);
            return FakeReply::ok({{"data", data}, {"total", int(goods.size())}});
        });
    }

private slots:
    void initTestCase() {
        Animation::setScale(0);
        MainStoryboard::registerAll();
    }
    void init() {
        Screen::setSize(QSize(320, 568));
        tick = 0;
        Clock::setSource(
            [this] { return QDateTime::fromMSecsSinceEpoch(1'700'000'000'000 + 1000 * ++tick); });
        // The rows of a data table share the data folder: each starts without cached lists.
        ObjectCache::sharedCache()->removeAllObjects();
        ObjectCache::sharedCache()->waitForPendingWork();
        KitStandIn::resetAll();
        sent = std::make_unique<SentCalls>();
        NetworkAccess::setManager(sent.get());
        fx = std::make_unique<ApiFixture>();
        fx->signIn();
        DataBaseSimple::shareInstance()->cleanDB();
        AppSettings::setWebHost(AppSettings::apiHost());
        window = new Window;
        nav = new BaseNavigationController(new BaseViewController);
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
    }
    void cleanup() {
        AlertView::dismissAll();
        delete window;
        delete nav;
        window = nullptr;
        nav = nullptr;
        screen = nullptr;
        DataBaseSimple::reset();
        fx.reset();
        NetworkAccess::setManager(nullptr);
        sent.reset();
        Clock::setSource({});
    }

    // Opened from the entry button, the list asks its page 1 once, sorted by commission rate,
    // with the category the bar chooses. With nothing cached the first call brings the bar's
    // list: its goods are not shown under the category the bar then chooses, whose page 1 is
    // asked instead. The next opening finds the categories cached and asks once.
    void openedPlain() {
        fx->api.hold(kList);
        open();
        QVERIFY(
            TestWait::until([&] { return sent->lists.size() == 1 && fx->api.heldCount(kList) > 0; }, 10000));
        QVERIFY(fx->probe());
        QCOMPARE(sent->lists.size(), 1);
        QCOMPARE(fx->api.count(kList), 1);
        QVERIFY(overlayShown());
        QCOMPARE(screen->navigationItem()->titleView(), screen->searchBarButton());
        QCOMPARE(screen->searchBarButton()->btn->text(), QString("搜正品货源"));
        QCOMPARE(screen->tbv()->geometry().y(), 88);
        QCOMPARE(screen->selSortfieldView()->geometry(), QRect(0, 44, 320, 44));
        QVERIFY(SelSortfieldCell::isSelected(screen->selSortfieldView()->selBtn5));
        QVERIFY(!sent->lists.first().hasQueryItem("categoryid"));
        QCOMPARE(field(sent->lists.first(), "loadcategory"), QString("true"));
        fx->api.release(kList, 1);
        // The reply's list makes the bar choose its first category: that page 1 goes out, and
        // the first reply's goods never show.
        QVERIFY(TestWait::until([&] { return fx->api.heldCount(kList) == 1; }, 10000));
        QCOMPARE(sent->lists.size(), 2);
        QCOMPARE(field(sent->lists.last(), "categoryid"), QString("0"));
        QVERIFY(screen->mArrData().isEmpty());
        QCOMPARE(screen->tbv()->numberOfRows(0), 0);
        QVERIFY(overlayShown());
        fx->api.release(kList);
        QVERIFY(settled());
        QVERIFY(fx->probe());
        QCOMPARE(sent->lists.size(), 2);
        QCOMPARE(fx->api.count(kList), 2);
        for (const QUrlQuery &call : std::as_const(sent->lists)) {
            QCOMPARE(field(call, "sortfield"), QString("commrate"));
            QCOMPARE(field(call, "searchflag"), QString("2"));
            QCOMPARE(field(call, "pageindex"), QString("1"));
            QVERIFY(!call.hasQueryItem("keyword"));
            QVERIFY(!call.hasQueryItem("advuid"));
        }
        QCOMPARE(request()->categoryid(), QString("0"));
        QCOMPARE(rowIds(), expectedIds("commrate", 1, 20));
        QCOMPARE(screen->count(), 5);
        QCOMPARE(screen->kindView()->mBtnArray.size(), 5);
        QCOMPARE(screen->kindView()->selectKey(), QString("0"));
        QVERIFY(!overlayShown());
        QCOMPARE(screen->tbv()->rectForRow({0, 1}).height(), 125.0);
        QCOMPARE(screen->tbv()->numberOfRows(0), 20);
        ALProductCell *cell = cellAt(0);
        QVERIFY(cell);
        QCOMPARE(cell->product->openiid(), rowIds().first());

        // Opened again: the cached categories are read first, and one call carries the choice.
        nav->popViewControllerAnimated(false);
        ObjectCache::sharedCache()->waitForPendingWork();
        QVERIFY(openSettled());
        QVERIFY(fx->probe());
        QCOMPARE(sent->lists.size(), 3);
        QCOMPARE(fx->api.count(kList), 3);
        QCOMPARE(field(sent->lists.last(), "categoryid"), QString("0"));
        QCOMPARE(field(sent->lists.last(), "sortfield"), QString("commrate"));
        QCOMPARE(rowIds(), expectedIds("commrate", 1, 20));
    }

    // Pushed as the home tab pushes it, animated, so that the first reply comes before the first
    // appearance: the opening asks its page 1 once, from the entry button (categories cached) and
    // from the 淘宝好货 banner alike.
    void theOpeningAsksOnce_data() {
        QTest::addColumn<QJsonObject>("banner");
        QTest::newRow("entry button") << QJsonObject();
        QTest::newRow("淘宝好货 banner") << QJsonObject{{"event", "baichuan"},
                                                        {"name", QStringLiteral("淘宝好货")},
                                                        {"advuid", "taobao"},
                                                        {"sortfield", "new"}};
    }
    void theOpeningAsksOnce() {
        QFETCH(QJsonObject, banner);
        // The categories a first opening stored.
        QJsonArray categories;
        for (const QJsonObject &c : catalogue()->taobaoCategories)
            categories.append(c);
        ObjectCache::sharedCache()->setObject(QJsonObject{{"category", categories}}, "ALcategoryArray");
        ObjectCache::sharedCache()->waitForPendingWork();
        Animation::setScale(1);
        auto restoreScale = qScopeGuard([] { Animation::setScale(0); });
        screen = qobject_cast<ALProductViewController *>(
            Storyboard::storyboardWithName("Main")->instantiateViewControllerWithIdentifier(
                "ALProductViewController"));
        if (!banner.isEmpty())
            screen->setProperty("banner", QVariant::fromValue<QObject *>(
                                              Model::initModelFromDictionary<Banner>(banner, screen)));
        nav->pushViewController(screen, true);
        QVERIFY(TestWait::until([&] { return !screen->mArrData().isEmpty(); }, 10000));
        QVERIFY(TestWait::until([&] { return screen->isAppeared(); }, 10000));
        QVERIFY(settled());
        QVERIFY(fx->probe());
        QCOMPARE(fx->api.count(kList), 1);
        QCOMPARE(sent->lists.size(), 1);
        const QUrlQuery call = sent->lists.first();
        QCOMPARE(field(call, "pageindex"), QString("1"));
        QCOMPARE(field(call, "sortfield"), QString("commrate"));
        QCOMPARE(field(call, "loadcategory"), QString("true"));
        if (banner.isEmpty()) {
            QCOMPARE(field(call, "categoryid"), QString("0"));
        } else {
            QVERIFY(!call.hasQueryItem("categoryid"));
            QCOMPARE(field(call, "advuid"), QString("taobao"));
        }
        // A pull-down asks again, once.
        MouseDrag::pullDownFromTop(screen->tbv(), 40);
        QVERIFY(TestWait::until([&] { return fx->api.count(kList) == 2; }, 10000));
        QVERIFY(settled());
        QVERIFY(fx->probe());
        QCOMPARE(fx->api.count(kList), 2);
    }

    // With a banner its filters travel in every call, the bar's first value and the categories
    // change nothing, and the bars never hide.
    void openedWithABanner() {
        const QJsonObject banner{{"event", "baichuan"}, {"categoryid", "2"},  {"keyword", "淘宝"},
                                 {"advuid", "tmall"},   {"sortfield", "new"}, {"name", "淘宝好货"}};
        QVERIFY(openSettled(banner));
        QVERIFY(fx->probe());
        // The pressed button and the first appearance ask nothing more than the opening's call.
        QCOMPARE(sent->lists.size(), 1);
        QCOMPARE(fx->api.count(kList), 1);
        for (const QUrlQuery &call : std::as_const(sent->lists)) {
            QCOMPARE(field(call, "categoryid"), QString("2"));
            QCOMPARE(field(call, "keyword"), QString("淘宝"));
            QCOMPARE(field(call, "advuid"), QString("tmall"));
            QCOMPARE(field(call, "sortfield"), QString("commrate"));
            QCOMPARE(field(call, "pageindex"), QString("1"));
        }
        QVERIFY(!screen->mArrData().isEmpty());
        for (const Product *p : screen->mArrData())
            QCOMPARE(p->advuid(), QString("tmall"));
        // The banner's category is marked, not published.
        QVERIFY(screen->kindView()->mBtnArray.at(2)->isSelected());
        QCOMPARE(request()->categoryid(), QString("2"));
        scrollTo(10);
        scrollTo(300);
        QVERIFY(!screen->ishidden());
        QCOMPARE(barFrame(), QRect(0, 20, 320, 44));
    }

    // What a category choice, a sort after two pull-ups and the other sort codes send.
    void queries_data() {
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("sortfield"); // "-": none sent
        QTest::addColumn<QString>("categoryid");
        QTest::addColumn<int>("rows");
        QTest::newRow("category") << "category"
                                  << "commrate"
                                  << "3" << 20;
        QTest::newRow("price after two pull-ups") << "price"
                                                  << "priceasc"
                                                  << "0" << 20;
        QTest::newRow("unknown sort code") << "code 7"
                                           << "-"
                                           << "0" << 20;
        QTest::newRow("sort bar's code 10") << "code 10"
                                            << "-"
                                            << "0" << 20;
        QTest::newRow("default code 0") << "code 0"
                                        << "default"
                                        << "0" << 20;
    }
    void queries() {
        QFETCH(QString, step);
        QFETCH(QString, sortfield);
        QFETCH(QString, categoryid);
        QFETCH(int, rows);
        QVERIFY(openSettled());
        if (step == "price") {
            for (int page : {2, 3}) {
                pullUp();
                QVERIFY(settled());
                QCOMPARE(fx->api.lastRequest(kList).field("pageindex"), QString::number(page));
            }
            QCOMPARE(screen->mArrData().size(), 60);
            QTest::mouseClick(screen->selSortfieldView()->selBtn3, Qt::LeftButton);
        } else if (step == "category") {
            QTest::mouseClick(screen->kindView()->mBtnArray.at(3), Qt::LeftButton);
        } else {
            screen->selSortfieldCell(step.mid(5).toInt());
        }
        QVERIFY(settled());
        const FakeRequest sent = fx->api.lastRequest(kList);
        QCOMPARE(sent.field("pageindex"), QString("1"));
        if (sortfield == "-")
            QVERIFY(!sent.has("sortfield"));
        else
            QCOMPARE(sent.field("sortfield"), sortfield);
        QCOMPARE(sent.field("categoryid"), categoryid);
        QCOMPARE(screen->mArrData().size(), rows);
        QCOMPARE(screen->refreshState(), 0);
    }

    // A condition cell's code 10 sends nothing; its other codes sort as the sort bar's.
    void conditionCodes() {
        QVERIFY(openSettled());
        const int before = fx->api.count(kList);
        screen->selConditionCell(10);
        QVERIFY(fx->probe());
        QCOMPARE(fx->api.count(kList), before);
        screen->selConditionCell(4);
        QVERIFY(settled());
        QCOMPARE(fx->api.lastRequest(kList).field("sortfield"), QString("volume"));
    }

    // A list of as many categories as before leaves the bar as it is; another number rebuilds it.
    void sameNumberOfCategoriesKeepsTheBar() {
        QVERIFY(openSettled());
        BtnSv *first = screen->kindView()->mBtnArray.first();
        auto categories = [&](int n) {
            QJsonArray list;
            for (int i = 0; i < n; ++i)
                list.append(
                    QJsonObject{{"id", QString::number(100 + i)}, {"name", QStringLiteral("新%1").arg(i)}});
            return Model::initModelFromDictionary<CategoryArray>(QJsonObject{{"category", list}});
        };
        const int before = fx->api.count(kList);
        const QString thirdId = qobject_cast<category *>(screen->kindView()->arrData.at(2))->id();
        QPointer<CategoryArray> replaced = screen->alProductViewModel()->categoryArray();
        screen->alProductViewModel()->setCategoryArray(categories(5));
        QCOMPARE(screen->kindView()->mBtnArray.first(), first);
        QCOMPARE(first->text(), QString("全部"));
        QVERIFY(fx->probe());
        QCOMPARE(fx->api.count(kList), before);
        // The bar's entries are its own: with the list they came from deleted, a tap still asks
        // for the category it shows.
        QTRY_VERIFY((QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete), !replaced));
        screen->kindView()->mBtnArray.at(2)->click();
        QVERIFY(waitForCalls(kList, before + 1));
        QVERIFY(settled());
        QCOMPARE(fx->api.lastRequest(kList).field("categoryid"), thirdId);
        QCOMPARE(fx->api.lastRequest(kList).field("pageindex"), QString("1"));
        screen->alProductViewModel()->setCategoryArray(categories(6));
        QCOMPARE(screen->kindView()->mBtnArray.size(), 6);
        QCOMPARE(screen->kindView()->mBtnArray.first()->text(), QString("新0"));
        QCOMPARE(screen->count(), 6);
        // The new list's first entry is asked once the list has been taken.
        QVERIFY(waitForCalls(kList, before + 2));
        QVERIFY(settled());
        QCOMPARE(fx->api.lastRequest(kList).field("categoryid"), QString("100"));
    }

    // An empty first page shows the no-result row for good; a reply without "data" is empty.
    void emptyFirstPage_data() {
        QTest::addColumn<bool>("withData");
        QTest::newRow("empty data") << true;
        QTest::newRow("no data") << false;
    }
    void emptyFirstPage() {
        QFETCH(bool, withData);
        fx->api.script(kList, FakeReply::ok(withData ? QJsonObject{{"data", QJsonArray()}, {"total", 0}}
                                                     : QJsonObject{{"total", 0}}));
        open();
        QVERIFY(TestWait::until([&] { return screen->tableInit(); }, 10000));
        QCOMPARE(screen->tbv()->numberOfRows(0), 1);
        QVERIFY(qobject_cast<AlSearchNoResultCell *>(screen->tbv()->cellForRow({0, 0})));
        TaeSDK::standIn()->clearCalls();
        screen->didSelectRow(screen->tbv(), {0, 0});
        QVERIFY(TaeSDK::standIn()->calls().isEmpty());
        // Goods again, then none: the row comes back.
        fx->api.clearScripts();
        screen->handlePullLoader(screen->refreshView1(), 0);
        QVERIFY(TestWait::until([&] { return !screen->mArrData().isEmpty(); }, 10000));
        QVERIFY(qobject_cast<ALProductCell *>(screen->tbv()->cellForRow({0, 0})));
        fx->api.script(kList, FakeReply::ok({{"data", QJsonArray()}}));
        screen->handlePullLoader(screen->refreshView1(), 0);
        QVERIFY(TestWait::until([&] { return screen->mArrData().isEmpty(); }, 10000));
        QCOMPARE(screen->tbv()->numberOfRows(0), 1);
    }

    // The list ends once it holds the reply's total, with the fifth page of the server's 100:
    // no empty sixth is asked. Past it neither the wheel nor a pull-up asks anything and the
    // footer says so, until a sort or a refresh asks page 1; then it ends the same way again.
    void theListEndsAtItsTotal() {
        QVERIFY(openSettled());
        QVERIFY(fx->probe());
        SwellpullFooterView *footer = screen->refreshView2();
        for (int round = 1; round <= 2; ++round) {
            const int before = fx->api.count(kList);
            for (int page = 2; page <= 5; ++page) {
                QVERIFY(!footer->isEnd());
                QCOMPARE(footer->statusLabel()->text(), QString("上拉加载更多"));
                wheelDown(400);
                QVERIFY(waitForCalls(kList, before + page - 1));
                QVERIFY(settled());
                QCOMPARE(fx->api.lastRequest(kList).field("pageindex"), QString::number(page));
            }
            QCOMPARE(rowIds().size(), 100);
            QVERIFY(footer->isEnd());
            QCOMPARE(footer->statusLabel()->text(), QString("没有更多了"));
            for (int i = 0; i < 10; ++i)
                wheelDown(8);
            MouseDrag::pullUpPastEnd(screen->tbv());
            QVERIFY(fx->probe());
            QCOMPARE(fx->api.count(kList), before + 4);
            if (round == 1)
                QTest::mouseClick(screen->selSortfieldView()->selBtn3, Qt::LeftButton);
            else
                MouseDrag::pullDownFromTop(screen->tbv(), 40);
            QVERIFY(waitForCalls(kList, before + 5));
            QVERIFY(settled());
            QCOMPARE(fx->api.lastRequest(kList).field("pageindex"), "1");
            QCOMPARE(rowIds().size(), 20);
            QVERIFY(!footer->isEnd());
        }
    }

    // A failed page keeps the rows and the page, ends both pulls and the overlay, and shows one
    // message; the next pull-up asks the failed page again.
    void failedPullUpKeepsThePage_data() {
        QTest::addColumn<FakeReply>("failure");
        QTest::addColumn<QString>("message"); // empty: any text
        QTest::newRow("refused") << FakeReply::refuse(2, "服务繁忙") << "服务繁忙";
        QTest::newRow("not JSON") << FakeReply::raw("<html>busy</html>", 200, "text/html") << "";
        QTest::newRow("HTTP 500") << FakeReply::status(500) << "";
        QTest::newRow("dropped") << FakeReply::drop() << "";
    }
    void failedPullUpKeepsThePage() {
        QFETCH(FakeReply, failure);
        QFETCH(QString, message);
        QVERIFY(openSettled());
        const QStringList shown = rowIds();
        // A standing answer: the network layer may try a dropped GET once more.
        fx->api.script(kList, failure);
        pullUp();
        QTRY_VERIFY_WITH_TIMEOUT(shownAlert(), 10000);
        if (!message.isEmpty())
            QCOMPARE(shownAlert()->message(), message);
        QVERIFY(settled());
        QCOMPARE(rowIds(), shown);
        QCOMPARE(request()->pageindex().toInt(), 1);
        QVERIFY(!overlayShown());
        AlertView::dismissAll();
        fx->api.clearScripts();
        pullUp();
        QVERIFY(settled());
        QCOMPARE(fx->api.lastRequest(kList).field("pageindex"), QString("2"));
        QCOMPARE(rowIds(), shown + expectedIds("commrate", 21, 40));
        QVERIFY(!shownAlert());
    }

    // A pull-up while page 1 of a new sort is on its way asks nothing: its page would land in the
    // new list.
    void pullUpWaitsForANewSortsFirstPage() {
        QVERIFY(openSettled());
        pullUp();
        QVERIFY(settled());
        QCOMPARE(screen->mArrData().size(), 40);
        fx->api.hold(kList);
        const int before = int(sent->lists.size());
        QTest::mouseClick(screen->selSortfieldView()->selBtn4, Qt::LeftButton);
        QVERIFY(TestWait::until([&] { return fx->api.heldCount(kList) == 1; }, 10000));
        pullUp();
        QVERIFY(!screen->refreshView2()->isRefreshing());
        QCOMPARE(sent->lists.size(), before + 1);
        QCOMPARE(field(sent->lists.last(), "pageindex"), QString("1"));
        QCOMPARE(field(sent->lists.last(), "sortfield"), QString("volume"));
        fx->api.release(kList);
        QVERIFY(settled());
        QCOMPARE(screen->mArrData().size(), 20);
        // Once it has come, a pull-up asks page 2 of the new sort.
        pullUp();
        QVERIFY(settled());
        QCOMPARE(field(sent->lists.last(), "pageindex"), QString("2"));
        QCOMPARE(field(sent->lists.last(), "sortfield"), QString("volume"));
        QCOMPARE(screen->mArrData().size(), 40);
    }

    // A next page on its way when a category tap asks page 1 never shows: the rows are the
    // category's page 1 and the paging goes on from there.
    void aCategoryTapDropsTheNextPageOnItsWay() {
        QVERIFY(openSettled());
        fx->api.hold(kList);
        const int before = fx->api.count(kList);
        pullUp();
        QVERIFY(TestWait::until([&] { return fx->api.heldCount(kList) == 1; }, 10000));
        QCOMPARE(fx->api.lastRequest(kList).field("pageindex"), QString("2"));
        QTest::mouseClick(screen->kindView()->mBtnArray.at(3), Qt::LeftButton);
        QVERIFY(TestWait::until([&] { return fx->api.heldCount(kList) == 2; }, 10000));
        fx->api.release(kList);
        QVERIFY(settled());
        QVERIFY(fx->probe());
        QCOMPARE(fx->api.count(kList), before + 2);
        const FakeRequest sent = fx->api.lastRequest(kList);
        QCOMPARE(sent.field("pageindex"), QString("1"));
        QCOMPARE(sent.field("categoryid"), QString("3"));
        QCOMPARE(screen->mArrData().size(), 20);
        QCOMPARE(screen->pages()->page(), 1);
        const QStringList first = rowIds();
        pullUp();
        QVERIFY(settled());
        QCOMPARE(fx->api.lastRequest(kList).field("pageindex"), QString("2"));
        QCOMPARE(fx->api.lastRequest(kList).field("categoryid"), QString("3"));
        QVERIFY(screen->mArrData().size() > 20);
        QCOMPARE(rowIds().mid(0, 20), first);
    }

    // A list call refused with error code 1 presents the sign-in flow and shows no message.
    void signInEndedPresentsTheSignIn() {
        fx->api.script(kList, FakeReply::refuse(1, "请先登录"));
        open();
        QVERIFY(TestWait::until([&] { return nav->presentedViewController() != nullptr; }, 10000));
        QCOMPARE(nav->presentedViewController()->storyboardIdentifier(), QString("LoginNavController"));
        QVERIFY(!shownAlert());
        QVERIFY(!overlayShown());
    }

    // A first call that fails leaves the list empty with its controls ended; a pull-up then asks
    // page 1, not page 2.
    void failedFirstPage() {
        fx->api.script(kList, FakeReply::status(500));
        open();
        QTRY_VERIFY_WITH_TIMEOUT(shownAlert(), 10000);
        QVERIFY(TestWait::until([&] { return screen->refreshView1() && !request()->sending(); }, 10000));
        QVERIFY(!screen->refreshView1()->isRefreshing());
        QVERIFY(!overlayShown());
        QVERIFY(screen->mArrData().isEmpty());
        QVERIFY(!screen->tableInit());
        AlertView::dismissAll();
        fx->api.clearScripts();
        pullUp();
        QVERIFY(settled());
        QCOMPARE(fx->api.lastRequest(kList).field("pageindex"), QString("1"));
        QCOMPARE(screen->mArrData().size(), 20);
    }

    // Two rows of one item lock together and unlock with their own reply; a reply that comes
    // after another row was opened marks the collected item, not the opened one.
    void collectingMarksItsOwnItem() {
        QList<QJsonObject> goods{catalogue()->taobao.at(0), catalogue()->taobao.at(1),
                                 catalogue()->taobao.at(0)};
        answerWith(goods);
        open();
        QVERIFY(TestWait::until([&] { return screen->mArrData().size() == 3; }, 10000));
        // The second item is in the record: the collect's outcome is written there.
        Product *stored = Model::initModelFromDictionary<Product>(catalogue()->taobao.at(1), this);
        QVERIFY(DataBaseSimple::shareInstance()->insertIntoDB(stored));
        fx->api.hold(kCollect);
        QTest::mouseClick(cellAt(1)->btnCollect, Qt::LeftButton);
        QVERIFY(waitForCalls(kCollect, 1));
        QCOMPARE(fx->api.lastRequest(kCollect).field("openiid"), alId(2));
        QTRY_VERIFY(cellAt(0)->btnCollect->isEnabled());
        QTest::mouseClick(cellAt(0)->btnCollect, Qt::LeftButton);
        QVERIFY(waitForCalls(kCollect, 2));
        QCOMPARE(fx->api.lastRequest(kCollect).field("openiid"), alId(1));
        // Both rows of the first item are locked, as is the second's.
        for (int row : {0, 1, 2})
            QVERIFY(!cellAt(row)->btnCollect->isEnabled());
        // Another row opened meanwhile.
        QTest::mouseClick(cellAt(2)->btnBug, Qt::LeftButton);
        QCOMPARE(screen->product()->openiid(), alId(1));
        // The second item's reply: only its row changes.
        fx->api.release(kCollect, 1);
        QTRY_VERIFY_WITH_TIMEOUT(screen->mArrData().at(1)->collected(), 10000);
        QCOMPARE(cellAt(1)->btnCollect->text(), QString("已收藏"));
        QVERIFY(!cellAt(1)->btnCollect->isEnabled());
        QVERIFY(!screen->mArrData().at(0)->collected());
        QVERIFY(!screen->mArrData().at(2)->collected());
        QVERIFY(!cellAt(0)->btnCollect->isEnabled());
        QVERIFY(!cellAt(2)->btnCollect->isEnabled());
        // The record's copy of the second item is marked; the opened first item is not.
        const QList<Product *> record = DataBaseSimple::shareInstance()->selectFromDB(this);
        QCOMPARE(record.size(), 2);
        QCOMPARE(record.at(0)->openiid(), alId(1));
        QVERIFY(!record.at(0)->collected());
        QCOMPARE(record.at(1)->openiid(), alId(2));
        QVERIFY(record.at(1)->collected());
        // The first item's reply: both its rows.
        fx->api.release(kCollect);
        QTRY_VERIFY_WITH_TIMEOUT(screen->mArrData().at(0)->collected(), 10000);
        QVERIFY(screen->mArrData().at(2)->collected());
        QCOMPARE(cellAt(2)->btnCollect->text(), QString("已收藏"));
        QVERIFY(catalogue()->collectedOf(fx->user->openid).contains(alId(1)));
    }

    // A collect whose reply comes after a pull-down has replaced the rows, the item no longer
    // among them, still marks the item's copy in the browse record.
    void collectOutlivingItsRowMarksTheRecord() {
        answerWith({catalogue()->taobao.at(1)});
        open();
        QVERIFY(TestWait::until([&] { return screen->mArrData().size() == 1; }, 10000));
        Product *stored = Model::initModelFromDictionary<Product>(catalogue()->taobao.at(1), this);
        QVERIFY(DataBaseSimple::shareInstance()->insertIntoDB(stored));
        fx->api.hold(kCollect);
        QTest::mouseClick(cellAt(0)->btnCollect, Qt::LeftButton);
        QVERIFY(waitForCalls(kCollect, 1));
        answerWith({catalogue()->taobao.at(3)});
        screen->handlePullLoader(screen->refreshView1(), 0);
        QVERIFY(TestWait::until(
            [&] { return screen->mArrData().size() == 1 && screen->mArrData().at(0)->openiid() == alId(4); },
            10000));
        fx->api.release(kCollect);
        QVERIFY(TestWait::until(
            [&] {
                const QList<Product *> record = DataBaseSimple::shareInstance()->selectFromDB(this);
                return record.size() == 1 && record.at(0)->collected();
            },
            10000));
        const QList<Product *> record = DataBaseSimple::shareInstance()->selectFromDB(this);
        QCOMPARE(record.at(0)->openiid(), alId(2));
        QCOMPARE(record.at(0)->title(), stored->title());
        QVERIFY(!screen->mArrData().at(0)->collected());
    }

    // A failed collect unlocks its rows and marks nothing.
    void failedCollectUnlocks_data() {
        QTest::addColumn<FakeReply>("failure");
        QTest::newRow("refused") << FakeReply::refuse(2, "商品不存在");
        QTest::newRow("HTTP 500") << FakeReply::status(500);
        QTest::newRow("dropped") << FakeReply::drop();
    }
    void failedCollectUnlocks() {
        QFETCH(FakeReply, failure);
        answerWith({catalogue()->taobao.at(3), catalogue()->taobao.at(3)});
        open();
        QVERIFY(TestWait::until([&] { return screen->mArrData().size() == 2; }, 10000));
        Product *stored = Model::initModelFromDictionary<Product>(catalogue()->taobao.at(3), this);
        QVERIFY(DataBaseSimple::shareInstance()->insertIntoDB(stored));
        fx->api.script(kCollect, failure);
        fx->api.hold(kCollect);
        QTest::mouseClick(cellAt(0)->btnCollect, Qt::LeftButton);
        QVERIFY(TestWait::until([&] { return fx->api.heldCount(kCollect) > 0; }, 10000));
        QTRY_VERIFY(!cellAt(1)->btnCollect->isEnabled());
        QVERIFY(!cellAt(0)->btnCollect->isEnabled());
        fx->api.release(kCollect);
        QTRY_VERIFY_WITH_TIMEOUT(cellAt(0)->btnCollect->isEnabled(), 10000);
        QVERIFY(cellAt(1)->btnCollect->isEnabled());
        QCOMPARE(cellAt(0)->btnCollect->text(), QString("收藏"));
        QVERIFY(!screen->mArrData().at(0)->collected());
        QVERIFY(!DataBaseSimple::shareInstance()->selectFromDB(this).first()->collected());
    }

    // An item without an open id sends nothing and its button is usable again at once.
    void itemWithoutOpenIdSendsNothing() {
        QJsonObject bare = catalogue()->taobao.at(0);
        bare.remove("openiid");
        answerWith({bare, catalogue()->taobao.at(1)});
        open();
        QVERIFY(TestWait::until([&] { return screen->mArrData().size() == 2; }, 10000));
        QTest::mouseClick(cellAt(0)->btnCollect, Qt::LeftButton);
        QTRY_VERIFY(cellAt(0)->btnCollect->isEnabled());
        QVERIFY(cellAt(1)->btnCollect->isEnabled());
        QVERIFY(fx->probe());
        QCOMPARE(fx->api.count(kCollect), 0);
    }

    // Opening an item (a row tap or its buy button) makes it the newest record entry and asks
    // the trade kit for its page once, type 1 for Taobao's own goods and 2 otherwise.
    void openingAnItem_data() {
        QTest::addColumn<bool>("byTap");
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("itemType");
        QTest::newRow("tap, taobao") << true << 1 << 1;
        QTest::newRow("tap, tmall") << true << 2 << 2;
        QTest::newRow("buy, taobao") << false << 3 << 1;
        QTest::newRow("buy, tmall") << false << 4 << 2;
    }
    void openingAnItem() {
        QFETCH(bool, byTap);
        QFETCH(int, n);
        QFETCH(int, itemType);
        answerWith({catalogue()->taobao.at(0), catalogue()->taobao.at(1), catalogue()->taobao.at(2),
                    catalogue()->taobao.at(3)});
        // An older record entry of the item, and another one.
        for (int k : {n, 9}) {
            Product *p = Model::initModelFromDictionary<Product>(catalogue()->taobao.at(k - 1), this);
            QVERIFY(DataBaseSimple::shareInstance()->insertIntoDB(p));
        }
        open();
        QVERIFY(TestWait::until([&] { return screen->mArrData().size() == 4; }, 10000));
        TaeSDK::standIn()->clearCalls();
        ALProductCell *cell = cellAt(n - 1);
        if (byTap)
            MouseDrag::click(screen->tbv(), QPoint(40, int(screen->tbv()->rectForRow({0, n - 1}).top() -
                                                           screen->tbv()->contentOffset().y()) +
                                                           40));
        else
            QTest::mouseClick(cell->btnBug, Qt::LeftButton);
        const QList<KitCall> calls = TaeSDK::standIn()->calls("showTaoKeItemDetailByOpenId");
        QCOMPARE(calls.size(), 1);
        QCOMPARE(calls.first().args.value("itemId").toString(), alId(n));
        QCOMPARE(calls.first().args.value("itemType").toInt(), itemType);
        const QList<Product *> record = DataBaseSimple::shareInstance()->selectFromDB(this);
        QCOMPARE(record.size(), 2);
        QCOMPARE(record.first()->openiid(), alId(n));
        QCOMPARE(screen->product()->openiid(), alId(n));
    }

    // The screenshot button opens the item page with the item's address, percent-encoded.
    void screenshotOpensTheItemPage() {
        QJsonObject odd = catalogue()->taobao.at(0);
        odd.insert("openiid", "A B&c");
        answerWith({odd});
        open();
        QVERIFY(TestWait::until([&] { return screen->mArrData().size() == 1; }, 10000));
        QTest::mouseClick(cellAt(0)->btnScreencap, Qt::LeftButton);
        auto *page = qobject_cast<ALGoodsDetailsViewController *>(nav->topViewController());
        QVERIFY(page);
        QCOMPARE(page->url(),
                 "http://" + AppSettings::webHost() + "/mobile/detail.htm?method=bcdetail&openiid=A%20B%26c");
    }

    // Scrolling down hides the bars; the screenshot button then opens the item page with its bar
    // and a working back button, and the list comes back under its bar.
    void hiddenBarsComeBackForTheItemPage() {
        QVERIFY(openSettled());
        const qreal limit = NavigationBarSlide::hidingLimit(screen->tbv()->contentSize().height(), 568);
        QCOMPARE(limit, 20 * 125.0 - 487 - 134);
        const QPoint at = MouseDrag::begin(window, QPoint(150, 500), QPoint(150, 300));
        MouseDrag::moveTo(window, at - QPoint(0, 200));
        QCOMPARE(screen->tbv()->contentOffset().y(), 200.0);
        QVERIFY(screen->ishidden());
        QVERIFY(screen->prefersStatusBarHidden());
        QCOMPARE(barFrame(), QRect(0, -88, 320, 44));
        QCOMPARE(screen->view()->geometry(), QRect(0, -94, 320, 568 + 94));
        // Scrolling back up in the same drag does nothing; in a new drag it brings them back.
        MouseDrag::moveTo(window, at - QPoint(0, 150));
        QVERIFY(screen->ishidden());
        MouseDrag::release(window, MouseDrag::current());
        QVERIFY(screen->ishidden());
        MouseDrag::drag(window, QPoint(150, 300), QPoint(150, 330));
        QVERIFY(!screen->ishidden());
        QCOMPARE(barFrame(), QRect(0, 20, 320, 44));
        MouseDrag::drag(window, QPoint(150, 500), QPoint(150, 220));
        QVERIFY(screen->ishidden());

        ALProductCell *cell = nullptr;
        for (TableCell *c : screen->tbv()->visibleCells())
            if ((cell = qobject_cast<ALProductCell *>(c)))
                break;
        QVERIFY(cell);
        QTest::mouseClick(cell->btnScreencap, Qt::LeftButton);
        auto *page = qobject_cast<ALGoodsDetailsViewController *>(nav->topViewController());
        QVERIFY(page);
        QVERIFY(!screen->ishidden());
        QVERIFY(!Application::sharedApplication()->isStatusBarHidden());
        QCOMPARE(barFrame(), QRect(0, 20, 320, 44));
        QVERIFY(nav->navigationBar()->isVisible());
        QPushButton *back = nav->navigationBar()->backButton();
        QVERIFY(back && back->isVisible());
        QVERIFY(page->rb());
        QTest::mouseClick(back, Qt::LeftButton);
        QTRY_COMPARE(nav->topViewController(), screen);
        QCOMPARE(screen->view()->geometry(), nav->contentFrame());
        QCOMPARE(barFrame(), QRect(0, 20, 320, 44));
    }

    // The wheel hides and brings back the bars as drags do, and at the top of the list they are
    // there however it got there: wheel down six notches, up two, then a drag to the top.
    void theBarsComeBackWithTheWheelAndAtTheTop() {
        QVERIFY(openSettled());
        const QPoint over(150, 350);
        MouseDrag::wheel(window, over, 6);
        QCOMPARE(screen->tbv()->contentOffset().y(), 360.0);
        QVERIFY(screen->ishidden());
        MouseDrag::wheel(window, over, -2);
        QVERIFY(!screen->ishidden());
        MouseDrag::wheel(window, over, 2);
        QVERIFY(screen->ishidden());
        MouseDrag::drag(window, QPoint(150, 150), QPoint(150, 550));
        QCOMPARE(screen->tbv()->contentOffset().y(), 0.0);
        QVERIFY(!screen->ishidden());
        QVERIFY(!screen->prefersStatusBarHidden());
        QCOMPARE(barFrame(), QRect(0, 20, 320, 44));
        QCOMPARE(screen->view()->geometry(), nav->contentFrame());
        // A pull-down works again from there.
        const int calls = fx->api.count(kList);
        MouseDrag::pullDownFromTop(screen->tbv(), 150);
        QVERIFY(waitForCalls(kList, calls + 1));
    }

    // A sort whose page 1 failed leaves the rows' sort, which the pull-up at the end of two pages
    // goes on with; chosen again down there, its page 1 shows from the top, with the bars in place
    // (with the animations as a person sees them too).
    void aNewQueryBroughtByAPullUpShowsFromTheTop_data() {
        QTest::addColumn<double>("animations");
        QTest::newRow("at once") << 0.0;
        QTest::newRow("animated") << 1.0;
    }
    void aNewQueryBroughtByAPullUpShowsFromTheTop() {
        QFETCH(double, animations);
        QVERIFY(openSettled());
        const int opening = fx->api.count(kList);
        pullUp();
        QVERIFY(waitForCalls(kList, opening + 1));
        QVERIFY(settled());
        QCOMPARE(screen->mArrData().size(), 40);
        Animation::setScale(animations);
        auto restoreScale = qScopeGuard([] { Animation::setScale(0); });
        auto barsInPlace = [&] {
            return !screen->ishidden() && barFrame() == QRect(0, 20, 320, 44) &&
                   screen->view()->geometry() == nav->contentFrame();
        };
        const QPoint over(150, 350);
        MouseDrag::wheel(window, over, 10);
        QTRY_VERIFY(screen->ishidden());
        MouseDrag::wheel(window, over, -2);
        QTRY_VERIFY(barsInPlace());
        // (The wheel may have asked the third page meanwhile.)
        QVERIFY(fx->probe());
        QVERIFY(settled());
        const int shown = int(screen->mArrData().size());
        const int calls = fx->api.count(kList);
        const QString before = fx->api.lastRequest(kList).field("sortfield");
        const int nextPage = screen->pages()->page() + 1;
        fx->api.scriptOnce(kList, FakeReply::status(500));
        screen->selSortfieldView()->selBtn3->click();
        QVERIFY(waitForCalls(kList, calls + 1));
        QCOMPARE(fx->api.lastRequest(kList).field("sortfield"), QString("priceasc"));
        QTRY_VERIFY(shownAlert());
        AlertView::dismissAll();
        QCOMPARE(screen->mArrData().size(), shown);
        QVERIFY(!SelSortfieldCell::isSelected(screen->selSortfieldView()->selBtn3));
        for (int i = 0; i < 12 && fx->api.count(kList) == calls + 1; ++i)
            MouseDrag::drag(window, QPoint(150, 500), QPoint(150, 150));
        if (fx->api.count(kList) == calls + 1)
            pullUp();
        QVERIFY(waitForCalls(kList, calls + 2));
        QCOMPARE(fx->api.lastRequest(kList).field("pageindex"), QString::number(nextPage));
        QCOMPARE(fx->api.lastRequest(kList).field("sortfield"), before);
        QVERIFY(settled());
        // The price sort chosen again down there: its page 1 shows from the top.
        screen->selSortfieldView()->selBtn3->click();
        QVERIFY(waitForCalls(kList, calls + 3));
        QCOMPARE(fx->api.lastRequest(kList).field("pageindex"), QString("1"));
        QCOMPARE(fx->api.lastRequest(kList).field("sortfield"), QString("priceasc"));
        QTRY_COMPARE(screen->mArrData().size(), 20);
        QTRY_VERIFY2(screen->tbv()->contentOffset().y() <= 0,
                     qPrintable(QString("offset %1").arg(screen->tbv()->contentOffset().y())));
        QTRY_VERIFY2(barsInPlace(), qPrintable(QString("offset %1").arg(screen->tbv()->contentOffset().y())));
    }

    // The right button opens the menu; its buttons open the favourites or the browse record.
    // What the favourites screen does to an item shows on the list's row once the list is back:
    // collected in the browse record it reads "已收藏"; removed from the favourites, "收藏"
    // again; and once more, the second time round.
    void theFavouritesScreensChangesShowOnTheRows() {
        answerWith({catalogue()->taobao.at(0), catalogue()->taobao.at(1), catalogue()->taobao.at(2)});
        open();
        QVERIFY(TestWait::until([&] { return screen->mArrData().size() == 3; }, 10000));
        const QString kCancel = QStringLiteral("/dt/sys/item/cancelbccollect/v1");
        // The second row's item opened: it is in the record.
        QTest::mouseClick(cellAt(1)->btnBug, Qt::LeftButton);
        for (int round = 1; round <= 2; ++round) {
            QCOMPARE(cellAt(1)->btnCollect->text(), QString("收藏"));
            // Collected from the browse record.
            emit screen->rightButton()->triggered();
            QTest::mouseClick(screen->alPopupView()->btn2, Qt::LeftButton);
            auto *favourites = qobject_cast<ALCollectListViewController *>(nav->topViewController());
            QVERIFY(favourites);
            QTRY_VERIFY(!favourites->mArrData2().isEmpty());
            favourites->cv()->reloadData();
            ALProductCVCell *recorded = favouritesCell(favourites, alId(2));
            QVERIFY(recorded);
            QTest::mouseClick(recorded->btnCollect, Qt::LeftButton);
            QVERIFY(waitForCalls(kCollect, round));
            QTRY_VERIFY_WITH_TIMEOUT(favourites->mArrData2().first()->collected(), 10000);
            nav->popViewControllerAnimated(false);
            QTRY_COMPARE(nav->topViewController(), static_cast<ViewController *>(screen));
            QCOMPARE(cellAt(1)->btnCollect->text(), QString("已收藏"));
            QVERIFY(!cellAt(1)->btnCollect->isEnabled());
            QCOMPARE(cellAt(0)->btnCollect->text(), QString("收藏"));
            // Removed from the favourites.
            emit screen->rightButton()->triggered();
            QTest::mouseClick(screen->alPopupView()->btn1, Qt::LeftButton);
            favourites = qobject_cast<ALCollectListViewController *>(nav->topViewController());
            QVERIFY(favourites);
            QTRY_VERIFY_WITH_TIMEOUT(favouritesCell(favourites, alId(2)), 10000);
            QTest::mouseClick(favouritesCell(favourites, alId(2))->btnCollect, Qt::LeftButton);
            QVERIFY(waitForCalls(kCancel, round));
            QTRY_VERIFY_WITH_TIMEOUT(favourites->mArrData1().isEmpty(), 10000);
            nav->popViewControllerAnimated(false);
            QTRY_COMPARE(nav->topViewController(), static_cast<ViewController *>(screen));
            QCOMPARE(cellAt(1)->btnCollect->text(), QString("收藏"));
            QVERIFY(cellAt(1)->btnCollect->isEnabled());
        }
    }

    // Goods the server holds as collected (outside the browse record), removed in the
    // favourites, read "收藏" again on the list's row once the list is back, and can be collected
    // there again; and once more, the second time round.
    void aRemovalInTheFavouritesShowsOnTheRows() {
        const QList<QJsonObject> goods{catalogue()->taobao.at(0), catalogue()->taobao.at(1),
                                       catalogue()->taobao.at(2)};
        fx->api.script(kList, [this, goods](const FakeRequest &r) {
            QJsonArray data;
            for (QJsonObject g : goods) {
                g.insert("collected",
                         catalogue()->collectedOf(r.openid).contains(g.value("openiid").toString()));
                data.append(g);
            }
            return FakeReply::ok({{"data", data}, {"total", int(goods.size())}});
        });
        catalogue()->collect(fx->user->openid, alId(2));
        open();
        QVERIFY(TestWait::until([&] { return screen->mArrData().size() == 3; }, 10000));
        const QString kCancel = QStringLiteral("/dt/sys/item/cancelbccollect/v1");
        for (int round = 1; round <= 2; ++round) {
            QCOMPARE(cellAt(1)->btnCollect->text(), QString("已收藏"));
            QVERIFY(!cellAt(1)->btnCollect->isEnabled());
            emit screen->rightButton()->triggered();
            QTest::mouseClick(screen->alPopupView()->btn1, Qt::LeftButton);
            auto *favourites = qobject_cast<ALCollectListViewController *>(nav->topViewController());
            QVERIFY(favourites);
            QTRY_VERIFY_WITH_TIMEOUT(favouritesCell(favourites, alId(2)), 10000);
            QTest::mouseClick(favouritesCell(favourites, alId(2))->btnCollect, Qt::LeftButton);
            QVERIFY(waitForCalls(kCancel, round));
            QTRY_VERIFY_WITH_TIMEOUT(favourites->mArrData1().isEmpty(), 10000);
            nav->popViewControllerAnimated(false);
            QTRY_COMPARE(nav->topViewController(), static_cast<ViewController *>(screen));
            QCOMPARE(cellAt(1)->btnCollect->text(), QString("收藏"));
            QVERIFY(cellAt(1)->btnCollect->isEnabled());
            // Collected again from the row.
            QTest::mouseClick(cellAt(1)->btnCollect, Qt::LeftButton);
            QVERIFY(waitForCalls(kCollect, round));
            QTRY_COMPARE_WITH_TIMEOUT(cellAt(1)->btnCollect->text(), QString("已收藏"), 10000);
            QVERIFY(catalogue()->collectedOf(fx->user->openid).contains(alId(2)));
        }
    }

    void menuOpensTheFavourites_data() {
        QTest::addColumn<int>("button");
        QTest::newRow("favourites") << 0;
        QTest::newRow("record") << 1;
    }
    void menuOpensTheFavourites() {
        QFETCH(int, button);
        QVERIFY(openSettled());
        ALPopupView *menu = screen->alPopupView();
        QCOMPARE(screen->navigationItem()->rightBarButtonItem(), screen->rightButton());
        emit screen->rightButton()->triggered();
        QVERIFY(menu->isShow);
        QCOMPARE(menu->geometry(), menu->openFrame());
        QTest::mouseClick(button == 0 ? menu->btn1 : menu->btn2, Qt::LeftButton);
        auto *favourites = qobject_cast<ALCollectListViewController *>(nav->topViewController());
        QVERIFY(favourites);
        QCOMPARE(favourites->btnType().toInt(), button);
        QCOMPARE(favourites->sc()->selectedSegmentIndex(), button);
        QVERIFY(!menu->isShow);
    }

    // The demo's data: 45 goods in five categories (the first all of them) and two platforms,
    // three of them collected by the sample user, every page through the list's own paging.
    void sampleData() {
        fx->api.loadSampleData();
        QVERIFY(openSettled());
        for (int page = 2; page <= 3; ++page) {
            pullUp();
            QVERIFY(settled());
        }
        QCOMPARE(screen->mArrData().size(), 45);
        QCOMPARE(screen->count(), 5);
        QCOMPARE(screen->kindView()->mBtnArray.first()->text(), QString("全部"));
        QCOMPARE(screen->alProductViewModel()->advarrayArray()->advarray().size(), 2);
        QStringList collected, noBadge, noCommission, advuids, rates;
        for (const Product *p : screen->mArrData()) {
            if (p->collected())
                collected << p->openiid();
            if (p->advdesc().isEmpty() && !p->advertisename().isEmpty())
                noBadge << p->openiid();
            if (p->commission() == "0")
                noCommission << p->openiid();
            advuids << p->advuid();
            rates << p->commissionrate();
        }
        collected.sort();
        QCOMPARE(collected, QStringList({alId(2), alId(5), alId(9)}));
        QCOMPARE(noBadge.size(), 9);
        QCOMPARE(noCommission, QStringList{alId(7)});
        QVERIFY(advuids.contains("taobao") && advuids.contains("tmall"));
        QVERIFY(rates.contains("550"));
        // A row of a collected item says so.
        const int row = int(rowIds().indexOf(alId(5)));
        QCOMPARE(cellAt(row)->btnCollect->text(), QString("已收藏"));
        QVERIFY(!cellAt(row)->btnCollect->isEnabled());
        // A category keeps its own goods.
        QTest::mouseClick(screen->kindView()->mBtnArray.at(2), Qt::LeftButton);
        QVERIFY(settled());
        QCOMPARE(screen->mArrData().size(), 11);
        for (const Product *p : screen->mArrData())
            QCOMPARE((p->openiid().mid(2).toInt() - 1) % 4 + 1, 2);
    }

    // The search entry opens the search screen of the list it sits on, and nothing elsewhere.
    void searchEntryOpensItsScreensSearch_data() {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("search"); // empty: nothing opens
        QTest::newRow("Taobao list") << "ALProductViewController"
                                     << "ALProductSearchViewController";
        QTest::newRow("goods index") << "ProductIndexViewController"
                                     << "ProductSearchViewController";
        QTest::newRow("another screen") << "ALCollectListViewController"
                                        << "";
    }
    void searchEntryOpensItsScreensSearch() {
        QFETCH(QString, list);
        QFETCH(QString, search);
        ViewController *shown =
            Storyboard::storyboardWithName("Main")->instantiateViewControllerWithIdentifier(list);
        QVERIFY(shown);
        nav->pushViewController(shown, false);
        SearchBarButton *entry = qobject_cast<SearchBarButton *>(shown->navigationItem()->titleView());
        std::unique_ptr<SearchBarButton> own;
        if (!entry) {
            own.reset(SearchBarButton::instanceSearchBarButton());
            entry = own.get();
            entry->setVc(shown);
        }
        QCOMPARE(entry->vc(), shown);
        QTest::mouseClick(entry->btn, Qt::LeftButton);
        QVERIFY(entry->isClick);
        if (search.isEmpty()) {
            QCOMPARE(nav->topViewController(), shown);
            QVERIFY(!shown->presentedViewController());
        } else {
            QTRY_COMPARE(nav->topViewController()->storyboardIdentifier(), search);
        }
    }
};

SF_TEST_MAIN(TestTaobaoList)
#include "tst_taobao_list.moc"

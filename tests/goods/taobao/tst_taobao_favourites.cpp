/*
 * Runs the favourites and browse record screen against a local fake server and the record store,
 * mostly through its grid, segment buttons, drags and clicks. init() gives a test a fresh server,
 * a signed-in user, an empty record and a window; cleanup() takes them down. A test seeds the
 * server with collectOnServer() and the record with record(), opens the screen with open() or
 * openLoaded(), acts, and compares the rows with the requests the server counted. Holding a path
 * keeps its replies back, so that a test can act in between; probe() comes before checks that
 * nothing more was asked.
 */
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "app/BaseNavigationController.h"
#include "app/MainStoryboard.h"
#include "fakeapi/routes/GoodsRoutes.h"
#include "framework/AppSettings.h"
#include "framework/UserInfo.h"
#include "goods/SearchNoResultCell.h"
#include "goods/SelSortfieldCell.h"
#include "goods/taobao/ALCollectListRequest.h"
#include "goods/taobao/ALCollectListViewController.h"
#include "goods/taobao/ALCollectListViewModel.h"
#include "goods/taobao/ALGoodsDetailsViewController.h"
#include "goods/taobao/ALProductCVCell.h"
#include "goods/taobao/DataBaseSimple.h"
#include "platform/kits/KitStandIn.h"
#include "platform/kits/TaeSDK.h"
#include "platform/system/Clock.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Animation.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "support/ApiFixture.h"
#include "support/MouseDrag.h"
#include "support/Screenshot.h"
#include "support/TestMain.h"
#include "widgets/HUD.h"
#include "widgets/Palette.h"
#include "widgets/SwellpullFooterView.h"
#include "widgets/SwellpullHeaderView.h"

namespace {
// Calls are held, scripted and counted by path, so a collect or a cancel does not disturb the
// count of list calls.
const QString kList = QStringLiteral("/dt/sys/item/bccollectlist/v1");
const QString kCollect = QStringLiteral("/dt/sys/item/addbccollect/v1");
const QString kCancel = QStringLiteral("/dt/sys/item/cancelbccollect/v1");
// Pads the number with zeros to four digits: alId(2) is "AL0002". It has to match the openiid of
// the server's item n, as the tests find cells and requests by it.
QString alId(int n) {
    return QStringLiteral("AL%1").arg(n, 4, 10, QChar('0'));
}
} // namespace

// The favourites and the browse record against the local server, driven through the grid.
class TestTaobaoFavourites : public QObject {
    Q_OBJECT

    std::unique_ptr<ApiFixture> fx;
    // Created in init() and deleted in cleanup(), so these pointers hold only while one test, or
    // one row of its data, runs.
    Window *window = nullptr;
    BaseNavigationController *nav = nullptr;
    // Number of clock reads so far in the running test; the clock source in init() turns it into a
    // time.
    qint64 tick = 0;

    // Looked up anew on each call because the catalogue belongs to the fixture's server, which
    // init() replaces.
    FakeCatalogue *catalogue() { return FakeCatalogue::of(fx->api); }
    // The server's item `n` as the app reads it.
    Product *item(int n) {
        // Items are numbered from 1 and the catalogue's list from 0: item(1) is at(0). n has to
        // stay within the catalogue, as at() does not accept an index outside the list.
        return Model::initModelFromDictionary<Product>(catalogue()->taobao.at(n - 1), this);
    }
    // The last item collected is the newest, so after collectOnServer(1, 2) the default sort shows
    // item 2 before item 1. With from above to, as in (1, 0), nothing is collected; the "none"
    // case of aCompleteListSaysSo relies on that.
    void collectOnServer(int from, int to) {
        for (int n = from; n <= to; ++n)
            catalogue()->collect(fx->user->openid, alId(n));
    }
    // Record entries, the first given oldest.
    void record(const QList<int> &items, bool collected = false) {
        for (int n : items) {
            Product *p = item(n);
            // The mark is set before the insert because it is stored with the entry; removing a
            // favourite later has to clear it there.
            p->setCollected(collected);
            QVERIFY(DataBaseSimple::shareInstance()->insertIntoDB(p));
        }
    }
    QStringList ids(const QList<Product *> &list) {
        QStringList out;
        for (const Product *p : list)
            out << p->openiid();
        return out;
    }
    // btnType 0 opens on the favourites and 1 on the record; it is set before the push that brings
    // the screen up. The function returns without waiting, so the first list call may still be on
    // its way.
    ALCollectListViewController *open(int btnType) {
        auto *screen = new ALCollectListViewController;
        screen->setBtnType(btnType);
        nav->pushViewController(screen, false);
        return screen;
    }
    // Opens the screen and waits for its first favourites.
    ALCollectListViewController *openLoaded(int btnType) {
        ALCollectListViewController *screen = open(btnType);
        // The spy is created after the push and still misses nothing: the reply needs the event
        // loop, which first runs in wait(). The favourites are asked for on either segment, so
        // this works for btnType 1 too. After ten seconds the caller gets null and has to check
        // for it.
        QSignalSpy arrived(screen->collectViewModel(), &ALCollectListViewModel::productArrayChanged);
        if (!arrived.wait(10000))
            return nullptr;
        return screen;
    }
    // Searches the visible cells only, so an item scrolled out of view gives null just like a
    // missing one. Tests call it again after a change rather than keep the cell, since a reload
    // may show another item in it.
    ALProductCVCell *cellOf(ALCollectListViewController *screen, const QString &openiid) {
        for (CollectionCell *c : screen->cv()->visibleCells())
            if (auto *cell = qobject_cast<ALProductCVCell *>(c);
                cell && cell->product && cell->product->openiid() == openiid)
                return cell;
        return nullptr;
    }
    // The empty-list row shown, whichever list's.
    SearchNoResultCell *emptyRow(ALCollectListViewController *screen) {
        for (CollectionCell *c : screen->cv()->visibleCells())
            if (auto *cell = qobject_cast<SearchNoResultCell *>(c))
                return cell;
        return nullptr;
    }
    // Both lists use the same cell class for their empty row, so the text is what tells the
    // record's row from the favourites' "暂无收藏".
    SearchNoResultCell *emptyRecordCell(ALCollectListViewController *screen) {
        SearchNoResultCell *cell = emptyRow(screen);
        return cell && cell->lbText->text() == QStringLiteral("暂无浏览记录") ? cell : nullptr;
    }
    // The row is shown, with its picture and its text drawn in the empty lists' grey.
    void checkEmptyRow(SearchNoResultCell *empty, const QString &text) {
        QVERIFY(empty);
        QVERIFY(empty->isVisible());
        QCOMPARE(empty->lbText->text(), text);
        QVERIFY(!empty->img->pixmap().isNull());
        const QImage shot = empty->grab().toImage();
        // The label's geometry is used directly as an area of the picture, which holds as long as
        // the label is a direct child of the row.
        const QRect drawn = empty->lbText->geometry();
        bool inked = false;
        // One pixel of exactly the grey is enough. The smoothed edges of the glyphs blend with the
        // background, so asking for more would make the check depend on the font.
        for (int y = drawn.top(); y <= drawn.bottom() && !inked; ++y)
            for (int x = drawn.left(); x <= drawn.right() && !inked; ++x)
                inked = shot.pixelColor(x, y) == Palette::mutedText;
        QVERIFY(inked);
    }
    SelSortfieldCell *sortBar(ALCollectListViewController *screen) {
        // The sort bar is the first cell of the favourites' grid. In the record that place holds a
        // product or the empty row, so the cast gives null there.
        return qobject_cast<SelSortfieldCell *>(screen->cv()->cellForItem(IndexPath{0, 0}));
    }
    bool overlayShown(ALCollectListViewController *screen) {
        // Asks for a visible HUD, not for an existing one: a hidden HUD may still be a child of
        // the view.
        for (HUD *hud : screen->view()->findChildren<HUD *>())
            if (hud->isVisible())
                return true;
        return false;
    }
    AlertView *shownAlert() {
        // The last alert may have been closed already, so it counts only while it is shown.
        AlertView *alert = AlertView::lastAlert();
        return alert && alert->isShown() ? alert : nullptr;
    }
    // Waits for at least n calls and then demands exactly n, so one call too many fails as well. n
    // is the total since init() made the server, not the number since the last check; tests that
    // go on from earlier calls add to a count they took.
    bool waitForCalls(const QString &path, int n) {
        return TestWait::until([&] { return fx->api.count(path) >= n; }, 10000) && fx->api.count(path) == n;
    }

private slots:
    void initTestCase() {
        Animation::setScale(0);
        Screen::setSize(QSize(320, 568));
        MainStoryboard::registerAll();
    }
    void init() {
        tick = 0;
        // Each read of the clock is one second later than the read before, starting from the same
        // moment in each test. Two entries stamped one after the other can then never tie, and
        // "newest first" has one answer.
        Clock::setSource(
            [this] { return QDateTime::fromMSecsSinceEpoch(1'700'000'000'000 + 1000 * ++tick); });
        fx = std::make_unique<ApiFixture>();
        fx->signIn();
        DataBaseSimple::shareInstance()->cleanDB(); // the rows of a data table share the folder
        // Sends web pages to the same host as the API calls; the address of the item page in
        // screenshotOpensTheItemPage is built from it.
        AppSettings::setWebHost(AppSettings::apiHost());
        window = new Window;
        // A plain controller lies at the bottom of the stack, so the screen under test is pushed
        // over it as in normal use.
        nav = new BaseNavigationController(new BaseViewController);
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
    }
    void cleanup() {
        // Alerts go first, while the window still exists. The window and the navigation controller
        // are deleted separately, and the record store is reset before the fixture it worked with
        // goes. The clock source is cleared last because its lambda captures this object.
        AlertView::dismissAll();
        delete window;
        delete nav;
        DataBaseSimple::reset();
        fx.reset();
        Clock::setSource({});
    }

    void openedOnFavourites() {
        collectOnServer(1, 3);
        // Held before the screen opens, so the first call stays unanswered and the spinner can be
        // seen for certain instead of by luck.
        fx->api.hold(kList);
        ALCollectListViewController *screen = open(0);
        QVERIFY(!screen->navigationItem()->rightBarButtonItem());
        QCOMPARE(screen->sc()->selectedSegmentIndex(), 0);
        // Seeing the call at the server first proves that the spinner checked next belongs to a
        // request that is really running.
        QVERIFY(waitForCalls(kList, 1));
        QVERIFY(overlayShown(screen));
        QSignalSpy arrived(screen->collectViewModel(), &ALCollectListViewModel::productArrayChanged);
        fx->api.release(kList);
        QVERIFY(arrived.wait(10000));
        QVERIFY(!overlayShown(screen));
        const FakeRequest sent = fx->api.lastRequest(kList);
        QCOMPARE(sent.field("pageindex"), QString("1"));
        QCOMPARE(sent.field("pagesize"), QString("20"));
        QCOMPARE(sent.field("sortfield"), QString("new"));
        QCOMPARE(screen->mArrData1().size(), 3);
        // On the favourites the grid cell's button removes the item, hence "删除" and not "收藏".
        ALProductCVCell *cell = cellOf(screen, alId(1));
        QVERIFY(cell);
        QCOMPARE(cell->btnCollect->text(), QString("删除"));
        QVERIFY(sortBar(screen));
    }

    void openedOnRecord() {
        collectOnServer(1, 2);
        record({5, 6});
        ALCollectListViewController *screen = openLoaded(1);
        QVERIFY(screen);
        QCOMPARE(screen->sc()->selectedSegmentIndex(), 1);
        QCOMPARE(screen->navigationItem()->rightBarButtonItem(), screen->rb());
        QVERIFY(fx->probe());
        // Opened on the record, the screen still asks for the favourites once in the background.
        // That is why switching to them further down sends nothing.
        QCOMPARE(fx->api.count(kList), 1);
        QCOMPARE(fx->api.lastRequest(kList).field("pageindex"), QString("1"));
        // The record lists the newest entry first: 5 was written before 6, so 6 leads.
        QCOMPARE(ids(screen->mArrData2()), QStringList({alId(6), alId(5)}));
        // The record is a single section of products. The favourites have two, the sort bar in
        // section 0 and the products in section 1.
        QCOMPARE(screen->cv()->numberOfSections(), 1);
        ALProductCVCell *cell = cellOf(screen, alId(6));
        QVERIFY(cell);
        QCOMPARE(cell->cvType, 1);
        QCOMPARE(cell->btnCollect->text(), QString("收藏"));
        // A pull here reads the record again and asks nothing of the server.
        record({7});
        // The second argument tells the pulls apart: 0 for the header, 1 for the footer. The
        // record is read during the call, so the new order can be compared at once.
        screen->handlePullLoader(screen->refreshView1(), 0);
        QCOMPARE(ids(screen->mArrData2()), QStringList({alId(7), alId(6), alId(5)}));
        // The footer's pull must not page the favourites while the record is shown; the count
        // stays at the one call from opening.
        screen->handlePullLoader(screen->refreshView2(), 1);
        QVERIFY(fx->probe());
        QCOMPARE(fx->api.count(kList), 1);
        // To the favourites: loaded already, nothing is sent; the right button goes.
        QTest::mouseClick(screen->sc()->segmentButton(0), Qt::LeftButton);
        QCOMPARE(screen->cvType(), 0);
        QVERIFY(!screen->navigationItem()->rightBarButtonItem());
        QVERIFY(fx->probe());
        QCOMPARE(fx->api.count(kList), 1);
        QCOMPARE(screen->cv()->numberOfSections(), 2);
        QCOMPARE(screen->cv()->numberOfItems(1), 2);
        // And back: the clear button returns and clears.
        QTest::mouseClick(screen->sc()->segmentButton(1), Qt::LeftButton);
        QVERIFY(screen->rb());
        QCOMPARE(screen->navigationItem()->rightBarButtonItem(), screen->rb());
        // The signal is emitted directly in place of a press on the bar button.
        emit screen->rb()->triggered();
        QVERIFY(screen->mArrData2().isEmpty());
    }

    // Opened on the favourites, the record's clear button comes once the record shows.
    void recordSegmentBringsItsClearButton() {
        record({5});
        ALCollectListViewController *screen = openLoaded(0);
        QVERIFY(screen);
        QVERIFY(!screen->navigationItem()->rightBarButtonItem());
        QTest::mouseClick(screen->sc()->segmentButton(1), Qt::LeftButton);
        QVERIFY(screen->rb());
        QCOMPARE(screen->navigationItem()->rightBarButtonItem(), screen->rb());
        // There and back once more: the button must return on each visit to the record, not just
        // on the first.
        QTest::mouseClick(screen->sc()->segmentButton(0), Qt::LeftButton);
        QTest::mouseClick(screen->sc()->segmentButton(1), Qt::LeftButton);
        QCOMPARE(screen->navigationItem()->rightBarButtonItem(), screen->rb());
        QCOMPARE(screen->cv()->numberOfItems(0), 1);
        QVERIFY(!emptyRecordCell(screen));
        emit screen->rb()->triggered();
        QVERIFY(screen->mArrData2().isEmpty());
        QVERIFY(emptyRecordCell(screen));
    }

    void sortAfterPagingAsksPageOneAndReplaces() {
        collectOnServer(1, 30);
        ALCollectListViewController *screen = openLoaded(0);
        QVERIFY(screen);
        // A page holds 20, so 30 favourites make a full page 1 and a page 2 of 10.
        QCOMPARE(screen->mArrData1().size(), 20);
        QSignalSpy arrived(screen->collectViewModel(), &ALCollectListViewModel::productArrayChanged);
        screen->handlePullLoader(screen->refreshView2(), 1);
        QVERIFY(arrived.wait(10000));
        QCOMPARE(fx->api.lastRequest(kList).field("pageindex"), QString("2"));
        QCOMPARE(screen->mArrData1().size(), 30);
        arrived.clear();
        // In the sort bar selBtn3 is the one that asks for "priceasc", as the request below shows.
        QTest::mouseClick(sortBar(screen)->selBtn3, Qt::LeftButton);
        QVERIFY(arrived.wait(10000));
        const FakeRequest sent = fx->api.lastRequest(kList);
        QCOMPARE(sent.field("pageindex"), QString("1"));
        QCOMPARE(sent.field("sortfield"), QString("priceasc"));
        // 20 and not 50: the new page 1 replaces the 30 rows instead of being added to them.
        QCOMPARE(screen->mArrData1().size(), 20);
    }

    // A pull-up while page 1 is on its way (the first load, a sort) asks nothing: its page would
    // abort page 1 and land under the new sort's label.
    void aPullUpWhilePageOneIsOnItsWayAsksNothing_data() {
        QTest::addColumn<bool>("afterSort");
        QTest::newRow("first load") << false;
        QTest::newRow("sort changed") << true;
    }
    void aPullUpWhilePageOneIsOnItsWayAsksNothing() {
        QFETCH(bool, afterSort);
        collectOnServer(1, 30);
        ALCollectListViewController *screen = nullptr;
        if (afterSort) {
            screen = openLoaded(0);
            QVERIFY(screen);
            // After a sort the hold may come only once the first page is there; set earlier it
            // would stop openLoaded() from ever returning a screen. For the first load it has to
            // be set before the screen opens.
            fx->api.hold(kList);
            QTest::mouseClick(sortBar(screen)->selBtn3, Qt::LeftButton);
        } else {
            fx->api.hold(kList);
            screen = open(0);
        }
        // Page 1 must have reached the server before the drag, or the pull-up would meet a
        // different state from the one meant here.
        QTRY_COMPARE_WITH_TIMEOUT(fx->api.heldCount(kList), 1, 10000);
        const int calls = fx->api.count(kList);
        MouseDrag::pullUpPastEnd(screen->cv());
        QVERIFY(fx->probe());
        QCOMPARE(fx->api.count(kList), calls);
        QSignalSpy arrived(screen->collectViewModel(), &ALCollectListViewModel::productArrayChanged);
        fx->api.release(kList);
        QVERIFY(arrived.wait(10000));
        QCOMPARE(fx->api.lastRequest(kList).field("pageindex"), QString("1"));
        // The reply that lands is the one asked for before the drag, with its own sort: "priceasc"
        // after the click and "new" on the first load.
        QCOMPARE(fx->api.lastRequest(kList).field("sortfield"), QString(afterSort ? "priceasc" : "new"));
        QCOMPARE(screen->mArrData1().size(), 20);
        // The footer has to be at rest before the next drag, which would otherwise say nothing
        // about paging.
        QTRY_VERIFY(!screen->refreshView2()->isRefreshing());
        // The next pull-up goes on from the new page 1.
        arrived.clear();
        MouseDrag::pullUpPastEnd(screen->cv());
        QVERIFY(arrived.wait(10000));
        QCOMPARE(fx->api.lastRequest(kList).field("pageindex"), QString("2"));
        QCOMPARE(screen->mArrData1().size(), 30);
        const QStringList shown = ids(screen->mArrData1());
        // Thirty rows could still hold repeats; a set of 30 proves that page 2 carried on from
        // page 1 under the same sort.
        QCOMPARE(QSet<QString>(shown.cbegin(), shown.cend()).size(), 30);
    }

    void failedPagesKeepThePage() {
        collectOnServer(1, 30);
        // The scripted reply is used once and later calls are answered as usual, which makes the
        // retry below possible.
        fx->api.scriptOnce(kList, FakeReply::refuse(2, "服务繁忙"));
        ALCollectListViewController *screen = open(0);
        QTRY_VERIFY_WITH_TIMEOUT(shownAlert(), 10000);
        QCOMPARE(shownAlert()->message(), QString("服务繁忙"));
        QTest::mouseClick(shownAlert()->buttonAtIndex(0), Qt::LeftButton);
        QVERIFY(!overlayShown(screen));
        QVERIFY(!screen->refreshView1()->isRefreshing());
        // Nothing arrived: the next pull-up asks page 1.
        QSignalSpy arrived(screen->collectViewModel(), &ALCollectListViewModel::productArrayChanged);
        screen->handlePullLoader(screen->refreshView2(), 1);
        QVERIFY(arrived.wait(10000));
        // The page number moves on only when a page arrives. After the refusal none has, so the
        // footer's pull asks page 1 again and not page 2.
        QCOMPARE(fx->api.lastRequest(kList).field("pageindex"), QString("1"));
        QCOMPARE(screen->mArrData1().size(), 20);
        // A page 2 that fails is asked again by the next pull-up; the rows stay.
        fx->api.scriptOnce(kList, FakeReply::status(500));
        screen->handlePullLoader(screen->refreshView2(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(shownAlert(), 10000);
        QCOMPARE(screen->mArrData1().size(), 20);
        // The request is back at page 1 after the failed page 2. Left at 2, the next pull-up would
        // ask page 3 and skip ten favourites.
        QCOMPARE(screen->collectViewModel()->alCollectListRequest()->pageindex().toInt(), 1);
        AlertView::dismissAll();
        arrived.clear();
        screen->handlePullLoader(screen->refreshView2(), 1);
        QVERIFY(arrived.wait(10000));
        QCOMPARE(fx->api.lastRequest(kList).field("pageindex"), QString("2"));
        QCOMPARE(screen->mArrData1().size(), 30);
    }

    void removedFavouriteLeavesAndLosesItsRecordMark() {
        collectOnServer(1, 3);
        // The record holds the same item, marked as collected, so the test can see the removal
        // reach the stored entry too.
        record({2}, true);
        ALCollectListViewController *screen = openLoaded(0);
        QVERIFY(screen);
        ALProductCVCell *cell = cellOf(screen, alId(2));
        QVERIFY(cell);
        // The cancel call is held so that the button can be checked while the request runs; it
        // must be disabled, or a second click could send another cancel.
        fx->api.hold(kCancel);
        QTest::mouseClick(cell->btnCollect, Qt::LeftButton);
        QVERIFY(waitForCalls(kCancel, 1));
        QCOMPARE(fx->api.lastRequest(kCancel).field("openiid"), alId(2));
        QVERIFY(!cellOf(screen, alId(2))->btnCollect->isEnabled());
        fx->api.release(kCancel);
        QTRY_COMPARE_WITH_TIMEOUT(screen->mArrData1().size(), 2, 10000);
        QVERIFY(!ids(screen->mArrData1()).contains(alId(2)));
        const QList<Product *> stored = DataBaseSimple::shareInstance()->selectFromDB(this);
        // The entry itself stays in the record; removing the favourite clears its mark and nothing
        // else.
        QCOMPARE(stored.size(), 1);
        QVERIFY(!stored.first()->collected());
    }

    // A removal shifts nothing: of 25 favourites on the server, one removed, the pull-ups bring
    // the other 24, each once; every one shown removed while the server holds more brings the
    // next ones, never "暂无收藏". The second time round (after a pull-down) too.
    void aRemovalShiftsNothing_data() {
        QTest::addColumn<int>("removed"); // of the first page, from the top
        QTest::newRow("one") << 1;
        QTest::newRow("every one shown") << 20;
    }
    void aRemovalShiftsNothing() {
        QFETCH(int, removed);
        collectOnServer(1, 40);
        ALCollectListViewController *screen = openLoaded(0);
        QVERIFY(screen);
        for (int round = 1; round <= 2; ++round) {
            const QString where = QString("round %1").arg(round);
            // 25 on the server, the first page shown.
            QStringList &held = catalogue()->collectedOf(fx->user->openid);
            while (held.size() > 25)
                held.removeLast();
            QSignalSpy arrived(screen->collectViewModel(), &ALCollectListViewModel::productArrayChanged);
            // The pull-down starts the list afresh, so the first page is again 20 of the 25. In
            // the second round it also shows that nothing from the first round's removals is left
            // in the paging.
            MouseDrag::pullDownFromTop(screen->cv(), 100);
            QVERIFY2(arrived.wait(10000), qPrintable(where));
            QCOMPARE(screen->mArrData1().size(), 20);
            // The count runs on through both rounds, so each removal is waited for as this base
            // plus n.
            const int cancels = fx->api.count(kCancel);
            for (int n = 1; n <= removed; ++n) {
                const QString top = screen->mArrData1().first()->openiid();
                // cellOf() finds visible cells only, so the grid is scrolled up to bring the first
                // row into view.
                screen->cv()->setContentOffset({0, 0});
                ALProductCVCell *cell = cellOf(screen, top);
                QVERIFY2(cell, qPrintable(where));
                // Held just before the last removal: a refill asked for then stays unanswered, and
                // the emptied grid can be checked while it waits.
                if (n == removed)
                    fx->api.hold(kList);
                QTest::mouseClick(cell->btnCollect, Qt::LeftButton);
                QVERIFY(waitForCalls(kCancel, cancels + n));
                QTRY_VERIFY_WITH_TIMEOUT(!ids(screen->mArrData1()).contains(top), 10000);
            }
            // Emptied while the server holds more, it asks on and never says it is empty.
            if (removed == 20)
                QTRY_COMPARE_WITH_TIMEOUT(fx->api.heldCount(kList), 1, 10000);
            QVERIFY(fx->probe());
            // Makes the grid work out its rows again, so an empty row due in this state would show
            // up now.
            screen->cv()->reloadData();
            QVERIFY2(!emptyRow(screen), qPrintable(where));
            arrived.clear();
            fx->api.release(kList);
            // With one removed, 19 rows are left and no refill is due, so there is no arrival to
            // wait for here.
            if (removed == 20)
                QVERIFY(arrived.wait(10000));
            // Pulls until the footer says there is no more. Five turns are more than 25 items
            // need, and the limit ends the loop if that state never comes; the check after it then
            // fails.
            for (int pull = 0; pull < 5 && screen->refreshView2()->state() != SwellpullBaseView::NoMoreData;
                 ++pull) {
                arrived.clear();
                MouseDrag::pullUpPastEnd(screen->cv());
                QVERIFY2(arrived.wait(10000), qPrintable(where));
            }
            QCOMPARE(screen->refreshView2()->state(), int(SwellpullBaseView::NoMoreData));
            const QStringList shown = ids(screen->mArrData1());
            // 25 - 1 = 24 or 25 - 20 = 5. The size together with the equal sets below proves that
            // no favourite is missing and none is shown twice.
            QCOMPARE(shown.size(), 25 - removed);
            QCOMPARE(QSet<QString>(shown.cbegin(), shown.cend()), QSet<QString>(held.cbegin(), held.cend()));
            // Fills the server up again, so the second round can cut it down to 25 once more.
            collectOnServer(1, 40);
        }
    }

    void failedRemovalUnlocks() {
        collectOnServer(1, 2);
        ALCollectListViewController *screen = openLoaded(0);
        QVERIFY(screen);
        fx->api.scriptOnce(kCancel, FakeReply::refuse(2, "取消失败"));
        QTest::mouseClick(cellOf(screen, alId(1))->btnCollect, Qt::LeftButton);
        QVERIFY(waitForCalls(kCancel, 1));
        // Looks the cell up again on each try and allows for null, as the grid may be rebuilt
        // while the refusal comes in.
        QTRY_VERIFY_WITH_TIMEOUT(cellOf(screen, alId(1)) && cellOf(screen, alId(1))->btnCollect->isEnabled(),
                                 10000);
        QCOMPARE(screen->mArrData1().size(), 2);
    }

    void collectedRecordItemKeepsItsPlace() {
        record({4, 5, 6});
        ALCollectListViewController *screen = openLoaded(1);
        QVERIFY(screen);
        QCOMPARE(ids(screen->mArrData2()), QStringList({alId(6), alId(5), alId(4)}));
        fx->api.hold(kCollect);
        QTest::mouseClick(cellOf(screen, alId(5))->btnCollect, Qt::LeftButton);
        QVERIFY(waitForCalls(kCollect, 1));
        QCOMPARE(fx->api.lastRequest(kCollect).field("openiid"), alId(5));
        // Another item opened while the call runs: the reply still marks the collected one.
        screen->cv()->selectItem(IndexPath{0, 0}, false);
        // Opening item 6 makes it the screen's current product while the collect of item 5 is
        // still running. A reply that marked the current product would mark the wrong one. Item 6
        // is already the newest entry, so opening it does not change the order.
        screen->didSelectItem(screen->cv(), IndexPath{0, 0});
        QCOMPARE(screen->product()->openiid(), alId(6));
        fx->api.release(kCollect);
        QTRY_VERIFY_WITH_TIMEOUT(cellOf(screen, alId(5)) && cellOf(screen, alId(5))->product->collected(),
                                 10000);
        // Collecting updates the entry where it stands; writing it as a new one would have moved 5
        // to the top.
        QCOMPARE(ids(screen->mArrData2()), QStringList({alId(6), alId(5), alId(4)}));
        QCOMPARE(cellOf(screen, alId(5))->btnCollect->text(), QString("已收藏"));
        QVERIFY(!cellOf(screen, alId(5))->btnCollect->isEnabled());
        QVERIFY(!cellOf(screen, alId(6))->product->collected());
    }

    void failedCollectUnlocks() {
        record({4});
        ALCollectListViewController *screen = openLoaded(1);
        QVERIFY(screen);
        fx->api.scriptOnce(kCollect, FakeReply::refuse(2, "商品不存在"));
        QTest::mouseClick(cellOf(screen, alId(4))->btnCollect, Qt::LeftButton);
        QVERIFY(waitForCalls(kCollect, 1));
        QTRY_VERIFY_WITH_TIMEOUT(cellOf(screen, alId(4))->btnCollect->isEnabled(), 10000);
        QVERIFY(!cellOf(screen, alId(4))->product->collected());
        // The stored entry is checked as well as the cell: a refused collect must leave no mark
        // that would come back at the next reading.
        QVERIFY(!DataBaseSimple::shareInstance()->selectFromDB(this).first()->collected());
    }

    void clearingEmptiesTheRecordAtOnce() {
        record({1, 2, 3});
        ALCollectListViewController *screen = openLoaded(1);
        QVERIFY(screen);
        QCOMPARE(screen->cv()->numberOfItems(0), 3);
        emit screen->rb()->triggered();
        QVERIFY(shownAlert() == nullptr); // no question asked
        QVERIFY(screen->mArrData2().isEmpty());
        QVERIFY(emptyRecordCell(screen));
        // The store is read again because emptying the list in memory alone would bring the
        // entries back later.
        QVERIFY(DataBaseSimple::shareInstance()->selectFromDB(this).isEmpty());
    }

    // An empty record says so in one cell, as the other empty lists do: opened empty, emptied
    // by the clear button, and again after the favourites and back; the cell opens nothing.
    void anEmptyRecordSaysSo_data() {
        QTest::addColumn<bool>("openedEmpty");
        QTest::newRow("opened empty") << true;
        QTest::newRow("emptied") << false;
    }
    void anEmptyRecordSaysSo() {
        QFETCH(bool, openedEmpty);
        if (!openedEmpty)
            record({1, 2});
        ALCollectListViewController *screen = openLoaded(1);
        QVERIFY(screen);
        if (!openedEmpty) {
            QVERIFY(!emptyRecordCell(screen));
            emit screen->rb()->triggered();
        }
        // The second round comes after a visit to the favourites and back, so the empty row must
        // survive the grid being rebuilt for the other list.
        for (int round = 1; round <= 2; ++round) {
            SearchNoResultCell *empty = emptyRecordCell(screen);
            QVERIFY2(empty, qPrintable(QString("round %1").arg(round)));
            // One item although the record is empty: the count includes the cell that carries the
            // text, so it must not be taken as an index into the list.
            QCOMPARE(screen->cv()->numberOfItems(0), 1);
            checkEmptyRow(empty, QStringLiteral("暂无浏览记录"));
            // A failed check inside checkEmptyRow() leaves only that function, so the test has to
            // look for the failure itself and stop.
            if (QTest::currentTestFailed())
                return;
            // Forgets earlier calls, so what is recorded next can come only from this tap on the
            // empty row.
            TaeSDK::standIn()->clearCalls();
            screen->didSelectItem(screen->cv(), IndexPath{0, 0});
            QVERIFY(TaeSDK::standIn()->calls("showTaoKeItemDetailByOpenId").isEmpty());
            QTest::mouseClick(screen->sc()->segmentButton(0), Qt::LeftButton);
            QVERIFY(!emptyRecordCell(screen));
            QTest::mouseClick(screen->sc()->segmentButton(1), Qt::LeftButton);
        }
    }

    // Empty favourites say so in one row under the sort bar, as the record does: opened on none,
    // and emptied by removing the last one; again after a pull-down, and gone once one is there.
    void emptyFavouritesSaySo_data() {
        QTest::addColumn<bool>("openedEmpty");
        QTest::newRow("opened empty") << true;
        QTest::newRow("emptied") << false;
    }
    void emptyFavouritesSaySo() {
        QFETCH(bool, openedEmpty);
        if (!openedEmpty)
            collectOnServer(1, 1);
        // Held so that the time before the first reply can be checked: an empty array then means
        // not known yet, not that there are no favourites.
        fx->api.hold(kList);
        ALCollectListViewController *screen = open(0);
        QTRY_COMPARE_WITH_TIMEOUT(fx->api.heldCount(kList), 1, 10000);
        QVERIFY(!emptyRow(screen)); // nothing is known yet: the spinner shows
        QSignalSpy arrived(screen->collectViewModel(), &ALCollectListViewModel::productArrayChanged);
        fx->api.release(kList);
        QVERIFY(arrived.wait(10000));
        if (!openedEmpty) {
            QVERIFY(!emptyRow(screen));
            QTest::mouseClick(cellOf(screen, alId(1))->btnCollect, Qt::LeftButton);
            QTRY_VERIFY_WITH_TIMEOUT(screen->mArrData1().isEmpty(), 10000);
        }
        // The first round sees the list as it became empty, the second after a pull-down whose
        // reply brought nothing.
        for (int round = 1; round <= 2; ++round) {
            QVERIFY2(sortBar(screen), qPrintable(QString("round %1").arg(round)));
            // The empty row takes the products' place in section 1, while the sort bar keeps
            // section 0.
            QCOMPARE(screen->cv()->numberOfItems(1), 1);
            checkEmptyRow(emptyRow(screen), QStringLiteral("暂无收藏"));
            if (QTest::currentTestFailed())
                return;
            TaeSDK::standIn()->clearCalls();
            screen->didSelectItem(screen->cv(), IndexPath{1, 0});
            QVERIFY(TaeSDK::standIn()->calls("showTaoKeItemDetailByOpenId").isEmpty());
            arrived.clear();
            MouseDrag::pullDownFromTop(screen->cv(), 100);
            QVERIFY(arrived.wait(10000));
        }
        // One favourite appears on the server; after the next pull-down the product has to replace
        // the empty row, not stand beside it.
        collectOnServer(3, 3);
        arrived.clear();
        MouseDrag::pullDownFromTop(screen->cv(), 100);
        QVERIFY(arrived.wait(10000));
        QVERIFY(!emptyRow(screen));
        QVERIFY(cellOf(screen, alId(3)));
    }

    // A list that holds all the server's favourites says so below its rows ("没有更多了"), and a
    // pull-up or the wheel past its end asks nothing: all of them on page 1 (4 of 4), after page
    // 2 (25 of 25), none ("暂无收藏"), and the last one removed; again after a pull-down.
    void aCompleteListSaysSo_data() {
        QTest::addColumn<int>("onServer");
        QTest::addColumn<bool>("removeOne");
        QTest::newRow("4 of 4") << 4 << false;
        QTest::newRow("25 of 25") << 25 << false;
        QTest::newRow("none") << 0 << false;
        QTest::newRow("the last one removed") << 1 << true;
    }
    void aCompleteListSaysSo() {
        QFETCH(int, onServer);
        QFETCH(bool, removeOne);
        collectOnServer(1, onServer);
        ALCollectListViewController *screen = openLoaded(0);
        QVERIFY(screen);
        SwellpullFooterView *footer = screen->refreshView2();
        QSignalSpy arrived(screen->collectViewModel(), &ALCollectListViewModel::productArrayChanged);
        for (int round = 1; round <= 2; ++round) {
            const QString at = QString("round %1").arg(round);
            // Beyond the page size of 20 the first page is not the whole list, so the footer still
            // offers more until page 2 has come. The second round needs this again, because the
            // pull-down goes back to page 1.
            if (onServer > 20) {
                QCOMPARE(footer->statusLabel()->text(), QString("上拉加载更多"));
                arrived.clear();
                MouseDrag::pullUpPastEnd(screen->cv());
                QVERIFY(arrived.wait(10000));
                QTRY_VERIFY(!footer->isRefreshing());
            }
            // Removed in the first round only. The server then holds nothing, so the second round
            // checks the same empty list as it comes from a pull-down.
            if (removeOne && round == 1) {
                QTest::mouseClick(cellOf(screen, alId(1))->btnCollect, Qt::LeftButton);
                QTRY_VERIFY_WITH_TIMEOUT(screen->mArrData1().isEmpty(), 10000);
                AlertView::dismissAll();
            }
            QCOMPARE(screen->mArrData1().size(), removeOne ? 0 : onServer);
            if (screen->mArrData1().isEmpty())
                checkEmptyRow(emptyRow(screen), QStringLiteral("暂无收藏"));
            QVERIFY2(footer->statusLabel()->text() == QString("没有更多了"), qPrintable(at));
            const int calls = fx->api.count(kList);
            // Both ways of reaching the end are tried, the drag and the wheel, since neither may
            // ask for a page that does not exist.
            MouseDrag::pullUpPastEnd(screen->cv());
            MouseDrag::wheel(screen->cv(), QPoint(160, 300), 10);
            QVERIFY(fx->probe());
            QCOMPARE(fx->api.count(kList), calls);
            QVERIFY(!footer->isRefreshing());
            QCOMPARE(footer->statusLabel()->text(), QString("没有更多了"));
            // The row's name and the round go into the file name, with dashes for spaces: "4 of 4"
            // in round 1 gives favourites-complete-4-of-4-1.
            saveScreenshot(window, QStringLiteral("favourites-complete-%1-%2")
                                       .arg(QString(QTest::currentDataTag()).replace(' ', '-'))
                                       .arg(round));
            arrived.clear();
            MouseDrag::pullDownFromTop(screen->cv(), 100);
            QVERIFY(arrived.wait(10000));
            QTRY_VERIFY(!screen->refreshView1()->isRefreshing());
        }
    }

    // The record is read whole and never paged: it has no pull-up footer, opened on it or
    // switched to; the favourites' footer is back below their rows and loads their next page.
    void theRecordHasNoFooter_data() {
        QTest::addColumn<int>("openedOn");
        QTest::newRow("opened on the record") << 1;
        QTest::newRow("switched to the record") << 0;
    }
    void theRecordHasNoFooter() {
        QFETCH(int, openedOn);
        collectOnServer(1, 30);
        record({4, 5, 6});
        ALCollectListViewController *screen = openLoaded(openedOn);
        QVERIFY(screen);
        for (int round = 1; round <= 2; ++round) {
            // Opened on the record, the first round is already there and needs no switch. In the
            // other cases the grid stands on the favourites, either from opening or from the end
            // of the round before.
            if (openedOn == 0 || round == 2)
                QTest::mouseClick(screen->sc()->segmentButton(1), Qt::LeftButton);
            QVERIFY2(!screen->refreshView2()->isVisible(), qPrintable(QString("round %1").arg(round)));
            const int calls = fx->api.count(kList);
            MouseDrag::pullUpPastEnd(screen->cv());
            MouseDrag::wheel(screen->cv(), QPoint(160, 300), 10);
            QVERIFY(!screen->refreshView2()->isRefreshing());
            // The hidden footer keeps its text: the record must not change the state that the
            // favourites go on with.
            QCOMPARE(screen->refreshView2()->statusLabel()->text(), QString("上拉加载更多"));
            QVERIFY(fx->probe());
            QCOMPARE(fx->api.count(kList), calls);
            QCOMPARE(ids(screen->mArrData2()), QStringList({alId(6), alId(5), alId(4)}));

            QTest::mouseClick(screen->sc()->segmentButton(0), Qt::LeftButton);
            QVERIFY(screen->refreshView2()->isVisible());
            // The footer starts exactly where the content ends. The record has fewer rows, so a
            // position left over from it would put the footer among the favourites.
            QCOMPARE(screen->refreshView2()->frame().y(), screen->cv()->contentSize().height());
        }
        QSignalSpy arrived(screen->collectViewModel(), &ALCollectListViewModel::productArrayChanged);
        // The loop ends on the favourites, so this pull-up is theirs: page 2 adds 10 to the 20
        // shown.
        MouseDrag::pullUpPastEnd(screen->cv());
        QVERIFY(arrived.wait(10000));
        QCOMPARE(fx->api.lastRequest(kList).field("pageindex"), QString("2"));
        QCOMPARE(screen->mArrData1().size(), 30);
    }

    // A collect in the record changes the favourites: shown next, they are asked again and hold
    // the item; shown again with nothing changed (or after a refused collect), nothing is asked.
    void aCollectInTheRecordShowsInTheFavourites_data() {
        QTest::addColumn<bool>("refused");
        QTest::newRow("collected") << false;
        QTest::newRow("refused") << true;
    }
    void aCollectInTheRecordShowsInTheFavourites() {
        QFETCH(bool, refused);
        collectOnServer(1, 2);
        record({5, 6});
        ALCollectListViewController *screen = openLoaded(1);
        QVERIFY(screen);
        // The favourites are already loaded in the background; without that, the call after the
        // switch could be taken for their first load.
        QCOMPARE(screen->mArrData1().size(), 2);
        if (refused)
            fx->api.scriptOnce(kCollect, FakeReply::refuse(2, "商品不存在"));
        // Waited for in both cases: the signal comes after a refusal as well as after a success.
        QSignalSpy finished(screen->collectViewModel(), &ALCollectListViewModel::collectFinished);
        QTest::mouseClick(cellOf(screen, alId(5))->btnCollect, Qt::LeftButton);
        QVERIFY(finished.wait(10000));
        AlertView::dismissAll();
        // Counted after the collect and before the switch, so that the one extra call is tied to
        // showing the favourites.
        const int calls = fx->api.count(kList);
        QTest::mouseClick(screen->sc()->segmentButton(0), Qt::LeftButton);
        if (refused) {
            QVERIFY(fx->probe());
            QCOMPARE(fx->api.count(kList), calls);
            QCOMPARE(ids(screen->mArrData1()), QStringList({alId(2), alId(1)}));
            return;
        }
        QVERIFY(waitForCalls(kList, calls + 1));
        QCOMPARE(fx->api.lastRequest(kList).field("pageindex"), QString("1"));
        QCOMPARE(fx->api.lastRequest(kList).field("sortfield"), QString("new"));
        // Item 5 was collected last, so the default sort puts it first. Its button now removes it,
        // as in any favourite.
        QTRY_COMPARE_WITH_TIMEOUT(ids(screen->mArrData1()), QStringList({alId(5), alId(2), alId(1)}), 10000);
        QVERIFY(cellOf(screen, alId(5)));
        QCOMPARE(cellOf(screen, alId(5))->btnCollect->text(), QString("删除"));
        // The second time round nothing has changed.
        QTest::mouseClick(screen->sc()->segmentButton(1), Qt::LeftButton);
        // That one call used up the change; a second visit must not ask again.
        QTest::mouseClick(screen->sc()->segmentButton(0), Qt::LeftButton);
        QVERIFY(fx->probe());
        QCOMPARE(fx->api.count(kList), calls + 1);
        QCOMPARE(screen->mArrData1().size(), 3);
    }

    // A collect in the record while a favourites call asked before it is on its way (a
    // pull-down held at the server): shown next, the favourites ask again and hold the item.
    void aCollectInTheRecordShowsOverAFavouritesCallOnItsWay() {
        collectOnServer(1, 2);
        record({5, 6});
        ALCollectListViewController *screen = openLoaded(0);
        QVERIFY(screen);
        // The pull-down's call is held at the server, asked before the collect, so it cannot be
        // counted on to bring item 5.
        fx->api.hold(kList);
        MouseDrag::pullDownFromTop(screen->cv(), 100);
        QTRY_COMPARE_WITH_TIMEOUT(fx->api.heldCount(kList), 1, 10000);
        const int calls = fx->api.count(kList);
        QTest::mouseClick(screen->sc()->segmentButton(1), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(cellOf(screen, alId(5)), 10000);
        QSignalSpy finished(screen->collectViewModel(), &ALCollectListViewModel::collectFinished);
        QTest::mouseClick(cellOf(screen, alId(5))->btnCollect, Qt::LeftButton);
        QVERIFY(finished.wait(10000));
        QTest::mouseClick(screen->sc()->segmentButton(0), Qt::LeftButton);
        // The new call has to go out although the earlier one is still unanswered; waiting for the
        // old one would show a list without item 5.
        QVERIFY(waitForCalls(kList, calls + 1));
        fx->api.release(kList);
        const QStringList expected{alId(5), alId(2), alId(1)};
        QTRY_COMPARE_WITH_TIMEOUT(ids(screen->mArrData1()), expected, 10000);
        // Compared once more after a further exchange, so that a late reply to the older call
        // would show if it overwrote the newer list.
        QVERIFY(fx->probe());
        QCOMPARE(ids(screen->mArrData1()), expected);
    }

    void aLongRecordKeepsItsNewestHundred() {
        QList<int> all;
        for (int n = 1; n <= 100; ++n)
            all << n;
        record(all);
        // Fifty more of their own (the server's list has 100).
        for (int n = 1; n <= 50; ++n) {
            Product *p = item(n);
            // A different openiid makes it an entry of its own, not a second visit to item n.
            p->setOpeniid(QStringLiteral("EXTRA%1").arg(n));
            QVERIFY(DataBaseSimple::shareInstance()->insertIntoDB(p));
        }
        ALCollectListViewController *screen = open(1);
        Q_UNUSED(screen);
        const QList<Product *> kept = DataBaseSimple::shareInstance()->selectFromDB(this);
        // 150 entries went in. The newest 100 are EXTRA50 down to EXTRA1 and then items 100 down
        // to 51, so the first and the last id prove both ends of the cut.
        QCOMPARE(kept.size(), 100);
        QCOMPARE(kept.first()->openiid(), QString("EXTRA50"));
        QCOMPARE(kept.last()->openiid(), alId(51));
    }

    // n picks an item whose kind is known: the expected itemType is 1 for taobao and 2 for tmall.
    // Items 1 and 2 are not in the record beforehand; item 3 is, as its older entry.
    void openingAnItemMakesItTheNewestRecord_data() {
        QTest::addColumn<int>("segment");
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("itemType");
        QTest::newRow("favourite, taobao") << 0 << 1 << 1;
        QTest::newRow("favourite, tmall") << 0 << 2 << 2;
        QTest::newRow("record item") << 1 << 3 << 1;
    }
    void openingAnItemMakesItTheNewestRecord() {
        QFETCH(int, segment);
        QFETCH(int, n);
        QFETCH(int, itemType);
        collectOnServer(1, 2);
        record({3, 4});
        ALCollectListViewController *screen = openLoaded(segment);
        QVERIFY(screen);
        ALProductCVCell *cell = cellOf(screen, alId(n));
        QVERIFY(cell);
        TaeSDK::standIn()->clearCalls();
        QTest::mouseClick(cell->btnBug, Qt::LeftButton);
        const QList<KitCall> calls = TaeSDK::standIn()->calls("showTaoKeItemDetailByOpenId");
        QCOMPARE(calls.size(), 1);
        QCOMPARE(calls.first().args.value("itemId").toString(), alId(n));
        QCOMPARE(calls.first().args.value("itemType").toInt(), itemType);
        // Item 3 was below item 4 and moves to the top; items 1 and 2 come in as new entries at
        // the top.
        QCOMPARE(DataBaseSimple::shareInstance()->selectFromDB(this).first()->openiid(), alId(n));
    }

    void screenshotOpensTheItemPage() {
        collectOnServer(1, 1);
        ALCollectListViewController *screen = openLoaded(0);
        QVERIFY(screen);
        QTest::mouseClick(cellOf(screen, alId(1))->btnScreencap, Qt::LeftButton);
        // With animations at zero the page is on top of the stack as soon as the click returns, so
        // nothing has to be waited for.
        auto *page = qobject_cast<ALGoodsDetailsViewController *>(nav->topViewController());
        QVERIFY(page);
        QCOMPARE(page->url(), "http://" + AppSettings::webHost() +
                                  "/mobile/detail.htm?method=bcdetail&openiid=" + alId(1));
    }
};

SF_TEST_MAIN(TestTaobaoFavourites)
#include "tst_taobao_favourites.moc"

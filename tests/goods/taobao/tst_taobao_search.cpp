/*
 * Drives the Taobao search screen with typed text, clicks and drags, and checks both what it shows
 * and which requests reached the fixture. Each test opens the screen through open(), searches
 * through search() and then waits in settled(), which takes the number of list calls since the
 * fixture was made. Replies can be scripted to fail or held back, which lets a test act while a
 * request is in flight. The search history and categories live in a shared cache and the browse
 * record in a shared database, so init empties both and builds a new fixture. Tests that leave the
 * screen and come back depend on the cache's pending work being finished first.
 */
#include <QApplication>
#include <QInputMethodEvent>
#include <QJsonArray>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "app/MainStoryboard.h"
#include "fakeapi/routes/GoodsRoutes.h"
#include "framework/AppSettings.h"
#include "framework/SceneTableView.h"
#include "framework/UserInfo.h"
#include "goods/Banner.h"
#include "goods/ProductSearchHeadView.h"
#include "goods/ProductSearchViewController.h"
#include "goods/SearchHistory.h"
#include "goods/SearchTableViewCell.h"
#include "goods/SelSortfieldCell.h"
#include "goods/taobao/ALGoodsDetailsViewController.h"
#include "goods/taobao/ALProductCVCell.h"
#include "goods/taobao/ALProductListRequest.h"
#include "goods/taobao/ALProductSearchViewController.h"
#include "goods/taobao/ALProductViewModel.h"
#include "goods/taobao/DataBaseSimple.h"
#include "platform/kits/KitStandIn.h"
#include "platform/kits/TaeSDK.h"
#include "platform/store/ObjectCache.h"
#include "platform/system/Clock.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Screen.h"
#include "support/ApiFixture.h"
#include "support/MouseDrag.h"
#include "support/ShownScreen.h"
#include "support/TestMain.h"
#include "widgets/DropButton.h"
#include "widgets/NavSearchBar.h"
#include "widgets/SwellpullFooterView.h"

// Needed for FakeReply to travel in a QVariant, as the data table of aFailedPageKeepsThePage does
// with its `failure` column.
Q_DECLARE_METATYPE(FakeReply)

namespace {
// Paths as the fixture counts them: the Taobao list, the list of the other search screen, and the
// collect call. Counts are kept per path, so a collect does not disturb a count of searches.
const QString kList = "/dt/sys/item/bclist/v1";
const QString kCatalogue = "/dt/sys/item/list/v1";
const QString kCollect = "/dt/sys/item/addbccollect/v1";

// Text as an input method commits it (the way Chinese text is typed), one character a time.
void typeText(QWidget *field, const QString &text) {
    // Each QChar gets its own commit, so "精选" reaches the field as two events and the field sees
    // the text grow as it would under a user's hands.
    for (const QChar c : text) {
        QInputMethodEvent commit;
        commit.setCommitString(QString(c));
        QApplication::sendEvent(field, &commit);
    }
}
// There may have been no alert yet, so the pointer is tested before it is asked anything.
bool alertShown() {
    return AlertView::lastAlert() && AlertView::lastAlert()->isShown();
}
} // namespace

// The Taobao goods search in a shown window, pushed over a plain screen, against the local API
// server.
class TestTaobaoSearch : public QObject {
    Q_OBJECT

    std::unique_ptr<ApiFixture> fx;
    ShownScreen ui;
    // Seconds handed out so far by the test clock set in init.
    qint64 tick = 0;

    // Either search screen, pushed and shown, its history read.
    GoodsSearchViewController *push(const QString &identifier, const QJsonObject &banner = {}) {
        // Null if the identifier gives no screen of this type, and null again below if it does not
        // appear or its history does not load in time.
        auto *screen = ui.make<GoodsSearchViewController>(identifier);
        if (!screen)
            return nullptr;
        // The banner has to be in place before the push, because the screen searches for it as it
        // loads. With no banner the property is left unset and the screen opens idle.
        if (!banner.isEmpty())
            screen->setProperty("banner", QVariant::fromValue<QObject *>(
                                              Model::initModelFromDictionary<Banner>(banner, screen)));
        ui.nav->pushViewController(screen, false);
        // The history is read asynchronously; waiting for it lets the tests compare it right after
        // opening.
        if (!TestWait::until([&] { return screen->isAppeared() && screen->searchHistory()->isLoaded(); }))
            return nullptr;
        return screen;
    }
    // The cast of a null result is null too, so one check in the test covers a failed push and a
    // wrong type.
    ALProductSearchViewController *open(const QJsonObject &banner = {}) {
        return qobject_cast<ALProductSearchViewController *>(push("ALProductSearchViewController", banner));
    }
    // Goes back as a user would and waits until the screen is off the stack. A failed check in
    // here returns from this helper alone; the calling test carries on.
    void leave(GoodsSearchViewController *screen) {
        QTest::mouseClick(screen->productSearchHeadView()->cancel2(), Qt::LeftButton);
        QVERIFY(TestWait::until([&] { return ui.nav->topViewController() != screen; }));
        // The cache finishes its writes here, so the next screen, or a direct read, finds the
        // history this one saved.
        ObjectCache::sharedCache()->waitForPendingWork();
    }
    static QLineEdit *field(GoodsSearchViewController *screen) {
        return screen->productSearchHeadView()->sb()->tf();
    }
    static void search(GoodsSearchViewController *screen, const QString &text) {
        QLineEdit *tf = field(screen);
        tf->setFocus();
        // The old text is removed through key events as well, so the field handles it as an edit;
        // Return then submits.
        tf->selectAll();
        QTest::keyClick(tf, Qt::Key_Delete);
        // For an empty text nothing is committed and Return is pressed on the cleared field, which
        // is the blank search.
        if (!text.isEmpty())
            typeText(tf, text);
        QTest::keyClick(tf, Qt::Key_Return);
    }
    static QStringList rows(GoodsSearchViewController *screen) {
        SceneTableView *table = screen->tableView();
        // Reloaded first so that the cells reflect the history as it is now.
        table->reloadData();
        QStringList texts;
        for (int r = 0; r < table->numberOfRows(0); ++r) {
            auto *cell = qobject_cast<SearchTableViewCell *>(table->cellForRow({0, r}));
            // A cell of another type gives "(none)", which keeps the row in the list and makes a
            // comparison fail visibly instead of dereferencing null.
            texts << (cell ? cell->textLabel()->text() : QString("(none)"));
        }
        return texts;
    }
    ALProductListRequest *request(ALProductSearchViewController *screen) const {
        return screen->alProductViewModel()->alProductListRequest();
    }
    // Waits until at least `calls` list requests have come in since the fixture was made, none is
    // in flight and both refresh controls, where they exist, are at rest. The number is a running
    // total: after one search the next needs 2. More requests than that also pass, so tests that
    // care about extra ones compare the exact count afterwards.
    bool settled(ALProductSearchViewController *screen, int calls) {
        return TestWait::until([&] {
            return fx->api.count(kList) >= calls && !request(screen)->sending() &&
                   (!screen->refreshView1() || !screen->refreshView1()->isRefreshing()) &&
                   (!screen->refreshView2() || !screen->refreshView2()->isRefreshing());
        });
    }
    static QStringList ids(GoodsSearchViewController *screen) {
        QStringList list;
        for (const Product *p : screen->mArrData())
            list << p->openiid();
        return list;
    }
    static ALProductCVCell *cellAt(ALProductSearchViewController *screen, int row) {
        // Items are in section 1; section 0 holds the sort bar. The row is brought into view
        // without animation before its cell is asked for.
        screen->cv()->scrollToItem({1, row}, false);
        return qobject_cast<ALProductCVCell *>(screen->cv()->cellForItem({1, row}));
    }
    static void pullUp(GoodsSearchViewController *screen) {
        CollectionView *cv = screen->cv();
        // Starts from the bottom, where a further pull is a request for more. The maximum offset
        // is held at zero or above for results shorter than the view.
        cv->setContentOffset({0, qMax(0.0, cv->maximumContentOffset().y())});
        const QPoint from(160, cv->height() - 40);
        // The drag begins 40 above the lower edge and heads upwards. begin() returns the point it
        // got to, and the move and the release go 160 further up from there.
        const QPoint at = MouseDrag::begin(cv, from, from + QPoint(0, -160));
        MouseDrag::moveTo(cv, at + QPoint(0, -160));
        MouseDrag::release(cv, at + QPoint(0, -160));
    }

private slots:
    void initTestCase() {
        // With the animation scale at zero, tests can read the top screen right after a click.
        Animation::setScale(0);
        // Coordinates in the tests go with this size: the pull-up starts at x = 160, the middle,
        // and a result cell is expected to be 320 wide.
        Screen::setSize(QSize(320, 568));
        MainStoryboard::registerAll();
    }
    void init() {
        tick = 0;
        // Every read of the clock is one second later than the last: the first gives
        // 1,700,000,001,000 ms, the second 1,700,000,002,000. No two reads are equal, so entries
        // stamped one after the other have a definite order. The lambda holds `this`, so cleanup
        // takes it out again.
        Clock::setSource(
            [this] { return QDateTime::fromMSecsSinceEpoch(1'700'000'000'000 + 1000 * ++tick); });
        ObjectCache::sharedCache()->removeAllObjects();
        // The removal may still be pending; without the wait, an earlier test's history or
        // categories could be read by this test's screen.
        ObjectCache::sharedCache()->waitForPendingWork();
        // A new fixture for each test starts its request counts at zero, which the absolute
        // numbers passed to settled() depend on.
        fx = std::make_unique<ApiFixture>();
        fx->signIn();
        FakeCatalogue::of(fx->api)->addAllCategory();
        DataBaseSimple::shareInstance()->cleanDB();
        AppSettings::setWebHost(AppSettings::apiHost());
        // A plain screen at the bottom of the stack gives leave() something to go back to.
        ui.show(new ViewController);
    }
    void cleanup() {
        AlertView::dismissAll();
        // The screens are closed while the fixture still exists, and only then is the fixture
        // released.
        ui.close();
        DataBaseSimple::reset();
        fx.reset();
        Clock::setSource({});
    }

    // A search asks page 1 of the keyword as a search, sorted by "new", which the sort bar
    // marks, once: the side list's first category ("0", every category), which the reply
    // brings, is taken by the next search without asking.
    void aSearchSortsByNew() {
        ALProductSearchViewController *screen = open();
        QVERIFY(screen);
        QVERIFY(fx->probe());
        // Opening without a banner must not send anything by itself.
        QCOMPARE(fx->api.count(kList), 0);
        search(screen, "精选");
        QVERIFY(settled(screen, 1));
        QVERIFY(fx->probe());
        // settled() would accept a second request, so the exact number is checked here, after the
        // probe.
        const QList<FakeRequest> sent = fx->api.requestsTo(kList);
        QCOMPARE(sent.size(), 1);
        for (const FakeRequest &r : sent) {
            QCOMPARE(r.field("keyword"), "精选");
            QCOMPARE(r.field("sortfield"), "new");
            QCOMPARE(r.field("searchflag"), "1");
            QCOMPARE(r.field("pageindex"), "1");
        }
        QCOMPARE(sent.at(0).field("loadcategory"), "true");
        // The screen was opened without a banner, so this one comes from the search itself.
        QCOMPARE(screen->banner()->keyword(), "精选");
        auto *bar = qobject_cast<SelSortfieldCell *>(screen->cv()->cellForItem({0, 0}));
        QVERIFY(bar);
        QPushButton *newest = nullptr;
        // The button is found by its tag, so the check does not depend on its position in the bar.
        for (QPushButton *b : bar->arrBtn)
            if (SelSortfieldCell::tagOf(b) == 30001)
                newest = b;
        QVERIFY(newest && SelSortfieldCell::isSelected(newest));
        // All hits for this keyword fit in one page: a full page holds 20 rows, as
        // aFailedPageKeepsThePage shows.
        QCOMPARE(ids(screen).size(), 12);
        QCOMPARE(screen->sizeForItem(screen->cv(), {1, 0}), QSizeF(320, 125));
        QCOMPARE(screen->insetForSection(screen->cv(), 1), QMarginsF());
        QCOMPARE(cellAt(screen, 0)->cvType, 1);
        search(screen, "淘宝");
        QVERIFY(settled(screen, 2));
        // The total for settled() is 2 here because the first search counts as well.
        QCOMPARE(fx->api.lastRequest(kList).field("categoryid"), "0");
    }

    // An opener's banner is searched at load.
    void anOpenersBannerIsSearchedAtLoad() {
        ALProductSearchViewController *screen = open({{"keyword", "精选"}});
        QVERIFY(screen);
        QVERIFY(settled(screen, 1));
        // The keyword has to appear in the field as well as in the request, and it enters the
        // history like a typed one.
        QCOMPARE(field(screen)->text(), "精选");
        QCOMPARE(fx->api.requestsTo(kList).first().field("keyword"), "精选");
        QCOMPARE(ids(screen).size(), 12);
        QCOMPARE(screen->history(), QStringList{"精选"});
    }

    // One history for both search screens, each way.
    void theHistoryIsShared() {
        ALProductSearchViewController *taobao = open();
        QVERIFY(taobao);
        search(taobao, "连衣裙");
        QVERIFY(settled(taobao, 1));
        leave(taobao);
        GoodsSearchViewController *catalogue = push("ProductSearchViewController");
        QVERIFY(catalogue);
        // value(0) gives an empty string when there are no rows, so an empty history fails the
        // comparison instead of reading out of range.
        QCOMPARE(rows(catalogue).value(0), "连衣裙");
        search(catalogue, "手机");
        // settled() watches the Taobao list path, so the other screen's request is waited for on
        // its own path.
        QVERIFY(TestWait::until([&] { return fx->api.count(kCatalogue) >= 1; }));
        leave(catalogue);
        ALProductSearchViewController *again = open();
        QVERIFY(again);
        // Newest first: "手机" was searched last, on the other screen. The table ends with one more
        // row whose label is empty.
        QCOMPARE(rows(again), (QStringList{"手机", "连衣裙", ""}));
    }

    // A blank search is sent and leaves the history as it was.
    void aBlankSearchLeavesTheHistory_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "";
        QTest::newRow("spaces") << "  ";
    }
    void aBlankSearchLeavesTheHistory() {
        QFETCH(QString, text);
        // The history is placed in the cache before the screen opens, since that is when it is
        // read. The key is built after init has signed the user in.
        ObjectCache::sharedCache()->setObject(QJsonArray{"A"}, UserInfo::cacheKey("search_history"));
        ObjectCache::sharedCache()->waitForPendingWork();
        ALProductSearchViewController *screen = open();
        QVERIFY(screen);
        QCOMPARE(screen->history(), QStringList{"A"});
        search(screen, text);
        QVERIFY(settled(screen, 1));
        // The text is sent as typed: two spaces arrive as two spaces, not as an empty keyword.
        QCOMPARE(fx->api.requestsTo(kList).first().field("keyword"), text);
        QCOMPARE(screen->history(), QStringList{"A"});
        leave(screen);
        // The screen's own list could be right while the stored one is not, so the cache is read
        // too, after leave() has let the pending writes finish.
        QCOMPARE(
            ObjectCache::sharedCache()->objectForKeyBlocking(UserInfo::cacheKey("search_history")).toArray(),
            QJsonArray{"A"});
    }

    // Back to the results keeps the merchant button.
    void theMerchantButtonStaysAfterBackToResults() {
        ALProductSearchViewController *screen = open();
        QVERIFY(screen);
        search(screen, "精选");
        QVERIFY(settled(screen, 1));
        // Focusing the field brings the history table back over the results. cancel() then returns
        // to the results, whereas cancel2(), used by leave(), closes the screen.
        field(screen)->setFocus();
        QVERIFY(screen->tableView()->isVisible());
        QTest::mouseClick(screen->productSearchHeadView()->cancel(), Qt::LeftButton);
        QVERIFY(screen->cv()->isVisible());
        QVERIFY(!screen->tableView()->isVisible());
        QVERIFY(screen->productSearchHeadView()->b2()->isVisible());
    }

    // A tap or the buy button makes the item the newest record entry and opens it in the trade
    // kit once, with its item type.
    void openingAnItemRecordsIt_data() {
        QTest::addColumn<bool>("buy");
        QTest::addColumn<QString>("advuid");
        QTest::addColumn<int>("itemType");
        // Each way of opening is paired with each shop: "taobao" items must reach the kit as type
        // 1 and "tmall" items as type 2.
        QTest::newRow("tap, taobao") << false << "taobao" << 1;
        QTest::newRow("buy, taobao") << true << "taobao" << 1;
        QTest::newRow("tap, tmall") << false << "tmall" << 2;
        QTest::newRow("buy, tmall") << true << "tmall" << 2;
    }
    void openingAnItemRecordsIt() {
        QFETCH(bool, buy);
        QFETCH(QString, advuid);
        QFETCH(int, itemType);
        Product *older =
            Model::initModelFromDictionary<Product>(FakeCatalogue::of(fx->api)->taobao.at(50), this);
        // An entry that is already in the record shows that opening adds a second one and puts it
        // in front; in an empty record the order could not be seen.
        QVERIFY(DataBaseSimple::shareInstance()->insertIntoDB(older));
        ALProductSearchViewController *screen = open();
        QVERIFY(screen);
        search(screen, "淘宝");
        QVERIFY(settled(screen, 1));
        int row = 0;
        // Takes the first row from the wanted shop. The check after the loop fails if the results
        // hold none, before the row is used as an index.
        while (row < screen->mArrData().size() && screen->mArrData().at(row)->advuid() != advuid)
            ++row;
        QVERIFY(row < screen->mArrData().size());
        const QString openiid = screen->mArrData().at(row)->openiid();
        // Cleared just before the opening, so the count of one below belongs to it alone.
        TaeSDK::standIn()->clearCalls();
        if (buy)
            QTest::mouseClick(cellAt(screen, row)->btnBug, Qt::LeftButton);
        else
            screen->didSelectItem(screen->cv(), {1, row});
        const QList<KitCall> calls = TaeSDK::standIn()->calls("showTaoKeItemDetailByOpenId");
        QCOMPARE(calls.size(), 1);
        QCOMPARE(calls.first().args.value("itemId").toString(), openiid);
        QCOMPARE(calls.first().args.value("itemType").toInt(), itemType);
        const QList<Product *> record = DataBaseSimple::shareInstance()->selectFromDB(this);
        // The older entry and the new one, with the new one first.
        QCOMPARE(record.size(), 2);
        QCOMPARE(record.first()->openiid(), openiid);
        // The sort bar opens nothing.
        TaeSDK::standIn()->clearCalls();
        screen->didSelectItem(screen->cv(), {0, 0});
        QVERIFY(TaeSDK::standIn()->calls("showTaoKeItemDetailByOpenId").isEmpty());
    }

    // A collect reply marks the item it was sent for, not the one opened since; its rows are
    // locked until then and it lands in the record.
    void aCollectMarksItsOwnItem() {
        ALProductSearchViewController *screen = open();
        QVERIFY(screen);
        search(screen, "淘宝");
        QVERIFY(settled(screen, 1));
        const QString collected = screen->mArrData().at(0)->openiid();
        const QString opened = screen->mArrData().at(1)->openiid();
        // Opening the item first puts it in the record, so there is a stored copy for the collect
        // to mark.
        screen->didSelectItem(screen->cv(), {1, 0});
        // Held before the click, so that the checks on the locked row and the second opening
        // happen while the reply is still outstanding.
        fx->api.hold(kCollect);
        QTest::mouseClick(cellAt(screen, 0)->btnCollect, Qt::LeftButton);
        QVERIFY(TestWait::until([&] { return fx->api.heldCount(kCollect) == 1; }));
        QCOMPARE(fx->api.lastRequest(kCollect).field("openiid"), collected);
        QVERIFY(screen->mArrData().at(0)->isLock());
        QVERIFY(!cellAt(screen, 0)->btnCollect->isEnabled());
        screen->didSelectItem(screen->cv(), {1, 1});
        // The screen's current product is now the second item. If the reply were applied to the
        // current product, the wrong row would be marked.
        QCOMPARE(screen->product()->openiid(), opened);
        fx->api.release(kCollect);
        // The mark on the row arrives with the released reply; the lock must be gone by the time
        // it is seen.
        QVERIFY(TestWait::until([&] { return screen->mArrData().at(0)->collected(); }));
        QVERIFY(!screen->mArrData().at(0)->isLock());
        QVERIFY(!screen->mArrData().at(1)->collected());
        // The record's copy of the collected item is marked; the one opened since is not.
        const QList<Product *> record = DataBaseSimple::shareInstance()->selectFromDB(this);
        QCOMPARE(record.size(), 2);
        // The record lists the item opened last first, so the collected one is second although it
        // was opened earlier.
        QCOMPARE(record.at(0)->openiid(), opened);
        QVERIFY(!record.at(0)->collected());
        QCOMPARE(record.at(1)->openiid(), collected);
        QVERIFY(record.at(1)->collected());
        // The server's own list is checked as well, so a mark made only on the screen would not
        // pass.
        QVERIFY(FakeCatalogue::of(fx->api)->collectedOf(fx->user->openid).contains(collected));
    }

    // A collect whose reply comes after a new search replaced the results, the item no longer
    // among them, still marks the item in the browse record.
    void aCollectOutlivingItsSearchMarksTheRecord() {
        ALProductSearchViewController *screen = open();
        QVERIFY(screen);
        search(screen, "淘宝");
        QVERIFY(settled(screen, 1));
        const QString collected = screen->mArrData().at(0)->openiid();
        // Without this opening the record would have no entry for the item, and there would be
        // nothing left to mark once the results are replaced.
        screen->didSelectItem(screen->cv(), {1, 0});
        fx->api.hold(kCollect);
        QTest::mouseClick(cellAt(screen, 0)->btnCollect, Qt::LeftButton);
        QVERIFY(TestWait::until([&] { return fx->api.heldCount(kCollect) == 1; }));
        // The collect has its own path, so this total covers list requests alone and the next
        // search must raise it by one.
        const int calls = fx->api.count(kList);
        search(screen, "没有这个");
        QVERIFY(settled(screen, calls + 1));
        QVERIFY(!ids(screen).contains(collected));
        fx->api.release(kCollect);
        // The row has left the results, so the record itself is polled for the mark.
        QVERIFY(TestWait::until([&] {
            const QList<Product *> record = DataBaseSimple::shareInstance()->selectFromDB(this);
            return record.size() == 1 && record.at(0)->collected();
        }));
        QCOMPARE(DataBaseSimple::shareInstance()->selectFromDB(this).at(0)->openiid(), collected);
    }

    // The sort bar marks the sort the call was sent with: a new search sorts by "new" again.
    void theSortBarMarksWhatWasSent() {
        ALProductSearchViewController *screen = open();
        QVERIFY(screen);
        search(screen, "淘宝");
        QVERIFY(settled(screen, 1));
        // Fetched anew at each use, because a reload may put another cell in that place; the
        // checks then read the bar as it is shown.
        auto bar = [&] { return qobject_cast<SelSortfieldCell *>(screen->cv()->cellForItem({0, 0})); };
        QVERIFY(bar());
        QTest::mouseClick(bar()->selBtn4, Qt::LeftButton);
        QVERIFY(settled(screen, 2));
        // One press sends one request with the new sort, and the bar must agree with what was
        // sent.
        QCOMPARE(fx->api.lastRequest(kList).field("sortfield"), "volume");
        QVERIFY(SelSortfieldCell::isSelected(bar()->selBtn4));
        search(screen, "精选");
        QVERIFY(settled(screen, 3));
        // The sort chosen for the last search does not carry over: "volume" goes back to "new"
        // with the next keyword.
        QCOMPARE(fx->api.lastRequest(kList).field("sortfield"), "new");
        QVERIFY(bar());
        QVERIFY(SelSortfieldCell::isSelected(bar()->selBtn2));
        QVERIFY(!SelSortfieldCell::isSelected(bar()->selBtn4));
        // And the price both ways, with its arrow.
        QTest::mouseClick(bar()->selBtn3, Qt::LeftButton);
        QVERIFY(settled(screen, 4));
        QTest::mouseClick(bar()->selBtn3, Qt::LeftButton);
        QVERIFY(settled(screen, 5));
        QCOMPARE(fx->api.lastRequest(kList).field("sortfield"), "pricedesc");
        QCOMPARE(bar()->selBtn3->text(), QStringLiteral("价格↓"));
        QVERIFY(!SelSortfieldCell::isSelected(bar()->selBtn2));
    }

    // With the categories cached from an earlier visit nothing is asked before the first
    // search, and each search asks its page 1 once.
    void aSecondVisitAsksNothingBeforeTheFirstSearch() {
        ALProductSearchViewController *screen = open();
        QVERIFY(screen);
        // This first visit is there to fill the cache with the categories its reply brings.
        search(screen, "淘宝");
        QVERIFY(settled(screen, 1));
        leave(screen);
        const int before = fx->api.count(kList);
        screen = open();
        QVERIFY(screen);
        // The side list and its categories must turn up from the cache; only then does an
        // unchanged request count say something.
        QVERIFY(TestWait::until(
            [&] { return screen->skvSel() && screen->alProductViewModel()->categoryArray(); }));
        QVERIFY(fx->probe());
        QCOMPARE(fx->api.count(kList), before);
        search(screen, "精选");
        QVERIFY(settled(screen, before + 1));
        QVERIFY(fx->probe());
        // Compared exactly, because settled() would let a doubled page 1 pass.
        QCOMPARE(fx->api.count(kList), before + 1);
        QCOMPARE(fx->api.lastRequest(kList).field("pageindex"), "1");
        QCOMPARE(fx->api.lastRequest(kList).field("keyword"), "精选");
        search(screen, "淘宝");
        QVERIFY(settled(screen, before + 2));
        QVERIFY(fx->probe());
        QCOMPARE(fx->api.count(kList), before + 2);
    }

    // An item without `openiid` collects nothing and locks nothing: its button is usable again
    // at once. A failed collect unlocks its rows and marks nothing.
    void collectsThatCannotGoOrFail() {
        ALProductSearchViewController *screen = open();
        QVERIFY(screen);
        QJsonObject known = FakeCatalogue::of(fx->api)->taobao.at(0);
        QJsonObject without = known;
        without.remove("openiid");
        without.insert("itemid", "999");
        // Three rows: one that lacks `openiid`, then the same item twice. The total of 3 matches
        // the rows, and the repeated item shows whether a lock reaches both of its rows.
        fx->api.script(kList, FakeReply::ok({{"data", QJsonArray{without, known, known}}, {"total", 3}}));
        search(screen, "x");
        QVERIFY(settled(screen, 1));
        QCOMPARE(screen->mArrData().size(), 3);
        QTest::mouseClick(cellAt(screen, 0)->btnCollect, Qt::LeftButton);
        // Polled until the button is enabled again; with no id there is no reply that could
        // release it.
        QTRY_VERIFY(cellAt(screen, 0)->btnCollect->isEnabled());
        QVERIFY(!screen->mArrData().at(0)->isLock());
        QVERIFY(fx->probe());
        QCOMPARE(fx->api.count(kCollect), 0);

        // Scripted after the first press, so it is the answer to the collect that is really sent.
        fx->api.script(kCollect, FakeReply::refuse(2, QStringLiteral("收藏失败")));
        QTest::mouseClick(cellAt(screen, 1)->btnCollect, Qt::LeftButton);
        // Both rows of the item are locked by one press.
        QVERIFY(screen->mArrData().at(1)->isLock() && screen->mArrData().at(2)->isLock());
        // Once the first row is seen unlocked, the second is checked without another wait, so both
        // have to be released together.
        QVERIFY(TestWait::until([&] { return !screen->mArrData().at(1)->isLock(); }));
        QVERIFY(!screen->mArrData().at(2)->isLock());
        QVERIFY(!screen->mArrData().at(1)->collected());
        QVERIFY(!screen->mArrData().at(2)->collected());
        // Two rows were locked, but the item is collected by one request.
        QCOMPARE(fx->api.count(kCollect), 1);
    }

    // The screenshot button opens the item's page on the web host.
    void theScreenshotOpensTheItemPage() {
        ALProductSearchViewController *screen = open();
        QVERIFY(screen);
        search(screen, "淘宝");
        QVERIFY(settled(screen, 1));
        const QString openiid = screen->mArrData().at(0)->openiid();
        QTest::mouseClick(cellAt(screen, 0)->btnScreencap, Qt::LeftButton);
        auto *page = qobject_cast<ALGoodsDetailsViewController *>(ui.nav->topViewController());
        QVERIFY(page);
        // The whole address is compared, so the host, the method and the row's own id must all be
        // right.
        QCOMPARE(page->url(), "http://" + AppSettings::webHost() +
                                  "/mobile/detail.htm?method=bcdetail&openiid=" + openiid);
    }

    // A failed page keeps the rows and the page, ends both controls and says so; the next
    // pull-up asks the same page.
    void aFailedPageKeepsThePage_data() {
        QTest::addColumn<FakeReply>("failure");
        // The page fails in three ways: an error status, a connection that breaks off, and a
        // proper reply in which the API declines and gives a message.
        QTest::newRow("http 500") << FakeReply::status(500);
        QTest::newRow("dropped") << FakeReply::drop();
        QTest::newRow("refused") << FakeReply::refuse(2, QStringLiteral("淘宝接口维护中"));
    }
    void aFailedPageKeepsThePage() {
        QFETCH(FakeReply, failure);
        ALProductSearchViewController *screen = open();
        QVERIFY(screen);
        search(screen, "淘宝");
        QVERIFY(settled(screen, 1));
        const QStringList first = ids(screen);
        QCOMPARE(first.size(), 20);
        // Scripted after page 1 has arrived, so the failure falls on page 2.
        fx->api.script(kList, failure);
        pullUp(screen);
        QVERIFY(settled(screen, 2));
        QCOMPARE(fx->api.lastRequest(kList).field("pageindex"), "2");
        QVERIFY(TestWait::until([] { return alertShown(); }));
        // Only the refusal carries a text to show. For the other two it is enough that some alert
        // appears.
        if (QTest::currentDataTag() == QByteArray("refused"))
            QCOMPARE(AlertView::lastAlert()->message(), QStringLiteral("淘宝接口维护中"));
        QCOMPARE(ids(screen), first);
        // The page number stays at the last page that arrived. Had it moved on to 2, the next
        // pull-up would ask for page 3 and skip twenty items.
        QCOMPARE(request(screen)->pageindex().toInt(), 1);
        AlertView::dismissAll();
        // With the scripts removed the server answers normally again, and the rows grow from 20 to
        // 40.
        fx->api.clearScripts();
        pullUp(screen);
        QVERIFY(settled(screen, 3));
        QCOMPARE(fx->api.lastRequest(kList).field("pageindex"), "2");
        QCOMPARE(ids(screen).size(), 40);
    }

    // The results end once they hold the reply's total (page 1 of 12 hits), or with a page
    // without items (page 1 when nothing is found). Past it neither the wheel nor a pull-up asks
    // anything and the footer says so, until another search; the same search a second time ends
    // the same way.
    void theResultsEndAtTheirTotal() {
        ALProductSearchViewController *screen = open();
        QVERIFY(screen);
        CollectionView *cv = screen->cv();
        // The third round repeats the first keyword after an empty result, so the end reached
        // earlier must be lifted by a new search and then reached again.
        for (const QString &keyword : {QString("精选"), QString("没有这种商品"), QString("精选")}) {
            // Counts run on through the three rounds, so each round measures from its own starting
            // point.
            const int before = fx->api.count(kList);
            search(screen, keyword);
            QVERIFY(settled(screen, before + 1));
            QVERIFY(fx->probe());
            // Waits a second time, in case the probe let a further request begin.
            QVERIFY(settled(screen, before + 1));
            SwellpullFooterView *footer = screen->refreshView2();
            // Scrolls on until the footer reports the end, with 20 rounds as a limit so that a
            // footer that never ends cannot hang the test. If page 1 already ended the results,
            // the body does not run.
            for (int i = 0; i < 20 && !footer->isEnd(); ++i) {
                QCOMPARE(footer->statusLabel()->text(), QString("上拉加载更多"));
                const int calls = fx->api.count(kList);
                MouseDrag::wheel(cv, cv->rect().center(), 400);
                QVERIFY(settled(screen, calls + 1));
            }
            QVERIFY(footer->isEnd());
            QCOMPARE(footer->statusLabel()->text(), QString("没有更多了"));
            // The one page, whether it holds the 12 hits or none.
            QCOMPARE(ids(screen).size(), keyword == "精选" ? 12 : 0);
            QStringList asked;
            // mid(before) skips the requests of the earlier rounds.
            for (const FakeRequest &r : fx->api.requestsTo(kList).mid(before))
                asked << r.field("pageindex");
            // Extra leading requests for page 1 are dropped: "1", "1" becomes "1". A list such as
            // "1", "2" is left alone and fails the comparison below.
            while (asked.size() > 1 && asked.at(1) == "1") // page 1 asked again as the categories came
                asked.removeFirst();
            QCOMPARE(asked, QStringList({"1"}));
            const int atTheEnd = fx->api.count(kList);
            // Ten small wheel turns and a full pull-up at the end of the results must leave the
            // request count where it was.
            for (int i = 0; i < 10; ++i)
                MouseDrag::wheel(cv, cv->rect().center(), 8);
            pullUp(screen);
            QVERIFY(fx->probe());
            QCOMPARE(fx->api.count(kList), atTheEnd);
            QVERIFY(footer->isEnd());
        }
    }

    // Nothing is asked before the first search: a sort sends nothing and the history stays.
    void withoutAKeywordNothingIsSent() {
        ALProductSearchViewController *screen = open();
        QVERIFY(screen);
        // The sort is called directly, with no keyword searched yet. It must neither send a
        // request nor start the refresh control, and the history table must stay in view.
        screen->selSortfieldCell(5);
        QVERIFY(fx->probe());
        QCOMPARE(fx->api.count(kList), 0);
        QVERIFY(screen->mArrData().isEmpty());
        QVERIFY(screen->tableView()->isVisible());
        QVERIFY(!screen->refreshView1()->isRefreshing());
        // A normal search afterwards shows that the ignored sort did not leave the screen stuck.
        search(screen, "淘宝");
        QVERIFY(settled(screen, 1));
        QCOMPARE(fx->api.lastRequest(kList).field("keyword"), "淘宝");
    }
};

// As the class is declared with Q_OBJECT in this .cpp file, its moc output is included after it.
SF_TEST_MAIN(TestTaobaoSearch)
#include "tst_taobao_search.moc"

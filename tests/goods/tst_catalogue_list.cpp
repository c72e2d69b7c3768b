/*
 * Drives the goods list screen with simulated mouse input against a fake goods API, then checks
 * both the requests it sent and what it shows. A typical test makes a fixture, signs in, scripts
 * or holds replies, opens the screen from a JSON entry and waits for loading to end before it
 * looks at anything. The helpers at the top all work on the one open screen, so a test has to open
 * it first, and cleanup closes it and clears the state that tests share. Holding replies on the
 * server side is what makes the overtaking and locking cases repeatable, since the test decides
 * when an answer may arrive.
 */
#include <QPushButton>
#include <QTest>

#include "app/MainStoryboard.h"
#include "fakeapi/routes/GoodsRoutes.h"
#include "framework/Response.h"
#include "framework/UserInfo.h"
#include "goods/Banner.h"
#include "goods/Cell5.h"
#include "goods/ProductActionView.h"
#include "goods/ProductListRequest.h"
#include "goods/ProductViewController.h"
#include "goods/ProductViewModel.h"
#include "goods/SearchNoResultCell.h"
#include "goods/SelSortfieldCell.h"
#include "platform/image/ImageLoader.h"
#include "platform/store/UserDefaults.h"
#include "platform/system/NotificationCenter.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "screens/WebViewController.h"
#include "support/ApiFixture.h"
#include "support/MouseDrag.h"
#include "support/ShownScreen.h"
#include "support/TestMain.h"
#include "widgets/ActionView.h"
#include "widgets/HUD.h"
#include "widgets/RButton.h"
#include "widgets/RButton1.h"

// Lets a FakeReply travel through the meta type system, which stores the columns of a data-driven
// test; the failure table below has such a column.
Q_DECLARE_METATYPE(FakeReply)

namespace {
const QString kList = "/dt/sys/item/list/v1";
const QString kAdd = "/dt/shop/item/add/v1";

// The null check comes first because there may be no last alert at all, which counts as not shown.
bool alertShown() {
    return AlertView::lastAlert() && AlertView::lastAlert()->isShown();
}
// Goods with just enough fields for the add tests: item("7") has the id "7" and the title "T7".
// Two calls with the same id give two rows of the same item.
QJsonObject item(const QString &itemid) {
    return {{"itemid", itemid},
            {"title", "T" + itemid},
            {"price", "9.90"},
            {"linkurl", "http://127.0.0.1:1/g/" + itemid}};
}
} // namespace

// The catalogue goods list of a home-tab entry, in a shown window, against the local API server.
class TestCatalogueList : public QObject {
    Q_OBJECT

    ShownScreen ui;
    // Set by open() and null again after close(). The helpers below dereference it unchecked, so
    // they work only between those two calls.
    ProductViewController *screen = nullptr;

    void open(const QJsonObject &entry) {
        screen = ui.make<ProductViewController>("ProductViewController");
        QVERIFY(screen);
        // The entry is set before show() so that the first load can take its category, keyword and
        // sort from it.
        screen->setProperty(
            "banner", QVariant::fromValue<QObject *>(Model::initModelFromDictionary<Banner>(entry, screen)));
        ui.show(screen);
        QVERIFY(screen->isViewLoaded());
    }
    // Runs from cleanup() too, so a test that stops at a failed check still gives up its screen.
    void close() {
        ui.close();
        screen = nullptr;
    }
    ProductListRequest *request() const { return screen->productViewModel()->productListRequest(); }
    // Waits for loading to end. The number of calls is the running total for this fixture: 1 after
    // the first load, 2 after one pull-up, and so on. The count alone is not enough, because a
    // request is counted before its reply has been handled; the request and both refresh
    // indicators must be idle as well.
    bool settled(ApiFixture &fx, int calls) {
        return TestWait::until([&] {
            return fx.api.count(kList) >= calls && !request()->sending() &&
                   !screen->header()->isRefreshing() && !screen->footer()->isRefreshing();
        });
    }
    // A copy of the ids in list order, so it stays usable after the goods are replaced, and
    // comparing two of them also catches a changed order.
    QStringList ids() const {
        QStringList list;
        for (const Product *p : screen->goods())
            list << p->itemid();
        return list;
    }
    // The drag only starts a load; a test follows it with settled() before it reads the result.
    void pullUp() { MouseDrag::pullUpPastEnd(screen->cv()); }
    void pullDown() { MouseDrag::pullDownFromTop(screen->cv(), 100); }
    // The bar is item 0 of section 0 and the goods are in section 1. It is scrolled into view
    // first, as its cell may not exist while it is off screen. Looking up a sort button therefore
    // moves a list that pull-ups have scrolled down.
    SelSortfieldCell *sortBar() const {
        screen->cv()->scrollToItem({0, 0}, false);
        return qobject_cast<SelSortfieldCell *>(screen->cv()->cellForItem({0, 0}));
    }
    // Finds a button by its tag, or gives null if none has it. The tests below tie 30004 to the
    // sort "volume" and 30005 to "commrate".
    QPushButton *sortButton(int tag) const {
        for (QPushButton *b : sortBar()->arrBtn)
            if (SelSortfieldCell::tagOf(b) == tag)
                return b;
        return nullptr;
    }
    // Gives null when the cell in that place is no goods tile, such as the no-result cell. Tiles
    // are reused while scrolling, so ask again for each check rather than keep the pointer across
    // a scroll.
    Cell5 *tile(int row) const {
        screen->cv()->scrollToItem({1, row}, false);
        return qobject_cast<Cell5 *>(screen->cv()->cellForItem({1, row}));
    }
    // A tap on the tile's picture.
    void tapTile(int row) {
        // The frame is in content coordinates and the click in view coordinates, so the offset is
        // subtracted, and it must be read after the scroll. For a frame at (10, 60) that is 145
        // wide, with an offset of zero, the tap lands at (82.5, 100), rounded to (83, 100).
        CollectionView *cv = screen->cv();
        cv->scrollToItem({1, row}, false);
        const QRectF frame = cv->frameForItem({1, row});
        MouseDrag::click(cv,
                         (frame.topLeft() + QPointF(frame.width() / 2, 40) - cv->contentOffset()).toPoint());
    }
    // Returns the first sheet found under the key window, or null without a window or sheet. A
    // sheet that is still closing would be found too, so a test that opens a second one waits for
    // the first to go.
    static ActionView *openSheet() {
        return Window::keyWindow() ? Window::keyWindow()->findChild<ActionView *>() : nullptr;
    }

private slots:
    // Runs once, before the first test: the screens must be registered before open() can make one
    // by its name.
    void initTestCase() {
        Animation::setScale(0);
        MainStoryboard::registerAll();
    }
    // The layout numbers in the tests rest on this width of 320.
    void init() { Screen::setSize({320, 568}); }
    // Runs after every test and every data row, also when one fails. Alerts, cached pictures and
    // the signed-in user are shared by the whole process and would otherwise leak into the next
    // test.
    void cleanup() {
        AlertView::dismissAll();
        close();
        ImageLoader::shared()->clearMemory();
        UserInfo::clear();
    }

    void theFirstLoadTakesTheEntry_data() {
        QTest::addColumn<QJsonObject>("entry");
        QTest::addColumn<QString>("sortfield"); // null: not sent
        QTest::addColumn<int>("selected");      // the button: 0 none, 1 newest, 2 price
        QTest::newRow("zone with a category and a sort")
            << QJsonObject{{"name", "女装专区"}, {"categoryid", "1"}, {"sortfield", "new"}} << "new" << 1;
        QTest::newRow("banner without a sort")
            << QJsonObject{{"name", "数码专区"}, {"categoryid", "5"}, {"keyword", "数码"}} << QString() << 0;
        QTest::newRow("price high to low")
            << QJsonObject{{"name", "高价"}, {"sortfield", "pricedesc"}, {"advuid", "jd"}} << "pricedesc"
            << 2;
    }
    void theFirstLoadTakesTheEntry() {
        QFETCH(QJsonObject, entry);
        QFETCH(QString, sortfield);
        QFETCH(int, selected);
        ApiFixture fx;
        fx.signIn();
        open(entry);
        QCOMPARE(screen->title(), entry.value("name").toString());
        // Checked before settled() lets events run: the overlay must already cover this screen's
        // own view while the first reply is pending.
        QVERIFY(HUD::sharedInstance()->isShowing());
        QCOMPARE(HUD::sharedInstance()->parentWidget(), screen->view());
        QVERIFY(settled(fx, 1));
        QVERIFY(!HUD::sharedInstance()->isShowing());
        const FakeRequest sent = fx.api.lastRequest(kList);
        QCOMPARE(sent.field("pageindex"), "1");
        QCOMPARE(sent.field("pagesize"), "20");
        QCOMPARE(sent.field("loadcategory"), "true");
        // Presence and value are compared separately, because a field that was not sent reads as
        // an empty string, just like one sent empty.
        QCOMPARE(sent.has("sortfield"), !sortfield.isNull());
        QCOMPARE(sent.field("sortfield"), sortfield.isNull() ? QString() : sortfield);
        // The entry itself is the expectation: a filter it holds must be sent with the same value,
        // and one it lacks must not be sent. The first row, for example, asks for categoryid "1"
        // and neither keyword nor advuid.
        for (const char *key : {"categoryid", "keyword", "advuid"}) {
            QCOMPARE(sent.has(key), entry.contains(key));
            QCOMPARE(sent.field(key), entry.value(key).toString());
        }
        QCOMPARE(ids().size(), 20);
        // The bar shows the entry's sort, or none.
        SelSortfieldCell *bar = sortBar();
        // With 0 the chosen button is null, so the loop then demands that no button is selected.
        QPushButton *chosen = selected == 1 ? bar->selBtn2 : selected == 2 ? bar->selBtn3 : nullptr;
        for (QPushButton *b : bar->arrBtn)
            QCOMPARE(SelSortfieldCell::isSelected(b), b == chosen);
        // Layout: the sort bar W x 50, then tiles of (W - 30g) / 2 x 225g inside 10-point insets.
        QCOMPARE(screen->cv()->frameForItem({0, 0}), QRectF(0, 0, 320, 50));
        // At this width g is 1: a tile is (320 - 30) / 2 = 145 wide, the first row starts at 50 +
        // 10 = 60, and the second column at 10 + 145 + 10 = 165.
        QCOMPARE(screen->cv()->frameForItem({1, 0}), QRectF(10, 60, 145, 225));
        QCOMPARE(screen->cv()->frameForItem({1, 1}).left(), 165.0);
    }

    // Follows the paging through its changes of state: three pages of 20 make 60 goods, a new sort
    // cuts them to 20, and the next pull-up makes 40.
    void pullUpsAppendAndASortAsksPageOneAlone() {
        ApiFixture fx;
        fx.signIn();
        open({{"name", "全部"}, {"sortfield", "new"}});
        QVERIFY(settled(fx, 1));
        const QStringList first = ids();
        pullUp();
        QVERIFY(settled(fx, 2));
        pullUp();
        QVERIFY(settled(fx, 3));
        QStringList pages;
        for (const FakeRequest &r : fx.api.requestsTo(kList))
            pages << r.field("pageindex");
        // settled() accepts more calls than asked for, so this exact list is what shows that each
        // pull-up sent one request.
        QCOMPARE(pages, QStringList({"1", "2", "3"}));
        QCOMPARE(ids().size(), 60);
        // The first 20 are unchanged, so the later pages were added behind them.
        QCOMPARE(ids().mid(0, 20), first);
        QCOMPARE(screen->lastArrivedPage(), 3);

        // A sort change: the header refreshes, page 1 with the new sort replaces the 60.
        sortButton(30004)->click();
        // Checked straight after the click, with no wait, so the refresh has to start within the
        // click itself.
        QVERIFY(screen->header()->isRefreshing());
        QVERIFY(settled(fx, 4));
        const FakeRequest sorted = fx.api.lastRequest(kList);
        QCOMPARE(sorted.field("pageindex"), "1");
        QCOMPARE(sorted.field("sortfield"), "volume");
        QCOMPARE(ids().size(), 20);
        QVERIFY(ids() != first);
        // The shorter list must be back at its top; an offset above the top passes too.
        QVERIFY(screen->cv()->contentOffset().y() <= 0);
        // The next pull-up goes on from that page 1.
        pullUp();
        QVERIFY(settled(fx, 5));
        QCOMPARE(fx.api.lastRequest(kList).field("pageindex"), "2");
        QCOMPARE(fx.api.lastRequest(kList).field("sortfield"), "volume");
        QCOMPARE(ids().size(), 40);

        // Code 10 has no sort: page 1 without one.
        screen->selSortfieldCell(10);
        QVERIFY(settled(fx, 6));
        QVERIFY(!fx.api.lastRequest(kList).has("sortfield"));
        QCOMPARE(fx.api.lastRequest(kList).field("pageindex"), "1");
        QCOMPARE(ids().size(), 20);
        // A pull-down asks page 1 again with the same filters.
        pullDown();
        QVERIFY(settled(fx, 7));
        QCOMPARE(fx.api.lastRequest(kList).field("pageindex"), "1");
    }

    // Each tile shows its goods' picture at the size of its picture view, also after the tiles
    // have been reused for rows further down and back, so painting it scales nothing.
    void tilesShowTheirPictureAtTheirOwnSize() {
        ApiFixture fx;
        fx.signIn();
        open({{"name", "全部"}});
        QVERIFY(settled(fx, 1));
        // The tests run from left to right, so a missing tile or product gives false instead of a
        // null access and the check can be polled. The size is compared in device-independent
        // units, which keeps it valid on high-density displays.
        auto fitted = [this](int row) {
            Cell5 *t = tile(row);
            return t && t->product && t->product->imageurl() == screen->goods().at(row)->imageurl() &&
                   !t->img->pixmap().isNull() &&
                   t->img->pixmap().deviceIndependentSize().toSize() == t->img->size();
        };
        // Pictures arrive some time after the goods, hence the polling. Row 19 is the last of the
        // page, which forces scrolling away from the first tiles and back.
        QTRY_VERIFY(fitted(0));
        QTRY_VERIFY(fitted(19));
        QTRY_VERIFY(fitted(1));
        // Row 0 stands beside row 1, which has just been brought back, so it must be right at
        // once, without another wait.
        QVERIFY(fitted(0));
        QVERIFY(!ImageLoader::shared()->imageFromMemory(screen->goods().at(0)->imageurl()).isNull());
    }

    void anEmptyFirstPageShowsTheNoResultCell() {
        ApiFixture fx;
        fx.signIn();
        // Only the first call gets the empty page; the pull-down at the end gets the ordinary
        // goods.
        fx.api.scriptOnce(kList, FakeReply::ok({{"data", QJsonArray{}}, {"total", 0}}));
        open({{"name", "男装"}, {"categoryid", "2"}});
        QVERIFY(settled(fx, 1));
        // An empty but successful reply counts as a finished first load, which gives the section
        // one cell saying so. After a failed first load the flag stays false and the section has
        // no cells.
        QVERIFY(screen->tableInit());
        QVERIFY(!HUD::sharedInstance()->isShowing());
        QCOMPARE(screen->cv()->numberOfItems(1), 1);
        QCOMPARE(screen->cv()->frameForItem({1, 0}).size(), QSizeF(319, 160));
        QVERIFY(qobject_cast<SearchNoResultCell *>(screen->cv()->cellForItem({1, 0})));
        // A tap on it, or on the sort bar outside its buttons, opens no sheet.
        screen->didSelectItem(screen->cv(), {1, 0});
        screen->didSelectItem(screen->cv(), {0, 0});
        QVERIFY(!openSheet());
        // A later pull-down that brings goods shows them again.
        pullDown();
        QVERIFY(settled(fx, 2));
        QCOMPARE(ids().size(), 20);
        QVERIFY(qobject_cast<Cell5 *>(screen->cv()->cellForItem({1, 0})));
    }

    // The ways a call can fail: a well-formed refusal with a message, a body that is not JSON, a
    // dropped connection and an HTTP error status. The list must react the same way to each.
    void aFailedCallKeepsTheGoodsAndThePage_data() {
        QTest::addColumn<FakeReply>("failure");
        QTest::addColumn<bool>("alert");
        QTest::newRow("refused") << FakeReply::refuse(2, QStringLiteral("商品库维护中")) << true;
        QTest::newRow("not json") << FakeReply::raw("<html>") << true;
        QTest::newRow("dropped") << FakeReply::drop() << true;
        QTest::newRow("http 500") << FakeReply::status(500) << true;
    }
    void aFailedCallKeepsTheGoodsAndThePage() {
        QFETCH(FakeReply, failure);
        ApiFixture fx;
        fx.signIn();
        open({{"name", "全部"}});
        QVERIFY(settled(fx, 1));
        const QStringList first = ids();
        // Set after the first page has arrived, and in force until clearScripts(), so the pull-up
        // fails on a list that already has goods.
        fx.api.script(kList, failure);
        pullUp();
        QVERIFY(settled(fx, 2));
        QVERIFY(TestWait::until([] { return alertShown(); }));
        // Only the refusal carries a text from the server, so only there is the wording known.
        if (QTest::currentDataTag() == QByteArray("refused"))
            QCOMPARE(AlertView::lastAlert()->message(), QStringLiteral("商品库维护中"));
        QCOMPARE(ids(), first);
        // The page counter moves only when a page arrives. It stays at 1 here, so the retry below
        // asks for page 2 again instead of skipping to 3.
        QCOMPARE(screen->lastArrivedPage(), 1);
        AlertView::dismissAll();
        fx.api.clearScripts();
        pullUp();
        QVERIFY(settled(fx, 3));
        QCOMPARE(fx.api.lastRequest(kList).field("pageindex"), "2");
        QCOMPARE(ids().size(), 40);
    }

    // The dropped call still counts as a call, so settled() works here as for a good reply.
    void aFailedFirstLoadHidesTheOverlay() {
        ApiFixture fx;
        fx.signIn();
        fx.api.script(kList, FakeReply::drop());
        open({{"name", "全部"}});
        QVERIFY(HUD::sharedInstance()->isShowing());
        QVERIFY(settled(fx, 1));
        QVERIFY(!HUD::sharedInstance()->isShowing());
        QVERIFY(TestWait::until([] { return alertShown(); }));
        QVERIFY(ids().isEmpty());
        QVERIFY(!screen->tableInit());
        QCOMPARE(screen->cv()->numberOfItems(1), 0);
    }

    // A refusal with code 1 leads to the sign-in flow and no alert, while the refusal with code 2
    // in the failure table shows its message.
    void anEndedSignInReturnsToSignInOnce() {
        ApiFixture fx;
        fx.signIn();
        fx.api.script(kList, FakeReply::refuse(1, QStringLiteral("请先登录")));
        open({{"name", "全部"}});
        QVERIFY(settled(fx, 1));
        QVERIFY(TestWait::until([&] { return ui.nav->presentedViewController() != nullptr; }));
        QCOMPARE(ui.nav->presentedViewController()->storyboardIdentifier(), QString("LoginNavController"));
        QVERIFY(!alertShown());
        // The flow already on show is kept for comparison: a second refused call must leave this
        // same object presented, not put a new one in its place.
        ViewController *flow = ui.nav->presentedViewController();
        // Calls the handler directly, as the presented flow may cover the list and keep a drag
        // from reaching it.
        screen->handlePullLoader(screen->header(), 0);
        QVERIFY(settled(fx, 2));
        QCOMPARE(ui.nav->presentedViewController(), flow);
    }

    void aSlowSortReplyIsOvertakenByANewerSort() {
        ApiFixture fx;
        fx.signIn();
        open({{"name", "全部"}});
        QVERIFY(settled(fx, 1));
        fx.api.hold(kList);
        sortButton(30004)->click(); // volume
        // Each request is seen at the server before the next click, so both sorts really are under
        // way at once. The total of 3 below is the first load plus these two.
        QVERIFY(TestWait::until([&] { return fx.api.heldCount(kList) == 1; }));
        sortButton(30005)->click(); // commission rate
        QVERIFY(TestWait::until([&] { return fx.api.heldCount(kList) == 2; }));
        fx.api.release(kList);
        QVERIFY(settled(fx, 3));
        QVERIFY(fx.probe());
        QCOMPARE(request()->sortfield(), QString("commrate"));
        // What shows is the commission-rate page: highest rate first.
        const QList<Product *> shown = screen->goods();
        QCOMPARE(shown.size(), 20);
        // Rates are compared as numbers, since as text "9" would rank above "10". Neighbours may
        // be equal.
        for (int i = 1; i < shown.size(); ++i)
            QVERIFY(shown.at(i - 1)->commissionrate().toDouble() >= shown.at(i)->commissionrate().toDouble());
        QVERIFY(!alertShown());
    }

    // A pull-up while page 1 of a new sort is on its way asks nothing: its page would land in
    // the new list.
    void aPullUpWaitsForANewSortsFirstPage() {
        ApiFixture fx;
        fx.signIn();
        open({{"name", "全部"}});
        QVERIFY(settled(fx, 1));
        // Brings the list to page 2 first, so that the final page number of 1 proves the new sort
        // reset it.
        pullUp();
        QVERIFY(settled(fx, 2));
        fx.api.hold(kList);
        sortButton(30004)->click(); // volume
        QVERIFY(TestWait::until([&] { return fx.api.heldCount(kList) == 1; }));
        pullUp();
        // A pull-up that is turned down must not leave the footer spinning, or later checks would
        // wait for a load that never started.
        QVERIFY(!screen->footer()->isRefreshing());
        QVERIFY(fx.probe());
        // The three calls are page 1, page 2 and page 1 of the new sort; the pull-up added none.
        QCOMPARE(fx.api.count(kList), 3);
        fx.api.release(kList);
        QVERIFY(settled(fx, 3));
        QCOMPARE(ids().size(), 20);
        QCOMPARE(screen->lastArrivedPage(), 1);
        pullUp();
        QVERIFY(settled(fx, 4));
        QCOMPARE(fx.api.lastRequest(kList).field("pageindex"), "2");
        QCOMPARE(fx.api.lastRequest(kList).field("sortfield"), "volume");
        QCOMPARE(ids().size(), 40);
    }

    // A next page on its way when a new sort asks page 1 never shows: the goods are the new
    // sort's page 1 and the paging goes on from there.
    void aNewSortDropsTheNextPageOnItsWay() {
        ApiFixture fx;
        fx.signIn();
        open({{"name", "全部"}});
        QVERIFY(settled(fx, 1));
        fx.api.hold(kList);
        pullUp();
        QVERIFY(TestWait::until([&] { return fx.api.heldCount(kList) == 1; }));
        // Makes sure the held call is the next page, so the sort below really competes with it.
        QCOMPARE(fx.api.lastRequest(kList).field("pageindex"), "2");
        sortButton(30004)->click(); // volume
        QVERIFY(TestWait::until([&] { return fx.api.heldCount(kList) == 2; }));
        fx.api.release(kList);
        QVERIFY(settled(fx, 3));
        QVERIFY(fx.probe());
        // 20 goods rather than 40, and page 1 rather than 2: the late page was neither appended
        // nor counted.
        QCOMPARE(ids().size(), 20);
        QCOMPARE(screen->lastArrivedPage(), 1);
        const QList<Product *> shown = screen->goods();
        for (int i = 1; i < shown.size(); ++i)
            QVERIFY(shown.at(i - 1)->volume().toInt() >= shown.at(i)->volume().toInt());
        pullUp();
        QVERIFY(settled(fx, 4));
        QCOMPARE(fx.api.lastRequest(kList).field("pageindex"), "2");
        QCOMPARE(ids().size(), 40);
    }

    // After a failed first load the grid is empty: a pull-up asks page 1, which fills it.
    void aPullUpAfterAFailedFirstLoadAsksPageOne() {
        ApiFixture fx;
        fx.signIn();
        // Scripted before open(), because opening the screen starts the first load.
        fx.api.script(kList, FakeReply::status(500));
        open({{"name", "全部"}});
        QVERIFY(settled(fx, 1));
        QVERIFY(TestWait::until([] { return alertShown(); }));
        AlertView::dismissAll();
        fx.api.clearScripts();
        pullUp();
        QVERIFY(settled(fx, 2));
        QCOMPARE(fx.api.lastRequest(kList).field("pageindex"), "1");
        QCOMPARE(ids().size(), 20);
        QCOMPARE(screen->lastArrivedPage(), 1);
        pullUp();
        QVERIFY(settled(fx, 3));
        QCOMPARE(fx.api.lastRequest(kList).field("pageindex"), "2");
        QCOMPARE(ids().size(), 40);
    }

    // Rows 0 and 2 are the same item "7", row 1 is "8" and row 3 is "9". Adding from rows 0 and 1
    // must lock rows 0, 1 and 2 and leave row 3 free, though only two requests go out.
    void aTileLocksEveryEntryOfItsItemUntilItsOwnReply() {
        ApiFixture fx;
        fx.signIn();
        int posted = 0;
        QObject listener;
        // The callback writes to a local counter, so the observer is removed at the end of the
        // test.
        NotificationCenter::defaultCenter()->addObserver(&listener, QStringLiteral("addGoodsSuccess"),
                                                         [&posted](const Notification &) { ++posted; });
        fx.api.script(kList, FakeReply::ok({{"data", QJsonArray{item("7"), item("8"), item("7"), item("9")}},
                                            {"total", 4}}));
        open({{"name", "全部"}});
        QVERIFY(settled(fx, 1));
        fx.api.hold(kAdd);
        tile(0)->btnAdd->click();
        tile(1)->btnAdd->click();
        QVERIFY(TestWait::until([&] { return fx.api.heldCount(kAdd) == 2; }));
        QList<Product *> goods = screen->goods();
        QVERIFY(goods.at(0)->isLock() && goods.at(2)->isLock() && goods.at(1)->isLock());
        QVERIFY(!goods.at(3)->isLock());
        // The lock is set on the goods first and the button follows, so the button is polled. The
        // tile is looked up anew on each try.
        QTRY_VERIFY(!tile(2)->btnAdd->isEnabled());
        QVERIFY(tile(3)->btnAdd->isEnabled());
        // The reply for item 8 comes first: only its tile is unlocked and marked.
        fx.api.release(kAdd, 1);
        // The two requests may reach the server in either order, so either item may be the first
        // to unlock.
        QVERIFY(TestWait::until([&] { return !goods.at(0)->isLock() || !goods.at(1)->isLock(); }));
        // Whichever came first, each reply acts on its own item.
        fx.api.release(kAdd);
        QVERIFY(TestWait::until([&] { return !goods.at(0)->isLock() && !goods.at(1)->isLock(); }));
        for (int i : {0, 1, 2})
            QVERIFY(goods.at(i)->added());
        QVERIFY(!goods.at(3)->added());
        // One notification for each successful add, not for each marked row: three rows are marked
        // but two items were added. The stored addNum below follows the same count.
        QCOMPARE(posted, 2);
        QStringList sent;
        for (const FakeRequest &r : fx.api.requestsTo(kAdd))
            sent << r.field("itemid");
        sent.sort();
        QCOMPARE(sent, QStringList({"7", "8"}));
        QCOMPARE(UserDefaults::standardUserDefaults()->integerForKey("addNum"), qint64(2));
        NotificationCenter::defaultCenter()->removeObserver(&listener);
    }

    void aFailedAddUnlocksWithoutMarking() {
        ApiFixture fx;
        fx.signIn();
        fx.api.script(kList, FakeReply::ok({{"data", QJsonArray{item("7"), item("7")}}, {"total", 2}}));
        fx.api.script(kAdd, FakeReply::refuse(2, QStringLiteral("商品不存在或已下架")));
        open({{"name", "全部"}});
        QVERIFY(settled(fx, 1));
        tile(0)->btnAdd->click();
        QVERIFY(TestWait::until([&] { return fx.api.count(kAdd) == 1; }));
        // The wait above only shows that the request arrived, so the unlocking is polled. Row 1 is
        // checked because it was locked through the shared id, without being clicked itself.
        QTRY_VERIFY(!screen->goods().at(1)->isLock());
        QVERIFY(!screen->goods().at(0)->added());
        QTRY_VERIFY(tile(0)->btnAdd->isEnabled());
        // Unlike a refused list call, a refused add raises no alert.
        QVERIFY(!alertShown());
    }

    void anItemWithoutAnIdLocksNothing() {
        ApiFixture fx;
        fx.signIn();
        // The id "0" counts as no id: the click must send nothing and leave the tile unlocked,
        // since no reply would come to unlock it.
        fx.api.script(kList, FakeReply::ok({{"data", QJsonArray{item("0"), item("5")}}, {"total", 2}}));
        open({{"name", "全部"}});
        QVERIFY(settled(fx, 1));
        tile(0)->btnAdd->click();
        QVERIFY(!screen->goods().at(0)->isLock());
        QTRY_VERIFY(tile(0)->btnAdd->isEnabled());
        QVERIFY(fx.probe());
        QCOMPARE(fx.api.count(kAdd), 0);
    }

    void theSheetAddsWithoutLockingAndOpensThePage() {
        ApiFixture fx;
        fx.signIn();
        open({{"name", "全部"}});
        QVERIFY(settled(fx, 1));
        const Product *first = screen->goods().first();
        const QString itemid = first->itemid();
        fx.api.hold(kAdd);
        tapTile(0);
        // The guarded pointer turns null when the sheet is destroyed, which is how the test later
        // knows that it has closed.
        QPointer<ActionView> sheet = openSheet();
        QVERIFY(sheet);
        QCOMPARE(sheet->tag(), 1);
        qobject_cast<ProductActionView *>(sheet->actionContent.data())->b1->click();
        QVERIFY(TestWait::until([&] { return fx.api.heldCount(kAdd) == 1; }));
        QCOMPARE(fx.api.requestsTo(kAdd).first().field("itemid"), itemid);
        // Checked while the reply is held: an add from the sheet leaves the tile unlocked, unlike
        // one from the tile's own button, yet the goods are still marked when the reply comes.
        QVERIFY(!screen->goods().first()->isLock());
        fx.api.release(kAdd);
        QVERIFY(TestWait::until([&] { return screen->goods().first()->added(); }));

        // Index 2 opens the goods page titled "详情".
        QTRY_VERIFY(!sheet); // the first sheet has closed
        tapTile(1);
        sheet = openSheet();
        QVERIFY(sheet);
        const QString link = screen->goods().at(1)->linkurl();
        qobject_cast<ProductActionView *>(sheet->actionContent.data())->b2->click();
        QVERIFY(
            TestWait::until([&] { return qobject_cast<WebViewController *>(ui.nav->topViewController()); }));
        auto *web = qobject_cast<WebViewController *>(ui.nav->topViewController());
        QCOMPARE(web->title(), QString("详情"));
        QCOMPARE(web->strUrl(), link);
    }
};

// The class with Q_OBJECT is defined in a source file, so the moc output has to be included after
// it, as the next line does.
SF_TEST_MAIN(TestCatalogueList)
#include "tst_catalogue_list.moc"

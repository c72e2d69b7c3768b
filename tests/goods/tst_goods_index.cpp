/*
 * Drives the goods index screen with real mouse gestures and direct calls, and judges it by the
 * requests the local server receives, the goods the grid holds and the frames of the bars. A test
 * signs in, may store the category and platform lists in the cache, opens the screen, waits with
 * settled() for a total number of list calls, then acts and waits again. Replies are held,
 * scripted or released to make the states in between visible. Whatever shapes a request, such as
 * the cache, a script, a hold or a screen size, has to be set before the step that sends it.
 */
#include <QFile>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QXmlStreamReader>

#include "app/MainStoryboard.h"
#include "fakeapi/routes/GoodsRoutes.h"
#include "framework/PageBinding.h"
#include "framework/Response.h"
#include "framework/UserInfo.h"
#include "goods/AdvarrayArray.h"
#include "goods/Banner.h"
#include "goods/BtnSv.h"
#include "goods/CategoryArray.h"
#include "goods/Cell5.h"
#include "goods/KindView.h"
#include "goods/ProductActionView.h"
#include "goods/ProductIndexViewController.h"
#include "goods/ProductListRequest.h"
#include "goods/ProductViewController.h"
#include "goods/ProductViewModel.h"
#include "goods/SearchBarButton.h"
#include "goods/SelConditionCell.h"
#include "goods/SelSortfieldCell.h"
#include "goods/SelTypeCell2.h"
#include "goods/SideKindView.h"
#include "platform/image/ImageLoader.h"
#include "platform/store/ObjectCache.h"
#include "platform/store/UserDefaults.h"
#include "platform/system/Analytics.h"
#include "platform/system/NotificationCenter.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Application.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/StoryboardSegue.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "screens/WebViewController.h"
#include "support/ApiFixture.h"
#include "support/MouseDrag.h"
#include "support/Screenshot.h"
#include "support/ShownScreen.h"
#include "support/TestMain.h"
#include "widgets/ActionView.h"
#include "widgets/HUD.h"
#include "widgets/RButton.h"
#include "widgets/RButton1.h"
#include "widgets/SwellpullFooterView.h"
#include "widgets/TipsView.h"

Q_DECLARE_METATYPE(FakeReply)

namespace {
// The count of calls to this path is the tests' clock: settled() waits for it to reach a total,
// and comparing it after a probe shows that nothing was asked in excess.
const QString kList = "/dt/sys/item/list/v1";
const QString kAdd = "/dt/shop/item/add/v1";

// Both halves are needed: lastAlert() may be null before an alert was raised, and it may still
// return one that was dismissed, which isShown() rules out.
bool alertShown() {
    return AlertView::lastAlert() && AlertView::lastAlert()->isShown();
}
} // namespace

// The goods index in a shown window, against the local API server.
class TestGoodsIndex : public QObject {
    Q_OBJECT

    ShownScreen ui;
    // Set by open() and nulled by close(). The helpers below dereference it unchecked, so they may
    // run between those two calls and not outside them.
    ProductIndexViewController *screen = nullptr;

    // An empty entry opens the browse mode with its category and condition bars; a filled one
    // becomes a Banner and opens the banner mode, with the sort bar inside the grid.
    void open(const QJsonObject &entry = {}) {
        screen = ui.make<ProductIndexViewController>("ProductIndexViewController");
        QVERIFY(screen);
        // The banner is handed over before the screen is shown, because its category, sort and
        // platform are expected in the very first request. Its parent is the screen.
        if (!entry.isEmpty())
            screen->setProperty("banner", QVariant::fromValue<QObject *>(
                                              Model::initModelFromDictionary<Banner>(entry, screen)));
        ui.show(screen);
        QVERIFY(screen->isViewLoaded());
    }
    // Runs after each test through cleanup(), and also in the middle of a test that opens the
    // screen a second time. The pointer is nulled because the screen it named is not to be used
    // once the window is closed.
    void close() {
        ui.close();
        screen = nullptr;
    }
    ProductListRequest *request() const { return screen->productViewModel()->productListRequest(); }
    // Waits for a total, not for further calls: with cached lists the opening makes 1, a tap after
    // it 2, and so on, counted since the fixture was made. The test is >=, so a surplus call
    // passes here; tests that forbid one compare the count afterwards. header() is checked for
    // null before the spinners are read, so the order of the terms matters. Returns false when the
    // wait runs out.
    bool settled(ApiFixture &fx, int calls) {
        return TestWait::until([&] {
            return fx.api.count(kList) >= calls && !request()->sending() && screen->header() &&
                   !screen->header()->isRefreshing() && !screen->footer()->isRefreshing();
        });
    }
    // Finds the server's own record of each tile, so that a test can check fields the tile does
    // not show. It relies on the catalogue numbering its goods from 1 in list order: itemid "12"
    // is read from index 11. An itemid that is no number would become 0 and ask for index -1.
    QList<QJsonObject> shownGoods(ApiFixture &fx) const {
        QList<QJsonObject> list;
        const QList<QJsonObject> &all = FakeCatalogue::of(fx.api)->goods;
        for (const Product *p : screen->goods())
            list << all.at(p->itemid().toInt() - 1);
        return list;
    }
    // An empty argument leaves that field unchecked. An empty grid counts as false, so waiting for
    // allOf() also waits for goods to arrive; otherwise a list without goods would agree with any
    // choice.
    bool allOf(ApiFixture &fx, const QString &categoryid, const QString &advuid) const {
        const QList<QJsonObject> goods = shownGoods(fx);
        if (goods.isEmpty())
            return false;
        for (const QJsonObject &g : goods)
            if ((!categoryid.isEmpty() && g.value("categoryid").toString() != categoryid) ||
                (!advuid.isEmpty() && g.value("advuid").toString() != advuid))
                return false;
        return true;
    }
    void pullUp() { MouseDrag::pullUpPastEnd(screen->cv()); }
    void pullDown() { MouseDrag::pullDownFromTop(screen->cv(), 40); }
    // The mouse wheel turned down over the grid, to its end and past it.
    void wheelDown(int notches) { MouseDrag::wheel(screen->cv(), screen->cv()->rect().center(), notches); }
    // Past the end again and again, by the wheel and a pull-up; then nothing is on its way.
    bool pastTheEndAgainAndAgain(ApiFixture &fx) {
        // Many turns rather than one, since the first of them may be spent on reaching the end.
        // The result says only that no request is open; one sent and answered meanwhile would go
        // unnoticed, which is why callers compare the count of list calls next.
        for (int i = 0; i < 10; ++i)
            wheelDown(8);
        pullUp();
        return fx.probe() && !request()->sending();
    }
    // Puts the catalogue's lists in the cache in the shape of the reply's own objects. Called
    // before open(), it makes the first request carry category 1 and platform tmall, so the
    // opening takes one call instead of two. The catalogue is copied as it stands now: a category
    // added later would not be in the cache.
    void storeCachedLists(ApiFixture &fx) {
        FakeCatalogue *cat = FakeCatalogue::of(fx.api);
        QJsonArray categories, platforms;
        for (const QJsonObject &c : cat->categories)
            categories.append(c);
        for (const QJsonObject &p : cat->platforms)
            platforms.append(p);
        ObjectCache::sharedCache()->setObject(QJsonObject{{"category", categories}}, "categoryArray");
        ObjectCache::sharedCache()->setObject(QJsonObject{{"advarray", platforms}}, "advarrayArray");
        // The cache finishes its work before the screen opens and looks for the lists.
        ObjectCache::sharedCache()->waitForPendingWork();
    }
    // In the coordinates of the navigation controller's view. On a screen 320 wide the bar in
    // place is (0, 20, 320, 44), below the status bar; slid away it stands at y = -88.
    QRect barFrame() const { return ui.nav->navigationBar()->geometry(); }
    // Offsets as the user's scrolling would set them.
    void scrollTo(qreal y) { screen->cv()->setContentOffset({0, y}); }

private slots:
    // With scale 0 animations take no time, so a frame can be compared right after the step that
    // changes it. Tests that raise the scale put it back to 0 through a scope guard.
    void initTestCase() {
        Animation::setScale(0);
        MainStoryboard::registerAll();
    }
    // Size and tip flag are set anew for each test, as some change them. With "ProductTips" true
    // the one-time tip counts as seen and stays off the screen; the two tests about the tip remove
    // the key after this has run.
    void init() {
        Screen::setSize({320, 568});
        UserDefaults::standardUserDefaults()->setBool(true, "ProductTips");
        Analytics::clearRecords();
    }
    // Qt Test calls this after a failed test too, so an alert, a window or a sign-in left by an
    // early return does not reach the next one.
    void cleanup() {
        AlertView::dismissAll();
        close();
        ImageLoader::shared()->clearMemory();
        UserInfo::clear();
    }

    // The tip's second frame goes round the first row's pictures, which its text tells to tap,
    // at every screen size: its dashed lines run just outside the pictures' edges.
    void theTipFramesTheGoodsPictures_data() {
        QTest::addColumn<QSize>("screenSize");
        for (const QSize size : {QSize(320, 480), QSize(320, 568), QSize(375, 667), QSize(414, 736)})
            QTest::addRow("%dx%d", size.width(), size.height()) << size;
    }
    // Works on the picture the user sees: the frames of the first two tiles' images are joined,
    // the window is grabbed, and the share of light pixels is measured along lines just outside
    // each of the four edges. The lists are not cached here and the tip's key is removed, so the
    // tip comes up as on a first visit.
    void theTipFramesTheGoodsPictures() {
        QFETCH(QSize, screenSize);
        Screen::setSize(screenSize);
        UserDefaults::standardUserDefaults()->removeObjectForKey("ProductTips");
        ApiFixture fx;
        fx.signIn();
        open();
        QVERIFY(settled(fx, 1));
        // The first row has a left and a right tile, and both are needed to span the pictures'
        // width.
        QTRY_VERIFY(screen->goods().size() >= 2);
        QTRY_VERIFY(ui.window->findChild<TipsView *>());
        screen->cv()->reloadData();
        auto *left = qobject_cast<Cell5 *>(screen->cv()->cellForItem({0, 0}));
        auto *right = qobject_cast<Cell5 *>(screen->cv()->cellForItem({0, 1}));
        QVERIFY(left && right);
        // Both image frames are mapped to the window, the same origin the grabbed picture has, so
        // their edges can be used as pixel positions in it. united() gives the smallest rectangle
        // round both, the gap between them included.
        const QRect pictures =
            QRect(left->img->mapTo(ui.window, QPoint(0, 0)), left->img->size())
                .united(QRect(right->img->mapTo(ui.window, QPoint(0, 0)), right->img->size()));
        const QImage shot = ui.window->grab().toImage();
        saveScreenshot(
            ui.window,
            QStringLiteral("goods-index-tip-%1x%2").arg(screenSize.width()).arg(screenSize.height()));
        // The tip's words stand clear of the page's own texts: the sort labels, the categories,
        // the goods' titles and prices.
        auto *tip = ui.window->findChild<TipsView *>();
        const QList<QWidget *> shades = tip->findChildren<QWidget *>(QStringLiteral("tipShade"));
        // Without this a tip that has no shades would pass, since the loop below would compare
        // nothing.
        QVERIFY(!shades.isEmpty());
        // Goes through the labels and buttons of the page that carry text. Text that is blank, or
        // hidden by itself or by a parent below the window, is skipped.
        for (QWidget *widget : screen->view()->findChildren<QWidget *>()) {
            const auto *label = qobject_cast<QLabel *>(widget);
            const auto *button = qobject_cast<QAbstractButton *>(widget);
            const QString text = label ? label->text() : button ? button->text() : QString();
            if (text.trimmed().isEmpty() || !widget->isVisibleTo(ui.window))
                continue;
            // Cut to the window, so that what is scrolled out does not count. A widget wholly
            // outside leaves an empty rectangle, which intersects nothing.
            const QRect shown =
                QRect(widget->mapTo(ui.window, QPoint(0, 0)), widget->size()) & ui.window->rect();
            for (QWidget *shade : shades)
                QVERIFY2(!QRect(shade->mapTo(ui.window, QPoint(0, 0)), shade->size()).intersects(shown),
                         qPrintable(shade->findChild<QLabel *>()->text() + " over " + text));
        }
        // How much of a line of the shot, from `from` on by `step`, is the tip's white.
        auto whiteShare = [&](QPoint from, QPoint step, int count) {
            // Each pixel lighter than 150 on the scale of 0 to 255 adds 1. With 120 such pixels in
            // a line of 300 the share is 0.4. The count has to be above 0, as it is the divisor.
            int white = 0;
            for (int i = 0; i < count; ++i)
                white += shot.pixelColor(from + i * step).lightness() > 150;
            return double(white) / count;
        };
        // The best line within 5 points outside an edge.
        auto bestOutside = [&](auto line) {
            // Tries the distances 0 to 5 and keeps the highest share, so the tip's line may run at
            // any of them. Distance 0 is the picture's own edge: QRect's right() and bottom() name
            // the last pixel inside, and distance 1 is the first one outside.
            double best = 0;
            for (int d = 0; d <= 5; ++d)
                best = qMax(best, line(d));
            return best;
        };
        const double top = bestOutside([&](int d) {
            return whiteShare({pictures.left(), pictures.top() - d}, {1, 0}, pictures.width());
        });
        const double bottom = bestOutside([&](int d) {
            return whiteShare({pictures.left(), pictures.bottom() + d}, {1, 0}, pictures.width());
        });
        // The side lines start 8 below the top and are 16 shorter than the pictures, which leaves
        // out 8 at either end. A height of 150 gives 134 pixels, from top + 8 to top + 141, so the
        // frame's corners and its horizontal lines do not add to the share.
        const double leftSide = bestOutside([&](int d) {
            return whiteShare({pictures.left() - d, pictures.top() + 8}, {0, 1}, pictures.height() - 16);
        });
        const double rightSide = bestOutside([&](int d) {
            return whiteShare({pictures.right() + d, pictures.top() + 8}, {0, 1}, pictures.height() - 16);
        });
        // A dashed line is part gap, so a share above 0.3 is enough. The message carries all the
        // measures, since a bare failure would not tell which side was off.
        QVERIFY2(top > 0.3 && bottom > 0.3 && leftSide > 0.3 && rightSide > 0.3,
                 qPrintable(QString("pictures %1,%2 %3x%4: top %5, bottom %6, left %7, right %8")
                                .arg(pictures.x())
                                .arg(pictures.y())
                                .arg(pictures.width())
                                .arg(pictures.height())
                                .arg(top)
                                .arg(bottom)
                                .arg(leftSide)
                                .arg(rightSide)));
    }

    // With nothing cached the first call brings the bars' lists, and they choose their first
    // entries: its goods, of every platform, never show under them. The overlay stays until the
    // goods of the bars' choice, asked once, have come; the next opening asks them at once.
    void browseModeWithAnEmptyCacheShowsOnlyTheBarsChoice() {
        ApiFixture fx;
        fx.signIn();
        // Held before the opening, so that the state before the first reply, and then the one
        // between the first and the second, can be looked at for as long as the checks need.
        fx.api.hold(kList);
        open();
        QVERIFY(qobject_cast<SearchBarButton *>(screen->navigationItem()->titleView()));
        QCOMPARE(screen->kindView()->geometry(), QRect(0, 0, 320, 44));
        QCOMPARE(screen->selConditionView()->geometry(), QRect(0, 44, 320, 44));
        // The grid starts under two bars of 44, at 88. Its height is 568 less 64 for the status
        // bar (20) and navigation bar (44), less those 88, which is 416, so it ends at the lower
        // edge of the screen.
        QCOMPARE(screen->cv()->geometry(), QRect(0, 88, 320, 568 - 64 - 88));
        QVERIFY(HUD::sharedInstance()->isShowing());
        QVERIFY(TestWait::until([&] { return fx.api.heldCount(kList) == 1; }));
        const FakeRequest first = fx.api.lastRequest(kList);
        QCOMPARE(first.field("sortfield"), "new");
        QCOMPARE(first.field("pageindex"), "1");
        QCOMPARE(first.field("loadcategory"), "true");
        // With no list there is no entry to choose, so the request carries neither filter and asks
        // for the categories instead.
        QVERIFY(!first.has("categoryid"));
        QVERIFY(!first.has("advuid"));
        QVERIFY(!first.has("keyword"));
        // Lets one reply through while the hold stays on, so the request that follows from it is
        // held in turn.
        fx.api.release(kList, 1);
        // The reply's lists choose their first entries; its goods are not shown.
        QVERIFY(TestWait::until([&] { return fx.api.heldCount(kList) == 1; }));
        // A total of 2 tells that the request now held is the second and not the first still
        // waiting.
        QCOMPARE(fx.api.count(kList), 2);
        QCOMPARE(screen->kindView()->selectKey(), QString("1"));
        QCOMPARE(screen->sideKindView()->selectKey(), QString("tmall"));
        QVERIFY(screen->goods().isEmpty());
        QCOMPARE(screen->cv()->numberOfItems(0), 0);
        QVERIFY(HUD::sharedInstance()->isShowing());
        const FakeRequest chosen = fx.api.lastRequest(kList);
        QCOMPARE(chosen.field("pageindex"), "1");
        QCOMPARE(chosen.field("categoryid"), "1");
        QCOMPARE(chosen.field("advuid"), "tmall");
        QCOMPARE(chosen.field("sortfield"), "new");
        fx.api.release(kList);
        QVERIFY(settled(fx, 2));
        QTRY_VERIFY(allOf(fx, "1", "tmall"));
        QCOMPARE(screen->count(), 12);
        QCOMPARE(screen->kindView()->mBtnArray.size(), 12);
        QVERIFY(!HUD::sharedInstance()->isShowing());
        QVERIFY(!screen->isJustRunOne1() && !screen->isJustRunOne2());
        QCOMPARE(screen->selConditionView()->selBtn6->text(), QString("天猫"));
        // After the probe the total is unchanged: the second reply chose nothing anew and so sent
        // no third request.
        QVERIFY(fx.probe());
        QCOMPARE(fx.api.count(kList), 2);

        // The next opening finds the lists cached and asks the bars' choice once.
        close();
        ObjectCache::sharedCache()->waitForPendingWork();
        // The fixture's count runs on over both openings, so the one request of this opening makes
        // 3.
        open();
        QVERIFY(settled(fx, 3));
        QTRY_VERIFY(allOf(fx, "1", "tmall"));
        QCOMPARE(fx.api.lastRequest(kList).field("advuid"), "tmall");
        QVERIFY(fx.probe());
        QCOMPARE(fx.api.count(kList), 3);
    }

    // After a failed first page a category tap asks its page 1 and the header's spinner ends with
    // it; a pull-down then asks again. With nothing cached the pull-down that brings the lists
    // shows only the goods of the bars' choice.
    void aChoiceAfterAFailedFirstPageAsksIt_data() {
        QTest::addColumn<bool>("cached");
        QTest::newRow("lists cached") << true;
        QTest::newRow("nothing cached") << false;
    }
    void aChoiceAfterAFailedFirstPageAsksIt() {
        QFETCH(bool, cached);
        // The rows of the table share the data folder.
        ObjectCache::sharedCache()->removeAllObjects();
        ObjectCache::sharedCache()->waitForPendingWork();
        ApiFixture fx;
        fx.signIn();
        if (cached)
            storeCachedLists(fx);
        // Only the first call gets the 500; the ones after it are answered normally, with no
        // script to clear.
        fx.api.scriptOnce(kList, FakeReply::status(500));
        open();
        QVERIFY(settled(fx, 1));
        QTRY_VERIFY(alertShown());
        AlertView::dismissAll();
        QVERIFY(screen->goods().isEmpty());
        // The total expected so far, raised by each step that asks. With the lists cached it goes
        // 1, tap 2, pull-down 3; with nothing cached the first pull-down adds two, giving 1, 3, 4
        // and 5.
        int calls = 1;
        if (!cached) {
            QVERIFY(screen->kindView()->mBtnArray.isEmpty());
            pullDown();
            calls += 2; // the lists' call, then the bars' choice
            QVERIFY(settled(fx, calls));
            QTRY_VERIFY(allOf(fx, "1", "tmall"));
            QCOMPARE(fx.api.lastRequest(kList).field("advuid"), "tmall");
        }
        // Category ids count from 1, so the button at index 4 asks for category "5". The header's
        // spinner is read straight after the click and before any wait, so the tap itself has to
        // start it.
        screen->kindView()->mBtnArray.at(4)->click();
        QVERIFY(screen->header()->isRefreshing());
        QVERIFY(settled(fx, ++calls));
        QCOMPARE(fx.api.count(kList), calls);
        QCOMPARE(fx.api.lastRequest(kList).field("categoryid"), "5");
        QCOMPARE(fx.api.lastRequest(kList).field("advuid"), "tmall");
        QTRY_VERIFY(allOf(fx, "5", "tmall"));
        QVERIFY(!screen->header()->isRefreshing());
        pullDown();
        QVERIFY(settled(fx, ++calls));
        QCOMPARE(fx.api.lastRequest(kList).field("categoryid"), "5");
        QVERIFY(fx.probe());
        QCOMPARE(fx.api.count(kList), calls);
        QVERIFY(!alertShown());
    }

    // A pull-down's page 1 that brings the goods shown changes nothing on screen: a tap made
    // while it arrives opens the goods it was pressed on; the second time too.
    void aTapAsTheSameGoodsArriveOpensThePressedGoods() {
        // Splits one tap in two: the mouse goes down while the reply is held, the reply is let in,
        // and then the mouse comes up. A grid that was rebuilt or moved in between would open
        // another item or none.
        ApiFixture fx;
        fx.signIn();
        storeCachedLists(fx);
        open();
        QVERIFY(settled(fx, 1));
        CollectionView *cv = screen->cv();
        for (int round = 1; round <= 2; ++round) {
            fx.api.hold(kList);
            pullDown();
            QVERIFY(TestWait::until([&] { return fx.api.heldCount(kList) == 1; }));
            // Scrolled on while the refresh runs, a tile pressed.
            cv->setContentOffset({0, 150.0 * round});
            // Round 1 scrolls to 150 and presses item 4, round 2 scrolls to 300 and presses item
            // 6, so the second round neither starts from the first one's place nor repeats its
            // item.
            const int row = 2 + 2 * round;
            // Tile frames are in content coordinates, the mouse works in those of the grid on
            // screen, so the offset is taken off.
            const QPoint at = (cv->frameForItem({0, row}).center() - cv->contentOffset()).toPoint();
            const QString pressed = screen->goods().at(row)->itemid();
            MouseDrag::press(cv, at);
            fx.api.release(kList);
            QVERIFY(settled(fx, 1 + round));
            MouseDrag::release(cv, at);
            // If no item was opened, product() is null and an empty text is compared, which fails
            // with the expected id in the message instead of crashing.
            QCOMPARE(screen->product() ? screen->product()->itemid() : QString(), pressed);
            auto *sheet = Window::keyWindow()->findChild<ActionView *>();
            QVERIFY(sheet);
            // The sheet is closed and waited out, or the next round's findChild() could find this
            // one again.
            sheet->dismiss();
            QTRY_VERIFY(!Window::keyWindow()->findChild<ActionView *>());
        }
        // One call for the opening and one for each of the two pull-downs; the taps asked for no
        // list.
        QCOMPARE(fx.api.count(kList), 3);
    }

    // Looks at the first request and not the last, and after a probe at the total. Together they
    // show that the cached lists already filtered the opening, and that the live lists coming with
    // the reply did not lead to a second query.
    void browseModeWithCachedListsSendsThemFirst() {
        ApiFixture fx;
        fx.signIn();
        storeCachedLists(fx);
        open();
        QVERIFY(settled(fx, 1));
        const FakeRequest first = fx.api.requestsTo(kList).first();
        QCOMPARE(first.field("categoryid"), "1");
        QCOMPARE(first.field("advuid"), "tmall");
        QCOMPARE(first.field("sortfield"), "new");
        QVERIFY(fx.probe());
        QCOMPARE(fx.api.count(kList), 1);
        QVERIFY(allOf(fx, "1", "tmall"));
    }

    // Whether the bar is rebuilt depends on the number of categories alone. The button pointers
    // are compared, so buttons replaced by others of the same text would not pass.
    void aListOfTheSameLengthKeepsTheBar() {
        ApiFixture fx;
        fx.signIn();
        storeCachedLists(fx);
        open();
        QVERIFY(settled(fx, 1));
        const QList<BtnSv *> before = screen->kindView()->mBtnArray;
        ProductViewModel *vm = screen->productViewModel();
        QJsonArray renamed;
        // Twelve entries like the ones shown, but with the ids 100 to 111 and other names, so a
        // rebuilt bar could be told from the old one by its first text.
        for (int i = 0; i < 12; ++i)
            renamed.append(
                QJsonObject{{"id", QString::number(100 + i)}, {"name", "新" + QString::number(i)}});
        vm->setCategoryArray(
            Model::initModelFromDictionary<CategoryArray>(QJsonObject{{"category", renamed}}, vm));
        QCOMPARE(screen->kindView()->mBtnArray, before);
        QCOMPARE(screen->kindView()->mBtnArray.first()->text(), QString("女装"));
        QVERIFY(fx.probe());
        QCOMPARE(fx.api.count(kList), 1);
        // Another length rebuilds it and chooses its first entry, which asks page 1 again.
        renamed.removeLast();
        vm->setCategoryArray(
            Model::initModelFromDictionary<CategoryArray>(QJsonObject{{"category", renamed}}, vm));
        // Eleven against twelve: now the buttons are made anew and the first entry, id "100",
        // becomes the choice.
        QCOMPARE(screen->count(), 11);
        QCOMPARE(screen->kindView()->mBtnArray.first()->text(), QString("新0"));
        QVERIFY(settled(fx, 2));
        QCOMPARE(fx.api.lastRequest(kList).field("categoryid"), "100");
    }

    // On a later visit the bar is built from the cached categories; the live reply replaces
    // that list (same length, so the bar stays) and deletes its records. The bar's taps and its
    // pull-down grid still carry the entries it shows.
    void theBarOutlivesTheCachedListItWasBuiltFrom() {
        ApiFixture fx;
        fx.signIn();
        storeCachedLists(fx);
        // The hold keeps the cached list in use until the bar built from it has been looked at.
        fx.api.hold(kList);
        open();
        QTRY_COMPARE(fx.api.heldCount(kList), 1);
        ProductViewModel *vm = screen->productViewModel();
        QVERIFY(vm->categoryArray());
        // A QPointer turns null when its object is destroyed, so it can be asked later whether the
        // old list is really gone; a plain pointer could not tell.
        QPointer<CategoryArray> cached = vm->categoryArray();
        QCOMPARE(screen->kindView()->mBtnArray.size(), 12);
        fx.api.release(kList);
        QVERIFY(settled(fx, 1));
        // The comma expression first delivers the pending deleteLater() calls, then reads the
        // pointer, and does both again on each retry. The inner parentheses keep the macro from
        // taking the comma as a separator of arguments.
        QTRY_VERIFY((QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete), !cached));
        QCOMPARE(screen->kindView()->mBtnArray.size(), 12);

        // From here on the bar works without the list it was made from. Index 4 still has to send
        // "5", and in its pull-down grid the entry at index 4 has to carry its name and the mark
        // of the choice.
        screen->kindView()->mBtnArray.at(4)->click();
        QVERIFY(settled(fx, 2));
        QCOMPARE(fx.api.lastRequest(kList).field("categoryid"), "5");
        QCOMPARE(screen->kindView()->selectKey(), QString("5"));

        KindView *bar = screen->kindView();
        bar->btn->click();
        auto *chip = qobject_cast<SelTypeCell2 *>(bar->cellForItem(bar->cv, IndexPath{0, 4}));
        QVERIFY(chip);
        QCOMPARE(chip->lbTitle->text(), FakeCatalogue::of(fx.api)->categories.at(4).value("name").toString());
        QVERIFY(!chip->imgSel->isHidden());
        bar->didSelectItem(bar->cv, IndexPath{0, 2});
        QVERIFY(settled(fx, 3));
        QCOMPARE(fx.api.lastRequest(kList).field("categoryid"), "3");
    }

    void aCategoryTapReplacesTheGoodsFromTheTop() {
        ApiFixture fx;
        fx.signIn();
        storeCachedLists(fx);
        open();
        QVERIFY(settled(fx, 1));
        QCOMPARE(screen->goods().size(), 20); // category 1 of tmall holds 20
        // Scrolled down first, or the offset checked at the end would be at the top without the
        // tap having done anything.
        screen->cv()->setContentOffset({0, 400});
        screen->kindView()->mBtnArray.at(4)->click();
        QVERIFY(screen->header()->isRefreshing());
        QVERIFY(settled(fx, 2));
        const FakeRequest sent = fx.api.lastRequest(kList);
        QCOMPARE(sent.field("categoryid"), "5");
        QCOMPARE(sent.field("pageindex"), "1");
        QVERIFY(allOf(fx, "5", "tmall"));
        QVERIFY(screen->cv()->contentOffset().y() <= 0);
    }

    // The list ends once it holds the reply's total (page 1 of a category of 20), or with a page
    // without goods (page 1 of a category without any). Past it neither the wheel nor a pull-up
    // asks anything and the footer says so, until a refresh or another query.
    void theListEndsAtItsTotal() {
        // The one page holds exactly 20 goods, the size of a full page, so the end has to come
        // from the reply's total. A rule that took a full page for a sign of more would ask for a
        // page 2 here.
        ApiFixture fx;
        fx.signIn();
        storeCachedLists(fx);
        open();
        QVERIFY(settled(fx, 1));
        QCOMPARE(screen->goods().size(), 20); // category 1 of tmall holds 20
        SwellpullFooterView *footer = screen->footer();
        QVERIFY(footer->isEnd());
        QCOMPARE(footer->statusLabel()->text(), QString("没有更多了"));
        QVERIFY(pastTheEndAgainAndAgain(fx));
        QCOMPARE(fx.api.count(kList), 1);
        QCOMPARE(screen->goods().size(), 20);

        // An empty page 1 is a result: nothing is asked again, not even page 1.
        screen->kindView()->mBtnArray.at(1)->click(); // category 2 holds goods of jd only
        // An empty grid is also what a failed page leaves, yet the two differ: this one has ended,
        // while the next test's failure is asked again at a pull-up.
        QVERIFY(settled(fx, 2));
        QVERIFY(screen->goods().isEmpty());
        QVERIFY(footer->isEnd());
        QVERIFY(pastTheEndAgainAndAgain(fx));
        QCOMPARE(fx.api.count(kList), 2);

        // A refresh asks once, and ends the same way.
        pullDown();
        QVERIFY(settled(fx, 3));
        QCOMPARE(fx.api.lastRequest(kList).field("pageindex"), "1");
        QVERIFY(pastTheEndAgainAndAgain(fx));
        QCOMPARE(fx.api.count(kList), 3);
        QCOMPARE(footer->statusLabel()->text(), QString("没有更多了"));

        // Another query opens the list again, until its own page ends it.
        fx.api.hold(kList);
        // With the reply held, the time between the new choice and its goods can be seen: the
        // footer must have left its end state as soon as the query is sent. That is also why the
        // count is awaited and not settled(), which needs the reply.
        screen->selConditionView()->selBtn6->click();
        screen->sideKindView()->didSelectRow(screen->sideKindView()->tbv, {0, 1}); // jd
        QTRY_COMPARE(fx.api.count(kList), 4);
        QVERIFY(!footer->isEnd());
        fx.api.release(kList);
        QVERIFY(settled(fx, 4));
        QVERIFY(!screen->goods().isEmpty());
        QVERIFY(footer->isEnd());
        QVERIFY(pastTheEndAgainAndAgain(fx));
        QCOMPARE(fx.api.count(kList), 4);
    }

    // Only a failed first page is asked again: once per pull-up, by the wheel as by a drag.
    void aFailedFirstPageIsAskedAgainOncePerPullUp() {
        // Starts from a category without goods, so the footer has ended once and the failed
        // refresh has to open it again. The totals run 1 for the opening, 2 for the category, 3
        // for the pull-down, 4 to 6 for the refused retries and 7 for the one that succeeds.
        ApiFixture fx;
        fx.signIn();
        storeCachedLists(fx);
        open();
        QVERIFY(settled(fx, 1));
        screen->kindView()->mBtnArray.at(1)->click(); // no goods
        QVERIFY(settled(fx, 2));
        // Unlike scriptOnce(), this refuses each list call until clearScripts(), so the retries
        // fail as well.
        fx.api.script(kList, FakeReply::refuse(2, QStringLiteral("商品库维护中")));
        pullDown();
        QVERIFY(settled(fx, 3));
        QTRY_VERIFY(alertShown());
        AlertView::dismissAll();
        QVERIFY(!screen->footer()->isEnd());
        // Calls 4 and 6 come from a drag and call 5 from the wheel. A single turn of eight notches
        // sends many scroll steps past the end, but the count after the probe allows one request
        // for it.
        for (int calls = 4; calls <= 6; ++calls) {
            if (calls == 5)
                wheelDown(8);
            else
                pullUp();
            QVERIFY(settled(fx, calls));
            QVERIFY(fx.probe());
            QCOMPARE(fx.api.count(kList), calls);
            QCOMPARE(fx.api.lastRequest(kList).field("pageindex"), "1");
            AlertView::dismissAll();
        }
        fx.api.clearScripts();
        pullUp();
        QVERIFY(settled(fx, 7));
        QVERIFY(screen->footer()->isEnd()); // the empty result, this time
        QVERIFY(pastTheEndAgainAndAgain(fx));
        QCOMPARE(fx.api.count(kList), 7);
    }

    // Category 2 has no goods of tmall, so an empty grid turning into one with goods shows that
    // the platform changed while the category stayed. Both have to stand in the same request.
    void aSideListChoiceReplacesTheGoods() {
        ApiFixture fx;
        fx.signIn();
        storeCachedLists(fx);
        open();
        QVERIFY(settled(fx, 1));
        screen->kindView()->mBtnArray.at(1)->click(); // category 2 holds goods of jd only
        QVERIFY(settled(fx, 2));
        QVERIFY(screen->goods().isEmpty());
        screen->selConditionView()->selBtn6->click();
        SideKindView *side = screen->sideKindView();
        QVERIFY(side->isShow);
        side->didSelectRow(side->tbv, {0, 1});
        QVERIFY(settled(fx, 3));
        QCOMPARE(fx.api.lastRequest(kList).field("advuid"), "jd");
        QCOMPARE(fx.api.lastRequest(kList).field("categoryid"), "2");
        QVERIFY(allOf(fx, "2", "jd"));
        QCOMPARE(screen->selConditionView()->selBtn6->text(), QString("京东"));
        QVERIFY(!side->isShow);
    }

    // A code gives one of three results: a sort, no sort field at all, or no request. In the row
    // of code 10 the sort column is not read, because the test returns before it gets there.
    void conditionCodes_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("sortfield"); // null: none sent
        QTest::addColumn<bool>("sends");
        QTest::newRow("0") << 0 << "default" << true;
        QTest::newRow("1") << 1 << "new" << true;
        QTest::newRow("2") << 2 << "priceasc" << true;
        QTest::newRow("3") << 3 << "pricedesc" << true;
        QTest::newRow("4") << 4 << "volume" << true;
        QTest::newRow("5") << 5 << "commrate" << true;
        QTest::newRow("10: nothing") << 10 << "new" << false;
        QTest::newRow("7: cleared") << 7 << QString() << true;
        QTest::newRow("-1: cleared") << -1 << QString() << true;
    }
    void conditionCodes() {
        QFETCH(int, code);
        QFETCH(QString, sortfield);
        QFETCH(bool, sends);
        ApiFixture fx;
        fx.signIn();
        storeCachedLists(fx);
        open();
        QVERIFY(settled(fx, 1));
        screen->selConditionCell(code);
        if (!sends) {
            // A call that is not made cannot be waited for, so the spinner is checked to be still
            // and the count is compared after a probe.
            QVERIFY(!screen->header()->isRefreshing());
            QVERIFY(fx.probe());
            QCOMPARE(fx.api.count(kList), 1);
            return;
        }
        QVERIFY(settled(fx, 2));
        const FakeRequest sent = fx.api.lastRequest(kList);
        QCOMPARE(sent.field("pageindex"), "1");
        // The null text of the cleared rows is told from an empty one by isNull(): the field has
        // to be absent from the request, not sent without a value.
        QCOMPARE(sent.has("sortfield"), !sortfield.isNull());
        QCOMPARE(sent.field("sortfield"), sortfield.isNull() ? QString() : sortfield);
        QCOMPARE(screen->lastArrivedPage(), 1);
    }

    // Goes through the buttons themselves, where the test above hands over the codes directly, and
    // so ties each button to the sort it asks for.
    void theConditionBarsButtonsReport() {
        ApiFixture fx;
        fx.signIn();
        storeCachedLists(fx);
        open();
        QVERIFY(settled(fx, 1));
        SelConditionCell *bar = screen->selConditionView();
        bar->selBtn4->click(); // sales
        QVERIFY(settled(fx, 2));
        QCOMPARE(fx.api.lastRequest(kList).field("sortfield"), "volume");
        bar->selBtn3->click(); // price, ascending first
        QVERIFY(settled(fx, 3));
        QCOMPARE(fx.api.lastRequest(kList).field("sortfield"), "priceasc");
    }

    void aFailedFirstCallHidesTheOverlayAndShowsTheFailure() {
        ApiFixture fx;
        fx.signIn();
        storeCachedLists(fx);
        // The refusal is scripted before the opening, which sends its request at once. The overlay
        // is seen first and then gone, since a screen that hid it only on success would stay
        // covered.
        fx.api.scriptOnce(kList, FakeReply::refuse(2, QStringLiteral("商品库维护中")));
        open();
        QVERIFY(HUD::sharedInstance()->isShowing());
        QVERIFY(settled(fx, 1));
        QVERIFY(!HUD::sharedInstance()->isShowing());
        QVERIFY(TestWait::until([] { return alertShown(); }));
        QCOMPARE(AlertView::lastAlert()->message(), QStringLiteral("商品库维护中"));
        QVERIFY(screen->goods().isEmpty());
    }

    void anEndedSignInReturnsToSignIn() {
        ApiFixture fx;
        fx.signIn();
        // A refusal with code 1 leads to the sign-in screen, without an alert; the refusals with
        // code 2 in the other tests show their message and stay. The script answers each call, so
        // a repeated one would not load goods behind the sign-in.
        fx.api.script(kList, FakeReply::refuse(1, QStringLiteral("请先登录")));
        open();
        QVERIFY(settled(fx, 1));
        QVERIFY(TestWait::until([&] { return ui.nav->presentedViewController() != nullptr; }));
        QCOMPARE(ui.nav->presentedViewController()->storyboardIdentifier(), QString("LoginNavController"));
        QVERIFY(!alertShown());
    }

    // The rows cover where hiding begins (beyond offset 10, and more than a few points down), that
    // the direction counts once per drag, and where it ends near the bottom of the list. "b 10 30
    // 20 e" stays hidden though it turns back, while a new drag to 20 brings the bar back.
    void barHiding_data() {
        QTest::addColumn<QString>("steps"); // numbers: offsets (set, or dragged to while a drag runs);
                                            // "b": a mouse drag begins; "e": it ends (without one:
                                            // the screen hears that a drag ended); "s": the
                                            // back-to-top button stops the drag
        QTest::addColumn<bool>("hidden");
        QTest::newRow("down past the first row's top") << "b 10 30 e" << true;
        QTest::newRow("within 5 of the top") << "b 3 5 e" << false;
        QTest::newRow("down to the first row's top") << "b 6 10 e" << false;
        QTest::newRow("to the first tile, as a new page goes") << "0 10" << false;
        QTest::newRow("down then up in one drag") << "b 10 30 20 e" << true;
        QTest::newRow("down, new drag, up") << "b 10 30 e b 20 e" << false;
        QTest::newRow("down, up, down again") << "b 10 30 e b 20 e b 40 e" << true;
        QTest::newRow("past the limit") << "1800 b 1850 1900 e" << false;
        QTest::newRow("drag stopped by the button") << "s e 0 10 30" << false;
    }
    void barHiding() {
        QFETCH(QString, steps);
        QFETCH(bool, hidden);
        ApiFixture fx;
        fx.signIn();
        storeCachedLists(fx);
        open();
        QVERIFY(settled(fx, 1));
        // Offset 1800 in the row "past the limit" means something only while the limit is lower,
        // and the other rows need theirs far above 40. The range check fails loudly if a change of
        // layout or goods moves the limit out of it.
        const qreal limit =
            ProductIndexViewController::hidingLimit(screen->cv()->contentSize().height(), 568);
        QVERIFY(limit > 1000 && limit < 1800);
        QWidget *w = ui.window;
        bool dragging = false;
        QPoint at;
        qreal base = 0;
        for (const QString &step : steps.split(' ')) {
            if (step == "b") {
                // The drag starts with a move of its own, so the offset reached by then is kept as
                // the base that later steps are reckoned from.
                at = MouseDrag::begin(w, QPoint(150, 500), QPoint(150, 400));
                base = screen->cv()->contentOffset().y();
                dragging = true;
            } else if (step == "e" && dragging) {
                MouseDrag::release(w, MouseDrag::current());
                dragging = false;
            } else if (step == "e") {
                // No mouse is down in this row, so the screen is told directly that a drag ended.
                screen->scrollViewDidEndDragging(false);
            } else if (step == "s") {
                screen->scrollBtn()->setIsStopDragging(true);
            } else if (dragging) {
                // The target is reckoned from the start of the drag, not from the last step. With
                // a base of 10, step 30 puts the pointer 20 above the start; a step back to 20
                // puts it 10 above, which is a move down. The next line makes sure the grid really
                // stands at the offset the row names.
                MouseDrag::moveTo(w, at - QPoint(0, qRound(step.toDouble() - base)), 1);
                QCOMPARE(screen->cv()->contentOffset().y(), step.toDouble());
            } else {
                scrollTo(step.toDouble());
            }
        }
        QCOMPARE(screen->ishidden(), hidden);
        QCOMPARE(screen->prefersStatusBarHidden(), hidden);
        if (hidden) {
            // Hidden, the view begins at -94 and is 94 taller, so its lower edge stays at 568 and
            // the grid gains the space of the bars above.
            QCOMPARE(barFrame(), QRect(0, -88, 320, 44));
            QCOMPARE(screen->view()->geometry(), QRect(0, -94, 320, 568 + 94));
        } else {
            QCOMPARE(barFrame(), QRect(0, 20, 320, 44));
            QCOMPARE(screen->view()->geometry(), ui.nav->contentFrame());
        }
    }

    // As a person scrolls, with the mouse through the window: "d 550 250" drags from (150, 550)
    // to (150, 250), "f …" flicks the same way, "w 3" turns the wheel three notches down (−3 up);
    // "|" checks that the bar is there and the screen fills its place.
    void theBarComesBackWhenScrollingUp_data() {
        QTest::addColumn<QString>("steps");
        QTest::newRow("down, then up in three drags") << "d 550 250 d 250 450 | d 250 450 | d 250 450 |";
        QTest::newRow("flick down, drag back to the top") << "f 550 150 d 250 550 d 250 550 |";
        QTest::newRow("wheel down, wheel up") << "w 6 w -2 | w -6 |";
        QTest::newRow("wheel down, drag to the top") << "w 6 d 200 500 d 200 500 |";
        QTest::newRow("drag down, wheel up to the top") << "d 550 150 w -2 | w -10 |";
        QTest::newRow("flick down, wheel back") << "f 550 150 w -20 |";
    }
    // Steps take a different number of words: the wheel reads one number after it, a drag or flick
    // two, and "|" none. The index is moved on by as many, so "d 550 250 |" goes from index 0 to
    // the "|" at 3.
    void theBarComesBackWhenScrollingUp() {
        QFETCH(QString, steps);
        ApiFixture fx;
        fx.signIn();
        storeCachedLists(fx);
        open();
        QVERIFY(settled(fx, 1));
        QWidget *w = ui.window;
        const QStringList list = steps.split(' ');
        bool hidOnce = false;
        for (int i = 0; i < list.size(); ++i) {
            const QString &step = list.at(i);
            if (step == "|") {
                // The bar must have been away at some time before, or finding it in place would
                // not show that it came back.
                QVERIFY2(hidOnce, qPrintable(steps));
                QVERIFY2(!screen->ishidden(), qPrintable(QString("at step %1").arg(i)));
                QCOMPARE(barFrame(), QRect(0, 20, 320, 44));
                QCOMPARE(screen->view()->geometry(), ui.nav->contentFrame());
                continue;
            }
            if (step == "w") {
                MouseDrag::wheel(w, QPoint(150, 350), list.at(++i).toInt());
            } else {
                const int from = list.at(i + 1).toInt(), to = list.at(i + 2).toInt();
                i += 2;
                MouseDrag::drag(w, QPoint(150, from), QPoint(150, to), step == "f");
            }
            // Noted after each gesture and never taken back, since the gesture that follows may
            // already bring the bar in again.
            hidOnce = hidOnce || screen->ishidden();
        }
    }

    // An empty result wheeled past its end, then goods again from another platform: they come
    // at the top of the list with the bars in place (with the animations as a person sees them
    // too), and pull-downs there leave them in place.
    void theBarsShowAtTheTopAfterAnEmptyResult_data() {
        QTest::addColumn<double>("animations");
        QTest::newRow("at once") << 0.0;
        QTest::newRow("animated") << 1.0;
    }
    void theBarsShowAtTheTopAfterAnEmptyResult() {
        QFETCH(double, animations);
        ApiFixture fx;
        fx.signIn();
        storeCachedLists(fx);
        open();
        QVERIFY(settled(fx, 1));
        // Raised after the opening, which runs without animations. The guard sets 0 again even
        // when a failed check leaves the test early, so later tests are not slowed or made to
        // compare frames in motion.
        Animation::setScale(animations);
        auto restoreScale = qScopeGuard([] { Animation::setScale(0); });
        // All three are asked together: the screen's own flag, the bar's frame and the view's
        // frame could disagree while one of them is still on its way.
        auto barsInPlace = [&] {
            return !screen->ishidden() && barFrame() == QRect(0, 20, 320, 44) &&
                   screen->view()->geometry() == ui.nav->contentFrame();
        };
        screen->kindView()->mBtnArray.at(1)->click(); // category 2 holds goods of jd only
        QVERIFY(settled(fx, 2));
        QVERIFY(screen->goods().isEmpty());
        for (int i = 0; i < 6; ++i) {
            wheelDown(3);
            // 100 ms between the turns when animated, so that each has time to move something; 0
            // when not.
            QTest::qWait(int(100 * animations));
        }
        screen->selConditionView()->selBtn6->click();
        screen->sideKindView()->didSelectRow(screen->sideKindView()->tbv, {0, 1}); // jd
        QVERIFY(TestWait::until([&] { return fx.api.count(kList) >= 3; }));
        QVERIFY(settled(fx, 3));
        QVERIFY(!screen->goods().isEmpty());
        // Offset 10 is where the first tiles begin, so anything up to it counts as the top of the
        // list.
        QTRY_VERIFY(screen->cv()->contentOffset().y() <= 10);
        QTRY_VERIFY2(barsInPlace(), qPrintable(QString("offset %1").arg(screen->cv()->contentOffset().y())));
        // The pulls as the drags of the other tests make them, without animations.
        if (animations > 0)
            return;
        // Each pull-down asks page 1 once more, which makes the totals 4, 5 and 6. The offset and
        // the bars are checked after each, because a shift left by one pull would carry into the
        // next.
        for (int pull = 1; pull <= 3; ++pull) {
            pullDown();
            QVERIFY(settled(fx, 3 + pull));
            QTRY_VERIFY(screen->cv()->contentOffset().y() <= 10);
            QTRY_VERIFY2(barsInPlace(), qPrintable(QString("after pull-down %1").arg(pull)));
        }
    }

    // A sort whose page 1 failed leaves the rows' sort, which the pull-up at the end of two pages
    // goes on with; chosen again down there, its page 1 shows from the top, with the bars in place
    // (with the animations as a person sees them too).
    void aNewQueryBroughtByAPullUpShowsFromTheTop_data() {
        QTest::addColumn<double>("animations");
        QTest::addColumn<bool>("byDrag"); // the pull-up dragged, or the wheel past the end
        QTest::newRow("wheel, at once") << 0.0 << false;
        QTest::newRow("wheel, animated") << 1.0 << false;
        QTest::newRow("drag, at once") << 0.0 << true;
        QTest::newRow("drag, animated") << 1.0 << true;
    }
    void aNewQueryBroughtByAPullUpShowsFromTheTop() {
        QFETCH(double, animations);
        QFETCH(bool, byDrag);
        ApiFixture fx;
        fx.signIn();
        // Comes before the cache is filled, as that copies the catalogue's categories. Sixty goods
        // make three pages of 20, so after two of them there is still one to ask for.
        FakeCatalogue::of(fx.api)->addAllCategory(); // its first category holds all 60 of tmall
        storeCachedLists(fx);
        open();
        QVERIFY(settled(fx, 1));
        pullUp();
        QVERIFY(settled(fx, 2));
        QCOMPARE(screen->goods().size(), 40);
        Animation::setScale(animations);
        auto restoreScale = qScopeGuard([] { Animation::setScale(0); });
        auto barsInPlace = [&] {
            return !screen->ishidden() && barFrame() == QRect(0, 20, 320, 44) &&
                   screen->view()->geometry() == ui.nav->contentFrame();
        };
        const QList<Product *> byDate = screen->goods();
        // The id is kept as text now, before a later reply can replace the goods it belongs to.
        const QString firstByDate = byDate.first()->itemid();
        // Down into the list, a little back up for the bars, and the price sort, which fails.
        wheelDown(10);
        QTest::qWait(int(400 * animations));
        QTRY_VERIFY(screen->ishidden());
        // Two notches back up are enough for the bars while the grid stays far from the top, so
        // the later return to the top has some way to go.
        MouseDrag::wheel(screen->cv(), screen->cv()->rect().center(), -2);
        QTRY_VERIFY2(barsInPlace(), qPrintable(QString("offset %1").arg(screen->cv()->contentOffset().y())));
        // (The wheel may have asked the third page meanwhile.)
        QVERIFY(fx.probe() && settled(fx, fx.api.count(kList)));
        // Taken as they are now and not written as fixed numbers, since the wheel may have brought
        // a page more. With two pages shown, the next one is 3.
        const int shown = int(screen->goods().size());
        const int calls = fx.api.count(kList);
        const QString before = fx.api.lastRequest(kList).field("sortfield");
        const int nextPage = screen->pages()->page() + 1;
        fx.api.scriptOnce(kList, FakeReply::status(500));
        screen->selConditionView()->selBtn3->click();
        QVERIFY(settled(fx, calls + 1));
        QCOMPARE(fx.api.lastRequest(kList).field("sortfield"), "priceasc");
        QTRY_VERIFY(alertShown());
        AlertView::dismissAll();
        QCOMPARE(screen->goods().size(), shown);
        // The bar must not mark a sort whose goods never came: the rows still have the old order.
        QVERIFY(!SelSortfieldCell::isSelected(screen->selConditionView()->selBtn3));
        // On to the end and past it: the pull-up goes on with the rows' sort.
        if (byDrag) {
            // Stops as soon as one more request is seen, so that the loop itself does not run on
            // into a further page. The number of drags is bounded, so a list that asks for nothing
            // ends in a failed check and not in an endless loop.
            for (int i = 0; i < 12 && fx.api.count(kList) == calls + 1; ++i)
                MouseDrag::drag(ui.window, QPoint(150, 450), QPoint(150, 150), false);
        } else {
            for (int i = 0; i < 4 && fx.api.count(kList) == calls + 1; ++i) {
                wheelDown(10);
                QTest::qWait(int(100 * animations));
            }
        }
        // The gestures may have used themselves up on reaching the end; then one pull past it asks
        // for the page.
        if (fx.api.count(kList) == calls + 1)
            pullUp();
        QVERIFY(settled(fx, calls + 2));
        // The failed sort must leave no trace in the paging: the page goes on from the rows shown
        // and carries their sort, not page 1 or 2 of the price order.
        QCOMPARE(fx.api.lastRequest(kList).field("pageindex"), QString::number(nextPage));
        QCOMPARE(fx.api.lastRequest(kList).field("sortfield"), before);
        // The price sort chosen again down there: its page 1 shows from the top.
        screen->selConditionView()->selBtn3->click();
        QVERIFY(settled(fx, calls + 3));
        QCOMPARE(fx.api.lastRequest(kList).field("pageindex"), "1");
        QCOMPARE(fx.api.lastRequest(kList).field("sortfield"), "priceasc");
        // 20 and not 60 or 80: the first page of the new sort replaces the rows instead of being
        // added to them.
        QTRY_COMPARE(screen->goods().size(), 20);
        QVERIFY(screen->goods().first()->itemid() != firstByDate || byDate.size() != 40);
        QTRY_VERIFY2(screen->cv()->contentOffset().y() <= 10,
                     qPrintable(QString("offset %1").arg(screen->cv()->contentOffset().y())));
        QTRY_VERIFY2(barsInPlace(), qPrintable(QString("offset %1").arg(screen->cv()->contentOffset().y())));
    }

    void theBarComesBackAtTheScreensWidth() {
        // Replaces the size set in init() before the screen is made. The bar's width is compared
        // both hidden and back, so a width fixed at 320 would show.
        Screen::setSize({375, 667});
        ApiFixture fx;
        fx.signIn();
        storeCachedLists(fx);
        open();
        QVERIFY(settled(fx, 1));
        // Stands in for the mouse: the screen is told that a drag begins and the offsets are set
        // by hand. A drag that ends and another that begins are needed before the way up counts.
        screen->scrollViewWillBeginDragging();
        scrollTo(10);
        scrollTo(40);
        QVERIFY(screen->ishidden());
        QCOMPARE(barFrame(), QRect(0, -88, 375, 44));
        screen->scrollViewDidEndDragging(true);
        screen->scrollViewWillBeginDragging();
        scrollTo(20);
        QVERIFY(!screen->ishidden());
        QCOMPARE(barFrame(), QRect(0, 20, 375, 44));
        QCOMPARE(screen->view()->geometry(), ui.nav->contentFrame());
    }

    // The bar belongs to the navigation controller and is shared by its screens, so one left
    // hidden here would be absent on the next. Its frame is checked twice, with the other page on
    // top and again after the return.
    void leavingWithTheBarHiddenPutsItBack() {
        ApiFixture fx;
        fx.signIn();
        storeCachedLists(fx);
        open();
        QVERIFY(settled(fx, 1));
        screen->scrollViewWillBeginDragging();
        scrollTo(10);
        scrollTo(200);
        QVERIFY(screen->ishidden());
        // A tile's sheet opens the goods page: it comes up with its bar and back button.
        screen->didSelectItem(screen->cv(), {0, 3});
        auto *sheet = Window::keyWindow()->findChild<ActionView *>();
        QVERIFY(sheet);
        qobject_cast<ProductActionView *>(sheet->actionContent.data())->b2->click();
        QVERIFY(
            TestWait::until([&] { return qobject_cast<WebViewController *>(ui.nav->topViewController()); }));
        QCOMPARE(barFrame(), QRect(0, 20, 320, 44));
        QVERIFY(ui.nav->navigationBar()->isVisible());
        QVERIFY(!screen->ishidden());
        QVERIFY(!Application::sharedApplication()->isStatusBarHidden());
        ui.nav->popViewControllerAnimated(false);
        QTRY_COMPARE(ui.nav->topViewController(), screen);
        QCOMPARE(screen->view()->geometry(), ui.nav->contentFrame());
        QCOMPARE(barFrame(), QRect(0, 20, 320, 44));
    }

    void addingLocksTheTilesItemAndTheSheetLocksNothing() {
        ApiFixture fx;
        fx.signIn();
        storeCachedLists(fx);
        int posted = 0;
        QObject listener;
        // The callback writes to a local through a reference, so the observer is taken off at the
        // end, before that local is gone.
        NotificationCenter::defaultCenter()->addObserver(&listener, QStringLiteral("addGoodsSuccess"),
                                                         [&posted](const Notification &) { ++posted; });
        open();
        QVERIFY(settled(fx, 1));
        // The lock exists only while the call is on its way; holding the reply gives time to look
        // at it.
        fx.api.hold(kAdd);
        screen->cv()->scrollToItem({0, 0}, false);
        auto *tile = qobject_cast<Cell5 *>(screen->cv()->cellForItem({0, 0}));
        QVERIFY(tile);
        tile->btnAdd->click();
        QVERIFY(TestWait::until([&] { return fx.api.heldCount(kAdd) == 1; }));
        QVERIFY(screen->goods().at(0)->isLock());
        // The lock concerns the one item whose button was pressed, not the list.
        QVERIFY(!screen->goods().at(1)->isLock());
        // The sheet of another item adds it without locking.
        screen->didSelectItem(screen->cv(), {0, 1});
        auto *sheet = Window::keyWindow()->findChild<ActionView *>();
        QVERIFY(sheet);
        qobject_cast<ProductActionView *>(sheet->actionContent.data())->b1->click();
        QVERIFY(TestWait::until([&] { return fx.api.heldCount(kAdd) == 2; }));
        QVERIFY(!screen->goods().at(1)->isLock());
        fx.api.release(kAdd);
        // Both additions are released together. Each item has to be marked as added, the lock of
        // the first has to be lifted again, and the success has to be posted once per item
        // whichever way it was added.
        QVERIFY(TestWait::until(
            [&] { return screen->goods().at(0)->added() && screen->goods().at(1)->added(); }));
        QVERIFY(!screen->goods().at(0)->isLock());
        QCOMPARE(posted, 2);
        NotificationCenter::defaultCenter()->removeObserver(&listener);
    }

    void theSearchEntryOpensTheSearchScreen() {
        ApiFixture fx;
        fx.signIn();
        storeCachedLists(fx);
        open();
        QVERIFY(settled(fx, 1));
        auto *entry = qobject_cast<SearchBarButton *>(screen->navigationItem()->titleView());
        // A title view of another type makes the cast null, and the test ends here before anything
        // is clicked.
        QVERIFY(entry);
        QCOMPARE(entry->vc(), screen);
        QTest::mouseClick(entry->btn, Qt::LeftButton);
        QVERIFY(entry->isClick);
        QTRY_COMPARE(ui.nav->topViewController()->storyboardIdentifier(),
                     QString("ProductSearchViewController"));
    }

    // Goes to another screen and back, so the hooks for appearing and disappearing run once more.
    // The tip must not be added a second time, and the analytics must hold neither a begin nor an
    // end for this screen.
    void theHooksSendNoPageReportsAndTheTipShowsOnce() {
        UserDefaults::standardUserDefaults()->removeObjectForKey("ProductTips");
        ApiFixture fx;
        fx.signIn();
        storeCachedLists(fx);
        open();
        QVERIFY(settled(fx, 1));
        QVERIFY(TipsView::shownInWindow(ui.window, "ProductTips"));
        QVERIFY(!Analytics::records().contains("begin:ProductIndexViewController"));
        screen->didSelectItem(screen->cv(), {0, 0});
        qobject_cast<ProductActionView *>(
            Window::keyWindow()->findChild<ActionView *>()->actionContent.data())
            ->b2->click();
        QVERIFY(TestWait::until([&] { return ui.nav->topViewController() != screen; }));
        ui.nav->popViewControllerAnimated(false);
        QTRY_COMPARE(ui.nav->topViewController(), screen);
        // Exactly one, found again after the return: the first is still there and none has joined
        // it.
        QCOMPARE(ui.window->findChildren<TipsView *>().size(), 1);
        QVERIFY(!Analytics::records().contains("end:ProductIndexViewController"));
    }

    // A banner handed on to another screen is that screen's own copy: the sender may go with
    // its list.
    void aHandedOnBannerOutlivesItsSender() {
        // Needs neither window nor server: both screens live on the stack and the segue is
        // prepared by hand. The sender is made without a parent, so the test owns it and may
        // delete it.
        ProductIndexViewController source;
        ProductViewController destination;
        auto *sender = Model::initModelFromDictionary<Banner>(
            QJsonObject{{"name", "女装专区"}, {"categoryid", "1"}, {"sortfield", "new"}});
        StoryboardSegue segue("ProductViewController", &source, &destination, StoryboardSegue::Push);
        source.prepareForSegue(&segue, QVariant::fromValue<QObject *>(sender));
        // Deleted before anything is read from the destination, so a pointer merely passed on
        // would no longer be valid. The parent checked at the end ties the copy's life to the
        // screen that received it.
        delete sender;
        const Banner *handed = destination.banner();
        QVERIFY(handed);
        QCOMPARE(handed->name(), "女装专区");
        QCOMPARE(handed->categoryid(), "1");
        QCOMPARE(handed->sortfield(), "new");
        QCOMPARE(handed->parent(), &destination);
    }

    // The one-time tip's picture says what its boxes point at, at every screen height.
    void theTipsPictureSaysWhatItPointsAt_data() {
        QTest::addColumn<int>("height");
        for (int height : {480, 568, 667, 736})
            QTest::newRow(qPrintable(QString::number(height))) << height;
    }
    void theTipsPictureSaysWhatItPointsAt() {
        QFETCH(int, height);
        // The variant for the height is named as a PNG, while the resource read here is the SVG of
        // the same name, whose elements can be counted as XML.
        const QString name = TipsView::variantName("product_tips.png", height).replace(".png", ".svg");
        QFile file(":/images/goods/" + name);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(name));
        QXmlStreamReader svg(&file);
        int boxes = 0;
        QStringList texts;
        while (!svg.atEnd()) {
            if (svg.readNext() != QXmlStreamReader::StartElement)
                continue;
            // A rectangle with a dash pattern counts as a box; plain ones, such as a background,
            // do not. Blank texts are dropped later, so the two totals compare what is drawn and
            // what is said.
            if (svg.name() == QLatin1String("rect") && svg.attributes().hasAttribute("stroke-dasharray"))
                ++boxes; // a dotted box points at a control
            else if (svg.name() == QLatin1String("text"))
                texts << svg.readElementText().trimmed();
        }
        // atEnd() is also true after a parse error, so a broken file would simply end the loop
        // early with too few elements. A text element with child elements is such an error as
        // well, because readElementText() does not accept them by default.
        QVERIFY(!svg.hasError());
        // Zero boxes and zero texts would be equal and pass.
        QVERIFY(boxes > 0);
        texts.removeAll(QString());
        QCOMPARE(texts.size(), boxes);
    }

    // The entry carries its own category, sort and platform, so nothing needs to be cached and the
    // first request is already the final one.
    void bannerModeHasTheSortBarAndNoBars() {
        ApiFixture fx;
        fx.signIn();
        open({{"name", "数码专区"}, {"categoryid", "5"}, {"sortfield", "volume"}, {"advuid", "jd"}});
        QVERIFY(settled(fx, 1));
        QCOMPARE(screen->title(), QString("数码专区"));
        QVERIFY(!screen->kindView());
        QVERIFY(!screen->selConditionView());
        QVERIFY(!screen->sideKindView());
        // Without the two bars the grid fills the whole view, and the sort bar scrolls with it as
        // the cell of section 0.
        QCOMPARE(screen->cv()->geometry(), screen->view()->rect());
        const FakeRequest sent = fx.api.lastRequest(kList);
        QCOMPARE(sent.field("categoryid"), "5");
        QCOMPARE(sent.field("sortfield"), "volume");
        QCOMPARE(sent.field("advuid"), "jd");
        QVERIFY(!sent.has("keyword"));
        QCOMPARE(screen->cv()->numberOfSections(), 2);
        auto *bar = qobject_cast<SelSortfieldCell *>(screen->cv()->cellForItem({0, 0}));
        QVERIFY(bar);
        QVERIFY(SelSortfieldCell::isSelected(bar->selBtn4));
        bar->selBtn5->click();
        QVERIFY(settled(fx, 2));
        QCOMPARE(fx.api.lastRequest(kList).field("sortfield"), "commrate");
        // The bar never slides away here.
        screen->scrollViewWillBeginDragging();
        // The same two offsets that hide the bar in the browse mode, so its staying here is due to
        // the banner mode.
        scrollTo(10);
        scrollTo(200);
        QVERIFY(!screen->ishidden());
        QCOMPARE(barFrame(), QRect(0, 20, 320, 44));
    }
};

// The moc output is included below because the class with Q_OBJECT is declared in this source file
// and not in a header.
SF_TEST_MAIN(TestGoodsIndex)
#include "tst_goods_index.moc"

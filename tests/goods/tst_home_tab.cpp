/*
 * Drives the home tab against a fake API: drags, wheel turns and clicks go in, and the grid, the
 * requests received, the footer, the alerts and the store badge are read back. Each test builds
 * its ApiFixture and signs in before open(), and a reply that the first load has to meet is
 * scripted before open() as well. Requests can be held, so that a test acts while one is under way
 * and releases it later. Where a count has to rise, it is read before the action that raises it.
 * The fake catalogue supplies the ids, in order, that the grid is compared with.
 */
#include <QPushButton>
#include <QScopeGuard>

#include "goods/GoodsAddRequest.h"
#include "goods/HomeTabFixture.h"
#include "goods/ProductActionView.h"
#include "goods/Zhuanqu.h"
#include "platform/system/Timer.h"
#include "platform/ui/DimmingView.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TabBar.h"
#include "screens/WebViewController.h"
#include "support/Screenshot.h"
#include "support/TestMain.h"
#include "widgets/ActionView.h"
#include "widgets/ImageView.h"
#include "widgets/PageControl.h"
#include "widgets/Palette.h"
#include "widgets/RButton.h"
#include "widgets/RButton1.h"
#include "widgets/ScrollBtn.h"
#include "widgets/SwellpullFooterView.h"
#include "widgets/SwellpullHeaderView.h"
#include "widgets/TipsView.h"

// Lets a whole scripted reply be a data column, so one test body runs through several kinds of
// failure.
Q_DECLARE_METATYPE(FakeReply)

namespace {
// The pointer is tested first, so having had no alert at all reads as "not shown" instead of being
// dereferenced.
bool alertShown() {
    return AlertView::lastAlert() && AlertView::lastAlert()->isShown();
}

// Counts the posts of one notification.
struct Posts {
    // The callback captures this. The QObject member makes the struct impossible to copy, so the
    // captured address stays that of the counting object. Build it before the action, as earlier
    // posts are not counted.
    explicit Posts(const QString &name) {
        NotificationCenter::defaultCenter()->addObserver(&receiver, name,
                                                         [this](const Notification &) { ++count; });
    }
    QObject receiver;
    int count = 0;
};

// n counts from 1 while the list counts from 0: item(api, 5) reads index 4, which is the goods
// whose itemid the tests expect to be "5".
QJsonObject item(FakeApi &api, int n) {
    return FakeCatalogue::of(api)->goods.at(n - 1);
}
} // namespace

// The home tab's grid: what the first load shows, refresh and paging, adding goods, the tip and
// the back-to-top button.
class TestHomeTab : public QObject, public HomeTab {
    Q_OBJECT

private slots:
    void initTestCase() { setUpOnce(); }
    // QTest runs init() and cleanup() around each data row, not once per function, so every row
    // starts from a freshly prepared state and opens its own tab.
    void init() { startFresh(); }
    void cleanup() { close(); }

    void startShowsTheCarouselTheZonesAndTwentyTiles() {
        ApiFixture fx;
        fx.signIn();
        open();
        QVERIFY(settled());
        QCOMPARE(gridIds(), recommendedIds(fx, 1, 20));
        CollectionView *cv = home->cv();
        // Section 0 holds the carousel, section 2 the zones and section 4 the goods. The other
        // tests address cells by these numbers, so a section put in between would shift them all.
        QCOMPARE(cv->numberOfSections(), 5);
        QCOMPARE(cv->numberOfItems(4), 20);
        auto *carousel = qobject_cast<Cell1 *>(cv->cellForItem({0, 0}));
        QVERIFY(carousel);
        QCOMPARE(carousel->imagePlay->count(), FakeCatalogue::of(fx.api)->banners.size());
        auto *zones = qobject_cast<Cell3 *>(cv->cellForItem({2, 0}));
        QVERIFY(zones);
        QCOMPARE(zones->zhuanqu.size(), 3);
        // The icons are waited for separately, because a settled grid does not yet mean that the
        // zone pictures have arrived.
        QTRY_VERIFY(!zones->btn1->icon().isNull() && !zones->btn2->icon().isNull() &&
                    !zones->btn3->icon().isNull());
        // Sizes follow the screen width (g = w / 320).
        const qreal w = Screen::width(), g = w / 320.0;
        QCOMPARE(cv->frameForItem({0, 0}).size(), QSizeF(w, 178 * g));
        QCOMPARE(cv->frameForItem({1, 0}).size(), QSizeF(w, 92));
        QCOMPARE(cv->frameForItem({2, 0}).size(), QSizeF(w, 141 * g));
        QCOMPARE(cv->frameForItem({3, 0}).size(), QSizeF(w, 44));
        // With w = 320, g is 1 and a goods tile is (320 - 30) / 2 = 145 wide and 225 high. The
        // heights 92 and 44 of sections 1 and 3, and the left inset of 10, are plain numbers that
        // do not grow with g.
        QCOMPARE(cv->frameForItem({4, 0}).size(), QSizeF((w - 30 * g) / 2, 225 * g));
        QCOMPARE(cv->frameForItem({4, 0}).x(), 10.0);
        // The carousel turns while the tab is shown, and stops when another screen covers it.
        QVERIFY(carousel->imagePlay->autoScroll());
        home->pushVC(4444);
        QVERIFY(!carousel->imagePlay->autoScroll());
    }

    // Each zone picture fills its tile, the two on the right as well as the tall one: no white
    // shows at any edge of a tile, at every screen width, and again after a pull-down.
    void zonePicturesFillTheirTiles_data() {
        QTest::addColumn<QSize>("screenSize");
        for (const QSize size : {QSize(320, 480), QSize(375, 667), QSize(414, 736)})
            QTest::addRow("%dx%d", size.width(), size.height()) << size;
    }
    void zonePicturesFillTheirTiles() {
        QFETCH(QSize, screenSize);
        // Set before open(), so that the tab is laid out at this size from the start rather than
        // resized afterwards.
        Screen::setSize(screenSize);
        ApiFixture fx;
        fx.signIn();
        open();
        QVERIFY(settled());
        // The first round looks at the tiles as loaded, the second after a pull-down. The cell is
        // looked up again in each round, since a pointer kept across a refresh could be out of
        // date.
        for (int round = 1; round <= 2; ++round) {
            auto *zones = qobject_cast<Cell3 *>(home->cv()->cellForItem({2, 0}));
            QVERIFY(zones);
            QTRY_VERIFY(!zones->btn1->icon().isNull() && !zones->btn2->icon().isNull() &&
                        !zones->btn3->icon().isNull());
            const QImage shot = zones->grab().toImage();
            saveScreenshot(
                zones,
                QStringLiteral("zones-%1x%2-%3").arg(screenSize.width()).arg(screenSize.height()).arg(round));
            // The grabbed image counts device pixels while widget geometry counts points. At a
            // ratio of 2, the point (10, 20) is read from pixel (20, 40).
            const qreal ratio = shot.devicePixelRatio();
            for (QPushButton *tile : {zones->btn1, zones->btn2, zones->btn3}) {
                // 3 points in from each edge and corner, past the tiles' one-point borders.
                const QRect in = tile->geometry().adjusted(3, 3, -3, -3);
                // Eight probes per tile: the four corners and the middle of each side. A picture
                // that is too narrow or too short leaves at least one of them uncovered.
                for (const QPoint at :
                     {in.topLeft(), in.topRight(), in.bottomLeft(), in.bottomRight(),
                      QPoint(in.center().x(), in.top()), QPoint(in.center().x(), in.bottom()),
                      QPoint(in.left(), in.center().y()), QPoint(in.right(), in.center().y())}) {
                    // A tile's geometry is relative to the cell's content view, so the point is
                    // mapped to the cell before it is looked up in the cell's picture.
                    const QColor seen = shot.pixelColor(zones->contentView()->mapTo(zones, at) * ratio);
                    QVERIFY2(seen != QColor(Qt::white),
                             qPrintable(QString("round %1: white at %2,%3 of the tile at %4,%5 %6x%7")
                                            .arg(round)
                                            .arg(at.x())
                                            .arg(at.y())
                                            .arg(tile->x())
                                            .arg(tile->y())
                                            .arg(tile->width())
                                            .arg(tile->height())));
                }
            }
            pullDown();
            QVERIFY(settled());
        }
    }

    void pullUpsAskTheNextPagesAndARefreshStartsAgainAtTwo() {
        ApiFixture fx;
        fx.signIn();
        open();
        QVERIFY(settled());
        pullUp();
        QVERIFY(settled(40));
        pullUp();
        QVERIFY(settled(60));
        pullUp();
        QVERIFY(settled(80));
        // Page 1 arrives with the home reply and is not asked for on the page path. Three pull-ups
        // therefore ask 2, 3 and 4, and the grid holds 20 + 3 * 20 = 80 goods.
        QCOMPARE(pagesAsked(fx), QStringList({"2", "3", "4"}));
        QCOMPARE(gridIds(), recommendedIds(fx, 1, 80));
        for (const FakeRequest &r : fx.api.requestsTo(pagePath)) {
            QCOMPARE(r.field("pagesize"), "20");
            QVERIFY(!r.has("sortfield"));
        }

        // A refresh replaces the whole grid; the next pull-up asks page 2 again.
        const int homeCalls = fx.api.count(indexPath);
        pullDown();
        QVERIFY(TestWait::until([&] { return fx.api.count(indexPath) > homeCalls; }));
        QVERIFY(settled(20));
        QCOMPARE(gridIds(), recommendedIds(fx, 1, 20));
        pullUp();
        QVERIFY(settled(40));
        QCOMPARE(pagesAsked(fx).last(), "2");
    }

    // The grid ends once it holds the replies' total (with the server's fourth page: no empty
    // fifth is asked). Past it neither the wheel nor a pull-up asks anything and the footer says
    // so, until a refresh; the second time as the first.
    void theGridEndsAtItsTotal() {
        ApiFixture fx;
        fx.signIn();
        open();
        QVERIFY(settled());
        auto *footer = qobject_cast<SwellpullFooterView *>(home->refreshView2());
        QVERIFY(footer);
        // Grows over both rounds, because the fixture keeps all requests since the start: 2, 3, 4
        // after the first round and 2, 3, 4, 2, 3, 4 after the second. A single extra page in
        // either round breaks the comparison.
        QStringList asked;
        for (int round = 1; round <= 2; ++round) {
            // At 40 and 60 goods there is more to come, so the footer has to offer it again. The
            // wheel turn after the loop brings the grid to 80, where the footer changes to its end
            // text.
            for (int grid = 40; grid <= 60; grid += 20) {
                wheelDown(400);
                QVERIFY(settled(grid));
                QTRY_VERIFY(!footer->isRefreshing());
                QCOMPARE(footer->statusLabel()->text(), QString("上拉加载更多"));
            }
            wheelDown(400);
            QVERIFY(settled(80));
            QTRY_VERIFY(footer->isEnd());
            QCOMPARE(footer->statusLabel()->text(), QString("没有更多了"));
            // Small wheel turns and a full pull-up both try to get past the end. A request that
            // should not happen cannot be waited for, so probe() runs before the pages are
            // compared.
            for (int i = 0; i < 10; ++i)
                wheelDown(5);
            pullUp();
            QVERIFY(fx.probe());
            asked << "2"
                  << "3"
                  << "4";
            QCOMPARE(pagesAsked(fx), asked);
            QCOMPARE(gridIds(), recommendedIds(fx, 1, 80));
            QVERIFY(footer->isEnd());
            QCOMPARE(footer->statusLabel()->text(), QString("没有更多了"));

            const int homeCalls = fx.api.count(indexPath);
            pullDown();
            QVERIFY(TestWait::until([&] { return fx.api.count(indexPath) > homeCalls; }));
            QVERIFY(settled(20));
            // The end mark belongs to the old grid. If it outlived the refresh, the second round
            // could not load page 2.
            QVERIFY(!footer->isEnd());
            QTRY_COMPARE(footer->statusLabel()->text(), QString("上拉加载更多"));
        }
    }

    // The home reply's goods are no page of the recommended goods: an empty one still goes on
    // to page 2 (and an empty page 2 ends the grid), by a pull-up as by the wheel.
    void anEmptyHomeReplyGoesOnToPageTwo_data() {
        QTest::addColumn<bool>("wheel");
        QTest::addColumn<bool>("recommended"); // the recommended pages have goods
        QTest::newRow("pull-up") << false << true;
        QTest::newRow("wheel") << true << true;
        QTest::newRow("no recommended goods either") << true << false;
    }
    void anEmptyHomeReplyGoesOnToPageTwo() {
        QFETCH(bool, wheel);
        QFETCH(bool, recommended);
        ApiFixture fx;
        fx.signIn();
        // The reply succeeds but has nothing in any list and a total of 0. Taken as the grid's
        // total, that 0 would end the grid before the recommended goods were ever asked for.
        fx.api.script(indexPath, FakeReply::ok({{"bannerArray", QJsonArray()},
                                                {"zhuanquArray", QJsonArray()},
                                                {"itemArray", QJsonArray()},
                                                {"total", 0}}));
        if (!recommended)
            fx.api.script(pagePath, FakeReply::ok({{"data", QJsonArray()}, {"total", 0}}));
        open();
        // An empty home reply still counts as page 1, which is what lastPage() shows here. That is
        // why the next pull asks page 2, whereas after a failed first load the pull asks the home
        // data again.
        QVERIFY(TestWait::until([&] {
            return home->refreshView2() && home->lastPage() == 1 && !vm()->indexRequest()->sending();
        }));
        auto *footer = qobject_cast<SwellpullFooterView *>(home->refreshView2());
        const int homeCalls = fx.api.count(indexPath);
        auto pull = [&] {
            if (wheel)
                wheelDown(400);
            else
                pullUp();
        };
        pull();
        QVERIFY(TestWait::until(
            [&] { return fx.api.count(pagePath) == 1 && !vm()->moreItemRequest()->sending(); }));
        QTRY_VERIFY(!footer->isRefreshing());
        QCOMPARE(pagesAsked(fx), QStringList({"2"}));
        // Page 2 stands alone in the grid, since the home reply gave no goods: ids 21 to 40
        // without 1 to 20 before them.
        QCOMPARE(gridIds(), recommended ? recommendedIds(fx, 21, 40) : QStringList());
        QCOMPARE(footer->isEnd(), !recommended);
        // With recommended goods this second pull brings page 3 and makes 40 tiles. Without them
        // the footer is already at its end, so the list of pages asked must remain at "2".
        pull();
        if (recommended)
            QVERIFY(settled(40));
        QVERIFY(fx.probe());
        QCOMPARE(pagesAsked(fx), recommended ? QStringList({"2", "3"}) : QStringList({"2"}));
        QCOMPARE(fx.api.count(indexPath), homeCalls);
    }

    void aFailedPageEndsTheFooterSaysWhyAndIsAskedAgain_data() {
        QTest::addColumn<FakeReply>("failure");
        // The expected text differs by kind of failure: the server's own message for a refusal, a
        // text naming the status for an HTTP error, and for a dropped call just some text that is
        // not empty.
        QTest::addColumn<QString>("message"); // empty: any text of its own
        QTest::newRow("refused") << FakeReply::refuse(2, QStringLiteral("稍后再试")) << "稍后再试";
        QTest::newRow("http 500") << FakeReply::status(500) << "请求失败（HTTP 500）。";
        QTest::newRow("dropped") << FakeReply::drop() << "";
    }
    void aFailedPageEndsTheFooterSaysWhyAndIsAskedAgain() {
        QFETCH(FakeReply, failure);
        QFETCH(QString, message);
        ApiFixture fx;
        fx.signIn();
        open();
        QVERIFY(settled());
        pullUp();
        QVERIFY(settled(40));
        // Every try fails (the network engine sends a dropped call once more by itself).
        fx.api.script(pagePath, failure);
        pullUp();
        QVERIFY(TestWait::until([] { return alertShown(); }));
        // The first failure already says why.
        QVERIFY(!AlertView::lastAlert()->message().isEmpty());
        if (!message.isEmpty())
            QCOMPARE(AlertView::lastAlert()->message(), message);
        QTRY_VERIFY(!home->refreshView2()->isRefreshing());
        // A failed page takes nothing away and does not move the paging on: the 40 goods stay, and
        // page 3 is still the next one to ask.
        QCOMPARE(home->arrProduct().size(), 40);
        AlertView::dismissAll();
        fx.api.clearScripts();
        pullUp();
        QVERIFY(settled(60));
        const QStringList pages = pagesAsked(fx);
        QCOMPARE(pages.first(), "2");
        // The number of tries varies by row, because a dropped call is repeated by the engine. So
        // the check is only that everything after the first request asked page 3: for 2, 3, 3 the
        // count of "3" is 2, which is the size less one.
        QVERIFY(pages.mid(1).count("3") == pages.size() - 1);
        QCOMPARE(gridIds(), recommendedIds(fx, 1, 60));
    }

    void aRefreshDropsAPageStillOnItsWay() {
        ApiFixture fx;
        fx.signIn();
        open();
        QVERIFY(settled());
        pullUp();
        QVERIFY(settled(40));
        // Page 3 is now asked for but unanswered, which leaves time to refresh underneath it.
        fx.api.hold(pagePath);
        pullUp();
        QTRY_COMPARE(fx.api.heldCount(pagePath), 1);
        const int homeCalls = fx.api.count(indexPath);
        pullDown();
        QVERIFY(TestWait::until([&] { return fx.api.count(indexPath) > homeCalls; }));
        QVERIFY(TestWait::until(
            [&] { return !vm()->indexRequest()->sending() && home->arrProduct().size() == 20; }));
        // The late reply is let go only once the fresh 20 goods stand. Were it still accepted,
        // goods 41 to 60 would follow 1 to 20 and the grid would have a gap.
        fx.api.release(pagePath);
        QVERIFY(fx.probe());
        QVERIFY(TestWait::until([&] { return !vm()->moreItemRequest()->sending(); }));
        QCOMPARE(gridIds(), recommendedIds(fx, 1, 20));
        // Dropping the page must also stop the footer's spinner, as no page reply is left to end
        // it.
        QVERIFY(!home->refreshView2()->isRefreshing());
        // The next pull-up follows the fresh grid.
        pullUp();
        QVERIFY(settled(40));
        QCOMPARE(pagesAsked(fx).last(), "2");
        QCOMPARE(gridIds(), recommendedIds(fx, 1, 40));
    }

    // A home reload that is not a pull-down drops the recommended page on its way too.
    void everyReloadDropsAPageStillOnItsWay_data() {
        QTest::addColumn<QString>("event");
        QTest::newRow("store changed") << "editSiteSuccess";
        QTest::newRow("signed in") << "loginSuccess";
    }
    void everyReloadDropsAPageStillOnItsWay() {
        QFETCH(QString, event);
        ApiFixture fx;
        fx.signIn();
        open();
        QVERIFY(settled());
        pullUp();
        QVERIFY(settled(40));
        fx.api.hold(pagePath);
        pullUp();
        QTRY_COMPARE(fx.api.heldCount(pagePath), 1);
        const int homeCalls = fx.api.count(indexPath);
        // The notification alone starts this reload. No drag is involved, so dropping the page and
        // resetting the paging have to be part of the reload itself and not of the pull-down
        // gesture.
        NotificationCenter::defaultCenter()->postNotificationName(
            event, QVariant::fromValue<QObject *>(UserInfo::sharedInstance()));
        QVERIFY(TestWait::until([&] { return fx.api.count(indexPath) > homeCalls; }));
        QVERIFY(TestWait::until(
            [&] { return !vm()->indexRequest()->sending() && home->arrProduct().size() == 20; }));
        fx.api.release(pagePath);
        QVERIFY(fx.probe());
        QVERIFY(TestWait::until([&] { return !vm()->moreItemRequest()->sending(); }));
        QCOMPARE(gridIds(), recommendedIds(fx, 1, 20));
        // Page 2 had been loaded and page 3 was under way. If the count were not set back to 1,
        // the next pull-up would skip goods that the fresh grid does not have.
        QCOMPARE(home->lastPage(), 1);
        QTRY_VERIFY(!home->refreshView2()->isRefreshing());
        pullUp();
        QVERIFY(settled(40));
        QCOMPARE(pagesAsked(fx).last(), "2");
        QCOMPARE(gridIds(), recommendedIds(fx, 1, 40));
    }

    // Nothing arrived: a pull-up asks the home data (the grid's page 1), not page 2.
    void aPullUpAfterAFailedFirstLoadAsksTheHomeData() {
        ApiFixture fx;
        fx.signIn();
        // The refusal is scripted before open(), so the very first home request meets it and the
        // tab comes up without goods.
        fx.api.script(indexPath, FakeReply::refuse(2, QStringLiteral("首页维护中")));
        open();
        QVERIFY(TestWait::until([&] { return fx.api.count(indexPath) >= 1; }));
        QVERIFY(ApiFixture::waitForOutcome(vm()->indexRequest()));
        QVERIFY(TestWait::until([] { return alertShown(); }));
        AlertView::dismissAll();
        fx.api.clearScripts();
        QVERIFY(home->arrProduct().isEmpty());
        const int before = fx.api.count(indexPath);
        pullUp();
        QVERIFY(settled(20));
        // Exactly one more home request and no page request: the pull-up stands in for the failed
        // first load. The pull-up after it goes on to page 2 as usual, which shows that the
        // recovered load counted as page 1.
        QCOMPARE(fx.api.count(indexPath), before + 1);
        QVERIFY(pagesAsked(fx).isEmpty());
        QCOMPARE(gridIds(), recommendedIds(fx, 1, 20));
        QTRY_VERIFY(!home->refreshView2()->isRefreshing());
        pullUp();
        QVERIFY(settled(40));
        QCOMPARE(pagesAsked(fx), QStringList({"2"}));
    }

    // A pull-down is a pull-down wherever it starts, the turning carousel included.
    void aPullDownFromTheCarouselRefreshes() {
        ApiFixture fx;
        fx.signIn();
        open();
        QVERIFY(settled());
        pullUp();
        QVERIFY(settled(40));
        // Loading page 2 left the list scrolled down. The resting offset is -64 rather than 0, and
        // setting it brings the carousel back into view for the drag.
        home->cv()->setContentOffset({0, -64});
        auto *carousel = qobject_cast<Cell1 *>(home->cv()->cellForItem({0, 0}));
        QVERIFY(carousel && carousel->imagePlay->autoScroll());
        const int homeCalls = fx.api.count(indexPath);
        const QPoint onCarousel(160, 90);
        // Makes sure that the drag really starts on the carousel. If the layout moved, a drag from
        // some other cell would pass without testing anything.
        QVERIFY(carousel->imagePlay->isAncestorOf(window->childAt(onCarousel)));
        pullDown(onCarousel);
        QVERIFY(TestWait::until([&] { return fx.api.count(indexPath) > homeCalls; }));
        QVERIFY(settled(20));
        QTRY_COMPARE(home->cv()->contentOffset(), QPointF(0, -64));
    }

    // The view lies under the status bar and the see-through navigation bar: the carousel's
    // picture shows behind them while the list rests, the bar turns orange as it scrolls on.
    void theCarouselShowsThroughTheBarAtRest() {
        ApiFixture fx;
        fx.signIn();
        open();
        QVERIFY(settled());
        QVERIFY(home->extendsUnderTopBar());
        CollectionView *cv = home->cv();
        QCOMPARE(home->view()->mapTo(window, QPoint(0, 0)), QPoint(0, 0));
        // The list begins 64 points above the window's top and rests at offset -64. Content
        // position 0 therefore lies 64 down in the list, at -64 + 64 = 0 in the window, which puts
        // the carousel at the very top edge.
        QCOMPARE(cv->contentOffset(), QPointF(0, -64));
        QCOMPARE(cv->mapTo(window, QPoint(0, 0)).y(), -64);
        // It reaches down to the tab bar.
        QCOMPARE(cv->mapTo(window, QPoint(0, cv->height())).y(),
                 main->tabBar()->mapTo(window, QPoint(0, 0)).y());
        auto *carousel = qobject_cast<Cell1 *>(cv->cellForItem({0, 0}));
        QVERIFY(carousel);
        QCOMPARE(carousel->mapTo(window, QPoint(0, 0)), QPoint(0, 0));
        NavigationBar *bar = nav()->navigationBar();
        QVERIFY(bar->isTranslucent());
        QCOMPARE(bar->backgroundImage().toImage().pixelColor(0, 0).alpha(), 0);
        // Behind the status bar and the bar: the carousel's own picture.
        QTRY_VERIFY(!carousel->imagePlay->slides().isEmpty() &&
                    !carousel->imagePlay->slides().first()->pixmap().isNull());
        // Carousel and window share the same origin here, so one coordinate fits both pictures.
        // The three heights lie within the top 64 points, where the bars are. The picture itself
        // must not be orange, or an opaque orange bar would pass the first comparison too.
        const QImage seen = window->grab().toImage();
        const QImage own = carousel->grab().toImage();
        for (int y : {10, 40, 60}) {
            QCOMPARE(seen.pixelColor(20, y), own.pixelColor(20, y));
            QVERIFY(own.pixelColor(20, y) != Palette::orange);
        }

        // Scrolled on, the bar is orange and opaque; back at rest, see-through again.
        cv->setContentOffset({0, 120});
        QVERIFY(!bar->isTranslucent());
        const QImage scrolled = window->grab().toImage();
        QCOMPARE(scrolled.pixelColor(20, 10), Palette::orange);
        QCOMPARE(scrolled.pixelColor(20, 40), Palette::orange);
        cv->setContentOffset({0, -64});
        QVERIFY(bar->isTranslucent());
        QCOMPARE(window->grab().toImage().pixelColor(20, 40), carousel->grab().toImage().pixelColor(20, 40));

        // A screen pushed over it lies below an opaque bar; coming back, see-through again.
        home->pushVC(4444);
        QTRY_VERIFY(top() != home);
        // The pushed screen starts at 64, under the bar, while the home view starts at 0. Both
        // share one navigation bar, so its look has to be switched on leaving and again on coming
        // back.
        QCOMPARE(top()->view()->mapTo(window, QPoint(0, 0)).y(), 64);
        QVERIFY(!bar->isTranslucent());
        QCOMPARE(bar->backgroundImage().toImage().pixelColor(0, 0), Palette::orange);
        nav()->popViewControllerAnimated(false);
        QTRY_COMPARE(top(), home);
        QVERIFY(bar->isTranslucent());
        QCOMPARE(bar->backgroundImage().toImage().pixelColor(0, 0).alpha(), 0);
        QCOMPARE(cv->contentOffset(), QPointF(0, -64));
    }

    // The banner in view is the one whose dot is lit, after coming back to the tab, after another
    // tab, and after a refresh that brings the same banners; the next turn is the next banner.
    void theCarouselShowsTheBannerOfItsLitDotAfterComingBack() {
        // With the manual clock the carousel turns only when the test advances the time, so a
        // banner cannot change between reading the dot and reading the offset. The guard gives the
        // real clock back even when a failed check leaves the test early.
        Timer::setManualClock(true);
        const auto realClock = qScopeGuard([] { Timer::setManualClock(false); });
        ApiFixture fx;
        fx.signIn();
        open();
        QVERIFY(settled());
        // Looked up on every use, as the cell and its player may be replaced while the tab is away
        // or refreshed.
        auto player = [&] { return qobject_cast<Cell1 *>(home->cv()->cellForItem({0, 0}))->imagePlay; };
        auto shown = [&] {
            ScrollView *sv = player()->scrollView();
            // The banner's index is the scroll offset in whole widths: an offset of 640 in a view
            // 320 wide is banner 2.
            return qRound(sv->contentOffset().x() / sv->width());
        };
        const int n = player()->count();
        QVERIFY(n >= 2);
        // The last banner is the telling one. A view that silently fell back to the first banner
        // would disagree with the dot, and the next turn has to wrap: with 3 banners, (2 + 1) % 3
        // = 0.
        auto toLastBanner = [&] {
            while (player()->pageControl()->currentPage() != n - 1)
                Timer::advance(2000);
            QCOMPARE(shown(), n - 1);
        };
        // Dot and picture are compared before the clock moves, since a turn could bring the two
        // back in step and hide a mismatch. Only then does one step of 2000 check that both go on
        // together.
        auto agreeAndGoOn = [&](const char *after) {
            const int dot = player()->pageControl()->currentPage();
            if (shown() != dot)
                QFAIL(
                    qPrintable(QString("%1: banner %2 shown, dot %3 lit").arg(after).arg(shown()).arg(dot)));
            Timer::advance(2000);
            QCOMPARE(player()->pageControl()->currentPage(), (dot + 1) % n);
            QCOMPARE(shown(), (dot + 1) % n);
        };

        toLastBanner();
        home->pushVC(4444);
        QTRY_VERIFY(top() != home);
        nav()->popViewControllerAnimated(false);
        QTRY_COMPARE(top(), home);
        agreeAndGoOn("back from a pushed screen");

        toLastBanner();
        main->setSelectedIndex(4);
        main->setSelectedIndex(0);
        agreeAndGoOn("back from another tab");

        toLastBanner();
        const int homeCalls = fx.api.count(indexPath);
        pullDown();
        QVERIFY(TestWait::until([&] { return fx.api.count(indexPath) > homeCalls; }));
        QVERIFY(settled());
        QCOMPARE(player()->count(), n);
        agreeAndGoOn("a refresh");
    }

    // The carousel rests under the see-through bar; pulled and refreshing, the header comes out
    // whole below the bar, not behind it.
    void thePullHeaderShowsBelowTheBar() {
        ApiFixture fx;
        fx.signIn();
        open();
        QVERIFY(settled());
        CollectionView *cv = home->cv();
        auto *header = cv->findChild<SwellpullHeaderView *>();
        QVERIFY(header);
        auto inWindow = [&] { return QRect(header->mapTo(window, QPoint(0, 0)), header->size()); };
        // The drag is given in the list's own coordinates. As the list starts above the window,
        // the window point is converted first and not used as it is.
        const QPoint from = cv->mapFrom(window, QPoint(160, 220));
        const QPoint at = MouseDrag::begin(cv, from, from + QPoint(0, 400));
        MouseDrag::moveTo(cv, at + QPoint(0, 400));
        QCOMPARE(header->state(), int(SwellpullBaseView::Pulling));
        // While pulled, the header may lie anywhere from the lower edge of the bar downwards. An
        // empty mask means that no part of it is cut off.
        QVERIFY(inWindow().top() >= 64);
        QVERIFY(header->mask().isEmpty());
        MouseDrag::release(cv, at + QPoint(0, 400));
        // Read straight after the release, without waiting: the release itself must switch the
        // header to refreshing and place it directly under the bar, 64 high and as wide as the
        // window.
        QCOMPARE(header->state(), int(SwellpullBaseView::Refreshing));
        QCOMPARE(inWindow(), QRect(0, 64, window->width(), 64));
        QVERIFY(header->mask().isEmpty());
        QVERIFY(settled());
        QTRY_COMPARE(header->state(), int(SwellpullBaseView::Normal));
        QTRY_COMPARE(cv->contentOffset().y(), -64.0);
    }

    void aReplyWithoutListsEmptiesTheCarouselAndKeepsTheZones() {
        ApiFixture fx;
        fx.signIn();
        open();
        QVERIFY(settled());
        auto *before = qobject_cast<Cell3 *>(home->cv()->cellForItem({2, 0}));
        // The pictures must be there before the empty reply comes. Otherwise finding them
        // afterwards would not show that they were kept.
        QTRY_VERIFY(!before->btn1->icon().isNull() && !before->btn3->icon().isNull());
        fx.api.script(indexPath, FakeReply::ok());
        pullDown();
        // The reply succeeds without any fields. The goods and the carousel become empty, and so
        // does the stored zone list, while the zone cell goes on showing what it had.
        QVERIFY(settled(0));
        CollectionView *cv = home->cv();
        auto *carousel = qobject_cast<Cell1 *>(cv->cellForItem({0, 0}));
        QVERIFY(carousel);
        QCOMPARE(carousel->imagePlay->count(), 0);
        // The zone cell is not refilled: its pictures stay.
        QVERIFY(home->arrZhuanqu().isEmpty());
        auto *zones = qobject_cast<Cell3 *>(cv->cellForItem({2, 0}));
        QVERIFY(zones);
        QVERIFY(!zones->btn1->icon().isNull() && !zones->btn3->icon().isNull());
    }

    void aFailedHomeCallKeepsTheGrid_data() {
        QTest::addColumn<FakeReply>("failure");
        // An exact text must match the alert, "*" accepts any text that is not empty, and the
        // empty entry marks the row that ends the session and shows no alert.
        QTest::addColumn<QString>("message");
        QTest::newRow("refused") << FakeReply::refuse(2, QStringLiteral("首页维护中"))
                                 << QStringLiteral("首页维护中");
        QTest::newRow("signed out") << FakeReply::refuse(1, QStringLiteral("请先登录")) << QString();
        QTest::newRow("dropped") << FakeReply::drop() << QStringLiteral("*");
    }
    void aFailedHomeCallKeepsTheGrid() {
        QFETCH(FakeReply, failure);
        QFETCH(QString, message);
        ApiFixture fx;
        fx.signIn();
        open();
        QVERIFY(settled());
        fx.api.script(indexPath, failure);
        const int homeCalls = fx.api.count(indexPath);
        pullDown();
        QVERIFY(TestWait::until([&] { return fx.api.count(indexPath) > homeCalls; }));
        QVERIFY(ApiFixture::waitForOutcome(vm()->indexRequest()));
        // Whatever the failure, the header has to stop refreshing, or the tab would look busy for
        // good.
        QTRY_VERIFY(!home->refreshView1()->isRefreshing());
        if (message.isEmpty()) {
            // Code 1 ends the session as a sign-out does, without a message: the grid was the
            // ended account's.
            QTRY_VERIFY(main->presentedViewController());
            QVERIFY(!alertShown());
            QVERIFY(!UserInfo::sharedInstance());
            QVERIFY(gridIds().isEmpty());
        } else {
            // The old grid survives a refused or dropped refresh unchanged, and the alert alone
            // tells of the failure.
            QCOMPARE(gridIds(), recommendedIds(fx, 1, 20));
            QVERIFY(TestWait::until([] { return alertShown(); }));
            if (message != "*")
                QCOMPARE(AlertView::lastAlert()->message(), message);
            else
                QVERIFY(!AlertView::lastAlert()->message().isEmpty());
        }
    }

    void anEmptyGridAsksForTheHomeDataOnEveryAppearance() {
        ApiFixture fx;
        fx.signIn();
        fx.api.script(indexPath, FakeReply::refuse(2, QStringLiteral("首页维护中")));
        open();
        QVERIFY(TestWait::until([&] { return fx.api.count(indexPath) >= 1; }));
        QVERIFY(ApiFixture::waitForOutcome(vm()->indexRequest()));
        AlertView::dismissAll();
        fx.api.clearScripts();
        // Leaving for another tab and coming back makes the home tab appear again. With an empty
        // grid that must send a home request, now answered as the script is cleared. The second
        // round trip, with goods in place, must leave the count as it was.
        main->setSelectedIndex(4);
        const int before = fx.api.count(indexPath);
        main->setSelectedIndex(0);
        QVERIFY(settled());
        QVERIFY(fx.api.count(indexPath) > before);
        // With goods in the grid an appearance asks nothing.
        main->setSelectedIndex(4);
        const int after = fx.api.count(indexPath);
        main->setSelectedIndex(0);
        QVERIFY(fx.probe());
        QCOMPARE(fx.api.count(indexPath), after);
    }

    // Adding goods.

    void aTileButtonAddsItsItemAndMarksIt() {
        ApiFixture fx;
        fx.signIn();
        // The same goods twice in the grid: one press locks and marks both.
        const QJsonObject a = item(fx.api, 5), b = item(fx.api, 6);
        fx.api.script(indexPath, FakeReply::ok({{"itemArray", QJsonArray{a, b, a}}, {"total", 3}}));
        open();
        QVERIFY(settled(3));
        Posts goods("addGoodsSuccess"), product("addProductSuccess");
        // Holding the reply keeps the add under way, so the locked state between the press and the
        // answer can be looked at.
        fx.api.hold(addPath);
        Cell5 *tile = tileOf("5");
        QVERIFY(tile);
        QTest::mouseClick(tile->btnAdd, Qt::LeftButton);
        QTRY_COMPARE(fx.api.heldCount(addPath), 1);
        QCOMPARE(fx.api.requestsTo(addPath).first().field("itemid"), "5");
        // The lock goes by goods and not by tile: indexes 0 and 2 are the same item 5 and both
        // lock, while index 1 is item 6 and stays free. The tiles are looked up anew afterwards,
        // as the buttons follow the model.
        QCOMPARE(home->arrProduct().at(0)->isLock(), true);
        QCOMPARE(home->arrProduct().at(2)->isLock(), true);
        QCOMPARE(home->arrProduct().at(1)->isLock(), false);
        QTRY_VERIFY(!tileOf("5")->btnAdd->isEnabled());
        QVERIFY(tileOf("6")->btnAdd->isEnabled());
        fx.api.release(addPath);
        QTRY_VERIFY(home->arrProduct().at(0)->added());
        QVERIFY(home->arrProduct().at(2)->added());
        QVERIFY(!home->arrProduct().at(0)->isLock());
        QVERIFY(!home->arrProduct().at(1)->added());
        QCOMPARE(tileOf("5")->btnAdd->text(), QStringLiteral("已添加"));
        // Two tiles are marked, but it was one add: each notification is posted once, and both the
        // stored number and the badge go up by 1, not 2.
        QCOMPARE(goods.count, 1);
        QCOMPARE(product.count, 1);
        QCOMPARE(UserDefaults::standardUserDefaults()->integerForKey("addNum"), 1);
        QCOMPARE(storeBadge(), "1");
        QVERIFY(FakeCatalogue::of(fx.api)->storeOf(fx.user->openid).contains("5"));
        QVERIFY(!alertShown());
    }

    void twoItemsAddedQuicklyAreBothMarked() {
        ApiFixture fx;
        fx.signIn();
        open();
        QVERIFY(settled());
        const QString first = home->arrProduct().at(0)->itemid();
        const QString second = home->arrProduct().at(1)->itemid();
        fx.api.hold(addPath);
        QTest::mouseClick(tileOf(first)->btnAdd, Qt::LeftButton);
        QTest::mouseClick(tileOf(second)->btnAdd, Qt::LeftButton);
        QTRY_COMPARE(fx.api.heldCount(addPath), 2);
        // The first reply marks its own item only.
        fx.api.release(addPath, 1);
        QTRY_VERIFY(home->arrProduct().at(0)->added());
        QVERIFY(!home->arrProduct().at(1)->added());
        QVERIFY(home->arrProduct().at(1)->isLock());
        fx.api.release(addPath);
        QTRY_VERIFY(home->arrProduct().at(1)->added());
        QVERIFY(!home->arrProduct().at(1)->isLock());
        QCOMPARE(UserDefaults::standardUserDefaults()->integerForKey("addNum"), 2);
        QCOMPARE(storeBadge(), "2");
    }

    void aRefusedAddUnlocksSilently_data() {
        QTest::addColumn<FakeReply>("failure");
        QTest::newRow("refused") << FakeReply::refuse(2, QStringLiteral("商品已下架"));
        QTest::newRow("dropped") << FakeReply::drop();
    }
    void aRefusedAddUnlocksSilently() {
        QFETCH(FakeReply, failure);
        ApiFixture fx;
        fx.signIn();
        // Starts from 3 so that both mistakes would show: a failed add that still counts would
        // give 4, and one that resets the number would give 0.
        UserDefaults::standardUserDefaults()->setInteger(3, "addNum");
        open();
        QVERIFY(settled());
        Posts goods("addGoodsSuccess");
        fx.api.script(addPath, failure);
        const QString id = home->arrProduct().at(0)->itemid();
        QTest::mouseClick(tileOf(id)->btnAdd, Qt::LeftButton);
        // At least one and not exactly one, because a dropped call is sent again by the network
        // engine.
        QTRY_VERIFY(fx.api.count(addPath) >= 1);
        QTRY_VERIFY(!home->arrProduct().at(0)->isLock());
        QTRY_VERIFY(tileOf(id)->btnAdd->isEnabled());
        QVERIFY(!home->arrProduct().at(0)->added());
        QCOMPARE(goods.count, 0);
        QCOMPARE(UserDefaults::standardUserDefaults()->integerForKey("addNum"), 3);
        QVERIFY(fx.probe());
        QVERIFY(!alertShown());
    }

    void anItemThatCannotBeSentLocksNothing() {
        ApiFixture fx;
        fx.signIn();
        QJsonObject bad = item(fx.api, 7);
        // An itemid that is not a number keeps the add from being sent at all. No reply would then
        // come to release a lock, so the item must not stay locked after the press.
        bad.insert("itemid", "abc");
        fx.api.script(indexPath,
                      FakeReply::ok({{"itemArray", QJsonArray{bad, item(fx.api, 8)}}, {"total", 2}}));
        open();
        QVERIFY(settled(2));
        QTest::mouseClick(tileOf("abc")->btnAdd, Qt::LeftButton);
        QTRY_VERIFY(tileOf("abc")->btnAdd->isEnabled());
        QVERIFY(!home->arrProduct().at(0)->isLock());
        QVERIFY(fx.probe());
        QCOMPARE(fx.api.count(addPath), 0);
    }

    void theGoodsSheetAddsOpensThePageOrCloses_data() {
        QTest::addColumn<QString>("press");
        QTest::newRow("add") << "b1";
        QTest::newRow("add after a reload") << "reload b1";
        QTest::newRow("page") << "b2";
        QTest::newRow("cancel") << "b3";
        QTest::newRow("backdrop") << "backdrop";
    }
    void theGoodsSheetAddsOpensThePageOrCloses() {
        QFETCH(QString, press);
        ApiFixture fx;
        fx.signIn();
        open();
        QVERIFY(settled());
        const Product *goods = home->arrProduct().at(1);
        // The id and link are copied while the item exists. In the reload row the item is deleted
        // before they are compared, so goods must not be read after that point.
        const QString id = goods->itemid(), link = goods->linkurl();
        CollectionView *cv = home->cv();
        cv->scrollToItem({4, 1}, false);
        const QRectF frame = cv->frameForItem({4, 1});
        // Cell frames are in content coordinates, so the scroll offset is subtracted to get a
        // point in the view. The click lands at half the tile's width, 30 below its top edge.
        MouseDrag::click(cv,
                         (frame.topLeft() + QPointF(frame.width() / 2, 30) - cv->contentOffset()).toPoint());
        QTRY_VERIFY(home->actionView());
        QPointer<ActionView> sheet = home->actionView();
        auto *content = qobject_cast<ProductActionView *>(sheet->actionContent.data());
        QVERIFY(content);
        QCOMPARE(content->titleLabel->text(), goods->title());
        if (press.startsWith("reload")) {
            // The home data reloads under the open sheet and deletes the grid's items.
            QPointer<const Product> row = goods;
            NotificationCenter::defaultCenter()->postNotificationName(QStringLiteral("editSiteSuccess"));
            // Each retry first carries out pending deferred deletions and then tests the pointer,
            // so the old item is truly gone before the sheet's button is pressed. The inner
            // parentheses keep the comma from splitting the macro's argument.
            QTRY_VERIFY((QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete), !row));
            QVERIFY(settled());
            // Cuts off the 7 characters of "reload ", leaving "b1", so this row then follows the
            // same path as the plain add.
            press = press.mid(7);
        }
        if (press == "b1")
            QTest::mouseClick(content->b1, Qt::LeftButton);
        else if (press == "b2")
            QTest::mouseClick(content->b2, Qt::LeftButton);
        else if (press == "b3")
            QTest::mouseClick(content->b3, Qt::LeftButton);
        else
            QTest::mouseClick(sheet->baseView, Qt::LeftButton, {}, QPoint(20, 20));
        // The sheet has to be destroyed after any of the choices, not merely hidden: the QPointer
        // turns null only when the object is gone.
        QTRY_VERIFY(!sheet);
        if (press == "b1") {
            QTRY_VERIFY(home->arrProduct().at(1)->added());
            // The item added must be the one the sheet was opened for, also when the grid was
            // rebuilt in between. Only this choice sends an add; the others go on to the check
            // that none was sent.
            QCOMPARE(fx.api.requestsTo(addPath).first().field("itemid"), id);
            return;
        }
        if (press == "b2") {
            QTRY_VERIFY(qobject_cast<WebViewController *>(top()));
            auto *page = qobject_cast<WebViewController *>(top());
            QCOMPARE(page->strUrl(), link);
            QCOMPARE(page->title(), QStringLiteral("详情"));
        } else {
            QCOMPARE(top(), home);
        }
        QVERIFY(fx.probe());
        QCOMPARE(fx.api.count(addPath), 0);
    }

    // The one-time tip and the back-to-top button.

    void theTipShowsOnceForAMember() {
        // Repeats the preparation that init() has already made, this time with false, and has to
        // come before open(). The two tip tests are the only ones to pass that argument.
        startFresh(false);
        ApiFixture fx;
        fx.signIn();
        open();
        QVERIFY(settled());
        TipsView *tip = TipsView::shownInWindow(window, "IndexTips");
        QVERIFY(tip);
        QCOMPARE(window->subviews().indexOf(tip), 1);
        tip->buttonClick();
        // Pressing the tip's button removes it, and the later return to the tab must not bring it
        // back. That is why the tab is left and chosen again before the last check.
        QVERIFY(!TipsView::shownInWindow(window, "IndexTips"));
        main->setSelectedIndex(4);
        main->setSelectedIndex(0);
        QVERIFY(!TipsView::shownInWindow(window, "IndexTips"));
    }

    void noTipWithoutAMemberId() {
        startFresh(false);
        ApiFixture fx;
        UserInfo *user = fx.signIn();
        // Changed between signing in and opening, so the tab meets a signed-in user whose account
        // has no member id on its first appearance.
        user->account()->setMemberid(QString());
        open();
        QVERIFY(settled());
        QVERIFY(!TipsView::shownInWindow(window, "IndexTips"));
    }

    void theBackToTopButtonIsOnTheWindowOnlyWhileTheTabIsShown() {
        ApiFixture fx;
        fx.signIn();
        open();
        QVERIFY(settled());
        // The button is followed by a QPointer, as it changes parents: it leaves the window with
        // the tab and the same object is expected back on it later.
        QPointer<ScrollBtn> button = home->scrollBtn();
        QVERIFY(button);
        QCOMPARE(button->parentWidget(), window);
        QVERIFY(button->isHidden());
        pullUp();
        QVERIFY(settled(40));
        home->cv()->setContentOffset({0, 1500});
        QVERIFY(button->isVisible());
        // At its place, or as far above it as a tile's button under that place needs.
        QCOMPARE(QRectF(button->geometry()).center().x(), Screen::width() - 30.0);
        QVERIFY(QRectF(button->geometry()).center().y() <= Screen::height() - 80.0);
        QTest::mouseClick(button->button(), Qt::LeftButton);
        // Back at rest under the see-through bar, the carousel's top showing through it.
        QTRY_COMPARE(home->cv()->contentOffset().y(), -64.0);
        QVERIFY(button->isHidden());

        home->cv()->setContentOffset({0, 1500});
        main->setSelectedIndex(4);
        QVERIFY(button->parentWidget() != window);
        QVERIFY(!button->isVisible());
        // Scrolling the list while its tab is covered must not bring the button up over the other
        // tab. On the return it shows at once, without any further scrolling, because the list is
        // still far down.
        home->cv()->setContentOffset({0, 1600});
        QVERIFY(!button->isVisible());
        main->setSelectedIndex(0);
        QCOMPARE(button->parentWidget(), window);
        QVERIFY(button->isVisible());
        // A screen pushed over the home tab has no such button either.
        home->pushVC(4444);
        QTRY_VERIFY(top() != home);
        // Pushing a screen is a second way to leave the tab, with the tab bar's selection
        // unchanged, so it is checked apart from the change of tabs.
        QVERIFY(button->parentWidget() != window);
        QVERIFY(!button->isVisible());
        nav()->popViewControllerAnimated(false);
        QTRY_COMPARE(top(), home);
        QCOMPARE(button->parentWidget(), window);
        QVERIFY(button->isVisible());
    }
};

SF_TEST_MAIN(TestHomeTab)
#include "tst_home_tab.moc"

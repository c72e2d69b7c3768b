#pragma once
#include <QJsonArray>
#include <QTest>

#include "app/MainStoryboard.h"
#include "app/MainViewController.h"
#include "fakeapi/routes/GoodsRoutes.h"
#include "framework/UnreadCounts.h"
#include "framework/UserInfo.h"
#include "goods/Cell1.h"
#include "goods/Cell3.h"
#include "goods/Cell5.h"
#include "goods/IndexRequest.h"
#include "goods/IndexViewController.h"
#include "goods/IndexViewModel.h"
#include "goods/MoreItemRequest.h"
#include "platform/image/ImageLoader.h"
#include "platform/store/UserDefaults.h"
#include "platform/system/NotificationCenter.h"
#include "platform/system/UrlOpener.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Animation.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/Window.h"
#include "support/ApiFixture.h"
#include "support/MouseDrag.h"
#include "support/TestWait.h"

// The whole app frame in a shown window with the home tab at its root, against the local API
// server; shared by the home tab's tests.
struct HomeTab {
    static constexpr const char *indexPath = "/dt/shop/indexNew/v2";
    static constexpr const char *pagePath = "/dt/shop/recommend/item/list/v1";
    static constexpr const char *addPath = "/dt/shop/item/add/v1";

    Window *window = nullptr;
    MainViewController *main = nullptr;
    IndexViewController *home = nullptr;

    static void setUpOnce() {
        Animation::setScale(0);
        MainStoryboard::registerAll();
    }
    // Every test starts past the one-time tip unless it is about the tip.
    static void startFresh(bool tipSeen = true) {
        UserDefaults::standardUserDefaults()->setObject(tipSeen, "IndexTips");
    }

    void open() {
        window = new Window;
        main = qobject_cast<MainViewController *>(
            Storyboard::storyboardWithName("Main")->instantiateInitialViewController());
        QVERIFY(main);
        window->setRootViewController(main);
        window->makeKeyAndVisible();
        home = qobject_cast<IndexViewController *>(main->rootOfTab(0));
        QVERIFY(home);
        QVERIFY(home->isViewLoaded());
    }
    void close() {
        AlertView::dismissAll();
        delete window;
        delete main;
        window = nullptr;
        main = nullptr;
        home = nullptr;
        MainViewController::resetCounts();
        ImageLoader::shared()->clearMemory();
        UrlOpener::clearRecord();
        UserInfo::clear();
    }

    IndexViewModel *vm() const { return home->indexViewModel(); }
    NavigationController *nav() const { return home->navigationController(); }
    ViewController *top() const { return nav()->topViewController(); }
    QString storeBadge() const { return main->viewControllers().at(1)->tabBarItem()->badgeValue(); }

    // The home data have come and nothing is loading.
    bool settled(int grid = 20) const {
        return TestWait::until([&] {
            return !vm()->indexRequest()->sending() && !vm()->moreItemRequest()->sending() &&
                   home->arrProduct().size() == grid;
        });
    }
    QStringList gridIds() const {
        QStringList ids;
        for (const Product *p : home->arrProduct())
            ids << p->itemid();
        return ids;
    }
    static QStringList recommendedIds(ApiFixture &fx, int from, int to) {
        QStringList ids;
        const QList<QJsonObject> &rec = FakeCatalogue::of(fx.api)->recommended;
        for (int i = from - 1; i < to && i < rec.size(); ++i)
            ids << rec.at(i).value("itemid").toString();
        return ids;
    }
    static QStringList pagesAsked(ApiFixture &fx) {
        QStringList pages;
        for (const FakeRequest &r : fx.api.requestsTo(pagePath))
            pages << r.field("pageindex");
        return pages;
    }

    // Finger pulls on the grid, through the refresh controls.
    void pullUp() { MouseDrag::pullUpPastEnd(home->cv()); }
    // The mouse wheel turned down over the grid, to its end and past it.
    void wheelDown(int notches) { MouseDrag::wheel(home->cv(), home->cv()->rect().center(), notches); }
    // From the list at rest (its offset -64 under the see-through bar), from a point of the
    // window: by default on the entry row.
    void pullDown(QPoint fromInWindow = {160, 220}) {
        CollectionView *cv = home->cv();
        cv->setContentOffset(cv->minimumContentOffset());
        const QPoint from = cv->mapFrom(window, fromInWindow);
        // Far enough to bring the whole header out below the bar.
        const QPoint at = MouseDrag::begin(cv, from, from + QPoint(0, 400));
        MouseDrag::moveTo(cv, at + QPoint(0, 400));
        MouseDrag::release(cv, at + QPoint(0, 400));
    }
    // The tiles in view after scrolling the grid's first row into view.
    QList<Cell5 *> tilesInView() {
        CollectionView *cv = home->cv();
        cv->scrollToItem({4, 0}, false);
        QList<Cell5 *> tiles;
        for (CollectionCell *c : cv->visibleCells())
            if (auto *tile = qobject_cast<Cell5 *>(c))
                tiles << tile;
        return tiles;
    }
    Cell5 *tileOf(const QString &itemid) {
        for (Cell5 *tile : tilesInView())
            if (tile->product && tile->product->itemid() == itemid)
                return tile;
        return nullptr;
    }
};

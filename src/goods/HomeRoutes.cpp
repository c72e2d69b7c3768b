/*
 * Answers two lookups, by event text and by push number, from constant tables. The small builders
 * start from a default HomeRoute and fill in only what their destination needs, and special cases
 * are adjusted before they enter a table. Lookups return copies, so a caller may change its route
 * without touching the table.
 */
#include "goods/HomeRoutes.h"

#include "framework/FeatureContract.h"

#include <QHash>

namespace {
using Opens = HomeRoute::Opens;
using HandOver = HomeRoute::HandOver;

HomeRoute screen(const QString &segue, HandOver handOver) {
    HomeRoute route;
    route.opens = Opens::Screen;
    route.segue = segue;
    route.handOver = handOver;
    return route;
}

HomeRoute opens(Opens what) {
    HomeRoute route;
    route.opens = what;
    return route;
}

// Leaves opens at Nothing, so the line is all such a route carries.
HomeRoute consoleOnly(const QString &line) {
    HomeRoute route;
    route.console = line;
    return route;
}

HomeRoute tab(int index) {
    HomeRoute route = opens(Opens::Tab);
    route.tab = index;
    return route;
}

// Built on the first call and kept for the program's life, so the returned reference stays valid.
const QHash<QString, HomeRoute> &bannerRoutes() {
    static const QHash<QString, HomeRoute> routes = [] {
        HomeRoute storeShare = tab(Tabs::Store);
        storeShare.storeShare = true;
        HomeRoute gatedActivity = opens(Opens::Activity);
        gatedActivity.versionGated = true;
        // Flagged routes are prepared above because the list takes finished values; "kbh" is
        // version-gated here, while push type 7 opens the activity without that check.
        return QHash<QString, HomeRoute>{
            {QStringLiteral("link"), opens(Opens::WebPage)},
            {QStringLiteral("sysitem"),
             screen(QStringLiteral("ProductSearchViewController"), HandOver::Banner)},
            {QStringLiteral("shopinvite"), storeShare},
            {QStringLiteral("shopedit"),
             screen(QStringLiteral("ShopSettingViewController"), HandOver::Screen)},
            {QStringLiteral("update"), opens(Opens::UpdateCheck)},
            {QStringLiteral("kbh"), gatedActivity},
            {QStringLiteral("zhuanqu"), screen(QStringLiteral("ProductViewController"), HandOver::Banner)},
            {QStringLiteral("baichuan"), screen(QStringLiteral("ALProductViewController"), HandOver::Banner)},
        };
    }();
    return routes;
}

const QHash<int, HomeRoute> &pushRoutes() {
    static const QHash<int, HomeRoute> routes = [] {
        HomeRoute notice = opens(Opens::Notice);
        notice.title = QStringLiteral("系统公告");
        // This route both opens something and carries a console line, unlike type 3, which has the
        // line alone.
        HomeRoute update = opens(Opens::UpdateAlert);
        update.console = QStringLiteral("ios 版本更新");
        return QHash<int, HomeRoute>{
            {1, tab(Tabs::Orders)},
            {2, notice},
            {3, consoleOnly(QStringLiteral("安卓版本更新"))},
            {4, update},
            {5, consoleOnly(QStringLiteral("商品变动"))},
            {6, consoleOnly(QStringLiteral("私信"))},
            {7, opens(Opens::Activity)},
            {8, screen(QStringLiteral("IndexToCashRecordSegue"), HandOver::None)},
            {9, screen(QStringLiteral("ALProductViewController"), HandOver::Banner)},
        };
    }();
    return routes;
}
} // namespace

namespace HomeRoutes {

HomeRoute forBannerEvent(const QString &event) {
    // A missing key gives a default HomeRoute: opens Nothing, tab -1. Keys match exactly, so
    // "Link" does not find "link".
    return bannerRoutes().value(event);
}

HomeRoute forPushType(int type) {
    // Type 0 or 10, for example, falls back to the same default route.
    return pushRoutes().value(type);
}

} // namespace HomeRoutes

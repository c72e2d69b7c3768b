#pragma once
#include <QString>

// Where the home tab leads on from a banner's event or a push message's type: what opens and
// what it is handed. The home screen follows a route; the table itself knows no screen.
struct HomeRoute {
    enum class Opens {
        Nothing,     // at most the console line
        WebPage,     // the banner's address, under the screen's title
        Screen,      // the segue, with the hand-over
        Tab,         // another tab
        Notice,      // this tab, then the page of the push's notice, under the title
        Activity,    // the activity page with its share button
        UpdateCheck, // the update check of the screen base
        UpdateAlert, // the push's update alert, for a version above the running one
    };
    // What the opened screen is handed as the segue's sender.
    enum class HandOver {
        None,
        Banner, // the banner, or one made from the push
        Screen, // the home screen itself
    };

    Opens opens = Opens::Nothing;
    QString segue;
    HandOver handOver = HandOver::None;
    int tab = -1;
    // The store tab is asked for the store share when it shows ("shareShop").
    bool storeShare = false;
    // Opens only when the stored version reaches the banner's "fitversioncode"; an update
    // alert otherwise.
    bool versionGated = false;
    QString title;
    QString console;

    bool operator==(const HomeRoute &) const = default;
};

namespace HomeRoutes {
// A banner's "event": "link", "sysitem", "shopinvite", "shopedit", "update", "kbh", "zhuanqu",
// "baichuan"; any other opens nothing.
HomeRoute forBannerEvent(const QString &event);
// A push message's type; any type outside 1-9 opens nothing.
HomeRoute forPushType(int type);
} // namespace HomeRoutes

/*
 * Table-driven checks of the two lookups that produce a HomeRoute: one from the event text of a
 * banner, one from the type number of a push message. Both tests share one set of columns and one
 * comparison, so a row spells out the whole expected route, including the fields that stay at
 * rest. Each data function declares the shared columns first and its own input column last, and
 * its row lambda streams the values in that order. The test body then fetches only the input and
 * leaves the expectations to the shared comparison.
 */
#include <QTest>

#include "framework/FeatureContract.h"
#include "goods/HomeRoutes.h"
#include "support/TestMain.h"

// QTest keeps row values by their meta type, so both enums must be declared before they can serve
// as columns.
Q_DECLARE_METATYPE(HomeRoute::Opens)
Q_DECLARE_METATYPE(HomeRoute::HandOver)

// Where a banner's event and a push message's type lead on the home tab.
class TestHomeRoutes : public QObject {
    Q_OBJECT
    using Opens = HomeRoute::Opens;
    using HandOver = HomeRoute::HandOver;

    // The order here binds both row lambdas: values are matched to columns by position and checked
    // by type. A new column has to be streamed at the same place in each lambda.
    static void columns() {
        QTest::addColumn<Opens>("opens");
        QTest::addColumn<QString>("segue");
        QTest::addColumn<HandOver>("handOver");
        QTest::addColumn<int>("tab");
        QTest::addColumn<bool>("storeShare");
        QTest::addColumn<bool>("versionGated");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("console");
    }

    // A failed QCOMPARE returns from this helper only, not from the test that called it, so the
    // call stays the last statement of each test.
    static void compare(const HomeRoute &route) {
        QFETCH(Opens, opens);
        QFETCH(QString, segue);
        QFETCH(HandOver, handOver);
        QFETCH(int, tab);
        QFETCH(bool, storeShare);
        QFETCH(bool, versionGated);
        QFETCH(QString, title);
        QFETCH(QString, console);
        QCOMPARE(route.opens, opens);
        QCOMPARE(route.segue, segue);
        QCOMPARE(route.handOver, handOver);
        QCOMPARE(route.tab, tab);
        QCOMPARE(route.storeShare, storeShare);
        QCOMPARE(route.versionGated, versionGated);
        QCOMPARE(route.title, title);
        QCOMPARE(route.console, console);
    }

private slots:
    void aBannerEventLeadsOn_data() {
        columns();
        QTest::addColumn<QString>("event");
        // The defaults describe a route that carries nothing, with -1 for no tab. Title and
        // console are streamed empty, so a banner route that gained either text would fail here.
        const auto row = [](const char *name, const QString &event, Opens opens, const QString &segue = {},
                            HandOver handOver = HandOver::None, int tab = -1, bool storeShare = false,
                            bool versionGated = false) {
            QTest::newRow(name) << opens << segue << handOver << tab << storeShare << versionGated
                                << QString() << QString() << event;
        };
        row("link", "link", Opens::WebPage);
        row("sysitem", "sysitem", Opens::Screen, "ProductSearchViewController", HandOver::Banner);
        row("shopinvite", "shopinvite", Opens::Tab, {}, HandOver::None, Tabs::Store, true);
        row("shopedit", "shopedit", Opens::Screen, "ShopSettingViewController", HandOver::Screen);
        row("update", "update", Opens::UpdateCheck);
        row("kbh", "kbh", Opens::Activity, {}, HandOver::None, -1, false, true);
        row("zhuanqu", "zhuanqu", Opens::Screen, "ProductViewController", HandOver::Banner);
        row("baichuan", "baichuan", Opens::Screen, "ALProductViewController", HandOver::Banner);
        // The event text is matched as it stands.
        row("other case", "Link", Opens::Nothing);
        row("padded", " link", Opens::Nothing);
        row("unknown", "shopshare", Opens::Nothing);
        row("empty", "", Opens::Nothing);
    }
    void aBannerEventLeadsOn() {
        QFETCH(QString, event);
        compare(HomeRoutes::forBannerEvent(event));
    }

    void aPushTypeLeadsOn_data() {
        columns();
        QTest::addColumn<int>("type");
        const auto row = [](const char *name, int type, Opens opens, const QString &segue = {},
                            HandOver handOver = HandOver::None, int tab = -1, const QString &title = {},
                            const QString &console = {}) {
            QTest::newRow(name) << opens << segue << handOver << tab << false << false << title << console
                                << type;
        };
        row("1 orders tab", 1, Opens::Tab, {}, HandOver::None, Tabs::Orders);
        row("2 notice", 2, Opens::Notice, {}, HandOver::None, -1, QStringLiteral("系统公告"));
        // Opening nothing does not mean an empty route: types 3, 5 and 6 still carry a console
        // text, and type 4 has one besides its alert.
        row("3 other system's update", 3, Opens::Nothing, {}, HandOver::None, -1, {},
            QStringLiteral("安卓版本更新"));
        row("4 update", 4, Opens::UpdateAlert, {}, HandOver::None, -1, {}, QStringLiteral("ios 版本更新"));
        row("5 goods changed", 5, Opens::Nothing, {}, HandOver::None, -1, {}, QStringLiteral("商品变动"));
        row("6 private message", 6, Opens::Nothing, {}, HandOver::None, -1, {}, QStringLiteral("私信"));
        row("7 activity", 7, Opens::Activity);
        row("8 withdrawal records", 8, Opens::Screen, "IndexToCashRecordSegue");
        row("9 Taobao goods", 9, Opens::Screen, "ALProductViewController", HandOver::Banner);
        // Both neighbours of the range 1 to 9, and a negative number, give the resting route
        // without any text.
        row("0", 0, Opens::Nothing);
        row("10", 10, Opens::Nothing);
        row("negative", -1, Opens::Nothing);
    }
    void aPushTypeLeadsOn() {
        QFETCH(int, type);
        compare(HomeRoutes::forPushType(type));
    }
};

SF_TEST_MAIN(TestHomeRoutes)
#include "tst_home_routes.moc"

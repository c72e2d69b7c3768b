/*
 * Drives the goods list that a zone button on the home tab pushes, and checks both what is shown
 * and what the list endpoint was asked. A test signs in on its own ApiFixture, openZone scripts
 * the home data and taps a button, and the tap leaves the pushed controller in list, which the
 * other helpers read. Gestures and sorts are followed by listSettled, because replies arrive
 * through the event loop. Call counts run over the whole fixture, so a later step compares against
 * a count taken earlier or cuts the page history with mid().
 */
#include <QJsonArray>

#include "goods/HomeTabFixture.h"
#include "goods/ProductListRequest.h"
#include "goods/ProductViewController.h"
#include "goods/ProductViewModel.h"
#include "goods/SearchNoResultCell.h"
#include "goods/SelSortfieldCell.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/Screen.h"
#include "support/TestMain.h"
#include "widgets/HUD.h"
#include "widgets/SwellpullFooterView.h"
#include "widgets/SwellpullHeaderView.h"

Q_DECLARE_METATYPE(FakeReply)

namespace {
const QString kList = "/dt/sys/item/list/v1";

// lastAlert() is tested before use, and an alert that was dismissed does not count even if it is
// still the last one.
bool alertShown() {
    return AlertView::lastAlert() && AlertView::lastAlert()->isShown();
}
} // namespace

// A zone's goods list opened from the home tab by real taps, against the local server: the
// zone's title and filters reach the list call, and the list pages, sorts and fails in the home
// tab's own stack.
class TestHomeZoneList : public QObject, public HomeTab {
    Q_OBJECT

    ProductViewController *list = nullptr;

    // The home data with these zones, then a tap on the zone's button.
    void openZone(ApiFixture &fx, const QList<QJsonObject> &zones, int button) {
        // The zones are the test's own while the goods and the banner come from the fake
        // catalogue. The script has to be in place before open(), which loads the home tab from
        // it.
        QJsonArray z, goods;
        for (const QJsonObject &o : zones)
            z.append(o);
        for (int i = 0; i < 20; ++i)
            goods.append(FakeCatalogue::of(fx.api)->recommended.at(i));
        fx.api.script(indexPath,
                      FakeReply::ok({{"bannerArray", QJsonArray{FakeCatalogue::of(fx.api)->banners.at(0)}},
                                     {"zhuanquArray", z},
                                     {"itemArray", goods},
                                     {"total", 80}}));
        open();
        QVERIFY(settled());
        tapZone(button);
    }
    // button counts from 1, so button 2 picks at(1), which is btn2. The scroll comes first because
    // the cell has to be in view for cellForItem to hand it out.
    void tapZone(int button) {
        home->cv()->scrollToItem({2, 0}, false);
        auto *cell = qobject_cast<Cell3 *>(home->cv()->cellForItem({2, 0}));
        QVERIFY(cell);
        QTest::mouseClick(QList<QPushButton *>{cell->btn1, cell->btn2, cell->btn3}.at(button - 1),
                          Qt::LeftButton);
        // The list may come to the top only after some turns of the event loop. The pointer is
        // fetched anew at each tap, so a second visit does not work on the controller of the
        // first.
        QTRY_VERIFY(qobject_cast<ProductViewController *>(top()));
        list = qobject_cast<ProductViewController *>(top());
    }
    ProductListRequest *request() const { return list->productViewModel()->productListRequest(); }
    // The count is tested first: before the call goes out the request is not sending either, and
    // the list would seem settled too early. Since >= also accepts surplus calls, a test that
    // forbids them compares the count itself. The header is tested for null before it is asked
    // whether it is refreshing.
    bool listSettled(ApiFixture &fx, int calls) {
        return TestWait::until([&] {
            return fx.api.count(kList) >= calls && !request()->sending() && list->header() &&
                   !list->header()->isRefreshing() && !list->footer()->isRefreshing();
        });
    }
    QStringList ids() const {
        QStringList shown;
        for (const Product *p : list->goods())
            shown << p->itemid();
        return shown;
    }
    // Holds the page numbers of all list calls since the fixture began, so callers with earlier
    // calls behind them cut those off with mid().
    QStringList pages(ApiFixture &fx) const {
        QStringList asked;
        for (const FakeRequest &r : fx.api.requestsTo(kList))
            asked << r.field("pageindex");
        return asked;
    }
    // Goes to the bottom first, so that the drag pulls past the end instead of scrolling. qMax
    // keeps the offset at 0 when the content is shorter than the view. In a view 600 high the drag
    // starts at y 560 and heads for 400, then goes 160 further up from the point begin returns.
    // The release is at the last move's point, so it adds no movement.
    void listPullUp() {
        CollectionView *cv = list->cv();
        cv->setContentOffset({0, qMax(0.0, cv->maximumContentOffset().y())});
        const QPoint from(160, cv->height() - 40);
        const QPoint at = MouseDrag::begin(cv, from, from + QPoint(0, -160));
        MouseDrag::moveTo(cv, at + QPoint(0, -160));
        MouseDrag::release(cv, at + QPoint(0, -160));
    }
    void listWheelDown(int notches) { MouseDrag::wheel(list->cv(), list->cv()->rect().center(), notches); }
    // Past the end again and again, by the wheel and a pull-up; then nothing is on its way.
    bool pastTheEndAgainAndAgain(ApiFixture &fx) {
        // The answer tells only that no request is running after the gestures; whether one was
        // sent and has finished meanwhile is for the caller to see from the call count.
        for (int i = 0; i < 10; ++i)
            listWheelDown(8);
        listPullUp();
        return fx.probe() && !request()->sending();
    }
    // Scrolls to the top to get at the bar's cell, and so moves the list. listPullUp sets its own
    // offset, so it can follow directly.
    SelSortfieldCell *sortBar() const {
        list->cv()->scrollToItem({0, 0}, false);
        return qobject_cast<SelSortfieldCell *>(list->cv()->cellForItem({0, 0}));
    }
    // Gives null when no button has the tag, and the callers click the result unchecked, so the
    // tag must be one the bar has.
    QPushButton *sortButton(int tag) const {
        for (QPushButton *b : sortBar()->arrBtn)
            if (SelSortfieldCell::tagOf(b) == tag)
                return b;
        return nullptr;
    }

private slots:
    void initTestCase() { setUpOnce(); }
    // Qt Test uses one object for all tests and data rows, so list is cleared here lest it point
    // at the screen of the previous one.
    void init() {
        startFresh();
        list = nullptr;
    }
    void cleanup() { close(); }

    // The zone's title, and its category and sort as the first call's filters.
    void aZoneOpensItsGoodsUnderItsTitle_data() {
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("sortfield"); // null: the zone has none
        QTest::addColumn<int>("selected");      // the selected sort button (2 newest ... 5); 0 none
        QTest::addColumn<QString>("categoryid");
        QTest::newRow("first zone, no sort") << 1 << QString() << 0 << "3";
        QTest::newRow("second zone, price high to low") << 2 << "pricedesc" << 3 << "4";
        QTest::newRow("third zone, newest") << 3 << "new" << 2 << "5";
        QTest::newRow("no goods in the category") << 1 << "volume" << 4 << "99";
    }
    void aZoneOpensItsGoodsUnderItsTitle() {
        QFETCH(int, button);
        QFETCH(QString, sortfield);
        QFETCH(int, selected);
        QFETCH(QString, categoryid);
        ApiFixture fx;
        fx.signIn();
        QList<QJsonObject> zones;
        // Only the tapped zone gets the category and sort under test; the others have their own
        // number as category. In the first row zones 1 and 3 both carry category 3, and there it
        // is the title that tells which one opened.
        for (int i = 1; i <= 3; ++i) {
            QJsonObject zone{{"title", QStringLiteral("专区%1").arg(i)},
                             {"imgsrc", FakeCatalogue::of(fx.api)->zones.at(i - 1).value("imgsrc")},
                             {"categoryid", i == button ? categoryid : QString::number(i)}};
            if (i == button && !sortfield.isNull())
                zone.insert("sortfield", sortfield);
            // The third zone also has an event, so its row shows that a zone with one opens the
            // list as well.
            if (i == 3)
                zone.insert("event", "zhuanqu");
            zones << zone;
        }
        openZone(fx, zones, button);
        // A QVERIFY that fails in openZone returns from that helper alone; this check ends the
        // test before a null list is used.
        QVERIFY(list);
        QCOMPARE(list->title(), QStringLiteral("专区%1").arg(button));
        QVERIFY(listSettled(fx, 1));
        QCOMPARE(fx.api.count(kList), 1);
        const FakeRequest first = fx.api.lastRequest(kList);
        QCOMPARE(first.field("pageindex"), "1");
        QCOMPARE(first.field("pagesize"), "20");
        QCOMPARE(first.field("categoryid"), categoryid);
        // The value alone could not tell a missing sortfield from an empty one, so its presence is
        // checked as well.
        QCOMPARE(first.has("sortfield"), !sortfield.isNull());
        QCOMPARE(first.field("sortfield"), sortfield.isNull() ? QString() : sortfield);
        QVERIFY(!first.has("keyword") && !first.has("advuid"));
        QVERIFY(!HUD::sharedInstance()->isShowing());
        SelSortfieldCell *bar = sortBar();
        // Two leading nulls make the index equal the button's number: selected 3 gives selBtn3.
        // With selected 0 the entry is null, which equals no button, so all of them must be
        // unselected.
        const QList<QPushButton *> numbered{nullptr,      nullptr,      bar->selBtn2,
                                            bar->selBtn3, bar->selBtn4, bar->selBtn5};
        for (QPushButton *b : bar->arrBtn)
            QCOMPARE(SelSortfieldCell::isSelected(b), b == numbered.at(selected));
        const qreal w = Screen::width();
        if (categoryid == "99") {
            // One no-result cell of (W - 1) x 160.
            QVERIFY(list->tableInit());
            QCOMPARE(list->cv()->numberOfItems(1), 1);
            QCOMPARE(list->cv()->frameForItem({1, 0}).size(), QSizeF(w - 1, 160));
            QVERIFY(qobject_cast<SearchNoResultCell *>(list->cv()->cellForItem({1, 0})));
        } else {
            QCOMPARE(ids().size(), 20);
            QSet<QString> ofCategory;
            for (const QJsonObject &g : FakeCatalogue::of(fx.api)->goods)
                if (g.value("categoryid").toString() == categoryid)
                    ofCategory << g.value("itemid").toString();
            for (const QString &id : ids())
                QVERIFY(ofCategory.contains(id));
        }
        // Back on the home tab, which takes its see-through bar again.
        nav()->popViewControllerAnimated(false);
        QTRY_COMPARE(top(), home);
        QVERIFY(nav()->navigationBar()->isTranslucent());
    }

    // A category of 20 ends with its page 1, which holds the reply's total; a category without
    // goods with its empty page 1. Past the end neither the wheel nor a pull-up asks anything and the
    // footer says so, until a sort asks page 1 again; the zone opened a second time, the same.
    void theListEndsAtItsTotal_data() {
        QTest::addColumn<QString>("categoryid");
        QTest::addColumn<int>("calls");        // to the end
        QTest::newRow("20 goods") << "3" << 1; // the reply's total: no empty page 2
        QTest::newRow("no goods") << "99" << 1;
    }
    void theListEndsAtItsTotal() {
        QFETCH(QString, categoryid);
        QFETCH(int, calls);
        ApiFixture fx;
        fx.signIn();
        QList<QJsonObject> zones = FakeCatalogue::of(fx.api)->zones;
        zones[0] = QJsonObject{{"title", QStringLiteral("专区")},
                               {"imgsrc", zones.at(0).value("imgsrc")},
                               {"categoryid", categoryid}};
        openZone(fx, zones, 1);
        // Both visits share one fixture and its counts. A visit makes one call to open and one for
        // the sort, so the first starts from 0 and the second from 2.
        for (int visit = 1; visit <= 2; ++visit) {
            if (visit == 2) {
                nav()->popViewControllerAnimated(false);
                QTRY_COMPARE(top(), home);
                tapZone(1);
            }
            const int before = fx.api.count(kList);
            QVERIFY(listSettled(fx, before + 1));
            SwellpullFooterView *footer = list->footer();
            for (int page = 2; page <= calls; ++page) {
                QVERIFY(!footer->isEnd());
                listWheelDown(200);
                QVERIFY(listSettled(fx, before + page));
            }
            QVERIFY(footer->isEnd());
            QCOMPARE(footer->statusLabel()->text(), QString("没有更多了"));
            QVERIFY(pastTheEndAgainAndAgain(fx));
            QCOMPARE(fx.api.count(kList), before + calls);
            // mid(before) drops the pages asked during the visit before this one.
            QCOMPARE(pages(fx).mid(before), calls == 2 ? QStringList({"1", "2"}) : QStringList({"1"}));

            sortButton(30004)->click();
            QVERIFY(listSettled(fx, before + calls + 1));
            QCOMPARE(fx.api.lastRequest(kList).field("pageindex"), "1");
            // Where one call reaches the end, the sort's own page 1 reaches it again, so the
            // footer is back at its end as soon as that reply is in.
            QCOMPARE(footer->isEnd(), calls == 1);
            if (calls == 2) {
                listWheelDown(200);
                QVERIFY(listSettled(fx, before + 4));
            }
            QVERIFY(footer->isEnd());
            QVERIFY(pastTheEndAgainAndAgain(fx));
            QCOMPARE(fx.api.count(kList), before + 2 * calls);
        }
    }

    // Pull-ups append pages 2 and 3; a sort change then asks page 1 and holds it alone; code 10
    // clears the sort; a failed page shows why and is asked again.
    void theZoneListPagesSortsAndRetries() {
        ApiFixture fx;
        fx.signIn();
        openZone(fx, FakeCatalogue::of(fx.api)->zones, 2); // "高佣金": every category, by commission
        QVERIFY(listSettled(fx, 1));
        QCOMPARE(fx.api.lastRequest(kList).field("sortfield"), "commrate");
        const QStringList first = ids();
        // Each pull-up is waited out before the next, so that calls and pages stay in step: the
        // opening and two pull-ups make three calls.
        listPullUp();
        QVERIFY(listSettled(fx, 2));
        listPullUp();
        QVERIFY(listSettled(fx, 3));
        QCOMPARE(pages(fx), QStringList({"1", "2", "3"}));
        QCOMPARE(ids().size(), 60);
        QCOMPARE(ids().mid(0, 20), first);
        const QStringList sixty = ids();
        // As a set the ids are still 60, so no page repeated goods of another.
        QCOMPARE(QSet<QString>(sixty.begin(), sixty.end()).size(), 60);

        sortButton(30004)->click(); // sales volume
        // Checked straight after the click, before the event loop can bring the reply: the header
        // must show the refresh at once.
        QVERIFY(list->header()->isRefreshing());
        QVERIFY(listSettled(fx, 4));
        QCOMPARE(fx.api.lastRequest(kList).field("pageindex"), "1");
        QCOMPARE(fx.api.lastRequest(kList).field("sortfield"), "volume");
        QCOMPARE(ids().size(), 20);
        QVERIFY(ids() != first);

        // Calls the controller directly instead of clicking a button of the bar.
        list->selSortfieldCell(10);
        QVERIFY(listSettled(fx, 5));
        QCOMPARE(fx.api.lastRequest(kList).field("pageindex"), "1");
        QVERIFY(!fx.api.lastRequest(kList).has("sortfield"));
        QCOMPARE(ids().size(), 20);

        // A failed page 2: the failure shows, the goods stay, the next pull-up asks 2 again.
        const QStringList shown = ids();
        fx.api.script(kList, FakeReply::refuse(2, QStringLiteral("商品库维护中")));
        listPullUp();
        QVERIFY(listSettled(fx, 6));
        // The alert may come up later than the request ends, so it is waited for separately.
        QTRY_VERIFY(alertShown());
        QCOMPARE(AlertView::lastAlert()->message(), QStringLiteral("商品库维护中"));
        QCOMPARE(ids(), shown);
        AlertView::dismissAll();
        fx.api.clearScripts();
        listPullUp();
        QVERIFY(listSettled(fx, 7));
        // The five calls before were pages 1, 2, 3, 1 and 1. What remains is the refused page 2
        // and its retry, which shows that a failure does not move the page number on; 20 goods and
        // the retried 20 then make 40.
        QCOMPARE(pages(fx).mid(5), QStringList({"2", "2"}));
        QCOMPARE(ids().size(), 40);
        QCOMPARE(ids().mid(0, 20), shown);
    }
};

SF_TEST_MAIN(TestHomeZoneList)
#include "tst_home_zone_list.moc"

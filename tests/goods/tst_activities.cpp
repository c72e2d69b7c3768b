/*
 * Drives the activity list screen and its cells against a local API server and checks what they
 * ask for, keep and draw. A screen test makes an ApiFixture, sets up the replies, opens the screen
 * and then waits in settled() until the list calls have been answered, before it compares rows or
 * requests. The single-cell tests skip the screen: they reload a HuodongCell with a model and read
 * the colour of its picture. The helpers share the screen pointer, so open() comes before them;
 * cleanup() closes the screen and clears the shared alerts, pictures in memory and user between
 * runs.
 */
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "app/MainStoryboard.h"
#include "fakeapi/PngBytes.h"
#include "fakeapi/routes/ActivitiesRoutes.h"
#include "framework/Response.h"
#include "framework/UserInfo.h"
#include "goods/HuodongArray.h"
#include "goods/HuodongCell.h"
#include "goods/HuodongRequest.h"
#include "goods/HuodongViewController.h"
#include "goods/HuodongViewModel.h"
#include "platform/image/ImageLoader.h"
#include "platform/store/ObjectCache.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Animation.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "screens/WebViewController.h"
#include "support/ApiFixture.h"
#include "support/MouseDrag.h"
#include "support/Screenshot.h"
#include "support/ShownScreen.h"
#include "support/TestMain.h"

// The "failure" column below holds this type, and QTest hands column values over by their
// metatype.
Q_DECLARE_METATYPE(FakeReply)

namespace {
const QString kPath = "/dt/shop/huodong/list/v2";

// One flat colour over the whole picture, so a single pixel is enough to tell what became of it
// after scaling or greying.
QByteArray solidPng(const QColor &colour) {
    QImage image(75, 37, QImage::Format_RGB32);
    image.fill(colour);
    return pngBytes(image);
}

// While the label has no picture this is an invalid colour, which equals no real one, so a wait on
// it goes on until the picture has landed.
QColor shown(const QLabel *view) {
    const QPixmap pixmap = view->pixmap();
    return pixmap.isNull() ? QColor() : pixmap.toImage().pixelColor(2, 2);
}

bool alertShown() {
    return AlertView::lastAlert() && AlertView::lastAlert()->isShown();
}
} // namespace

// The activity list and its cells in a shown window, against the local API server.
class TestActivities : public QObject {
    Q_OBJECT

    ShownScreen ui;
    // Null before open() and after close(); the helpers below use it unchecked.
    HuodongViewController *screen = nullptr;

    void open() {
        screen = ui.make<HuodongViewController>("HuodongViewController");
        QVERIFY(screen);
        ui.show(screen);
        QVERIFY(screen->isViewLoaded());
    }
    // Also called in the middle of a test to visit the list a second time, and by cleanup() after
    // tests that opened no screen.
    void close() {
        ui.close();
        screen = nullptr;
    }
    QStringList ids() const {
        QStringList list;
        for (const Huodong *h : screen->activities())
            list << h->id();
        return list;
    }
    // Both ends are included: range(1, 3) gives "1", "2", "3", in the text form that ids()
    // returns.
    static QStringList range(int from, int to) {
        QStringList list;
        for (int n = from; n <= to; ++n)
            list << QString::number(n);
        return list;
    }
    HuodongRequest *request() const { return screen->huodongViewModel()->huodongRequest(); }
    // `calls` is the total of list requests since the fixture was made, so a test passes 1, then
    // 2, then 3. The count alone would be too early, as the server hears a request before the
    // screen has handled the reply. The idle checks alone would be too early as well, since they
    // already hold before a pull-up has sent anything.
    bool settled(ApiFixture &fx, int calls) {
        return TestWait::until([&] {
            return fx.api.count(kPath) >= calls && !request()->sending() &&
                   !screen->header()->isRefreshing() && !screen->footer()->isRefreshing();
        });
    }
    // In the order asked, repeats kept, so a page asked for twice shows as "1", "1".
    QStringList pagesAsked(ApiFixture &fx) const {
        QStringList pages;
        for (const FakeRequest &r : fx.api.requestsTo(kPath))
            pages << r.field("pageindex");
        return pages;
    }
    void pullUp() { MouseDrag::pullUpPastEnd(screen->cv()); }
    // The status may be text or a number, and an undefined one leaves the key out altogether,
    // which is how the tests build an activity without a status.
    static QJsonObject activity(const QString &id, const QJsonValue &status, const QString &imageurl = {}) {
        QJsonObject h{{"id", id},
                      {"title", "T" + id},
                      {"commrate", "12%"},
                      {"imageurl", imageurl},
                      {"linkurl", "http://127.0.0.1:1/hd/" + id + ".html"}};
        if (!status.isUndefined())
            h.insert("status", status);
        return h;
    }
    static Huodong *huodong(const QJsonObject &json, QObject *parent) {
        return Model::initModelFromDictionary<Huodong>(json, parent);
    }

    // Whether every tile in view shows its picture in the look of its activity (what the window
    // renders, a point near the tile's top left); `wrong` names the first that does not.
    bool picturesLookRight(QString *wrong) const {
        const QImage shot = ui.window->grab().toImage();
        // The grab is measured in device pixels and widget positions in logical ones: at a ratio
        // of 2 the point 20,20 is pixel 40,40.
        const qreal ratio = shot.devicePixelRatio();
        const QList<Huodong *> rows = screen->activities();
        int finished = 0, running = 0;
        for (const IndexPath &ip : screen->cv()->indexPathsForVisibleItems()) {
            CollectionCell *cell = screen->cv()->cellForItem(ip);
            const QPoint at = cell->mapTo(ui.window, QPoint(20, 20));
            // A tile scrolled partly out may have its sample point outside the list, where the
            // pixel belongs to something else, so it is not judged.
            if (!screen->cv()->rect().contains(cell->mapTo(screen->cv(), QPoint(20, 20))))
                continue;
            const QColor c = shot.pixelColor((QPointF(at) * ratio).toPoint());
            const bool over = !HuodongCell::isRunning(rows.at(ip.row)->status());
            // Grey means three equal channels, so a running activity must have a picture with some
            // colour at the sampled point.
            const bool grey = c.red() == c.green() && c.green() == c.blue();
            // The tile's own ground (grey 230) until its picture is there.
            const bool shown =
                !static_cast<HuodongCell *>(cell)->imgBig()->pixmap().isNull() && c != QColor(230, 230, 230);
            // One comparison catches both mistakes, a running tile in grey and a finished one in
            // colour.
            if (!shown || grey != over) {
                *wrong = QStringLiteral("activity %1 (%2) shows %3")
                             .arg(rows.at(ip.row)->id(), over ? "over" : "running", c.name());
                return false;
            }
            ++(over ? finished : running);
        }
        *wrong = QStringLiteral("%1 finished and %2 running in view").arg(finished).arg(running);
        // A view with tiles of one kind says nothing about the other, so it does not pass; the
        // caller's wait goes on and `wrong` holds the two counts.
        return finished > 0 && running > 0;
    }

private slots:
    void initTestCase() {
        Animation::setScale(0);
        MainStoryboard::registerAll();
    }
    // Runs after every data row too, when the test's own ApiFixture has already gone out of scope.
    // The image loader is shared by all tests, so its memory is cleared to keep one test's
    // pictures from answering the next.
    void cleanup() {
        AlertView::dismissAll();
        close();
        ImageLoader::shared()->clearMemory();
        UserInfo::clear();
    }

    void theCachedRowsShowFirstAndTheReplyReplacesThem() {
        ApiFixture fx;
        fx.signIn();
        FakeActivities::of(fx.api)->activities = FakeActivities::sampleActivities(fx.api, 25);
        // The ids c1 and c2 do not occur in the server's list, which tells cached rows from those
        // of the reply.
        QJsonArray cached{activity("c1", "1"), activity("c2", "0")};
        ObjectCache::sharedCache()->setObject(QJsonObject{{"data", cached}, {"total", 2}},
                                              UserInfo::cacheKey("huodong"));
        ObjectCache::sharedCache()->waitForPendingWork();
        // With the reply held back, the cached rows have to show by themselves; a quick reply
        // could otherwise replace them before the first check.
        fx.api.hold(kPath);
        open();
        QVERIFY(TestWait::until([&] { return ids() == QStringList({"c1", "c2"}); }));
        QVERIFY(TestWait::until([&] { return fx.api.heldCount(kPath) == 1; }));
        fx.api.release(kPath);
        QVERIFY(settled(fx, 1));
        // One page is 20 of the 25 activities, and neither cached row is left among them.
        QCOMPARE(ids(), range(1, 20));
        const FakeRequest sent = fx.api.lastRequest(kPath);
        QCOMPARE(sent.field("pageindex"), "1");
        QCOMPARE(sent.field("pagesize"), "20");
        // The layout: one column of W x W/320*158 under a 5-point inset.
        const QRectF first = screen->cv()->frameForItem({0, 0});
        // On a screen 320 wide the tile is 320 x 158; at 414 wide it is 414 / 320 * 158 = 204.4125
        // high.
        const qreal w = Screen::width();
        QCOMPARE(first, QRectF(0, 5, w, w / 320 * 158));
    }

    void aPullUpExtendsTheListAndTheCacheKeepsPageOne() {
        ApiFixture fx;
        fx.signIn();
        FakeActivities::of(fx.api)->activities = FakeActivities::sampleActivities(fx.api, 25);
        open();
        QVERIFY(settled(fx, 1));
        pullUp();
        QVERIFY(settled(fx, 2));
        QCOMPARE(pagesAsked(fx), QStringList({"1", "2"}));
        QCOMPARE(ids(), range(1, 25));
        // The cache is read once its pending writes are done. 20 stored rows, with 25 on screen,
        // show that page two was not added to it.
        ObjectCache::sharedCache()->waitForPendingWork();
        const QJsonValue stored =
            ObjectCache::sharedCache()->objectForKeyBlocking(UserInfo::cacheKey("huodong"));
        QCOMPARE(stored.toObject().value("data").toArray().size(), 20);
        QCOMPARE(stored.toObject().value("data").toArray().first().toObject().value("id").toString(), "1");

        // The next visit starts from page 1.
        close();
        // The new reply is held, so the 20 rows of the second visit can only be the cached ones.
        fx.api.hold(kPath);
        open();
        QVERIFY(TestWait::until([&] { return ids() == range(1, 20); }));
        fx.api.release(kPath);
        QVERIFY(settled(fx, 3));
    }

    void aCachedListComingAfterTheFirstReplyIsDropped() {
        ApiFixture fx;
        fx.signIn();
        FakeActivities::of(fx.api)->activities = FakeActivities::sampleActivities(fx.api, 3);
        open();
        QVERIFY(settled(fx, 1));
        QCOMPARE(ids(), range(1, 3));
        // The handler is called directly to force the order in question, which a real cache read
        // would seldom give: the reply first, the cached list after it.
        screen->huodongViewModel()->cachedArrived(
            QJsonObject{{"data", QJsonArray{activity("old", "1")}}, {"total", 1}});
        QCOMPARE(ids(), range(1, 3));
    }

    // Each row is another way for page two to fail, and all must end alike: an alert, the 20 rows
    // kept, and page two asked for again by the next pull-up.
    void aFailedPageKeepsTheRowsAndIsAskedForAgain_data() {
        QTest::addColumn<FakeReply>("failure");
        QTest::newRow("http 500") << FakeReply::status(500);
        QTest::newRow("dropped") << FakeReply::drop();
        QTest::newRow("not json") << FakeReply::raw("<html>");
        QTest::newRow("refused") << FakeReply::refuse(2, QStringLiteral("活动维护中"));
    }
    void aFailedPageKeepsTheRowsAndIsAskedForAgain() {
        QFETCH(FakeReply, failure);
        ApiFixture fx;
        fx.signIn();
        FakeActivities::of(fx.api)->activities = FakeActivities::sampleActivities(fx.api, 25);
        open();
        QVERIFY(settled(fx, 1));
        fx.api.script(kPath, failure);
        pullUp();
        QVERIFY(settled(fx, 2));
        QVERIFY(TestWait::until([] { return alertShown(); }));
        QCOMPARE(ids(), range(1, 20));
        AlertView::dismissAll();
        fx.api.clearScripts();
        // Read afresh instead of taken as 2, because settled() waits for at least that many calls
        // and the failing page may have been asked for more often.
        const int before = fx.api.count(kPath);
        pullUp();
        QVERIFY(settled(fx, before + 1));
        QCOMPARE(pagesAsked(fx).last(), "2");
        QCOMPARE(ids(), range(1, 25));
    }

    void aPullUpAfterAFailedFirstLoadAsksPageOne() {
        ApiFixture fx;
        fx.signIn();
        FakeActivities::of(fx.api)->activities = FakeActivities::sampleActivities(fx.api, 25);
        // Only the opening call fails; the pull-up after it gets the sample list.
        fx.api.scriptOnce(kPath, FakeReply::status(500));
        open();
        QVERIFY(settled(fx, 1));
        QVERIFY(TestWait::until([] { return alertShown(); }));
        AlertView::dismissAll();
        QVERIFY(ids().isEmpty());
        // Nothing arrived: the pull-up asks the start of the list, not the page after it.
        pullUp();
        QVERIFY(settled(fx, 2));
        QCOMPARE(pagesAsked(fx), QStringList({"1", "1"}));
        QCOMPARE(ids(), range(1, 20));
        pullUp();
        QVERIFY(settled(fx, 3));
        QCOMPARE(pagesAsked(fx).last(), "2");
        QCOMPARE(ids(), range(1, 25));
    }

    void signedOutShowsNoAlertAndPresentsTheSignIn() {
        ApiFixture fx;
        // Without fx.signIn() the list is still asked for once, and the answer leads to the
        // sign-in screen presented over this one.
        open();
        QVERIFY(settled(fx, 1));
        QVERIFY(!alertShown());
        QVERIFY(screen->presentedViewController());
        QCOMPARE(screen->presentedViewController()->storyboardIdentifier(), QString("LoginNavController"));
    }

    // Only a 1, as text or as a number, counts as running; a missing status is drawn as over.
    void theCellShowsColourOrGreyByStatus_data() {
        QTest::addColumn<QJsonValue>("status");
        QTest::addColumn<bool>("running");
        QTest::newRow("text 1") << QJsonValue("1") << true;
        QTest::newRow("number 1") << QJsonValue(1) << true;
        QTest::newRow("text 0") << QJsonValue("0") << false;
        QTest::newRow("text 2") << QJsonValue("2") << false;
        QTest::newRow("none") << QJsonValue(QJsonValue::Undefined) << false;
    }
    void theCellShowsColourOrGreyByStatus() {
        QFETCH(QJsonValue, status);
        QFETCH(bool, running);
        ApiFixture fx;
        // The data tag is part of the address, so a picture kept from one row cannot serve
        // another.
        const QString url = QStringLiteral("http://%1/t/%2.png").arg(fx.api.host(), QTest::currentDataTag());
        fx.api.page(QUrl(url).path(), FakeReply::raw(solidPng(QColor(100, 200, 50)), 200, "image/png"));
        HuodongCell cell;
        cell.resize(320, 158);
        cell.reload(huodong(activity("1", status, url), &cell));
        // The mark and the text are compared right after reload(), while the picture is waited
        // for. The cell itself is never shown, so isVisible() would be false for its parts;
        // isVisibleTo() asks whether they would show along with the cell.
        QCOMPARE(cell.imgOver()->isVisibleTo(&cell), !running);
        QCOMPARE(cell.lbProfit()->text(), QStringLiteral("佣金 12%"));
        const QColor expected = running ? QColor(100, 200, 50) : QColor(165, 165, 165);
        QVERIFY(TestWait::until([&] { return shown(cell.imgBig()) == expected; }));
    }

    // The screen rendered as shown: the picture of every activity in view (clear of its band
    // and mark) is grey when the activity is over and in colour while it runs; again after
    // scrolling on, where tiles of one kind reuse the cells of the other.
    void theScreenShowsFinishedActivitiesGreyAndRunningOnesInColour() {
        ApiFixture fx;
        fx.signIn();
        FakeActivities::of(fx.api)->activities = FakeActivities::sampleActivities(fx.api, 25);
        open();
        QVERIFY(settled(fx, 1));
        CollectionView *cv = screen->cv();
        for (const int top : {0, 4}) {
            cv->setContentOffset({0, cv->frameForItem({0, top}).top()});
            QString wrong;
            // Each try looks anew as pictures come in, and `wrong` keeps the result of the last
            // look. The screenshot is taken before QVERIFY2 can leave the test, so a failure has
            // its picture too.
            const bool right = TestWait::until([&] { return picturesLookRight(&wrong); });
            saveScreenshot(ui.window, QStringLiteral("activities-from-%1").arg(top));
            QVERIFY2(right, qPrintable(wrong));
        }
    }

    void theGreyedCopyIsKeptAndServesTheNextShowing() {
        ApiFixture fx;
        const QString path = "/t/kept.png";
        const QString url = QStringLiteral("http://%1%2").arg(fx.api.host(), path);
        fx.api.page(path, FakeReply::raw(solidPng(Qt::white), 200, "image/png"));
        ImageLoader *loader = ImageLoader::shared();
        {
            HuodongCell cell;
            cell.resize(320, 158);
            cell.reload(huodong(activity("1", "0", url), &cell));
            // White turns into grey 244, so even here the greyed copy differs from the picture as
            // sent.
            QVERIFY(TestWait::until([&] { return shown(cell.imgBig()) == QColor(244, 244, 244); }));
        }
        loader->waitForDiskWrites();
        QVERIFY(loader->diskImageExists(HuodongCell::greyedKey(url)));
        QCOMPARE(fx.api.count(path), 1);
        // With the memory emptied, the second cell can only use the copy on disk or ask the server
        // again, and the unchanged count of 1 rules out the server.
        loader->clearMemory();
        HuodongCell again;
        again.resize(320, 158);
        again.reload(huodong(activity("1", "0", url), &again));
        QVERIFY(TestWait::until([&] { return shown(again.imgBig()) == QColor(244, 244, 244); }));
        QVERIFY(fx.probe());
        QCOMPARE(fx.api.count(path), 1);
    }

    void aSlowPictureNeverLandsInTheRowThatReusedItsCell() {
        ApiFixture fx;
        const QString slow = QStringLiteral("http://%1/t/slow.png").arg(fx.api.host());
        const QString fast = QStringLiteral("http://%1/t/fast.png").arg(fx.api.host());
        fx.api.page("/t/slow.png", FakeReply::raw(solidPng(Qt::black), 200, "image/png"));
        fx.api.page("/t/fast.png", FakeReply::raw(solidPng(QColor(0, 0, 255)), 200, "image/png"));
        // A's picture is held until the cell already shows B, so it surely comes in after the cell
        // was reused.
        fx.api.hold("/t/slow.png");
        HuodongCell cell;
        cell.resize(320, 158);
        cell.reload(huodong(activity("A", "0", slow), &cell));
        QVERIFY(TestWait::until([&] { return fx.api.heldCount("/t/slow.png") == 1; }));
        cell.reload(huodong(activity("B", "1", fast), &cell));
        QVERIFY(TestWait::until([&] { return shown(cell.imgBig()) == QColor(0, 0, 255); }));
        QVERIFY(!cell.imgOver()->isVisibleTo(&cell));
        fx.api.release("/t/slow.png");
        // A's copy is still made and kept for A, never shown in B.
        QVERIFY(TestWait::until(
            [&] { return !ImageLoader::shared()->imageFromMemory(HuodongCell::greyedKey(slow)).isNull(); }));
        // A's greyed copy is in memory by now, so its late picture has been worked on; the cell
        // must still show B's blue.
        QVERIFY(fx.probe());
        QCOMPARE(shown(cell.imgBig()), QColor(0, 0, 255));
    }

    // A missing status leaves the share button enabled, although the cell draws such an activity
    // as over.
    void aTapOpensTheActivityPageWithItsShareButton_data() {
        QTest::addColumn<QJsonValue>("status");
        QTest::addColumn<bool>("shareable");
        QTest::newRow("running") << QJsonValue("1") << true;
        QTest::newRow("no status") << QJsonValue(QJsonValue::Undefined) << true;
        QTest::newRow("over") << QJsonValue("0") << false;
    }
    void aTapOpensTheActivityPageWithItsShareButton() {
        QFETCH(QJsonValue, status);
        QFETCH(bool, shareable);
        ApiFixture fx;
        fx.signIn();
        FakeActivities::of(fx.api)->activities = {activity("9", status)};
        open();
        QVERIFY(settled(fx, 1));
        MouseDrag::click(screen->cv(), screen->cv()->frameForItem({0, 0}).center().toPoint());
        auto *web = qobject_cast<WebViewController *>(ui.nav->topViewController());
        QVERIFY(web);
        QCOMPARE(web->strUrl(), "http://127.0.0.1:1/hd/9.html");
        QCOMPARE(web->title(), QStringLiteral("活动惠详情"));
        // Any missing link in this chain gives null, which the check below reports. For a finished
        // activity the button is still there, only disabled.
        auto *share =
            web->navigationItem()->rightBarButtonItem()
                ? qobject_cast<QPushButton *>(web->navigationItem()->rightBarButtonItem()->customView())
                : nullptr;
        QVERIFY(share);
        QCOMPARE(share->isEnabled(), shareable);
    }
};

SF_TEST_MAIN(TestActivities)
#include "tst_activities.moc"

/*
 * Runs a picture carousel on a hand-driven clock and checks which slide, dot and scroll offset it
 * shows after each step. initTestCase() makes time pass through Timer::advance() and removes
 * animation time, so a turn due at 2000 ms is finished when that call returns. The data sources
 * record which indexes were loaded and tapped; a test that changes the count calls reloadData() to
 * have it read again. The lit dot belongs to the page control and the offset to the scroll view,
 * so tests compare both to show that they stay in step.
 */
#include <QScopeGuard>
#include <QTest>

#include "platform/system/Timer.h"
#include "platform/ui/Animation.h"
#include "platform/ui/ScrollView.h"
#include "support/TestMain.h"
#include "widgets/ImagePlayerView.h"
#include "widgets/ImageView.h"
#include "widgets/PageControl.h"
#include "widgets/WidgetRender.h"

namespace {
const QList<QColor> kColours{QColor(230, 90, 60), QColor(60, 160, 90), QColor(60, 110, 200)};
}

class Banners : public ImagePlayerViewDelegate {
public:
    int numberOfItems() override { return count; }
    void imagePlayerView(ImagePlayerView *, ImageView *imageView, int index) override {
        loads << index;
        QImage image(64, 32, QImage::Format_RGB32);
        // The colour identifies the slide in a grabbed image; the modulo lets lists longer than
        // the palette repeat it.
        image.fill(kColours.value(index % kColours.size()));
        imageView->setImage(image);
    }
    void imagePlayerView(ImagePlayerView *, int index) override { taps << index; }
    int count = 3;
    QList<int> loads;
    QList<int> taps;
};

// Leaves out the tap callback, so a tap falls to the base class's own version.
class SilentBanners : public ImagePlayerViewDelegate {
public:
    int numberOfItems() override { return 2; }
    void imagePlayerView(ImagePlayerView *, ImageView *, int) override {}
};

class TestImagePlayerView : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        // Both settings are global to the process, so a test that changes one has to put it back
        // for the tests after it.
        Timer::setManualClock(true);
        Animation::setScale(0);
    }

    void turnsByItselfAndWraps() {
        Banners banners;
        ImagePlayerView player(&banners);
        player.resize(320, 160);
        player.show();
        QVERIFY(!player.autoScroll()); // and yet it turns
        QCOMPARE(player.count(), 3);
        QCOMPARE(player.slides().size(), 3);
        QCOMPARE(player.slides()[1]->tag(), 1001);
        QCOMPARE(player.slides()[2]->geometry(), QRect(640, 0, 320, 160));
        QCOMPARE(player.scrollView()->contentSize(), QSizeF(960, 160));
        // The dots are 12 high and end 5 above the lower edge: 160 - 12 - 5 = 143.
        QCOMPARE(player.pageControl()->geometry(), QRect(0, 143, 320, 12));
        renderArtifact(&player, "ImagePlayerView");

        const QList<int> pages{1, 2, 0, 1};
        for (int page : pages) {
            Timer::advance(1999);
            // One millisecond before the turn is due, the page before must still be lit. Adding 2
            // modulo 3 steps back by one without going negative: for page 0 it gives 2.
            QCOMPARE(player.pageControl()->currentPage(), (page + 2) % 3);
            Timer::advance(1);
            QCOMPARE(player.pageControl()->currentPage(), page);
            QCOMPARE(player.scrollView()->contentOffset(), QPointF(320.0 * page, 0));
            for (int i = 0; i < 3; ++i)
                QCOMPARE(player.pageControl()->isRing(i), i != page);
        }
    }

    // Off screen (its screen or tab hidden) the carousel holds still and uses no timer; shown
    // again it waits a whole interval before the next turn.
    void holdsStillOffScreen() {
        Banners banners;
        QWidget screen;
        screen.resize(320, 480);
        // The player is a child of the screen, which deletes it. The data source is declared
        // before the screen, so it outlives the player that points to it.
        auto *player = new ImagePlayerView(&banners, &screen);
        player->resize(320, 160);
        screen.show();
        Timer::advance(2000);
        QCOMPARE(player->pageControl()->currentPage(), 1);
        screen.hide();
        // Either way of holding still is accepted: no timer object, or one that is not running.
        QVERIFY(!player->autoScrollTimer() || !player->autoScrollTimer()->isActive());
        Timer::advance(10000);
        QCOMPARE(player->pageControl()->currentPage(), 1);
        screen.show();
        // No time is carried over from before the hide: the turn comes 2000 ms after the show, not
        // at once although 10000 ms went by.
        Timer::advance(1999);
        QCOMPARE(player->pageControl()->currentPage(), 1);
        Timer::advance(1);
        QCOMPARE(player->pageControl()->currentPage(), 2);

        // Stopped while off screen: it stays stopped when shown.
        screen.hide();
        // Hiding suspends the timer, while stopTimer() is a lasting request. This order shows that
        // being shown again resumes only what was not stopped explicitly.
        player->stopTimer();
        screen.show();
        Timer::advance(4000);
        QCOMPARE(player->pageControl()->currentPage(), 2);
    }

    void nothingOrOnePicture() {
        Banners banners;
        banners.count = 0;
        ImagePlayerView player(&banners);
        player.resize(320, 160);
        QCOMPARE(player.slides().size(), 0);
        QCOMPARE(player.pageControl()->numberOfPages(), 0);
        Timer::advance(2000);
        QCOMPARE(player.scrollView()->contentOffset(), QPointF(0, 0));

        banners.count = 1;
        // The new count is noticed through this call; changing the field alone tells the player
        // nothing.
        player.reloadData();
        QCOMPARE(player.pageControl()->numberOfPages(), 1);
        Timer::advance(4000);
        // With one slide the next page is the same page, so two intervals later neither dot nor
        // offset has moved.
        QCOMPARE(player.pageControl()->currentPage(), 0);
        QCOMPARE(player.scrollView()->contentOffset(), QPointF(0, 0));
    }

    // A data source of thousands costs what the first pictures cost, on a reload and a resize.
    void aHugeListMakesOnlyTheFirstSlides() {
        Banners banners;
        banners.count = 5000;
        ImagePlayerView player(&banners);
        player.resize(320, 160);
        player.show();
        const int cap = ImagePlayerView::MaxSlides;
        QCOMPARE(player.count(), cap);
        QCOMPARE(player.slides().size(), cap);
        QCOMPARE(player.pageControl()->numberOfPages(), cap);
        QCOMPARE(player.scrollView()->contentSize(), QSizeF(320.0 * cap, 160));
        player.resize(375, 180);
        // Lets work the resize may have queued run before the slides are counted, so a late
        // rebuild would show up.
        QCoreApplication::processEvents();
        QCOMPARE(player.slides().size(), cap);
        banners.loads.clear();
        player.reloadData();
        QCOMPARE(player.slides().size(), cap);
        QList<int> firstOnes;
        for (int i = 0; i < cap; ++i)
            firstOnes << i;
        // Comparing the whole list proves that each index was asked for once, in order, and that
        // none past the cap was asked for.
        QCOMPARE(banners.loads, firstOnes);
        // The last slide made wraps to the first.
        for (int i = 1; i < cap; ++i)
            Timer::advance(2000);
        QCOMPARE(player.pageControl()->currentPage(), cap - 1);
        Timer::advance(2000);
        QCOMPARE(player.pageControl()->currentPage(), 0);
    }

    void tapsReportTheirIndex() {
        Banners banners;
        ImagePlayerView player(&banners);
        player.resize(320, 160);
        player.show();
        Timer::advance(2000);
        QTest::mouseClick(player.slides()[1], Qt::LeftButton, {}, QPoint(100, 50));
        QCOMPARE(banners.taps, QList<int>{1});

        // There is nothing to compare here; the tap just has to be survived by a data source that
        // does not handle it.
        SilentBanners silent;
        ImagePlayerView quiet(&silent);
        quiet.resize(320, 160);
        quiet.show();
        QTest::mouseClick(quiet.slides()[0], Qt::LeftButton, {}, QPoint(100, 50));
    }

    void resizeRebuildsFromTheFirstPage() {
        Banners banners;
        ImagePlayerView player(&banners);
        player.resize(320, 160);
        player.show();
        Timer::advance(2000);
        QCOMPARE(player.pageControl()->currentPage(), 1);
        banners.loads.clear();
        player.resize(375, 180);
        // The list is compared straight after resize(), so the rebuild must happen within that
        // call. The outer parentheses keep the macro from splitting the braces at their commas.
        QCOMPARE(banners.loads, (QList<int>{0, 1, 2}));
        QCOMPARE(player.pageControl()->currentPage(), 0);
        QCOMPARE(player.slides()[1]->geometry(), QRect(375, 0, 375, 180));
    }

    // A reload starts again at the first dot, so the first slide shows with it whatever slide
    // showed before, and the next turn goes on to the second.
    void reloadShowsTheSlideOfTheLitDot_data() {
        QTest::addColumn<int>("turns");
        QTest::addColumn<int>("count");
        QTest::newRow("last slide, same items") << 2 << 3;
        QTest::newRow("middle slide, same items") << 1 << 3;
        // The old offset of 640 lies beyond the new content, which is only 2 * 320 wide, so
        // keeping the offset would show no slide at all.
        QTest::newRow("last slide, fewer items") << 2 << 2;
        QTest::newRow("last slide, more items") << 2 << 5;
    }
    void reloadShowsTheSlideOfTheLitDot() {
        QFETCH(int, turns);
        QFETCH(int, count);
        Banners banners;
        ImagePlayerView player(&banners);
        player.resize(320, 160);
        player.show();
        Timer::advance(2000 * turns);
        QCOMPARE(player.scrollView()->contentOffset(), QPointF(320.0 * turns, 0));
        banners.count = count;
        player.reloadData();
        QCOMPARE(player.pageControl()->currentPage(), 0);
        QCOMPARE(player.scrollView()->contentOffset(), QPointF(0, 0));
        // The pixel is in the middle of the view and well above the dots at y 143, so its colour
        // tells which slide is really painted, not just which offset is reported.
        QCOMPARE(player.grab().toImage().pixelColor(160, 40), kColours[0]);
        Timer::advance(2000);
        QCOMPARE(player.pageControl()->currentPage(), 1);
        QCOMPARE(player.scrollView()->contentOffset(), QPointF(320, 0));
    }

    // A reload while a turn slides stops the slide where the lit dot is.
    void reloadDuringATurnStopsIt() {
        Animation::setScale(1);
        // Runs on every way out, including the early return of a failed check, so later tests get
        // instant animations again.
        const auto instant = qScopeGuard([] { Animation::setScale(0); });
        Banners banners;
        ImagePlayerView player(&banners);
        player.resize(320, 160);
        player.show();
        Timer::advance(2000);
        QCOMPARE(player.pageControl()->currentPage(), 1);
        QCOMPARE(player.scrollView()->targetContentOffset(), QPointF(320, 0));
        // With real animation time the dot and the target jump to the new page at once while the
        // offset still lags behind. This confirms that a slide is under way when the reload comes.
        QVERIFY(player.scrollView()->contentOffset().x() < 320);
        player.reloadData();
        // Nothing slides on: where it is is where it ends.
        QCOMPARE(player.scrollView()->targetContentOffset(), QPointF(0, 0));
        QCOMPARE(player.scrollView()->contentOffset(), QPointF(0, 0));
        QCOMPARE(player.pageControl()->currentPage(), 0);
    }

    void timerControl() {
        Banners banners;
        ImagePlayerView player(&banners);
        player.resize(320, 160);
        player.show();
        // Three intervals then pass without a turn. Switching it on again counts a full interval
        // from that moment.
        player.setAutoScroll(false);
        Timer::advance(6000);
        QCOMPARE(player.pageControl()->currentPage(), 0);
        player.setAutoScroll(true);
        Timer::advance(2000);
        QCOMPARE(player.pageControl()->currentPage(), 1);
        player.stopTimer();
        // Stopping drops the timer object itself, so code that asks for it has to expect null.
        QVERIFY(!player.autoScrollTimer());
        Timer::advance(4000);
        QCOMPARE(player.pageControl()->currentPage(), 1);

        // Tapping the dots' right half moves on and starts a fresh interval.
        QTest::mouseClick(player.pageControl(), Qt::LeftButton, {}, QPoint(300, 6));
        // The tap moves on from page 1 although the timer was stopped, and it starts the timer
        // again: the turn to page 0 follows 2000 ms later.
        QCOMPARE(player.pageControl()->currentPage(), 2);
        QCOMPARE(player.scrollView()->contentOffset(), QPointF(640, 0));
        Timer::advance(1999);
        QCOMPARE(player.pageControl()->currentPage(), 2);
        Timer::advance(1);
        QCOMPARE(player.pageControl()->currentPage(), 0);

        // The interval is given in seconds while the clock counts milliseconds. It applies at once
        // and is counted from this call.
        player.setScrollInterval(5);
        Timer::advance(4999);
        QCOMPARE(player.pageControl()->currentPage(), 0);
        Timer::advance(1);
        QCOMPARE(player.pageControl()->currentPage(), 1);
    }

    void swipeEndsOnTheWhollyVisibleSlide_data() {
        QTest::addColumn<double>("offset");
        QTest::addColumn<int>("page");
        QTest::newRow("second slide") << 320.0 << 1;
        QTest::newRow("third slide") << 640.0 << 2;
        // At 100 the first slide is partly scrolled out and the second only partly in, so no slide
        // is wholly visible and the page stays at 0, where it began.
        QTest::newRow("between slides") << 100.0 << 0;
    }
    void swipeEndsOnTheWhollyVisibleSlide() {
        QFETCH(double, offset);
        QFETCH(int, page);
        Banners banners;
        ImagePlayerView player(&banners);
        player.resize(320, 160);
        player.show();
        player.scrollView()->setContentOffset(QPointF(offset, 0));
        // Setting the offset from code is not a swipe, so the signal that ends one is emitted by
        // hand; the page is then worked out from the offset.
        emit player.scrollView()->didEndDecelerating();
        QCOMPARE(player.pageControl()->currentPage(), page);
        Timer::advance(2000);
        QCOMPARE(player.pageControl()->currentPage(), (page + 1) % 3);
    }

    void neverMovesVerticallyAndKeepsInsets() {
        Banners banners;
        ImagePlayerView player(&banners);
        player.resize(320, 160);
        player.show();
        player.scrollView()->setContentOffset(QPointF(320, 30));
        QCOMPARE(player.scrollView()->contentOffset(), QPointF(320, 0));

        player.setEdgeInsets(QMarginsF(10, 5, 10, 5));
        // Insets of 10 and 5 on each side leave 300 x 150. Slides take that size too, so the
        // second starts at x 300 within the content.
        QCOMPARE(player.scrollView()->geometry(), QRect(10, 5, 300, 150));
        QCOMPARE(player.slides()[1]->geometry(), QRect(300, 0, 300, 150));
        player.setHidePageControl(true);
        QVERIFY(player.pageControl()->isHidden());
    }
};

SF_TEST_MAIN(TestImagePlayerView)
#include "tst_imageplayerview.moc"

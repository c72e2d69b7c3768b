/*
 * Drives a ScrollView with made-up mouse drags, wheel events and key presses, and checks the
 * content offset and the signals that follow. Each test gets a fresh 320x480 view over 320x2000
 * content, so the offset rests between 0 and 1520 vertically unless a test changes the size or the
 * insets. The animation scale is shared by the whole run: it is 0, so bounces and decelerations
 * are over when the release returns, and the one test that needs real animation raises it and sets
 * it back.
 */
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include "platform/ui/Animation.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "support/MouseDrag.h"
#include "support/TestMain.h"

class TestScrollView : public QObject {
    Q_OBJECT

    std::unique_ptr<QWidget> m_window;
    // Owned by m_window as its child, so it is valid only between init() and cleanup().
    ScrollView *m_sv = nullptr;

private slots:
    // The tests read the offset straight after a release, without waiting; a running animation
    // would give them a value from the middle of the move.
    void initTestCase() { Animation::setScale(0); }

    void init() {
        m_window = std::make_unique<QWidget>();
        m_window->resize(320, 480);
        m_sv = new ScrollView(m_window.get());
        m_sv->setGeometry(0, 0, 320, 480);
        m_sv->setContentSize({320, 2000});
        m_window->show();
        // The key tests send to the window's native handle, which exists only once the window has
        // been shown.
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }
    // Deleting the window also deletes the view and the labels, buttons and inner lists the tests
    // put in it, which is why they are made with a bare new.
    void cleanup() { m_window.reset(); }

    void dragMovesContentAndReportsPhases() {
        QSignalSpy began(m_sv, &ScrollView::willBeginDragging);
        QSignalSpy ended(m_sv, &ScrollView::didEndDragging);
        QSignalSpy settled(m_sv, &ScrollView::didEndDecelerating);
        auto *label = new QLabel("row", m_sv->contentView());
        label->setGeometry(0, 400, 100, 20);
        label->show();

        // Later moves are counted from the returned point, so going 100 up from it gives an offset
        // of exactly 100.
        const QPoint at = MouseDrag::begin(m_sv, {100, 400}, {100, 300});
        QVERIFY(m_sv->isDragging());
        MouseDrag::moveTo(m_sv, at + QPoint(0, -100));
        QCOMPARE(m_sv->contentOffset(), QPointF(0, 100));
        // The label sits at 400 in the content, and 400 - 100 puts it at 300 in the view.
        QCOMPARE(label->mapTo(m_sv, QPoint(0, 0)), QPoint(0, 300));
        // Releasing where the last move ended leaves the finger no speed, so no deceleration may
        // follow.
        MouseDrag::release(m_sv, at + QPoint(0, -100));
        QVERIFY(!m_sv->isDragging());
        QCOMPARE(began.count(), 1);
        QCOMPARE(ended.count(), 1);
        QCOMPARE(ended.at(0).at(0).toBool(), false); // released still: no deceleration
        QCOMPARE(settled.count(), 0);
        QCOMPARE(m_sv->contentOffset(), QPointF(0, 100));
    }

    void pullPastTopGoesNegativeWhileDraggingAndBouncesBack() {
        // Each scroll report is kept with the dragging state at that moment, since the state after
        // the release can't tell which reports came during the drag.
        QList<QPair<qreal, bool>> seen;
        connect(m_sv, &ScrollView::didScroll, this, [&] {
            seen.append({m_sv->contentOffset().y(), m_sv->isDragging()});
        });
        QSignalSpy ended(m_sv, &ScrollView::didEndDragging);
        const QPoint at = MouseDrag::begin(m_sv, {100, 100}, {100, 200});
        // 140 down from the top edge, halved, is an offset of -70.
        MouseDrag::moveTo(m_sv, at + QPoint(0, 140));
        // Past the edge the content follows at half the finger's speed.
        QCOMPARE(m_sv->contentOffset().y(), -70.0);
        QVERIFY(m_sv->isDragging());
        MouseDrag::release(m_sv, at + QPoint(0, 140));
        // True announces further movement after the release; here it is the bounce, not a flick.
        QCOMPARE(ended.at(0).at(0).toBool(), true);
        // The release point is reported once with dragging off, then the bounce to the edge.
        QVERIFY(seen.contains(qMakePair(-70.0, false)));
        QCOMPARE(m_sv->contentOffset().y(), 0.0);
    }

    void withoutBounceStopsAtTheEdges() {
        m_sv->setBounces(false);
        // At offset 0 a pull downwards has nowhere to go, so the offset must not turn negative.
        MouseDrag::drag(m_sv, {100, 100}, {100, 250});
        QCOMPARE(m_sv->contentOffset().y(), 0.0);
        m_sv->setContentOffset({0, 1500});
        // 300 up from 1500 would be 1800, which is held at the bottom edge.
        MouseDrag::drag(m_sv, {100, 400}, {100, 100});
        QCOMPARE(m_sv->contentOffset().y(), 1520.0); // 2000 - 480
    }

    void flickKeepsGoingAfterRelease() {
        QSignalSpy ended(m_sv, &ScrollView::didEndDragging);
        QSignalSpy settled(m_sv, &ScrollView::didEndDecelerating);
        // The last argument makes the drag end as a flick. The finger itself covers 100, so an
        // offset above 150 can only come from the movement after release, and 1520 is still the
        // limit.
        MouseDrag::drag(m_sv, {100, 400}, {100, 300}, true);
        QCOMPARE(ended.at(0).at(0).toBool(), true);
        QCOMPARE(settled.count(), 1);
        QVERIFY(m_sv->contentOffset().y() > 150);
        QVERIFY(m_sv->contentOffset().y() <= 1520);
    }

    void dragStartingOnAButtonScrollsWithoutClicking() {
        auto *button = new QPushButton("buy", m_sv->contentView());
        button->setGeometry(50, 300, 200, 60);
        button->show();
        QSignalSpy clicked(button, &QPushButton::clicked);
        // The press lands on the button, which covers y 300 to 360. Once the move becomes a scroll
        // the button must be let go without a click, or it would stay drawn as pressed.
        MouseDrag::drag(m_sv, {100, 330}, {100, 230});
        QCOMPARE(clicked.count(), 0);
        QVERIFY(!button->isDown());
        QCOMPARE(m_sv->contentOffset().y(), 100.0);
        // A plain click still clicks.
        MouseDrag::click(m_sv, {100, 230});
        // After scrolling by 100 the button covers y 200 to 260 in the view, so the click at 230
        // hits it.
        QCOMPARE(clicked.count(), 1);
    }

    // A picture with a tap recognizer (made after the list, as a carousel's slides are): a drag
    // that starts on it still moves the list and taps nothing; a plain tap still taps.
    void dragStartingOnATappablePictureScrolls() {
        auto *picture = new QLabel("slide", m_sv->contentView());
        picture->setGeometry(0, 300, 320, 150);
        picture->show();
        int taps = 0;
        new TapGestureRecognizer(picture, [&taps] { ++taps; });
        MouseDrag::drag(m_sv, {100, 330}, {100, 230});
        QCOMPARE(m_sv->contentOffset().y(), 100.0);
        QCOMPARE(taps, 0);
        // The picture now covers y 200 to 350 in the view, so this drag starts on it too and
        // brings the list back to 0, where the click at 330 finds the picture again.
        MouseDrag::drag(m_sv, {100, 230}, {100, 330});
        QCOMPARE(m_sv->contentOffset().y(), 0.0);
        QCOMPARE(taps, 0);
        MouseDrag::click(m_sv, {100, 330});
        QCOMPARE(taps, 1);
    }

    void pagingRestsOnPages() {
        // Three pages of 320 side by side; the height equals the view's, so there is nothing to
        // scroll vertically.
        m_sv->setContentSize({960, 480});
        m_sv->setPagingEnabled(true);
        // 170 to the left is more than half of a 320 page, so the view goes on to the second page.
        // The slow drag of 50 below is less than half and falls back.
        MouseDrag::drag(m_sv, {250, 200}, {80, 200});
        QCOMPARE(m_sv->contentOffset(), QPointF(320, 0));
        MouseDrag::drag(m_sv, {200, 200}, {150, 200}); // a short slow drag returns
        QCOMPARE(m_sv->contentOffset(), QPointF(320, 0));
        MouseDrag::drag(m_sv, {200, 200}, {150, 200}, true); // a short flick turns the page
        QCOMPARE(m_sv->contentOffset(), QPointF(640, 0));
    }

    void wheelScrollsWithinTheEdges() {
        // The pixel delta is empty, so the angle delta decides. A wheel notch is 120 units; -240
        // is two notches and moves 120, or 60 a notch.
        QWheelEvent down(QPointF(100, 100), m_sv->mapToGlobal(QPointF(100, 100)), QPoint(), QPoint(0, -240),
                         Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(m_sv, &down);
        QCOMPARE(m_sv->contentOffset().y(), 120.0);
        // Twenty notches up would move 1200, far more than the 120 there are, so the offset stops
        // at 0.
        QWheelEvent up(QPointF(100, 100), m_sv->mapToGlobal(QPointF(100, 100)), QPoint(), QPoint(0, 2400),
                       Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(m_sv, &up);
        QCOMPARE(m_sv->contentOffset().y(), 0.0);
    }

    // The list keys, sent to a focused row inside the list as the window system does: each
    // moves the list within its edges, and a key that leaves it at the bottom reports the wheel
    // past the end, where a list asks its next page. A key the list does not take goes on.
    void keysScrollAndReportTheEnd_data() {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<qreal>("offset");
        QTest::addColumn<int>("pastBottom");
        QTest::newRow("down") << QList<int>{Qt::Key_Down} << 40.0 << 0;
        QTest::newRow("down, up") << QList<int>{Qt::Key_Down, Qt::Key_Down, Qt::Key_Up} << 40.0 << 0;
        QTest::newRow("up at the top") << QList<int>{Qt::Key_Up} << 0.0 << 0;
        // A page is the view's height less one key step: 480 - 40 = 440.
        QTest::newRow("page down") << QList<int>{Qt::Key_PageDown} << 440.0 << 0;
        QTest::newRow("page down, up") << QList<int>{Qt::Key_PageDown, Qt::Key_PageUp} << 0.0 << 0;
        QTest::newRow("end") << QList<int>{Qt::Key_End} << 1520.0 << 1;
        QTest::newRow("end, end") << QList<int>{Qt::Key_End, Qt::Key_End} << 1520.0 << 2;
        // The second key can't move the list any further but still counts, so one report comes for
        // each key that leaves the list at the bottom.
        QTest::newRow("end, down") << QList<int>{Qt::Key_End, Qt::Key_Down} << 1520.0 << 2;
        QTest::newRow("end, home") << QList<int>{Qt::Key_End, Qt::Key_Home} << 0.0 << 1;
        // The pages lead to 440, 880 and 1320; the fourth would be 1760 and is held at 1520, so it
        // alone reports the end.
        QTest::newRow("to the end by pages")
            << QList<int>{Qt::Key_PageDown, Qt::Key_PageDown, Qt::Key_PageDown, Qt::Key_PageDown} << 1520.0
            << 1;
        // The content is as wide as the view, so there is nowhere to go sideways.
        QTest::newRow("sideways on a list") << QList<int>{Qt::Key_Right} << 0.0 << 0;
    }
    void keysScrollAndReportTheEnd() {
        QFETCH(QList<int>, keys);
        QFETCH(qreal, offset);
        QFETCH(int, pastBottom);
        QSignalSpy past(m_sv, &ScrollView::wheelPastBottom);
        auto *row = new QPushButton("row", m_sv->contentView());
        row->setGeometry(0, 0, 320, 44);
        row->show();
        // The window hands keys to its focused widget, so the row must have the focus before the
        // first key is sent.
        row->setFocus();
        for (int key : keys)
            QTest::keyClick(m_window->windowHandle(), Qt::Key(key));
        // Compares x as well as y, so a key that moved the list sideways would fail here.
        QCOMPARE(m_sv->contentOffset(), QPointF(0, offset));
        QCOMPARE(past.size(), pastBottom);
    }

    // A list that scrolls sideways (a banner, the guide's pages) leaves the up and down keys to
    // the list around it; a paging one moves a page at a time.
    void aSidewaysPagerLeavesUpAndDownToTheListAroundIt() {
        auto *pager = new ScrollView(m_sv->contentView());
        pager->setGeometry(0, 0, 320, 150);
        pager->setContentSize({960, 150});
        pager->setPagingEnabled(true);
        pager->show();
        pager->setFocus();
        QTest::keyClick(m_window->windowHandle(), Qt::Key_Right);
        QCOMPARE(pager->contentOffset(), QPointF(320, 0));
        // The last page starts at 960 - 320 = 640.
        QTest::keyClick(m_window->windowHandle(), Qt::Key_End);
        QCOMPARE(pager->contentOffset(), QPointF(640, 0));
        QTest::keyClick(m_window->windowHandle(), Qt::Key_Down);
        QCOMPARE(pager->contentOffset(), QPointF(640, 0));
        // The Down key passed through the pager and moved the outer list by its usual step of 40.
        QCOMPARE(m_sv->contentOffset(), QPointF(0, 40));
    }

    void insetMovesTheEdgesAndIsObservable() {
        QSignalSpy insetChanged(m_sv, &ScrollView::contentInsetChanged);
        // Asked for with animation, yet in place at once because the scale is 0; the lines below
        // rely on that.
        m_sv->setContentInset(QMarginsF(0, 64, 0, 0), true);
        QCOMPARE(insetChanged.count(), 1);
        QCOMPARE(m_sv->minimumContentOffset().y(), -64.0);
        // -64 is now a resting place, not a pull past the edge.
        m_sv->setContentOffset({0, -64});
        // Taking the inset away while resting brings the offset back inside.
        m_sv->setContentInset(QMarginsF());
        QCOMPARE(m_sv->contentOffset().y(), 0.0);
    }

    void animatedMovesRunOnTheirOwn() {
        // This scale holds for the whole process, so it goes back to 0 at the end for the tests
        // that follow.
        Animation::setScale(1);
        QSignalSpy done(m_sv, &ScrollView::didEndScrollingAnimation);
        m_sv->setContentOffset({0, 300}, true);
        QVERIFY(done.wait(2000));
        QCOMPARE(m_sv->contentOffset().y(), 300.0);
        m_sv->setContentInset(QMarginsF(0, 40, 0, 0), true);
        // No signal is awaited for the inset, so its value is polled until the animation reaches
        // 40.
        QTRY_COMPARE(m_sv->contentInset().top(), 40.0);
        Animation::setScale(0);
    }

    void shortContentScrollsOnlyWhenBouncingIsAsked() {
        // 100 of content in a view 480 high leaves nothing to scroll, so only the bounce setting
        // can allow a vertical drag; it must not allow a horizontal one.
        m_sv->setContentSize({320, 100});
        QVERIFY(!m_sv->canScrollVertically());
        m_sv->setAlwaysBounceVertical(true);
        QVERIFY(m_sv->canScrollVertically());
        QVERIFY(!m_sv->canScrollHorizontally());
    }
};

SF_TEST_MAIN(TestScrollView)
#include "tst_scrollview.moc"

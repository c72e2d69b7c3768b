#include <QLabel>
#include <QRegion>
#include <QScopeGuard>
#include <QTest>
#include <algorithm>

#include "platform/store/UserDefaults.h"
#include "platform/system/Clock.h"
#include "platform/ui/Animation.h"
#include "platform/ui/TableView.h"
#include "support/MouseDrag.h"
#include "support/QueuedProbe.h"
#include "support/TestMain.h"
#include "widgets/SwellpullFooterView.h"
#include "widgets/SwellpullHeaderView.h"

namespace {
class Rows : public TableViewDataSource {
public:
    int count = 30;
    int numberOfRows(TableView *, int) override { return count; }
    TableCell *cellForRow(TableView *tv, const IndexPath &) override {
        return tv->dequeueReusableCell("Row");
    }
};
} // namespace

class TestSwellpull : public QObject {
    Q_OBJECT
    std::unique_ptr<QWidget> m_window;
    TableView *m_table = nullptr;
    Rows m_rows;
    SwellpullHeaderView *m_header = nullptr;
    SwellpullFooterView *m_footer = nullptr;
    QList<int> m_reported;

    void make(int rows, bool show = true) {
        m_rows.count = rows;
        m_window = std::make_unique<QWidget>();
        m_window->resize(320, 480);
        m_table = new TableView(m_window.get());
        m_table->setGeometry(0, 0, 320, 480);
        m_table->registerCell("Row", [] { return new TableCell; });
        m_table->setDataSource(&m_rows);
        m_table->reloadData();
        m_header = new SwellpullHeaderView(m_table);
        m_footer = new SwellpullFooterView(m_table);
        m_reported.clear();
        auto report = [this](SwellpullBaseView *, int state) { m_reported.append(state); };
        m_header->setRefreshStateChangeBlock(report);
        m_footer->setRefreshStateChangeBlock(report);
        if (show) {
            m_window->show();
            QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        }
    }

    // The finger moves twice as far as the list past its edge.
    void pull(int finger, bool release, int back = 0) {
        const QPoint from(160, finger > 0 ? 40 : 440);
        const QPoint at = MouseDrag::begin(m_table, from, from + QPoint(0, finger));
        MouseDrag::moveTo(m_table, at + QPoint(0, finger));
        if (back)
            MouseDrag::moveTo(m_table, at + QPoint(0, finger - back));
        if (release)
            MouseDrag::release(m_table, at + QPoint(0, finger - back));
    }

private slots:
    void initTestCase() {
        Animation::setScale(0);
        Clock::setSource([] { return QDateTime(QDate(2026, 12, 15), QTime(10, 0)); });
    }
    void cleanup() {
        if (QWidget::mouseGrabber())
            QWidget::mouseGrabber()->releaseMouse();
        m_window.reset();
    }

    void headerStates_data() {
        QTest::addColumn<int>("finger");
        QTest::addColumn<int>("back");
        QTest::addColumn<bool>("release");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("text");
        QTest::addColumn<qreal>("insetTop");
        QTest::addColumn<qreal>("offsetY");
        QTest::addColumn<QList<int>>("reported");
        QTest::newRow("pulled 60, held")
            << 120 << 0 << false << 2 << "下拉可以刷新" << 0.0 << -60.0 << QList<int>{};
        QTest::newRow("pulled 70, held")
            << 140 << 0 << false << 1 << "松开后刷新" << 0.0 << -70.0 << QList<int>{1};
        QTest::newRow("pulled 70, let go")
            << 140 << 0 << true << 3 << "正在刷新中" << 64.0 << -64.0 << QList<int>{1, 3};
        QTest::newRow("pulled 60, let go")
            << 120 << 0 << true << 2 << "下拉可以刷新" << 0.0 << 0.0 << QList<int>{};
        QTest::newRow("pulled 70, back to 50")
            << 140 << 40 << false << 2 << "下拉可以刷新" << 0.0 << -50.0 << QList<int>{1, 2};
        QTest::newRow("pulled 70, back to 50, let go")
            << 140 << 40 << true << 2 << "下拉可以刷新" << 0.0 << 0.0 << QList<int>{1, 2};
    }
    void headerStates() {
        QFETCH(int, finger);
        QFETCH(int, back);
        QFETCH(bool, release);
        make(30);
        pull(finger, release, back);
        QTEST(m_header->state(), "state");
        QTEST(m_header->statusLabel()->text(), "text");
        QTEST(m_table->contentInset().top(), "insetTop");
        QTEST(m_table->contentOffset().y(), "offsetY");
        QTEST(m_reported, "reported");
        QCOMPARE(m_footer->state(), 2);
        QCOMPARE(m_header->arrowRotation() > 3, m_header->state() == 1);
        QCOMPARE(m_header->activityView()->isAnimating(), m_header->state() == 3);
        QCOMPARE(!m_header->vLoading()->isHidden(), m_header->state() == 3);
        if (!release)
            MouseDrag::release(m_table, MouseDrag::current());
    }

    // What of the header shows, in the list's coordinates.
    QRegion headerShown() const {
        const QRegion own = m_header->mask().isEmpty() ? QRegion(m_header->rect()) : m_header->mask();
        return (own & m_header->rect()).translated(m_header->pos()) & QRegion(m_table->rect());
    }

    // A list under a see-through bar rests with its top inset under that bar: nothing of the
    // header ever shows within the inset; pulled past the threshold and while refreshing, all of
    // it shows just below, whatever the inset. A list that rests with its first rows under the
    // bars (beyond its inset) has its header come out below those bars, at the same pull.
    void headerShowsBelowATopInset_data() {
        QTest::addColumn<int>("inset");
        QTest::addColumn<int>("underBars");
        QTest::newRow("none") << 0 << 0;
        QTest::newRow("under a bar") << 64 << 0;
        QTest::newRow("under a taller bar") << 108 << 0;
        QTest::newRow("first rows under the bar") << 0 << 64;
        QTest::newRow("inset and first rows under the bar") << 64 << 64;
    }
    void headerShowsBelowATopInset() {
        QFETCH(int, inset);
        QFETCH(int, underBars);
        make(30, false);
        m_header->setUnderBars(underBars);
        m_table->setContentInset(QMarginsF(0, inset, 0, 0));
        m_table->setContentOffset(QPointF(0, -inset));
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        const int covered = inset + underBars;
        const QRegion bar(0, 0, 320, covered);
        QVERIFY(headerShown().isEmpty());

        // Pulled past the threshold, held: the whole header is out below the bar.
        pull(2 * 70, false);
        QCOMPARE(m_header->state(), 1);
        QVERIFY((headerShown() & bar).isEmpty());
        QCOMPARE(headerShown(), QRegion(m_header->geometry()));
        QVERIFY(m_header->geometry().top() >= covered);
        MouseDrag::release(m_table, MouseDrag::current());
        QCOMPARE(m_header->state(), 3);
        QCOMPARE(m_table->contentInset().top(), inset + 64.0);
        QCOMPARE(m_table->contentOffset().y(), -(inset + 64.0));
        QCOMPARE(m_header->geometry(), QRect(0, covered, 320, 64));
        QCOMPARE(headerShown(), QRegion(0, covered, 320, 64));

        m_header->endRefreshing();
        QTRY_COMPARE(m_header->state(), 2);
        QCOMPARE(m_table->contentInset().top(), inset + 0.0);
        QCOMPARE(m_table->contentOffset().y(), -inset + 0.0);
        QVERIFY(headerShown().isEmpty());
    }

    // Rows under the bars or not, the same pull refreshes: past 64 points, not short of it; and
    // while held past it the whole header shows below the bars.
    void theSamePullRefreshesUnderTheBars_data() {
        QTest::addColumn<int>("underBars");
        QTest::addColumn<int>("pulled");
        QTest::addColumn<bool>("refreshes");
        for (const int underBars : {0, 64})
            for (const int pulled : {60, 70})
                QTest::addRow("%s, pulled %d", underBars ? "under the bars" : "no bars", pulled)
                    << underBars << pulled << (pulled > 64);
    }
    void theSamePullRefreshesUnderTheBars() {
        QFETCH(int, underBars);
        QFETCH(int, pulled);
        QFETCH(bool, refreshes);
        make(30, false);
        m_header->setUnderBars(underBars);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        pull(2 * pulled, false); // the list follows the finger at half its pace
        QCOMPARE(m_header->state(), refreshes ? 1 : 2);
        if (refreshes) {
            QVERIFY((headerShown() & QRegion(0, 0, 320, underBars)).isEmpty());
            QCOMPARE(headerShown(), QRegion(m_header->geometry()));
        }
        MouseDrag::release(m_table, MouseDrag::current());
        QCOMPARE(m_header->state(), refreshes ? 3 : 2);
        QCOMPARE(m_table->contentInset().top(), refreshes ? 64.0 : 0.0);
    }

    void headerEndsRefreshingAndStampsTheTime() {
        make(30);
        pull(140, true);
        QCOMPARE(m_header->state(), 3);
        m_header->endRefreshing();
        QCOMPARE(m_header->state(), 3); // on the main queue, not at once
        QTRY_COMPARE(m_header->state(), 2);
        QCOMPARE(m_table->contentInset().top(), 0.0);
        QCOMPARE(m_table->contentOffset().y(), 0.0);
        QCOMPARE(m_header->lastUpdateTimeLabel()->text(), QString("最后更新：今天 10:00"));
        QCOMPARE(UserDefaults::standardUserDefaults()->objectForKey("SwellpullHeaderView").toDateTime(),
                 Clock::now());
        // Every header of the app shows the same time.
        make(5);
        QCOMPARE(m_header->lastUpdateTimeLabel()->text(), QString("最后更新：今天 10:00"));
    }

    // A header made before any list refreshed (the home tab's, at sign-in) shows the time another
    // list's refresh stamped since, on its first pull, and each pull after.
    void aHeaderMadeEarlierShowsTheLatestTimeOnItsPull() {
        make(30);
        SwellpullHeaderView *early = m_header;
        QVERIFY(early->lastUpdateTimeLabel()->text().isEmpty());
        std::unique_ptr<QWidget> earlyWindow = std::move(m_window);
        for (const QString &time : {QString("10:00"), QString("10:05")}) {
            Clock::setSource([time] { return QDateTime(QDate(2026, 12, 18), QTime::fromString(time)); });
            make(30);
            pull(140, true);
            m_header->endRefreshing();
            QTRY_COMPARE(m_header->state(), 2);
            std::swap(m_window, earlyWindow);
            m_table = qobject_cast<TableView *>(early->scrollView());
            pull(140, false);
            QCOMPARE(early->state(), 1);
            QCOMPARE(early->lastUpdateTimeLabel()->text(), QString("最后更新：今天 ") + time);
            MouseDrag::moveTo(m_table, MouseDrag::current() - QPoint(0, 140));
            MouseDrag::release(m_table, MouseDrag::current());
            std::swap(m_window, earlyWindow);
        }
    }

    void lastUpdateFormats_data() {
        QTest::addColumn<QDateTime>("time");
        QTest::addColumn<QString>("text");
        QTest::newRow("today") << QDateTime(QDate(2026, 12, 15), QTime(7, 45)) << "最后更新：今天 07:45";
        QTest::newRow("this year") << QDateTime(QDate(2026, 3, 2), QTime(9, 30)) << "最后更新：03-02 09:30";
        QTest::newRow("same day, other month")
            << QDateTime(QDate(2026, 11, 15), QTime(9, 30)) << "最后更新：11-15 09:30";
        QTest::newRow("last year") << QDateTime(QDate(2025, 1, 1), QTime(8, 5))
                                   << "最后更新：2025-01-01 08:05";
    }
    void lastUpdateFormats() {
        QFETCH(QDateTime, time);
        make(3);
        m_header->setLastUpdateTime(time);
        QTEST(m_header->lastUpdateTimeLabel()->text(), "text");
    }

    void footerLoadsAtTheEnd() {
        make(30); // 1320 points of rows in 480
        m_table->setContentOffset({0, 840});
        pull(-140, false);
        QCOMPARE(m_footer->state(), 1);
        QCOMPARE(m_footer->statusLabel()->text(), QString("松开加载更多"));
        MouseDrag::release(m_table, MouseDrag::current());
        QCOMPARE(m_footer->state(), 3);
        QCOMPARE(m_footer->statusLabel()->text(), QString("正在加载中"));
        QCOMPARE(m_table->contentInset().bottom(), 64.0);
        QCOMPARE(m_table->contentOffset().y(), 840 + 64.0);
        QCOMPARE(m_footer->lastRefreshCount(), 30);
        QCOMPARE(m_reported, QList<int>({1, 3}));
        QCOMPARE(m_footer->frame(), QRectF(0, 1320, 320, 64));
    }

    // The footer's arrow is drawn whole: pointing up with its head while the list is pulled
    // short of loading, and again, in the same place, after each of many loads.
    void footerArrowPointsUpWithItsHead() {
        make(30);
        QRect firstPlace;
        for (int round = 1; round <= 8; ++round) {
            m_table->setContentOffset({0, 840});
            pull(-120, false); // 60 points past the end: the footer shows, nothing loads
            QCOMPARE(m_footer->state(), 2);
            QCOMPARE(m_footer->statusLabel()->text(), QString("上拉加载更多"));
            QLabel *arrow = m_footer->arrowImage();
            QVERIFY(arrow->isVisible());
            if (round == 1)
                firstPlace = arrow->geometry();
            QCOMPARE(arrow->geometry(), firstPlace);
            const QImage shot = m_window->grab().toImage();
            const QRect at(arrow->mapTo(m_window.get(), QPoint(0, 0)), arrow->size());
            QVERIFY(m_window->rect().contains(at));
            // The width of the arrow's grey on each of its rows, top to bottom.
            QList<int> widths;
            for (int y = at.top(); y <= at.bottom(); ++y) {
                int w = 0;
                for (int x = at.left(); x <= at.right(); ++x)
                    w += shot.pixelColor(x, y).lightness() < 200;
                if (w > 0 || !widths.isEmpty())
                    widths << w;
            }
            while (!widths.isEmpty() && widths.last() == 0)
                widths.removeLast();
            QVERIFY2(widths.size() >= 30, qPrintable(QString("%1 rows of arrow").arg(widths.size())));
            const int widest = int(std::max_element(widths.cbegin(), widths.cend()) - widths.cbegin());
            QVERIFY2(widths.at(widest) >= 11,
                     qPrintable(QString("widest row %1 points").arg(widths.at(widest))));
            QVERIFY2(widest < widths.size() / 2,
                     qPrintable(QString("the widest row is row %1 of %2").arg(widest).arg(widths.size())));
            QVERIFY(widths.last() <= 4);
            // Let go short of the end and load once, so the arrow comes back from a load.
            MouseDrag::release(m_table, MouseDrag::current());
            QTRY_COMPARE(m_table->contentOffset().y(), 840.0);
            pull(-140, true);
            QCOMPARE(m_footer->state(), 3);
            m_footer->endRefreshing();
            QTRY_COMPARE(m_footer->state(), 2);
        }
    }

    void footerKeepsTheOffsetWhenRowsCameIn() {
        make(30);
        m_table->setContentOffset({0, 840});
        pull(-140, true);
        m_rows.count = 40;
        m_table->reloadData();
        QCOMPARE(m_footer->frame().top(), 1760.0); // follows the content
        m_footer->endRefreshing();
        QTRY_COMPARE(m_footer->state(), 2);
        QCOMPARE(m_table->contentOffset().y(), 904.0);
        QCOMPARE(m_table->contentInset().bottom(), 0.0);
    }

    void footerWithNothingNewGoesBack() {
        make(30);
        m_table->setContentOffset({0, 840});
        pull(-140, true);
        m_footer->endRefreshing();
        QTRY_COMPARE(m_footer->state(), 2);
        QCOMPARE(m_table->contentOffset().y(), 840.0);
    }

    void footerUnderShortContentStaysInView() {
        make(3); // 132 points: 348 short of the view
        QCOMPARE(m_footer->frame().top(), 480.0);
        pull(-140, true);
        QCOMPARE(m_footer->state(), 3);
        QCOMPARE(m_table->contentInset().bottom(), 64 + 348.0);
    }

    // The desktop's pull-up: the wheel turned on at the end asks for more once, with the footer
    // loading in view below the rows; at the real end it shows "没有更多了" and asks nothing.
    void wheelPastTheEndLoadsMore() {
        make(30);                                        // 1320 points of rows in 480
        MouseDrag::wheel(m_table, QPoint(160, 240), 13); // 780 points: not quite at the end
        QCOMPARE(m_table->contentOffset().y(), 780.0);
        QCOMPARE(m_footer->state(), 2);
        MouseDrag::wheel(m_table, QPoint(160, 240), 1);
        QCOMPARE(m_table->contentOffset().y(), 840.0);
        QCOMPARE(m_footer->state(), 2);
        QVERIFY(m_reported.isEmpty());
        MouseDrag::wheel(m_table, QPoint(160, 240), 3);
        QCOMPARE(m_reported, QList<int>({3}));
        QCOMPARE(m_footer->state(), 3);
        QCOMPARE(m_footer->statusLabel()->text(), QString("正在加载中"));
        QCOMPARE(m_table->contentInset().bottom(), 64.0);
        QCOMPARE(m_table->contentOffset().y(), 840 + 64.0);
        QVERIFY(QRect(0, 0, 320, 480).contains(m_footer->geometry()));

        // The next page came in: the wheel goes on through it, and at its end asks again.
        m_rows.count = 40;
        m_table->reloadData();
        m_footer->endRefreshing();
        QTRY_COMPARE(m_footer->state(), 2);
        MouseDrag::wheel(m_table, QPoint(160, 240), 20);
        QCOMPARE(m_table->contentOffset().y(), 1760 - 480 + 64.0);
        QCOMPARE(m_reported, QList<int>({3, 3}));
        QCOMPARE(m_footer->state(), 3);

        // The last page: the footer is locked, a wheel at the end shows it and asks nothing.
        m_footer->endRefreshing();
        QTRY_COMPARE(m_footer->state(), 2);
        m_footer->setState(5);
        // At its end the footer rests in view below the last row.
        QTRY_COMPARE(m_table->contentInset().bottom(), 64.0);
        QList<QPointF> offsets;
        connect(m_table, &ScrollView::contentOffsetChanged, this, [&](const QPointF &o) { offsets << o; });
        MouseDrag::wheel(m_table, QPoint(160, 240), 3); // down to the footer, then past it
        QCOMPARE(m_reported, QList<int>({3, 3}));
        QCOMPARE(m_footer->state(), 5);
        QCOMPARE(m_footer->statusLabel()->text(), QString("没有更多了"));
        QVERIFY(offsets.contains(QPointF(0, m_table->maximumContentOffset().y() + 64)));
        QCOMPARE(m_table->contentOffset(), m_table->maximumContentOffset());
    }

    // A wheel scrolls the list that is under the pointer; only a list at its end pages.
    void wheelUpOrWithinTheListAsksNothing() {
        make(30);
        m_table->setContentOffset({0, 840});
        MouseDrag::wheel(m_table, QPoint(160, 240), -2);
        QCOMPARE(m_table->contentOffset().y(), 720.0);
        m_table->setContentOffset({0, 0});
        MouseDrag::wheel(m_table, QPoint(160, 240), -2);
        QCOMPARE(m_table->contentOffset().y(), 0.0);
        QVERIFY(m_reported.isEmpty());
        QCOMPARE(m_footer->state(), 2);
        QCOMPARE(m_header->state(), 2);
    }

    void footerEndStateLocks() {
        make(30);
        m_footer->setState(5);
        QVERIFY(m_footer->isEnd());
        QCOMPARE(m_footer->statusLabel()->text(), QString("没有更多了"));
        QVERIFY(!m_footer->activityView()->isAnimating());
        m_footer->endRefreshing();
        QVERIFY(queuedCallsRan());
        QCOMPARE(m_footer->state(), 5);
        m_table->setContentOffset({0, 840});
        pull(-140, true);
        QCOMPARE(m_footer->state(), 5);
        QVERIFY(m_reported.contains(2)); // reported, though the lock keeps 5
        m_footer->setIsEnd(false);
        m_footer->endRefreshing();
        QTRY_COMPARE(m_footer->state(), 2);
    }

    void ignoresScrollingWhileOutOfPlay_data() {
        QTest::addColumn<int>("how");
        QTest::newRow("hidden") << 0;
        QTest::newRow("transparent") << 1;
        QTest::newRow("takes no touches") << 2;
    }
    void ignoresScrollingWhileOutOfPlay() {
        QFETCH(int, how);
        make(30);
        if (how == 0)
            m_header->hide();
        else if (how == 1)
            m_header->setAlpha(0.01);
        else
            m_header->setEnabled(false);
        pull(140, true);
        QCOMPARE(m_header->state(), 2);
        QVERIFY(m_reported.isEmpty());
    }

    void beginRefreshingWaitsForTheWindow() {
        make(30, false);
        int began = 0;
        m_header->setBeginRefreshingBlock([&](SwellpullBaseView *) { ++began; });
        m_header->beginRefreshing();
        QCOMPARE(m_header->state(), 4);
        QCOMPARE(began, 0);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        QCOMPARE(m_header->state(), 3);
        QCOMPARE(began, 1);
        QVERIFY(m_reported.isEmpty()); // a programmatic start does not report a state change
        QCOMPARE(m_table->contentOffset().y(), -64.0);
    }

    // An owner with nothing to load ends the refresh from its own start report, while the header's
    // scroll into view still runs: the inset and the list go back all the same.
    void refreshEndedInTheSameTurnGivesTheInsetBack_data() {
        QTest::addColumn<bool>("byPull");
        QTest::newRow("pulled and let go") << true;
        QTest::newRow("begun by the app") << false;
    }
    void refreshEndedInTheSameTurnGivesTheInsetBack() {
        QFETCH(bool, byPull);
        Animation::setScale(1);
        auto zeroAgain = qScopeGuard([] { Animation::setScale(0); });
        make(30);
        m_header->setBeginRefreshingBlock([](SwellpullBaseView *control) { control->endRefreshing(); });
        if (byPull)
            pull(140, true);
        else
            m_header->beginRefreshing();
        QTRY_COMPARE(m_header->state(), 2);
        QTRY_VERIFY(!m_table->isDecelerating() &&
                    m_table->targetContentOffset() == m_table->contentOffset() &&
                    m_table->contentInset().top() == 0.0);
        QCOMPARE(m_table->contentOffset().y(), 0.0);
    }

    // Moved to another list, the footer no longer follows the first one's content.
    void footerFollowsOnlyItsOwnList() {
        make(30);
        Rows few;
        few.count = 5;
        auto *other = new TableView(m_window.get());
        other->setGeometry(0, 0, 320, 480);
        other->registerCell("Row", [] { return new TableCell; });
        other->setDataSource(&few);
        other->reloadData();
        other->show();
        m_footer->setScrollView(other);
        QCOMPARE(m_footer->frame().top(), 480.0);
        m_rows.count = 40;
        m_table->reloadData();
        QCOMPARE(m_footer->frame().top(), 480.0);
        few.count = 20;
        other->reloadData();
        QCOMPARE(m_footer->frame().top(), 880.0);
        m_window.reset(); // before `few` goes
    }

    void removedControlStopsWatching() {
        make(30);
        QPointer<SwellpullHeaderView> header = m_header;
        m_header->removeFromSuperview();
        pull(140, true);
        QVERIFY(m_reported.isEmpty());
        QTRY_VERIFY(!header);
        QCOMPARE(m_table->contentInset().top(), 0.0);
    }
};

SF_TEST_MAIN(TestSwellpull)
#include "tst_swellpull.moc"

/*
 * Drives the visit statistics screen as a user would and compares the graph, its labels, totals,
 * alerts and borders with known data. Two groups work on static functions alone, trimming a long
 * list and formatting dates. The rest build an ApiFixture, script or hold the server's answer,
 * then call open() and wait in settled() before reading chart(). Opening the screen is what starts
 * the call, so the sign-in and the prepared reply must come first. The window helper and the
 * screen pointer are shared by the tests and renewed by each open(), while cleanup() tears the
 * window down after every test function and data row.
 */
#include <QDate>
#include <QGraphicsOpacityEffect>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "app/MainStoryboard.h"
#include "fakeapi/routes/SharingRoutes.h"
#include "framework/UserInfo.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Animation.h"
#include "platform/ui/LineGraphView.h"
#include "platform/ui/Screen.h"
#include "store/VisitRecordRequest.h"
#include "store/VisitRecordView.h"
#include "store/VisitRecordViewController.h"
#include "store/VisitRecordViewModel.h"
#include "support/ApiFixture.h"
#include "support/OddFigures.h"
#include "support/Screenshot.h"
#include "support/ShownScreen.h"
#include "support/TestMain.h"
#include "widgets/HUD.h"
#include "widgets/Palette.h"

namespace {
// Each count equals the point's index, so the first count in a trimmed list tells how many points
// were dropped before it. The points belong to parent, which must outlive the returned list's use.
QList<Viewdata *> points(int n, QObject *parent) {
    QList<Viewdata *> list;
    for (int i = 0; i < n; ++i) {
        auto *p = new Viewdata(parent);
        p->setCount(QString::number(i));
        p->setDate(QDate(2015, 1, 1).addDays(i).toString("yyyy-MM-dd"));
        list << p;
    }
    return list;
}

// Builds one period of a reply, with counts sent as text and days running from 2015-03-01. Seven
// counts therefore end on 2015-03-07, the server's fixed today, and cover Sunday to Saturday.
QJsonObject series(const QJsonValue &ymax, const QStringList &counts) {
    QJsonArray data;
    for (int i = 0; i < counts.size(); ++i)
        data.append(QJsonObject{{"count", counts.at(i)},
                                {"date", QDate(2015, 3, 1).addDays(i).toString("yyyy-MM-dd")}});
    QJsonObject s{{"xmin", "2015-03-01"}, {"xmax", "2015-03-07"}, {"viewdata", data}};
    // An undefined ymax leaves the key out of the object altogether, which is how the "missing"
    // row of scaleTop_data() gets a reply without one.
    if (!ymax.isUndefined())
        s.insert("ymax", ymax);
    return s;
}

// For plain whole numbers; the text overload above is needed where a count must be something that
// is not a number.
QJsonObject series(const QJsonValue &ymax, const QList<int> &counts) {
    QStringList texts;
    for (int count : counts)
        texts << QString::number(count);
    return series(ymax, texts);
}
} // namespace

// The visit statistics screen pushed on a stack in a shown window, against the local API
// server, whose today is fixed at 2015-03-07 (a Saturday).
class TestVisitRecords : public QObject {
    Q_OBJECT

    ShownScreen ui;
    // Set by open() and meant for use only until the test ends, since cleanup() closes the window
    // that shows it.
    VisitRecordViewController *screen = nullptr;

    // Call after the sign-in and after any script() or hold(), because the screen requests its
    // data on being shown. The server's today is set before the push so that the reply is already
    // built around that date.
    void open(ApiFixture &fx) {
        FakeSharing::of(fx.api)->today = QDate(2015, 3, 7);
        ui.show(new ViewController);
        screen = ui.make<VisitRecordViewController>("VisitRecordViewController");
        QVERIFY(screen);
        ui.nav->pushViewController(screen, false);
    }
    // A request that is not sending may simply not have started, so a record or a failure is
    // required as well. The view is tested first because it may not exist yet. Without a signed-in
    // user neither result arrives, so such a test can't wait here.
    bool settled() {
        return TestWait::until([this] {
            return screen->visitRecordView() && !screen->model()->visitRecordRequest()->sending() &&
                   (screen->model()->visitRecord() || screen->model()->visitRecordRequest()->failed());
        });
    }
    VisitRecordView *chart() const { return screen->visitRecordView(); }
    // The last alert may already be dismissed, so it counts only while it is on show; otherwise
    // the result is null.
    static AlertView *shownAlert() {
        AlertView *alert = AlertView::lastAlert();
        return alert && alert->isShown() ? alert : nullptr;
    }
    // Counts the direct children that carry a borderColor property, which is how a border line is
    // told from other child widgets. Lines deeper in the tree are not counted.
    static int borderLines(QWidget *view) {
        int n = 0;
        for (QObject *child : view->children())
            n += child->property("borderColor").isValid();
        return n;
    }

private slots:
    // Runs once before all the tests: the animation scale and the registered screens are in place
    // before the first open() asks for a screen by name.
    void initTestCase() {
        Animation::setScale(0);
        MainStoryboard::registerAll();
    }
    // The test's ApiFixture is a local and has already gone when this runs. Alerts are dismissed
    // before their window closes.
    void cleanup() {
        AlertView::dismissAll();
        ui.close();
        UserInfo::clear();
        // Objects released with deleteLater() would otherwise linger until an event loop got to
        // them; delivering the deletions here keeps them out of the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // With 61 as the limit, 365 points lose the first 365 - 61 = 304, and as counts start at 0 the
    // first one kept has count 304. The 61 row is the exact limit, where nothing is dropped. The
    // -1 for an empty list is a filler that is not compared.
    void yearTrimming_data() {
        QTest::addColumn<int>("given");
        QTest::addColumn<int>("kept");
        QTest::addColumn<int>("firstCount");
        QTest::newRow("365") << 365 << 61 << 304;
        QTest::newRow("61") << 61 << 61 << 0;
        QTest::newRow("40") << 40 << 40 << 0;
        QTest::newRow("0") << 0 << 0 << -1;
    }
    void yearTrimming() {
        QFETCH(int, given);
        QFETCH(int, kept);
        QFETCH(int, firstCount);
        QObject owner;
        const QList<Viewdata *> all = points(given, &owner);
        const QList<Viewdata *> shown = VisitRecordViewController::getArray(all);
        QCOMPARE(shown.size(), kept);
        if (kept) {
            QCOMPARE(shown.first()->count(), QString::number(firstCount));
            // Compares pointers: the trimmed list must end with the very same object, so the
            // newest day is kept and points are not copied.
            QCOMPARE(shown.last(), all.last());
        }
    }

    // Period 1 turns a date into a weekday name, 2 and 3 into month-day without leading zeros, so
    // 2015-03-07 gives "3-7". Text that is not a date in the expected form comes back unchanged,
    // and so does 2015-02-30, which has the right form but names no real day.
    void dateLabels_data() {
        QTest::addColumn<int>("period");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("label");
        QTest::newRow("Sunday") << 1 << "2015-03-01" << QStringLiteral("星期天");
        QTest::newRow("Monday") << 1 << "2015-03-02" << QStringLiteral("星期一");
        QTest::newRow("Saturday") << 1 << "2015-03-07" << QStringLiteral("星期六");
        QTest::newRow("month point") << 2 << "2015-03-07"
                                     << "3-7";
        QTest::newRow("year point") << 3 << "2014-12-25"
                                    << "12-25";
        QTest::newRow("bad week date") << 1 << "2015/03/01"
                                       << "2015/03/01";
        QTest::newRow("bad month date") << 2 << "yesterday"
                                        << "yesterday";
        QTest::newRow("no such day") << 3 << "2015-02-30"
                                     << "2015-02-30";
    }
    void dateLabels() {
        QFETCH(int, period);
        QFETCH(QString, date);
        QFETCH(QString, label);
        const QString got = period == 1   ? VisitRecordView::GetTime(date)
                            : period == 2 ? VisitRecordView::changeDateFormat(date)
                                          : VisitRecordView::changeDateFormat2(date);
        QCOMPARE(got, label);
    }

    // Every day of the week has its weekday name under the graph, and the names never touch:
    // seven names with a gap between any two, at every screen size, on the first showing and
    // after the month and back.
    void weekdayLabelsKeepAGap_data() {
        QTest::addColumn<QSize>("screenSize");
        for (const QSize size : {QSize(320, 480), QSize(320, 568), QSize(375, 667), QSize(414, 736)})
            QTest::addRow("%dx%d", size.width(), size.height()) << size;
    }
    // Counts the names by looking at the rendered pixels, so names that run together are caught
    // even when the graph reports all seven labels as shown.
    void weekdayLabelsKeepAGap() {
        QFETCH(QSize, screenSize);
        Screen::setSize(screenSize);
        ApiFixture fx;
        fx.signIn();
        open(fx);
        QVERIFY(settled());
        LineGraphView *graph = chart()->myGraph;
        for (int round = 1; round <= 2; ++round) {
            QCOMPARE(graph->numberOfPoints(), 7);
            const QImage shot = graph->grab().toImage();
            // The columns of the label strip that hold ink of the labels' black.
            const int stripTop = int(graph->plotRect().bottom()) + 2;
            // One entry for each pixel column, true when some pixel below the plot is dark enough.
            // Lightness under 160 takes in the black text and its darker edges but not pale lines
            // or background.
            QList<bool> inked;
            for (int x = 0; x < shot.width(); ++x) {
                bool ink = false;
                for (int y = stripTop; y < shot.height() && !ink; ++y)
                    ink = shot.pixelColor(x, y).lightness() < 160;
                inked << ink;
            }
            // Runs of ink apart by 8 points or more are separate names; closer, they read as one.
            int names = 0, blank = 8;
            // blank holds the width of the gap just passed and starts at 8 so that ink in the very
            // first column opens a name. If ink ends at column 40 and resumes at 49, the 8 blank
            // columns between start a new name; if it resumes at 48, there are only 7 and the same
            // name goes on. This also keeps the small gaps between a name's characters from
            // counting.
            for (int x = 0; x < shot.width(); ++x) {
                if (inked.at(x)) {
                    if (blank >= 8)
                        ++names;
                    blank = 0;
                } else {
                    ++blank;
                }
            }
            saveScreenshot(
                graph, QStringLiteral("visit-week-%1x%2").arg(screenSize.width()).arg(screenSize.height()));
            QCOMPARE(graph->shownLabels(), (QList<int>{0, 1, 2, 3, 4, 5, 6}));
            QCOMPARE(names, 7);
            // Going to the month and back makes the second round measure labels that were laid out
            // again, not those of the first showing.
            QTest::mouseClick(chart()->btn2, Qt::LeftButton);
            QTest::mouseClick(chart()->btn1, Qt::LeftButton);
        }
    }

    // The week first; each period switch recomputes the total from scratch; each is rendered.
    void periodsFromTheServer() {
        ApiFixture fx;
        fx.signIn();
        // Holding the reply keeps the call in flight, so the loading HUD can be checked without
        // racing the answer.
        fx.api.hold("/dt/fluxcount/v1");
        open(fx);
        QTRY_COMPARE(fx.api.heldCount("/dt/fluxcount/v1"), 1);
        QVERIFY(HUD::sharedInstance()->isShowing());
        QCOMPARE(HUD::sharedInstance()->labelText(), QStringLiteral("加载中..."));
        fx.api.release("/dt/fluxcount/v1");
        QVERIFY(settled());
        QVERIFY(!HUD::sharedInstance()->isShowing());
        const FakeSharing *sharing = FakeSharing::of(fx.api);
        // Works out the expected total from the server's own daily figures, counting back from 7
        // March: sum(7) covers 1 to 7 March, sum(30) starts at 6 February and sum(61) at 6
        // January.
        auto sum = [](int days) {
            int total = 0;
            for (int i = 0; i < days; ++i)
                total += FakeSharing::visitsOn(QDate(2015, 3, 7).addDays(-i));
            return total;
        };
        VisitRecordView *v = chart();
        QCOMPARE(v->myGraph->numberOfPoints(), 7);
        QCOMPARE(v->ArrayOfDates.first(), QStringLiteral("星期天"));
        QCOMPARE(v->ArrayOfDates.last(), QStringLiteral("星期六"));
        QCOMPARE(v->labelValues->text(), QString::number(sum(7)));
        QCOMPARE(v->labelDates->text(), QStringLiteral("总浏览量"));
        QCOMPARE(v->lbMax->text(), sharing->series(7).value("ymax").toString());
        QVERIFY(v->myGraph->enableTouchReport);
        QCOMPARE(v->myGraph->colorBottom, Palette::blue);
        QCOMPARE(v->myGraph->alphaBottom, 0.3);
        QCOMPARE(v->myGraph->widthLine, 1.5);
        saveScreenshot(ui.window, "visits_week");

        QTest::mouseClick(v->btn2, Qt::LeftButton);
        QCOMPARE(v->myGraph->numberOfPoints(), 30);
        QCOMPARE(v->ArrayOfDates.last(), QString("3-7"));
        QCOMPARE(v->labelValues->text(), QString::number(sum(30)));
        QVERIFY(v->btn2->isChecked() && !v->btn1->isChecked() && !v->btn3->isChecked());
        saveScreenshot(ui.window, "visits_month");

        QTest::mouseClick(v->btn3, Qt::LeftButton);
        // The year shows only its last 61 points, and the total below is the sum of those same
        // points.
        QCOMPARE(v->myGraph->numberOfPoints(), 61);
        QCOMPARE(v->labelValues->text(), QString::number(sum(61)));
        saveScreenshot(ui.window, "visits_year");

        QTest::mouseClick(v->btn2, Qt::LeftButton);
        QCOMPARE(v->labelValues->text(), QString::number(sum(30)));
        QTest::mouseClick(v->btn1, Qt::LeftButton);
        QCOMPARE(v->labelValues->text(), QString::number(sum(7)));
        // One reply carries all three periods, so none of the four switches may send another call.
        QCOMPARE(fx.api.count("/dt/fluxcount/v1"), 1);
    }

    // The scale's top: ymax as given; 0, missing or not a number takes the largest count.
    void scaleTop_data() {
        QTest::addColumn<QJsonValue>("ymax");
        QTest::addColumn<QList<int>>("counts");
        QTest::addColumn<QString>("top");
        QTest::addColumn<QString>("mid");
        const QList<int> counts{3, 9, 4};
        QTest::newRow("15") << QJsonValue("15") << counts << "15"
                            << "7";
        QTest::newRow("number 15") << QJsonValue(15) << counts << "15"
                                   << "7";
        QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << counts << "9"
                                 << "4";
        QTest::newRow("not a number") << QJsonValue("lots") << counts << "9"
                                      << "4";
        QTest::newRow("0") << QJsonValue("0") << counts << "9"
                           << "4";
        QTest::newRow("all zero") << QJsonValue("0") << QList<int>{0, 0} << "1"
                                  << "0";
    }
    void scaleTop() {
        QFETCH(QJsonValue, ymax);
        QFETCH(QList<int>, counts);
        QFETCH(QString, top);
        QFETCH(QString, mid);
        ApiFixture fx;
        fx.signIn();
        fx.api.script("/dt/fluxcount/v1", FakeReply::ok({{"week", series(ymax, counts)}}));
        open(fx);
        QVERIFY(settled());
        QCOMPARE(chart()->lbMax->text(), top);
        QCOMPARE(chart()->lbMid->text(), mid);
        // The graph must be drawn to the same top as the label states, or points would sit at the
        // wrong height against it.
        QCOMPARE(chart()->myGraph->maxValue, top.toDouble());
    }

    // A reply without the year still shows the week; the year is then empty.
    void replyWithoutTheYear() {
        ApiFixture fx;
        fx.signIn();
        fx.api.script("/dt/fluxcount/v1", FakeReply::ok({{"week", series("10", {1, 2, 3, 4, 5, 6, 7})},
                                                         {"month", series("10", {1, 1})}}));
        open(fx);
        QVERIFY(settled());
        QCOMPARE(chart()->myGraph->numberOfPoints(), 7);
        QCOMPARE(chart()->labelValues->text(), QString("28"));
        QTest::mouseClick(chart()->btn3, Qt::LeftButton);
        QCOMPARE(chart()->myGraph->numberOfPoints(), 0);
        // An empty period totals "0", unlike a period with an unreadable count, whose total is
        // blank.
        QCOMPARE(chart()->labelValues->text(), QString("0"));
    }

    // A day whose count is unreadable is left out of the line, the touches and the scale; the
    // total then shows nothing rather than the sum of the other days. A readable count is one
    // point like any other. The month, all readable, shows its total, and the week again none.
    void anUnreadableDayIsLeftOut_data() { OddFigures::addCountRows(); }
    // An empty shown marks the figure as unreadable; otherwise shown is the number it must be read
    // as. The figure stands on 3 March, a Tuesday, at index 2 of the week.
    void anUnreadableDayIsLeftOut() {
        QFETCH(QString, figure);
        QFETCH(QString, shown);
        const bool readable = !shown.isEmpty();
        ApiFixture fx;
        fx.signIn();
        fx.api.script("/dt/fluxcount/v1",
                      FakeReply::ok({{"week", series("0", {"1", "2", figure, "4", "5", "6", "7"})},
                                     {"month", series("0", QList<int>{1, 1})}}));
        open(fx);
        QVERIFY(settled());
        LineGraphView *graph = chart()->myGraph;
        // Starts as the week without its Tuesday, and a readable figure is put back at index 2 in
        // both lists so that values and days stay in step.
        QList<qreal> values{1, 2, 4, 5, 6, 7};
        QStringList days{"星期天", "星期一", "星期三", "星期四", "星期五", "星期六"};
        if (readable) {
            values.insert(2, shown.toInt());
            days.insert(2, "星期二");
        }
        for (int round = 1; round <= 2; ++round) {
            QCOMPARE(graph->numberOfPoints(), int(values.size()));
            QCOMPARE(chart()->ArrayOfValues, values);
            QCOMPARE(chart()->ArrayOfDates, days);
            // The reply's ymax of "0" makes the largest count the top: 7 from Saturday, unless the
            // readable figure is larger.
            QCOMPARE(chart()->lbMax->text(), QString::number(qMax(7, readable ? shown.toInt() : 0)));
            // The other six days add up to 25, so a readable 3 would give 28. An unreadable figure
            // expects empty text.
            const QString total = readable ? QString::number(25 + shown.toInt()) : QString();
            QCOMPARE(chart()->labelValues->text(), total);
            QCOMPARE(chart()->labelDates->text(), QStringLiteral("总浏览量"));
            // The third point is the day after the unreadable one.
            const QPoint third = graph->pointPosition(2).toPoint();
            QTest::mousePress(graph, Qt::LeftButton, {}, third);
            QCOMPARE(chart()->labelValues->text(), QString::number(values.at(2)));
            QCOMPARE(chart()->labelDates->text(), days.at(2));
            QTest::mouseRelease(graph, Qt::LeftButton, {}, third);
            // The caption is the one to wait for, as it differs from the touched day's name in
            // every row; the total is then compared once.
            QTRY_COMPARE(chart()->labelDates->text(), QStringLiteral("总浏览量"));
            QCOMPARE(chart()->labelValues->text(), total);

            // The month's total of 2 must not remain when the week returns, which the second round
            // checks.
            QTest::mouseClick(chart()->btn2, Qt::LeftButton);
            QCOMPARE(graph->numberOfPoints(), 2);
            QCOMPARE(chart()->labelValues->text(), QString("2"));
            QTest::mouseClick(chart()->btn1, Qt::LeftButton);
        }
    }

    // settled() ends here through the request's failed state, as no record arrives. The alert gets
    // its own wait because it may appear after the request has failed.
    void failedCallShowsItsAlertOverAnEmptyGraph() {
        ApiFixture fx;
        fx.signIn();
        fx.api.script("/dt/fluxcount/v1", FakeReply::refuse(2, QStringLiteral("统计暂不可用")));
        open(fx);
        QVERIFY(settled());
        QTRY_VERIFY(shownAlert());
        QCOMPARE(shownAlert()->message(), QStringLiteral("统计暂不可用"));
        QVERIFY(!HUD::sharedInstance()->isShowing());
        QCOMPARE(chart()->myGraph->numberOfPoints(), 0);
    }

    // Waits for the view only, since settled() needs a record or a failure and neither comes
    // without a call. The probe then makes a full round trip, so a call started earlier would
    // already be in the server's count.
    void nothingSentWhileSignedOut() {
        ApiFixture fx;
        open(fx);
        QTRY_VERIFY(chart());
        QVERIFY(fx.probe());
        QCOMPARE(fx.api.count("/dt/fluxcount/v1"), 0);
        QCOMPARE(chart()->myGraph->numberOfPoints(), 0);
        QVERIFY(!HUD::sharedInstance()->isShowing());
    }

    // A touch shows the point's count and label; the release brings back the total.
    void touchAndRelease() {
        ApiFixture fx;
        fx.signIn();
        fx.api.script("/dt/fluxcount/v1", FakeReply::ok({{"week", series("10", {1, 2, 3, 4, 5, 6, 7})}}));
        open(fx);
        QVERIFY(settled());
        LineGraphView *graph = chart()->myGraph;
        // Pressing 3 pixels to the right of the point shows that a touch need not hit it exactly.
        // Index 2 is 3 March, so the labels read 3 and Tuesday.
        const QPoint third = graph->pointPosition(2).toPoint() + QPoint(3, 0);
        QTest::mousePress(graph, Qt::LeftButton, {}, third);
        QCOMPARE(chart()->labelValues->text(), QString("3"));
        QCOMPARE(chart()->labelDates->text(), QStringLiteral("星期二"));
        QTest::mouseRelease(graph, Qt::LeftButton, {}, third);
        // The total of 1 to 7 is 28. It is waited for because the release may restore it later,
        // and both labels must then be fully opaque again.
        QTRY_COMPARE(chart()->labelValues->text(), QString("28"));
        QCOMPARE(chart()->labelDates->text(), QStringLiteral("总浏览量"));
        QCOMPARE(chart()->labelValuesOpacity()->opacity(), 1.0);
        QCOMPARE(chart()->labelDatesOpacity()->opacity(), 1.0);
    }

    void bordersAreNotDoubled() {
        ApiFixture fx;
        fx.signIn();
        open(fx);
        QVERIFY(settled());
        // Each push and pop covers the screen and brings it back. Border lines added anew on each
        // return would pile up over the three rounds, so the counts below must stay at those of a
        // single showing.
        for (int i = 0; i < 3; ++i) {
            ui.nav->pushViewController(new ViewController, false);
            ui.nav->popViewControllerAnimated(false);
        }
        QTRY_COMPARE(ui.nav->topViewController(), static_cast<ViewController *>(screen));
        QCOMPARE(borderLines(chart()->myGraph), 2);
        QCOMPARE(borderLines(chart()->line1), 1);
        QCOMPARE(borderLines(chart()->btn1), 1);
        QCOMPARE(borderLines(chart()->btn3), 1);
    }
};

// The class with Q_OBJECT is declared in this source file and not in a header, so the generated
// .moc must be included after it for the test to link.
SF_TEST_MAIN(TestVisitRecords)
#include "tst_visit_records.moc"

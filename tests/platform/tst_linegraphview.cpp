#include <QFontMetricsF>
#include <QTest>

#include "platform/ui/LineGraphView.h"
#include "support/TestMain.h"

namespace {
// Values and labels given by the test; records what the delegate hears.
class Graph : public LineGraphDataSource, public LineGraphDelegate {
public:
    QList<qreal> values;
    QStringList labels;
    int gap = 1;
    QList<int> touched;
    QList<int> released;

    int numberOfPointsInLineGraph(LineGraphView *) override { return int(values.size()); }
    qreal valueForPointAtIndex(LineGraphView *, int i) override { return values.value(i); }
    QString labelOnXAxisForIndex(LineGraphView *, int i) override { return labels.value(i); }
    int numberOfGapsBetweenLabelsOnLineGraph(LineGraphView *) override { return gap; }
    void didTouchGraphWithClosestIndex(LineGraphView *, int i) override { touched << i; }
    void didReleaseTouchFromGraphWithClosestIndex(LineGraphView *, int i) override { released << i; }
};
} // namespace

// The painted line graph, offscreen: 5 points over 400 points of width (100 apart while they
// have no labels), a plot of 180 over a label strip of 20.
class TestLineGraphView : public QObject {
    Q_OBJECT
    Graph source;
    LineGraphView *view = nullptr;

private slots:
    void init() {
        source = Graph();
        source.values = {0, 5, 10, 2, 7};
        view = new LineGraphView;
        view->resize(400, 200);
        view->setDataSource(&source);
        view->setDelegate(&source);
        view->maxValue = 10;
        view->reloadGraph();
    }
    void cleanup() {
        delete view;
        view = nullptr;
    }

    void pointsSpreadEdgeToEdgeUnderAFixedTop() {
        QCOMPARE(view->numberOfPoints(), 5);
        QCOMPARE(view->plotRect(), QRectF(0, 0, 400, 180));
        QCOMPARE(view->pointPosition(0), QPointF(0, 180));
        QCOMPARE(view->pointPosition(2), QPointF(200, 0));
        QCOMPARE(view->pointPosition(1), QPointF(100, 90));
        QCOMPARE(view->pointPosition(4), QPointF(400, 180 - 0.7 * 180));
        // Above the top: drawn at the top edge.
        view->maxValue = 5;
        QCOMPARE(view->pointPosition(2).y(), 0.0);
    }

    void nearestPointByX_data() {
        QTest::addColumn<qreal>("x");
        QTest::addColumn<int>("index");
        QTest::newRow("first") << 0.0 << 0;
        QTest::newRow("last") << 400.0 << 4;
        QTest::newRow("nearer the second") << 149.0 << 1;
        QTest::newRow("nearer the third") << 151.0 << 2;
        QTest::newRow("left of the graph") << -40.0 << 0;
        QTest::newRow("right of the graph") << 460.0 << 4;
    }
    void nearestPointByX() {
        QFETCH(qreal, x);
        QFETCH(int, index);
        QCOMPARE(view->indexNearestTo(x), index);
    }

    void noPointsNoIndex() {
        source.values.clear();
        view->reloadGraph();
        QCOMPARE(view->indexNearestTo(100), -1);
        QTest::mousePress(view, Qt::LeftButton, {}, QPoint(100, 50));
        QVERIFY(source.touched.isEmpty());
    }

    // Press and drag report the nearest point; the release reports it again.
    void touchAndRelease() {
        view->enableTouchReport = true;
        QTest::mousePress(view, Qt::LeftButton, {}, QPoint(95, 50));
        QCOMPARE(source.touched, QList<int>{1});
        QCOMPARE(view->touchedIndex(), 1);
        QMouseEvent move(QEvent::MouseMove, QPointF(310, 60), QPointF(310, 60), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(view, &move);
        QCOMPARE(source.touched.last(), 3);
        QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(310, 60));
        QCOMPARE(source.released, QList<int>{3});
        QCOMPARE(view->touchedIndex(), -1);
    }

    void touchReportsOff() {
        view->enableTouchReport = false;
        QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(95, 50));
        QVERIFY(source.touched.isEmpty());
        QVERIFY(source.released.isEmpty());
    }

    // Labels every `gap` points; one that would overlap the one before is left out.
    void labels() {
        source.labels = {"a", "b", "c", "d", "e"};
        view->reloadGraph();
        QCOMPARE(view->shownLabels(), (QList<int>{0, 1, 2, 3, 4}));
        source.gap = 2;
        view->reloadGraph();
        QCOMPARE(view->shownLabels(), (QList<int>{0, 2, 4}));
        source.gap = 1;
        // Too long for the width even at the smallest size.
        source.labels.clear();
        for (const char *letter : {"a", "b", "c", "d", "e"})
            source.labels << QString(letter) + QString(" very long label").repeated(3);
        view->reloadGraph();
        const QList<int> shown = view->shownLabels();
        QVERIFY(shown.size() < 5);
        QCOMPARE(shown.first(), 0);
        for (qsizetype i = 1; i < shown.size(); ++i)
            QVERIFY(shown.at(i) > shown.at(i - 1));
    }

    // Every label sits centred under its point, inside the view: the plot leaves half the end
    // labels at its sides, and the labels shrink (down to 8 pixels) until all of them fit,
    // such as a week's names on the narrowest screen's graph.
    void everyLabelCentredUnderItsPoint_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<QStringList>("labels");
        const QStringList week{"星期天", "星期一", "星期二", "星期三", "星期四", "星期五", "星期六"};
        QTest::newRow("letters") << 400 << QStringList{"a", "b", "c", "d", "e"};
        QTest::newRow("a week, 260 wide") << 260 << week;
        QTest::newRow("a week, 315 wide") << 315 << week;
        QTest::newRow("a week, 354 wide") << 354 << week;
    }
    void everyLabelCentredUnderItsPoint() {
        QFETCH(int, width);
        QFETCH(QStringList, labels);
        source.labels = labels;
        source.values = QList<qreal>(labels.size(), 3);
        view->resize(width, 200);
        view->reloadGraph();
        QList<int> all;
        for (int i = 0; i < labels.size(); ++i)
            all << i;
        QCOMPARE(view->shownLabels(), all);
        QVERIFY(view->labelFont().pixelSize() >= 8 && view->labelFont().pixelSize() <= 10);
        const QFontMetricsF metrics(view->labelFont());
        qreal lastRight = -1;
        for (int i = 0; i < labels.size(); ++i) {
            const qreal half = (metrics.horizontalAdvance(labels.at(i)) + 4) / 2;
            const qreal x = view->pointPosition(i).x();
            QVERIFY2(x - half >= 0 && x + half <= width, qPrintable(QString("label %1 at %2").arg(i).arg(x)));
            QVERIFY(x - half > lastRight);
            lastRight = x + half;
        }
        // The nearest point by x follows the points where they are.
        QCOMPARE(view->indexNearestTo(view->pointPosition(1).x() + 1), 1);
        QCOMPARE(view->indexNearestTo(0), 0);
        QCOMPARE(view->indexNearestTo(width), labels.size() - 1);
    }

    void paintsTheFillBelowTheLine() {
        view->colorBottom = QColor(74, 181, 246);
        view->alphaBottom = 1;
        view->colorTop = Qt::transparent;
        view->colorLine = Qt::black;
        QImage image(view->size(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        view->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        // Under the peak at x = 200 it is filled; above the first segment's line it is not.
        QCOMPARE(image.pixelColor(200, 170), QColor(74, 181, 246));
        QCOMPARE(image.pixelColor(20, 20), QColor(Qt::white));
    }
};

SF_TEST_MAIN(TestLineGraphView)
#include "tst_linegraphview.moc"

#pragma once
#include <QColor>
#include <QFont>
#include <QList>
#include <QPointF>
#include <QString>
#include <QWidget>

class LineGraphView;

// What the graph shows: the number of points, each point's value and X-axis label, and every
// how many points a label is drawn.
class LineGraphDataSource {
public:
    virtual ~LineGraphDataSource() = default;
    virtual int numberOfPointsInLineGraph(LineGraphView *graph) = 0;
    virtual qreal valueForPointAtIndex(LineGraphView *graph, int index) = 0;
    virtual QString labelOnXAxisForIndex(LineGraphView *graph, int index) { return {}; }
    virtual int numberOfGapsBetweenLabelsOnLineGraph(LineGraphView *graph) { return 1; }
};

// Who hears the touches: the point nearest by x while pressed or dragged, and once more on release.
class LineGraphDelegate {
public:
    virtual ~LineGraphDelegate() = default;
    virtual void didTouchGraphWithClosestIndex(LineGraphView *graph, int index) {}
    virtual void didReleaseTouchFromGraphWithClosestIndex(LineGraphView *graph, int index) {}
};

// A line graph painted with QPainter: points spread evenly across the plot, the vertical scale
// from 0 at the bottom of the plot to `maxValue` at its top, the X-axis labels in a strip under
// the plot, each centred under its point. The plot leaves room at either side for half the end
// points' labels, and the labels take the largest size from 10 down to 8 pixels at which all of
// them fit; where none does, a label that would come too close to the one before it is left out.
class LineGraphView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kLabelStripHeight = 20;

    explicit LineGraphView(QWidget *parent = nullptr);

    void setDataSource(LineGraphDataSource *source) { m_dataSource = source; }
    void setDelegate(LineGraphDelegate *delegate) { m_delegate = delegate; }

    bool enableTouchReport = false;
    QColor colorTop = Qt::transparent;
    qreal alphaTop = 1;
    QColor colorBottom = QColor(0, 122, 255);
    qreal alphaBottom = 1;
    QColor colorLine = Qt::white;
    qreal alphaLine = 1;
    qreal widthLine = 1;
    QColor colorXaxisLabel = Qt::black;
    // The top of the vertical scale; values above it are drawn at the top edge.
    qreal maxValue = 1;

    // Reads the data source again and redraws.
    void reloadGraph();

    int numberOfPoints() const { return int(m_values.size()); }
    // The plot: the view above the label strip, less half the end labels' widths at the sides.
    QRectF plotRect() const;
    // The font the labels are drawn in.
    QFont labelFont() const { return m_labelFont; }
    QPointF pointPosition(int index) const;
    // The point nearest by x to `x` (clamped to the first and last point); -1 without points.
    int indexNearestTo(qreal x) const;
    // The indices whose labels are drawn, in order.
    QList<int> shownLabels() const;
    // The point under the finger while touched, else -1.
    int touchedIndex() const { return m_touched; }

protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    static constexpr int kLargestLabelPixels = 10;
    static constexpr int kSmallestLabelPixels = 8;
    QRectF labelRect(int index) const;
    // Picks the labels' size and the plot's side room for the current labels and width.
    void layOutLabels();
    void useLabelPixels(int pixels);
    // The labels that would be drawn were there room for all: every `m_gap`-th one with a text.
    int labelsWanted() const;
    void touchAt(qreal x);

    LineGraphDataSource *m_dataSource = nullptr;
    LineGraphDelegate *m_delegate = nullptr;
    QList<qreal> m_values;
    QStringList m_labels;
    int m_gap = 1;
    int m_touched = -1;
    QFont m_labelFont;
    qreal m_leftRoom = 0;
    qreal m_rightRoom = 0;
};

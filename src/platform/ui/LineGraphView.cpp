/*
 * Plots a data source's values as a line with filled areas and labels beneath, and reports touches
 * as the nearest point's index. reloadGraph copies the data, then label layout picks the font and
 * the room at both ends. plotRect is built from that room, and point positions, label boxes and
 * touch lookup all rest on it, so a change of data or size must lay the labels out again before
 * painting.
 */
#include "platform/ui/LineGraphView.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {
// The least room between two drawn labels, besides their own padding: closer, they read as one.
constexpr qreal kLabelGap = 6;

// Scales the colour's own alpha rather than replacing it: 0.5 on a half-transparent colour gives
// 0.25.
QColor withAlpha(QColor colour, qreal alpha) {
    colour.setAlphaF(float(qBound(0.0, alpha * colour.alphaF(), 1.0)));
    return colour;
}
} // namespace

LineGraphView::LineGraphView(QWidget *parent) : QWidget(parent) {
    QFont f = font();
    f.setPixelSize(kLargestLabelPixels);
    setFont(f);
    m_labelFont = f;
}

void LineGraphView::reloadGraph() {
    m_values.clear();
    m_labels.clear();
    // The old index may lie beyond the new data. Clearing it also ends a drag in progress, since
    // moves and releases need a touched point.
    m_touched = -1;
    if (m_dataSource) {
        const int n = qMax(0, m_dataSource->numberOfPointsInLineGraph(this));
        for (int i = 0; i < n; ++i) {
            m_values << m_dataSource->valueForPointAtIndex(this, i);
            m_labels << m_dataSource->labelOnXAxisForIndex(this, i);
        }
        // At least 1, because the label loops step by m_gap and would never end on 0.
        m_gap = qMax(1, m_dataSource->numberOfGapsBetweenLabelsOnLineGraph(this));
    }
    layOutLabels();
    update();
}

// Counts the non-empty labels at every m_gap-th point, the goal layOutLabels tries to reach. Seven
// points with a gap of 3 give candidates 0, 3 and 6.
int LineGraphView::labelsWanted() const {
    int wanted = 0;
    for (int i = 0; i < numberOfPoints(); i += m_gap)
        wanted += !m_labels.at(i).isEmpty();
    return wanted;
}

// Sets the font and the end rooms together, as label boxes depend on both. The 4 added to the text
// width must match labelRect: a text 30 wide needs 17 of room. A lone point is centred and needs
// none.
void LineGraphView::useLabelPixels(int pixels) {
    m_labelFont = font();
    m_labelFont.setPixelSize(pixels);
    const QFontMetricsF metrics(m_labelFont);
    // Half an end label's box on its side, so that it sits centred under its point.
    auto halfBox = [&](int index) {
        const QString label = m_labels.value(index);
        return label.isEmpty() ? 0.0 : (metrics.horizontalAdvance(label) + 4) / 2;
    };
    const int n = numberOfPoints();
    m_leftRoom = n > 1 ? halfBox(0) : 0;
    m_rightRoom = n > 1 ? halfBox(n - 1) : 0;
}

void LineGraphView::layOutLabels() {
    const int wanted = labelsWanted();
    // Each try changes the state that shownLabels measures with, so returning on the first fit
    // leaves that size in force.
    for (int pixels = kLargestLabelPixels; pixels >= kSmallestLabelPixels; --pixels) {
        useLabelPixels(pixels);
        if (shownLabels().size() == wanted)
            return;
    }
    // No size fits them all: the largest, leaving some out.
    useLabelPixels(kLargestLabelPixels);
}

QRectF LineGraphView::plotRect() const {
    // A graph too narrow for the room keeps its points at its middle.
    const qreal left = qMin(m_leftRoom, width() / 2.0);
    // Capping each side at half the width keeps the plot from going negative: at width 20 with
    // rooms of 17, both become 10 and the plot has no width.
    const qreal right = qMin(m_rightRoom, width() / 2.0);
    return QRectF(left, 0, width() - left - right, qMax(0, height() - kLabelStripHeight));
}

QPointF LineGraphView::pointPosition(int index) const {
    const QRectF plot = plotRect();
    const int n = numberOfPoints();
    if (index < 0 || index >= n)
        return {};
    // The first and last points sit on the plot's edges: with 5 points over 200, index 1 is 50
    // from the left. A lone point is centred, which also avoids dividing by zero.
    const qreal x = n == 1 ? plot.center().x() : plot.left() + plot.width() * index / (n - 1);
    const qreal top = maxValue > 0 ? maxValue : 1;
    // Values above the maximum are drawn at the top and negative ones at the bottom: 150 against a
    // maximum of 100 gives a share of 1.
    const qreal share = qBound(0.0, m_values.at(index) / top, 1.0);
    return {x, plot.bottom() - share * plot.height()};
}

// The inverse of pointPosition: with a step of 50, an x 120 into the plot gives 2.4 and so index
// 2. Positions outside the plot go to the nearest end; -1 means there are no points.
int LineGraphView::indexNearestTo(qreal x) const {
    const int n = numberOfPoints();
    if (n == 0)
        return -1;
    if (n == 1)
        return 0;
    const QRectF plot = plotRect();
    const qreal step = plot.width() / (n - 1);
    if (step <= 0)
        return 0;
    return qBound(0, qRound((x - plot.left()) / step), n - 1);
}

QRectF LineGraphView::labelRect(int index) const {
    const qreal textWidth = QFontMetricsF(m_labelFont).horizontalAdvance(m_labels.value(index)) + 4;
    qreal left = pointPosition(index).x() - textWidth / 2;
    // Moves the box inside the widget. The inner qMax keeps the upper bound from falling below 0
    // when a label is wider than the widget; it then starts at 0.
    left = qBound(0.0, left, qMax(0.0, width() - textWidth));
    return QRectF(left, plotRect().bottom() + 2, textWidth, kLabelStripHeight - 2);
}

// Goes left to right, keeping a label only if it clears the last one kept. After a box ending at
// 34, one starting at 38 is left out and one at 40 stays. The first non-empty label is always
// kept.
QList<int> LineGraphView::shownLabels() const {
    QList<int> shown;
    qreal lastRight = 0;
    for (int i = 0; i < numberOfPoints(); i += m_gap) {
        if (m_labels.at(i).isEmpty())
            continue;
        const QRectF r = labelRect(i);
        if (!shown.isEmpty() && r.left() < lastRight + kLabelGap)
            continue;
        shown << i;
        lastRight = r.right();
    }
    return shown;
}

void LineGraphView::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF plot = plotRect();
    const int n = numberOfPoints();
    if (n > 0) {
        QPainterPath line;
        line.moveTo(pointPosition(0));
        for (int i = 1; i < n; ++i)
            line.lineTo(pointPosition(i));
        // A lone point has no segment to stroke, so a tiny one is added to make it visible.
        if (n == 1)
            line.lineTo(pointPosition(0) + QPointF(0.01, 0));
        // Both areas reuse the line, closed along the plot's bottom or top, and are filled first
        // so that the line lies over them.
        QPainterPath below = line;
        below.lineTo(pointPosition(n - 1).x(), plot.bottom());
        below.lineTo(pointPosition(0).x(), plot.bottom());
        below.closeSubpath();
        QPainterPath above = line;
        above.lineTo(pointPosition(n - 1).x(), plot.top());
        above.lineTo(pointPosition(0).x(), plot.top());
        above.closeSubpath();
        p.fillPath(above, withAlpha(colorTop, alphaTop));
        p.fillPath(below, withAlpha(colorBottom, alphaBottom));
        QPen pen(withAlpha(colorLine, alphaLine), widthLine);
        pen.setJoinStyle(Qt::RoundJoin);
        p.strokePath(line, pen);
        if (m_touched >= 0 && m_touched < n) {
            const QPointF at = pointPosition(m_touched);
            p.setPen(QPen(withAlpha(colorLine, alphaLine), 1));
            p.drawLine(QPointF(at.x(), plot.top()), QPointF(at.x(), plot.bottom()));
            p.setBrush(Qt::white);
            p.drawEllipse(at, 3, 3);
        }
    }
    p.setPen(colorXaxisLabel);
    p.setFont(m_labelFont);
    for (int i : shownLabels())
        p.drawText(labelRect(i), Qt::AlignCenter, m_labels.at(i));
}

void LineGraphView::touchAt(qreal x) {
    const int index = indexNearestTo(x);
    if (index < 0)
        return;
    m_touched = index;
    update();
    // Told on every press and move, even when the index has not changed.
    if (m_delegate)
        m_delegate->didTouchGraphWithClosestIndex(this, index);
}

void LineGraphView::mousePressEvent(QMouseEvent *event) {
    if (!enableTouchReport || event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    touchAt(event->position().x());
}

void LineGraphView::mouseMoveEvent(QMouseEvent *event) {
    // m_touched doubles as the sign that a press on the graph is under way.
    if (!enableTouchReport || m_touched < 0)
        return QWidget::mouseMoveEvent(event);
    touchAt(event->position().x());
}

void LineGraphView::mouseReleaseEvent(QMouseEvent *event) {
    if (!enableTouchReport || m_touched < 0)
        return QWidget::mouseReleaseEvent(event);
    // Taken from where the button is let go, which may be nearer another point than the last one
    // touched.
    const int index = indexNearestTo(event->position().x());
    m_touched = -1;
    update();
    if (m_delegate && index >= 0)
        m_delegate->didReleaseTouchFromGraphWithClosestIndex(this, index);
}

void LineGraphView::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    // The width decides which labels fit, so the font size is chosen afresh.
    layOutLabels();
    update();
}

/*
 * Draws a dot and keeps the widget's whole-pixel geometry in step with an exact centre and side;
 * setCenter and setSide both end in place().
 */
#include "widgets/ControlPointView.h"

#include <QPainter>

ControlPointView::ControlPointView(QWidget *parent) : QWidget(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents); // the crop view takes the drags
}

void ControlPointView::setColor(const QColor &color) {
    m_color = color;
    update();
}

void ControlPointView::setCenter(const QPointF &center) {
    m_center = center;
    place();
}

void ControlPointView::setSide(double side) {
    m_side = side;
    place();
}

void ControlPointView::place() {
    const int side = qRound(m_side);
    // Worked out anew from the exact centre, so rounding errors don't add up: centre (10.5, 20)
    // with side 5 gives left 8 and top 18 (17.5 rounded up).
    setGeometry(qRound(m_center.x() - m_side / 2), qRound(m_center.y() - m_side / 2), side, side);
}

void ControlPointView::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(m_color);
    p.drawEllipse(QRectF(rect()));
}

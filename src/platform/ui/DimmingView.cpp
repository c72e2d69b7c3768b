/*
 * Paints a colour over its whole area and reports a mouse release inside it as a tap.
 */
#include "platform/ui/DimmingView.h"

#include <QMouseEvent>
#include <QPainter>

DimmingView::DimmingView(QWidget *parent) : QWidget(parent) {}

void DimmingView::setAlpha(qreal alpha) {
    m_alpha = alpha;
    update();
}

void DimmingView::setColor(const QColor &color) {
    m_color = color;
    update();
}

void DimmingView::paintEvent(QPaintEvent *) {
    QPainter p(this);
    QColor c = m_color;
    // The two alphas multiply: 0.5 on a colour of alpha 0.8 paints at 0.4.
    c.setAlphaF(qBound(0.0, m_alpha * m_color.alphaF(), 1.0));
    p.fillRect(rect(), c);
}

void DimmingView::mousePressEvent(QMouseEvent *event) {
    // Accepting keeps the press from going on to the parent.
    event->accept();
}

void DimmingView::mouseReleaseEvent(QMouseEvent *event) {
    if (rect().contains(event->position().toPoint()))
        emit tapped();
}

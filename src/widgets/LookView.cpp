/*
 * Paints a widget that has no content of its own, just its look, with one painter for both passes.
 */
#include "widgets/LookView.h"

#include <QPainter>

LookView::LookView(CreatedFrom from, const QRect &frame, QWidget *parent) : QWidget(parent), m_from(from) {
    if (frame.isValid())
        setGeometry(frame);
}

void LookView::setBackgroundColor(const QColor &color) {
    m_look.background = color;
    update();
}

void LookView::paintEvent(QPaintEvent *) {
    QPainter p(this);
    m_look.paintBelow(p, rect());
    // Without this, the rounded clip would still apply to the border.
    p.setClipping(false);
    m_look.paintAbove(p, rect());
}

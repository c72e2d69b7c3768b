/*
 * Paints a translucent near-black layer with a clear, outlined rectangle in it, while mouse events
 * pass through to what lies beneath. The setters store a value and schedule a repaint, and
 * paintEvent reads them all.
 */
#include "widgets/ShadeView.h"

#include <QPainter>
#include <QPainterPath>

ShadeView::ShadeView(QWidget *parent) : QWidget(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ShadeView::setCropArea(const QRectF &area) {
    m_cropArea = area;
    update();
}

void ShadeView::setShadeAlpha(double alpha) {
    m_shadeAlpha = alpha;
    update();
}

void ShadeView::setCropBorderRed(double v) {
    m_borderRed = v;
    update();
}

void ShadeView::setCropBorderGreen(double v) {
    m_borderGreen = v;
    update();
}

void ShadeView::setCropBorderBlue(double v) {
    m_borderBlue = v;
    update();
}

void ShadeView::setCropBorderAlpha(double v) {
    m_borderAlpha = v;
    update();
}

void ShadeView::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Everything but the crop rectangle is dimmed; the rectangle stays clear.
    QPainterPath shade;
    // A point in the crop area lies inside two rectangles, an even count, so it is left unfilled.
    shade.setFillRule(Qt::OddEvenFill);
    shade.addRect(QRectF(rect()));
    shade.addRect(m_cropArea);
    p.fillPath(shade, QColor::fromRgbF(0, 0, 0.05f, float(m_shadeAlpha)));
    QPen pen(QColor::fromRgbF(float(m_borderRed), float(m_borderGreen), float(m_borderBlue),
                              float(m_borderAlpha)));
    // The pen straddles the edge: one unit falls inside the crop area, one outside.
    pen.setWidthF(2);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawRect(m_cropArea);
}

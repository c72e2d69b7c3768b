/*
 * Paints a rounded layer in two passes around the owner's content: shadow, clip and background
 * first, border last. The clip set by paintBelow stays on the painter, so a caller using one
 * painter for both passes lifts it in between.
 */
#include "widgets/LayerLook.h"

#include <QPainter>

QPainterPath LayerLook::shape(const QRectF &bounds) const {
    QPainterPath path;
    path.addRoundedRect(bounds, cornerRadius, cornerRadius);
    return path;
}

void LayerLook::paintBelow(QPainter &p, const QRectF &bounds) const {
    p.setRenderHint(QPainter::Antialiasing);
    // Filled before the clip is set, as the offset part outside the shape would otherwise be cut
    // away.
    if (shadowOpacity > 0 && shadowColor.isValid()) {
        QColor c = shadowColor;
        c.setAlphaF(float(c.alphaF() * shadowOpacity));
        p.fillPath(shape(bounds.translated(shadowOffset)), c);
    }
    if (masksToBounds)
        p.setClipPath(shape(bounds), Qt::IntersectClip);
    if (background.isValid() && background.alpha() > 0)
        p.fillPath(shape(bounds), background);
}

void LayerLook::paintAbove(QPainter &p, const QRectF &bounds) const {
    if (borderWidth <= 0 || !borderColor.isValid())
        return;
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(borderColor);
    pen.setWidthF(borderWidth);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // A pen is centred on its path, so the path moves in by half the width. Width 2 and radius 6
    // give an inset of 1 and a path radius of 5, which keeps the outer edge at 6.
    const double half = borderWidth / 2;
    const QRectF inner = bounds.adjusted(half, half, -half, -half);
    const double r = std::max(0.0, cornerRadius - half);
    p.drawRoundedRect(inner, r, r);
}

#pragma once
#include <QColor>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>

class QPainter;

// The look of a view's backing layer: background, rounded corners, border, clipping and shadow.
struct LayerLook {
    QColor background; // invalid: clear
    double cornerRadius = 0;
    double borderWidth = 0;
    QColor borderColor = Qt::black;
    bool masksToBounds = false;
    QColor shadowColor;
    QPointF shadowOffset;
    double shadowOpacity = 0;
    double shadowRadius = 0;

    // Shadow and background; when the layer clips, also clips the painter to the rounded shape.
    void paintBelow(QPainter &p, const QRectF &bounds) const;
    // The border, drawn inside the bounds.
    void paintAbove(QPainter &p, const QRectF &bounds) const;
    QPainterPath shape(const QRectF &bounds) const;
};

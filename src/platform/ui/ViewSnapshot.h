#pragma once
#include <QImage>

class QWidget;

// A picture of a view as it is drawn now: the view's size times the scale in pixels, the scale
// kept as the picture's device pixel ratio, so that a rectangle in points maps to pixels by the
// same factor. A scale of 0 takes the device's (the view's window's pixel ratio).
class ViewSnapshot {
public:
    static QImage imageOfView(QWidget *view, qreal scale = 0);
};

#pragma once
#include <QColor>
#include <QImage>
#include <QSizeF>
#include <QString>

#include "widgets/Palette.h"

// App-wide look, colours, picture helpers and the mobile-number check.
class ViewController;

class UIUtil {
public:
    // The app-wide look of navigation bars, bar buttons and tab bars; once, at start-up.
    static void initUI();
    // The screen in front: the one owning the key window's first subview, else the window's root.
    static ViewController *curViewController();

    static QColor barOrange() { return Palette::orange; }
    static QColor highlightColor() { return Palette::separator; }
    static QColor borderColor() { return Palette::separator; }

    // A picture of `size` points filled with `color`.
    static QImage imageWithColor(const QColor &color, const QSizeF &size);
    // A new picture of exactly `size` (scale 1) with `image` stretched over it, aspect not kept.
    static QImage OriginImage(const QImage &image, const QSizeF &scaleToSize);
    // Eleven digits that begin like a mainland mobile number.
    static bool isValidateMobile(const QString &mobile);
};

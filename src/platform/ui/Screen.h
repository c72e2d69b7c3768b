#pragma once
#include <QSize>

// The phone screen being played, in points (one point = one device-independent pixel):
// 320x480, 320x568, 375x667 or 414x736.
class Screen {
public:
    static QSize size();
    static int width() { return size().width(); }
    static int height() { return size().height(); }
    static void setSize(const QSize &size);
    static bool isSupported(const QSize &size);
};

/*
 * Keeps one size for the whole process, 375x667 until setSize replaces it; setSize does not
 * consult isSupported, so callers do.
 */
#include "platform/ui/Screen.h"

namespace {
QSize &currentScreenSize() {
    static QSize size(375, 667);
    return size;
}
} // namespace

QSize Screen::size() {
    return currentScreenSize();
}

void Screen::setSize(const QSize &size) {
    currentScreenSize() = size;
}

bool Screen::isSupported(const QSize &size) {
    return size == QSize(320, 480) || size == QSize(320, 568) || size == QSize(375, 667) ||
           size == QSize(414, 736);
}

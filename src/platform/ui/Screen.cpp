#include "platform/ui/Screen.h"

namespace {
QSize &current() {
    static QSize size(375, 667);
    return size;
}
} // namespace

QSize Screen::size() {
    return current();
}

void Screen::setSize(const QSize &size) {
    current() = size;
}

bool Screen::isSupported(const QSize &size) {
    return size == QSize(320, 480) || size == QSize(320, 568) || size == QSize(375, 667) ||
           size == QSize(414, 736);
}

#include "platform/ui/Animation.h"

#include <cmath>

namespace {
double &current() {
    static double scale = 1.0;
    return scale;
}
} // namespace

int Animation::duration(int milliseconds) {
    return int(std::lround(milliseconds * current()));
}
void Animation::setScale(double scale) {
    current() = scale;
}
double Animation::scale() {
    return current();
}

/*
 * Multiplies nominal durations by one process-wide factor and rounds to whole milliseconds: at a
 * scale of 0.5, 25 becomes 13.
 */
#include "platform/ui/Animation.h"

#include <cmath>

namespace {
double &animationScale() {
    static double scale = 1.0;
    return scale;
}
} // namespace

int Animation::duration(int milliseconds) {
    return int(std::lround(milliseconds * animationScale()));
}
void Animation::setScale(double scale) {
    animationScale() = scale;
}
double Animation::scale() {
    return animationScale();
}

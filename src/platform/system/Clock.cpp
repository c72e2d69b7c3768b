/*
 * now() asks the function kept in source(), and reads the system's UTC time while that function is
 * empty.
 */
#include "platform/system/Clock.h"

namespace {
std::function<QDateTime()> &source() {
    static std::function<QDateTime()> fn;
    return fn;
}
} // namespace

QDateTime Clock::now() {
    return source() ? source()() : QDateTime::currentDateTimeUtc();
}
void Clock::setSource(std::function<QDateTime()> fn) {
    source() = std::move(fn);
}

/*
 * Keeps one share wrapper per type in a function-local static that the getters and setters both
 * reach through slot(). A getter creates the wrapper under the application object if the slot is
 * empty.
 */
#include "services/AppShares.h"

#include <QCoreApplication>
#include <QPointer>

#include "services/QQShare.h"
#include "services/SINAShare.h"
#include "services/WXShare.h"

namespace {
template <class T> QPointer<T> &slot() {
    // The QPointer turns null when its wrapper is destroyed, so the next get() makes a new one
    // instead of returning a dangling pointer.
    static QPointer<T> share;
    return share;
}

template <class T> T *get() {
    if (!slot<T>())
        slot<T>() = new T(QCoreApplication::instance());
    return slot<T>();
}
} // namespace

WXShare *AppShares::wxShare() {
    return get<WXShare>();
}
QQShare *AppShares::qqShare() {
    return get<QQShare>();
}
SINAShare *AppShares::sinaShare() {
    return get<SINAShare>();
}
void AppShares::setWxShare(WXShare *share) {
    // Replaces the pointer only; a wrapper held before is not deleted.
    slot<WXShare>() = share;
}
void AppShares::setQqShare(QQShare *share) {
    slot<QQShare>() = share;
}
void AppShares::setSinaShare(SINAShare *share) {
    slot<SINAShare>() = share;
}

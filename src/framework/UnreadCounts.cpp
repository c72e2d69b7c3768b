/*
 * Keeps both counts in one object, made at first use, which the static calls read and write.
 * Values from a reply pass through countOf first; only clearInfoNum emits a signal.
 */
#include "framework/UnreadCounts.h"

#include "framework/util/ShownNumber.h"
#include "platform/VariantValue.h"

UnreadCounts *UnreadCounts::shared() {
    static UnreadCounts *one = new UnreadCounts;
    return one;
}

int UnreadCounts::getOrderNum() {
    return shared()->m_orderNum;
}

int UnreadCounts::getInfoNum() {
    return shared()->m_infoNum;
}

void UnreadCounts::setCounts(int orderNum, int infoNum) {
    shared()->m_orderNum = orderNum;
    shared()->m_infoNum = infoNum;
}

void UnreadCounts::setCounts(const QVariant &ordernum, const QVariant &infonum) {
    setCounts(countOf(ordernum), countOf(infonum));
}

int UnreadCounts::countOf(const QVariant &value) {
    // An unusable value becomes 0 and so replaces the earlier count.
    return ShownNumber::isCount(value) ? int(integerValue(value)) : 0;
}

void UnreadCounts::setOrderNum(int orderNum) {
    shared()->m_orderNum = orderNum;
}

// Zeroed before the signal, so a directly connected slot already reads 0.
void UnreadCounts::clearInfoNum() {
    shared()->m_infoNum = 0;
    emit shared()->infoNumCleared();
}

void UnreadCounts::resetInfoNum() {
    shared()->m_infoNum = 0;
}

void UnreadCounts::resetCounts() {
    setCounts(0, 0);
}

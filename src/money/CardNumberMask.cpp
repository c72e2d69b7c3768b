/*
 * Shortens card numbers and accounts for display; spoken() reuses the form that tail() picks.
 */
#include "money/CardNumberMask.h"

namespace CardNumberMask {

QString lastFour(const QString &cardno) {
    return cardno.size() < 5 ? cardno : cardno.right(4);
}

QString tail(const QString &cardno) {
    if (cardno.size() >= 9 && cardno.contains(QLatin1Char('@')))
        return cardno.left(2) + QStringLiteral("**@**") + cardno.right(4);
    return QStringLiteral("尾号") + lastFour(cardno);
}

QString stars(const QString &cardno) {
    return cardno.size() < 5 ? cardno : QStringLiteral("******") + cardno.right(4);
}

QString spoken(const QString &bankname, const QString &cardno) {
    const QString shown = tail(cardno);
    // The prefix tells that tail() chose the card form, which is rebuilt with a space.
    const QString card =
        shown.startsWith(QStringLiteral("尾号")) ? QStringLiteral("尾号 ") + lastFour(cardno) : shown;
    return QStringLiteral("%1 %2").arg(bankname, card).simplified();
}

} // namespace CardNumberMask

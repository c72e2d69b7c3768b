/*
 * Shortens a card number according to its length: "123456" becomes "****56", "123456789" becomes
 * "1234****6789".
 */
#include "account/IdentityCardMask.h"

std::optional<QString> IdentityCardMask::mask(const QString &cardid) {
    const qsizetype n = cardid.size();
    if (n < 4)
        return std::nullopt;
    const QString stars = QStringLiteral("****");
    if (n > 8)
        return cardid.left(4) + stars + cardid.right(4);
    return stars + cardid.right(n - 4);
}

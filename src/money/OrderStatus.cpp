/*
 * Turns an order's status text into its word and its colour. Both go through code(), so they agree
 * on which texts count as a known status.
 */
#include "money/OrderStatus.h"

#include "widgets/Palette.h"

namespace {
int code(const QString &confirmstatus) {
    bool ok = false;
    const int value = confirmstatus.trimmed().toInt(&ok);
    // Empty or non-numeric text becomes 0, which neither switch has a case for; " 2 " is trimmed
    // and read as 2.
    return ok ? value : 0;
}
} // namespace

QString OrderStatus::word(const QString &confirmstatus) {
    switch (code(confirmstatus)) {
    case 1:
        return QStringLiteral("有效");
    case 2:
        return QStringLiteral("待确认");
    case 3:
        return QStringLiteral("无效");
    default:
        return {};
    }
}

QColor OrderStatus::colour(const QString &confirmstatus) {
    switch (code(confirmstatus)) {
    case 1:
        return Palette::blue;
    case 2:
        return QColor(133, 177, 114);
    case 3:
        return Palette::mutedText;
    default:
        return {};
    }
}

#pragma once
#include <QString>

// How the goods cells read the server's number texts: absent, empty or unreadable counts as 0.
namespace GoodsNumbers {
// The price shown: `couponprice` when it is above 0, else `price`.
QString shownPrice(const QString &couponprice, const QString &price);
// True for a commission that is 0 (or absent).
bool isZero(const QString &amount);
// True when the sales count reads as 0 (or is absent).
bool noSales(const QString &volume);
} // namespace GoodsNumbers

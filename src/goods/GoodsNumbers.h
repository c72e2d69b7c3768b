#pragma once
#include <QString>

// How the goods cells read the server's number texts: absent, empty or not plain
// (ShownNumber) counts as 0, so nothing but a plain amount or count is ever shown.
namespace GoodsNumbers {
// The price shown: `couponprice` when it is above 0, else `price`; "0.00" when neither is plain.
QString shownPrice(const QString &couponprice, const QString &price);
// True for a commission that is 0, absent or not plain.
bool isZero(const QString &amount);
// True when the sales count is 0, absent or not a whole count.
bool noSales(const QString &volume);
} // namespace GoodsNumbers

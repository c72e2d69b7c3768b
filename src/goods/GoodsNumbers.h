#pragma once
#include <QString>

// How the goods cells read the server's number texts: absent, empty or not plain
// (ShownNumber) counts as 0, so nothing but a plain amount or count is ever shown.
namespace GoodsNumbers {
// The price shown (ShownNumber::salePrice): empty when there is none to show.
QString shownPrice(const QString &couponprice, const QString &price);
// True for a commission that is 0, absent or not plain.
bool isZero(const QString &amount);
// True when the sales count is 0, absent or not a whole count.
bool noSales(const QString &volume);
// The list row's and the sheet's line: "￥" with the sale price, `gap`, then "佣金：不详" or
// "佣金：￥" with the commission. Without a price to show, the line starts at "佣金".
QString priceLine(const QString &couponprice, const QString &price, const QString &commission,
                  const QString &gap);
} // namespace GoodsNumbers

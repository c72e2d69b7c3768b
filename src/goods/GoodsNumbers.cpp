/*
 * Turns the server's price, commission and sales texts into what the goods cells show, with
 * ShownNumber and ItemCall doing the reading.
 */
#include "goods/GoodsNumbers.h"

#include "framework/util/ShownNumber.h"
#include "goods/ItemCall.h"

QString GoodsNumbers::shownPrice(const QString &couponprice, const QString &price) {
    return ShownNumber::salePrice(couponprice, price);
}

bool GoodsNumbers::isZero(const QString &amount) {
    return ShownNumber::isZeroOrNone(amount);
}

bool GoodsNumbers::noSales(const QString &volume) {
    return !ShownNumber::isCount(volume) || ItemCall::integerValue(volume) == 0;
}

QString GoodsNumbers::priceLine(const QString &couponprice, const QString &price, const QString &commission,
                                const QString &gap) {
    const QString profit = isZero(commission)
                               ? QStringLiteral("佣金：不详")
                               : QStringLiteral("佣金：￥%1").arg(ShownNumber::plainAmount(commission));
    const QString shown = shownPrice(couponprice, price);
    // The gap goes with the price: if shownPrice gives 12 and plainAmount 3, the line is ￥12, the
    // gap, then 佣金：￥3; without a price it has no gap.
    return shown.isEmpty() ? profit : QStringLiteral("￥%1").arg(shown) + gap + profit;
}

#include "goods/GoodsNumbers.h"

#include "framework/util/DecimalText.h"
#include "framework/util/ShownNumber.h"
#include "goods/ItemCall.h"

QString GoodsNumbers::shownPrice(const QString &couponprice, const QString &price) {
    const DecimalText coupon(couponprice.trimmed());
    if (ShownNumber::isAmount(couponprice) && !coupon.isZero() && !coupon.isNegative())
        return couponprice.trimmed();
    return ShownNumber::amount(QStringLiteral("%1"), price, QStringLiteral("0.00"));
}

bool GoodsNumbers::isZero(const QString &amount) {
    return !ShownNumber::isAmount(amount) || DecimalText(amount.trimmed()).isZero();
}

bool GoodsNumbers::noSales(const QString &volume) {
    return !ShownNumber::isCount(volume) || ItemCall::integerValue(volume) == 0;
}

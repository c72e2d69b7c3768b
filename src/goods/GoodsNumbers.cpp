#include "goods/GoodsNumbers.h"

#include "framework/util/DecimalText.h"
#include "goods/ItemCall.h"

QString GoodsNumbers::shownPrice(const QString &couponprice, const QString &price) {
    const DecimalText coupon(couponprice.trimmed());
    return coupon.isValid() && !coupon.isZero() && !coupon.isNegative() ? couponprice : price;
}

bool GoodsNumbers::isZero(const QString &amount) {
    const DecimalText value(amount.trimmed());
    return !value.isValid() || value.isZero();
}

bool GoodsNumbers::noSales(const QString &volume) {
    return ItemCall::integerValue(volume) == 0;
}

/*
 * Decides whether a server figure may be shown and puts it into its final form. Amounts pass
 * through isAmount into plainAmount, which the other amount functions build on, so they judge the
 * rounded text the user sees, not the raw one. Counts take a similar path through isCount, with
 * variants first turned into text by countText.
 */
#include "framework/util/ShownNumber.h"

#include <QRegularExpression>
#include <cmath>

#include "framework/util/DecimalText.h"

namespace {
bool isJsonBlank(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

// Only the blanks JSON itself allows go: QString::trimmed would also take other blanks (U+00A0,
// U+2028, U+3000), which no server puts around a figure it means.
QString withoutBlanks(const QString &text) {
    qsizetype begin = 0, end = text.size();
    while (begin < end && isJsonBlank(text.at(begin)))
        ++begin;
    while (end > begin && isJsonBlank(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

QString countText(const QVariant &value) {
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::QString:
        return value.toString();
    case QMetaType::Double: {
        const double d = value.toDouble();
        // Only whole doubles become text: 12.0 gives "12" and 12.5 gives nothing. The bound keeps
        // the cast within qint64's range, and going through an integer avoids an exponent in the
        // text.
        if (std::isfinite(d) && d == std::floor(d) && std::abs(d) < 1e15)
            return QString::number(qint64(d));
        return {};
    }
    default:
        // A fraction, an exponent, infinity or NaN from the mapper, or no value at all.
        return {};
    }
}
} // namespace

bool ShownNumber::isAmount(const QString &text) {
    // The pattern bounds the length and bars leading zeros, but it would still accept "-0" and
    // "-0.00"; the loop below refuses those.
    static const QRegularExpression plain(QStringLiteral("^-?(?:0|[1-9][0-9]{0,14})(?:\\.([0-9]{1,8}))?$"));
    const QString t = withoutBlanks(text);
    const QRegularExpressionMatch m = plain.match(t);
    if (!m.hasMatch())
        return false;
    if (!t.startsWith(QLatin1Char('-')))
        return true;
    // "-" only before a value that is not zero.
    for (QChar c : t)
        if (c >= u'1' && c <= u'9')
            return true;
    return false;
}

bool ShownNumber::isCount(const QString &text) {
    // Nine digits at most, so an accepted count also fits a 32-bit int.
    static const QRegularExpression whole(QStringLiteral("^(?:0|[1-9][0-9]{0,8})$"));
    return whole.match(withoutBlanks(text)).hasMatch();
}

bool ShownNumber::isCount(const QVariant &value) {
    return isCount(countText(value));
}

QString ShownNumber::plainAmount(const QString &text) {
    if (!isAmount(text))
        return {};
    const QString t = withoutBlanks(text);
    const qsizetype dot = t.indexOf(u'.');
    // Counts the digits after the point: "8.885" has three and is rounded, while "3.2" has one and
    // stays as sent.
    return dot >= 0 && t.size() - dot - 1 > 2 ? DecimalText::fixed(t, 2) : t;
}

bool ShownNumber::isZeroOrNone(const QString &text) {
    const QString shown = plainAmount(text);
    return shown.isEmpty() || DecimalText::isZeroText(shown);
}

QString ShownNumber::amount(const QString &format, const QString &text, const QString &fallback) {
    const QString shown = plainAmount(text);
    return shown.isEmpty() ? fallback : format.arg(shown);
}

QString ShownNumber::salePrice(const QString &couponprice, const QString &price) {
    const QString coupon = plainAmount(couponprice);
    const DecimalText value(coupon);
    // The coupon is tested as rounded: "0.004" shows as "0.00", so the ordinary price is used
    // instead.
    if (!coupon.isEmpty() && !value.isZero() && !value.isNegative())
        return coupon;
    return plainAmount(price);
}

QString ShownNumber::count(const QString &format, const QString &text, const QString &fallback) {
    return isCount(text) ? format.arg(withoutBlanks(text)) : fallback;
}

QString ShownNumber::count(const QString &format, const QVariant &value, const QString &fallback) {
    return count(format, countText(value), fallback);
}

#pragma once
#include <QString>
#include <QVariant>

// What a screen shows of the server's amounts and counts. DecimalText keeps the server's text;
// these decide whether that text may be shown at all. A plain amount is digits without leading
// zeros and an optional fraction ("12", "0.50"), at most 15 digits before the point and 8 after,
// with a "-" only before a value that is not zero. A whole count is digits only, at most 9.
// Only the blanks JSON allows (space, tab, CR, LF) may surround either; anything else ("1e309",
// "NaN", "0x1F", "+5", "-0", "-0.01" as a count, blanks inside, an invisible mark such as U+200B)
// is no figure: the screen shows nothing, or its own word for unknown, never a zero in its place.
// An amount with more than two fraction digits shows rounded to the cent, half away from zero, by
// exact decimal arithmetic ("0.0000001" → "0.00", "-0.001" → "0.00", "8.885" → "8.89"); one with
// two or fewer shows as sent ("3.2", "12").
//   label->setText(ShownNumber::amount(QStringLiteral("¥%1"), goods->price()));   // "" if not plain
namespace ShownNumber {
bool isAmount(const QString &text);
bool isCount(const QString &text);
bool isCount(const QVariant &value);
// The amount as shown (without the blanks around it, rounded to the cent when finer) when it is
// a plain amount, else an empty text.
QString plainAmount(const QString &text);
// True when there is no amount to show, or the amount shown is zero ("0.00", "-0.001"): the
// screens' "unknown" for a commission.
bool isZeroOrNone(const QString &text);
// `format` with the amount as shown in place of %1, or `fallback` when it is not plain.
QString amount(const QString &format, const QString &text, const QString &fallback = {});
QString count(const QString &format, const QString &text, const QString &fallback = {});
QString count(const QString &format, const QVariant &value, const QString &fallback = {});
// The price a goods item sells at, as shown: `couponprice` when it shows above 0, else `price`;
// an empty text when that is no plain amount.
QString salePrice(const QString &couponprice, const QString &price);
} // namespace ShownNumber

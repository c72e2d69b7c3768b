#pragma once
#include <QString>
#include <QVariant>

// What a screen shows of the server's amounts and counts. DecimalText keeps the server's text;
// these decide whether that text may be shown at all. A plain amount is digits without leading
// zeros and an optional fraction ("12", "0.50"), at most 15 digits before the point and 8 after,
// with a "-" only before a value that is not zero. A whole count is digits only, at most 9.
// Anything else ("1e309", "NaN", "0x1F", "+5", "-0", "-0.01" as a count, blanks inside) is not
// shown: the screen shows its fallback instead.
//   label->setText(ShownNumber::amount(QStringLiteral("¥%1"), goods->price()));   // "" if not plain
namespace ShownNumber {
bool isAmount(const QString &text);
bool isCount(const QString &text);
bool isCount(const QVariant &value);
// `format` with the (trimmed) text in place of %1, or `fallback` when it is not plain.
QString amount(const QString &format, const QString &text, const QString &fallback = {});
QString count(const QString &format, const QString &text, const QString &fallback = {});
QString count(const QString &format, const QVariant &value, const QString &fallback = {});
} // namespace ShownNumber

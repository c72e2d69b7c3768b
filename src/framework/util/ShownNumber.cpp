#include "framework/util/ShownNumber.h"

#include <QRegularExpression>
#include <cmath>

namespace {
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
    static const QRegularExpression plain(QStringLiteral("^-?(?:0|[1-9][0-9]{0,14})(?:\\.([0-9]{1,8}))?$"));
    const QString t = text.trimmed();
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
    static const QRegularExpression whole(QStringLiteral("^(?:0|[1-9][0-9]{0,8})$"));
    return whole.match(text.trimmed()).hasMatch();
}

bool ShownNumber::isCount(const QVariant &value) {
    return isCount(countText(value));
}

QString ShownNumber::amount(const QString &format, const QString &text, const QString &fallback) {
    return isAmount(text) ? format.arg(text.trimmed()) : fallback;
}

QString ShownNumber::count(const QString &format, const QString &text, const QString &fallback) {
    return isCount(text) ? format.arg(text.trimmed()) : fallback;
}

QString ShownNumber::count(const QString &format, const QVariant &value, const QString &fallback) {
    return count(format, countText(value), fallback);
}

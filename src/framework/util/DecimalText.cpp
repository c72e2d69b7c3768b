/*
 * Splits a decimal text into sign, integer digits and fraction digits, then compares and rounds on
 * those digits alone. The constructor strips the zeros that carry no value, and the rest relies on
 * that: integers can be ranked by length, and zero is simply two empty runs. A text that fails to
 * parse leaves the object in its default, invalid state.
 */
#include "framework/util/DecimalText.h"

#include <algorithm>

namespace {
// Takes ASCII digits only. An empty run passes, which is what lets ".50" and "3." through.
bool allDigits(QStringView s) {
    for (QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// Compares two digit runs without leading zeros as whole numbers.
int compareIntegers(const QString &a, const QString &b) {
    // Without leading zeros the longer run is the larger number: "100" beats "99".
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    return a.compare(b);
}

// Compares two fraction runs; a missing digit reads as 0.
int compareFractions(const QString &a, const QString &b) {
    const qsizetype n = qMax(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const QChar x = i < a.size() ? a.at(i) : u'0';
        const QChar y = i < b.size() ? b.at(i) : u'0';
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

// Adds one to a run of digits ("199" → "200", "99" → "100").
QString incremented(QString digits) {
    qsizetype i = digits.size() - 1;
    for (; i >= 0; --i) {
        if (digits.at(i) == u'9') {
            digits[i] = u'0';
        } else {
            digits[i] = QChar(digits.at(i).unicode() + 1);
            return digits;
        }
    }
    return u'1' + digits;
}
} // namespace

DecimalText::DecimalText(const QString &text) {
    QStringView s = QStringView(text).trimmed();
    bool negative = false;
    if (!s.isEmpty() && (s.front() == u'-' || s.front() == u'+')) {
        negative = s.front() == u'-';
        s = s.mid(1);
    }
    const qsizetype dot = s.indexOf(u'.');
    const QStringView integer = dot < 0 ? s : s.left(dot);
    const QStringView fraction = dot < 0 ? QStringView() : s.mid(dot + 1);
    // Catches an empty text, a lone sign and a lone point. A second point stays in the fraction
    // and fails the digit test below.
    if (integer.isEmpty() && fraction.isEmpty())
        return;
    if (!allDigits(integer) || !allDigits(fraction))
        return;
    qsizetype lead = 0;
    while (lead < integer.size() && integer.at(lead) == u'0')
        ++lead;
    qsizetype trail = fraction.size();
    while (trail > 0 && fraction.at(trail - 1) == u'0')
        --trail;
    m_integer = integer.mid(lead).toString();
    m_fraction = fraction.left(trail).toString();
    m_negative = negative;
    m_valid = true;
}

int DecimalText::compare(const DecimalText &a, const DecimalText &b) {
    // With one side invalid this gives 1 or -1 in favour of the valid one, and 0 when both are
    // invalid.
    if (!a.m_valid || !b.m_valid)
        return int(a.m_valid) - int(b.m_valid);
    const bool aNeg = a.isNegative();
    const bool bNeg = b.isNegative();
    if (aNeg != bNeg)
        return aNeg ? -1 : 1;
    int magnitude = compareIntegers(a.m_integer, b.m_integer);
    if (magnitude == 0)
        magnitude = compareFractions(a.m_fraction, b.m_fraction);
    return aNeg ? -magnitude : magnitude;
}

QString DecimalText::toFixed(int places) const {
    if (!m_valid)
        return {};
    places = qMax(0, places);
    QString integer = m_integer.isEmpty() ? QStringLiteral("0") : m_integer;
    QString fraction = m_fraction.leftJustified(places, u'0', true);
    // The first dropped digit alone decides: for "8.885" at two places it is the last 5, so "888"
    // becomes "889".
    const bool roundUp = m_fraction.size() > places && m_fraction.at(places) >= u'5';
    if (roundUp) {
        // Carry through the kept digits as one number: "9.995" → "10.00".
        QString digits = incremented(integer + fraction);
        // Split from the right, since a carry can lengthen the integer part: "999" becomes "1000",
        // then "10" and "00".
        integer = digits.left(digits.size() - places);
        fraction = digits.right(places);
    }
    QString out = integer;
    if (places > 0)
        out += u'.' + fraction;
    // Tested after rounding, so "-0.001" at two places gives "0.00" without a minus.
    const bool allZero =
        std::all_of(out.cbegin(), out.cend(), [](QChar c) { return c == u'0' || c == u'.'; });
    if (m_negative && !allZero)
        out.prepend(u'-');
    return out;
}

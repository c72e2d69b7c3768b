#pragma once
#include <QString>

// An amount kept as the decimal text it came in: read, tested, compared and formatted digit by
// digit, so no binary floating point ever sits between the server's amount and what is shown.
// A plain decimal is an optional sign, digits and an optional fraction ("12", "-0.5", ".50",
// "3."); anything else (exponents, separators, blanks inside, an empty text) is not valid.
class DecimalText {
public:
    DecimalText() = default;
    explicit DecimalText(const QString &text);

    bool isValid() const { return m_valid; }
    // Valid and equal to zero ("0", "0.0", "-0.00"); an invalid text is not zero.
    bool isZero() const { return m_valid && m_integer.isEmpty() && m_fraction.isEmpty(); }
    bool isNegative() const { return m_valid && m_negative && !isZero(); }

    // Negative, 0 or positive as a is below, equal to or above b. An invalid text sorts below
    // every valid one; two invalid texts are equal.
    static int compare(const DecimalText &a, const DecimalText &b);

    // The value with exactly `places` fraction digits, rounding half away from zero
    // ("8.885" → "8.89", "-2.345" → "-2.35"); an empty text when not valid.
    QString toFixed(int places) const;

    // Convenience for the common case of a server text.
    static bool isZeroText(const QString &text) { return DecimalText(text).isZero(); }
    static QString fixed(const QString &text, int places) { return DecimalText(text).toFixed(places); }

    friend bool operator==(const DecimalText &a, const DecimalText &b) { return compare(a, b) == 0; }
    friend bool operator<(const DecimalText &a, const DecimalText &b) { return compare(a, b) < 0; }

private:
    bool m_valid = false;
    bool m_negative = false;
    QString m_integer;  // no leading zeros; empty for 0
    QString m_fraction; // no trailing zeros
};

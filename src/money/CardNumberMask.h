#pragma once
#include <QString>

// How a card number (or a payment account holding "@") is shown.
namespace CardNumberMask {
// The lists, the income rows and the withdrawal screen: "尾号%@" with the last 4 characters
// (the whole number under 5), and "%@**@**%@" with the first 2 and last 4 for an account with
// "@" long enough (9 or more) that the two ends do not give it away whole.
QString tail(const QString &cardno);
// The card details: "******%@" with the last 4 characters (the whole number under 5).
QString stars(const QString &cardno);
// The withdrawal records: the last 4 characters (the whole number under 5), even with "@".
QString lastFour(const QString &cardno);
// A card as a screen reader names its row: "招商银行 尾号 1234", or the bank and the masked
// account for one holding "@".
QString spoken(const QString &bankname, const QString &cardno);
} // namespace CardNumberMask

/*
 * Copies the text character by character, putting a word joiner before each character after an
 * opening quote, up to and including the closing quote.
 */
#include "platform/ui/QuotedNames.h"

namespace {
constexpr QChar kOpen(0x201C);
constexpr QChar kClose(0x201D);
constexpr QChar kWordJoiner(0x2060);
} // namespace

QString QuotedNames::keptWhole(const QString &text) {
    QString shown;
    shown.reserve(text.size() * 2);
    bool inside = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (inside && i > 0)
            shown += kWordJoiner;
        shown += c;
        // An opening quote with no closing one after it starts nothing.
        if (c == kOpen && text.indexOf(kClose, i + 1) > i)
            inside = true;
        else if (c == kClose)
            inside = false;
    }
    return shown;
}

#pragma once
#include <QString>

// A text from a reply as a screen may show it: NUL, the other control characters and the
// noncharacters (U+FFFE, U+FFFF, U+10FFFF, …), which draw as a box, are dropped. Line breaks
// and tabs stay, as the texts lay out with them.
namespace ShownText {
QString clean(const QString &text);
} // namespace ShownText

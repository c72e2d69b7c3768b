#pragma once
#include <QString>

// Names in Chinese quotes (“我的收入”) read as one word: the text to show, with word joiners
// inside each quoted name, so that a wrapping label never breaks a line within one.
namespace QuotedNames {
QString keptWhole(const QString &text);
}

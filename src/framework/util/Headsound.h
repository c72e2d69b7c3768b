#pragma once
#include <QChar>
#include <QString>

// Pinyin initials of Chinese texts, for ordering by initial.
class Headsound {
public:
    // The initial of a character from U+4E00 to U+9FA5; "#" for any other.
    static QChar pinyinFirstLetter(QChar c);
    // The initials of the text's characters joined by `seperate`: Chinese characters give their
    // initial, Latin letters themselves, anything else "#".
    static QString firstLetterUsingSeperate(const QString &seperate, const QString &chineseString);
    static QString firstLetters(const QString &text);
    // The first character's initial.
    static QString firstLetter(const QString &text);
};

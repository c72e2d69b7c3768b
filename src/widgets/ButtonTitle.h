#pragma once
#include <QString>

class QAbstractButton;

// Titles from the server or the user on buttons, shown as plain text: a button reads "&" as the
// mark of a keyboard shortcut (it hides the "&" and grabs Alt with the next letter), so each "&"
// is doubled when the title is set and halved when it is read back.
class ButtonTitle {
public:
    static QString escaped(const QString &text);
    static void set(QAbstractButton *button, const QString &text);
    // The title as it was given to set().
    static QString of(const QAbstractButton *button);
};

#pragma once
#include <QString>

class QLineEdit;
class QWidget;

// The white input rows of the password and authentication forms: a text field of the system
// font of size 15 with a placeholder, one row of 44 points at `y`.
class FormField {
public:
    static constexpr int RowHeight = 44;
    static QLineEdit *create(QWidget *parent, int x, int y, int width, const QString &placeholder,
                             bool secret = false);
};

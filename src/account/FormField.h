#pragma once
#include <QRect>
#include <QString>

class QLineEdit;
class QWidget;

// The white input rows of the password and authentication forms: a text field of the system
// font of size 15 with a placeholder, one row of 44 points at `y`. A row spans the screen's width
// between margins of 15 points, whatever that width is.
class FormField {
public:
    static constexpr int RowHeight = 44;
    static constexpr int Margin = 15;
    // The row at `y`, from the left margin to `rightInset` points short of the right one.
    static QRect row(int y, int rightInset = 0);
    static QLineEdit *create(QWidget *parent, int y, const QString &placeholder, bool secret = false,
                             int rightInset = 0);
};

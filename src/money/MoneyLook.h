#pragma once
#include <QList>
#include <QRect>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// The looks the money forms share: a white field row and the orange submit button.
namespace MoneyLook {
QLineEdit *field(QWidget *parent, const QRect &frame, const QString &placeholder = {});
QPushButton *submitButton(QWidget *parent, const QRect &frame, const QString &title);
QWidget *caption(QWidget *parent, const QRect &frame, const QString &text);
// One line of a card row between `left` and `right`, a gap apart: each label after the first as
// wide as its text (at most `otherMax`), the last one against `right` with `lastAtRight`; the
// first, the bank's name, takes the room the others leave and ends in "…" where it is too narrow.
void lineUp(const QList<QLabel *> &labels, int left, int right, bool lastAtRight, int otherMax = 96);
} // namespace MoneyLook

#pragma once
#include <QRect>
#include <QString>

class QLineEdit;
class QPushButton;
class QWidget;

// The looks the money forms share: a white field row and the orange submit button.
namespace MoneyLook {
QLineEdit *field(QWidget *parent, const QRect &frame, const QString &placeholder = {});
QPushButton *submitButton(QWidget *parent, const QRect &frame, const QString &title);
QWidget *caption(QWidget *parent, const QRect &frame, const QString &text);
} // namespace MoneyLook

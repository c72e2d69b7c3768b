#pragma once
#include <QRect>
#include <QString>

class QLineEdit;
class QWidget;

// The rows of the app's short forms: a white panel, frameless fields with 15-pixel text and the
// grey line between two rows.
namespace FormRows {
QWidget *panel(QWidget *parent, const QRect &frame);
QLineEdit *field(QWidget *parent, const QString &placeholder, const QRect &frame,
                 const QString &objectName = QString());
// From x to the panel's right edge.
QWidget *separator(QWidget *panel, int x, int y);
} // namespace FormRows

#pragma once
#include <QColor>

class QWidget;

// One-side border lines on a view: at most one line per side, remembered on the view, placed
// from the view's size at that moment (they do not follow later size changes).
namespace CustomBorder {
QColor defaultColor(); // grey 220

void addTopBorder(QWidget *view);
void addBottomBorder(QWidget *view);
void addLeftBorder(QWidget *view);
void addRightBorder(QWidget *view);
void addTopBorderWithBorderWidth(QWidget *view, qreal width, const QColor &andBorderColor);
void addBottomBorderWithBorderWidth(QWidget *view, qreal width, const QColor &andBorderColor);
void addLeftBorderWithBorderWidth(QWidget *view, qreal width, const QColor &andBorderColor);
void addRightBorderWithBorderWidth(QWidget *view, qreal width, const QColor &andBorderColor);
void addAllBorder(QWidget *view);

void removeTopBorder(QWidget *view);
void removeBottomBorder(QWidget *view);
void removeLeftBorder(QWidget *view);
void removeRightBorder(QWidget *view);
void removeAllBorder(QWidget *view);

// Gives `other` a border round its whole edge, 0.5 wide in grey 220.
void addNewAllBorder(QWidget *other);
// Gives `other` a border of `borderWidth` in grey 220 with rounded corners.
void addBorder(QWidget *other, qreal borderWidth, qreal cornerRadius);

// The line remembered for a side ("kclayerTopBorderKey", ...), or null.
QWidget *borderLine(QWidget *view, const char *key);
} // namespace CustomBorder

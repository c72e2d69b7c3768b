#pragma once
#include <QRect>

class QWidget;

// Keeps a text field above the keyboard: the view moves up by how far
// the field's bottom reaches into the lowest 250 points of the remembered view frame.
class FieldLift {
public:
    static constexpr int KeyboardReach = 250;
    static constexpr int DurationMs = 300;

    // How far the view goes up for the field (0: it stays).
    static int lift(QWidget *view, const QRect &viewFrame, QWidget *field);
    static void liftAbove(QWidget *view, const QRect &viewFrame, QWidget *field);
    static void putBack(QWidget *view, const QRect &viewFrame);
};

#pragma once
#include <QRect>

class QWidget;

// Keeps a text field above the keyboard: the view moves up by how far
// the field's bottom reaches into the lowest 250 points of the remembered view frame, never so
// far that a field of the view goes under the navigation bar.
class FieldLift {
public:
    static constexpr int KeyboardReach = 250;
    static constexpr int DurationMs = 300;

    // How far the view goes up for the field (0: it stays).
    static int lift(QWidget *view, const QRect &viewFrame, QWidget *field);
    static void liftAbove(QWidget *view, const QRect &viewFrame, QWidget *field);
    static void putBack(QWidget *view, const QRect &viewFrame);
    // The lifted frame for the view, moved down as far as needed so that no text field of the view
    // goes above the top of viewFrame (the navigation bar's bottom).
    static QRect keepFieldsBelowBar(QWidget *view, const QRect &viewFrame, const QRect &lifted);
};

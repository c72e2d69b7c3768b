#pragma once
#include <QPoint>

class QWidget;
class ScrollView;

// Finger-like drags through the window system (so events reach the widget under the pointer, with
// implicit grab), for widgets in a shown top-level window. Points are in `widget`'s coordinates.
// A drag moves the content by exactly `to - from`: the pointer first travels the router's slop.
namespace MouseDrag {
void press(QWidget *widget, QPoint at);
// Moves with the button held, in steps 16 ms apart (event time, nobody waits).
void moveTo(QWidget *widget, QPoint to, int steps = 5);
// `fling` releases right after the last move (the list keeps going); otherwise 200 ms later.
void release(QWidget *widget, QPoint at, bool fling = false);
// press, pass the slop, move to `to` shifted by the slop, release.
void drag(QWidget *widget, QPoint from, QPoint to, bool fling = false);
// press and pass the slop along the direction of `to`; returns the point the pointer is at.
QPoint begin(QWidget *widget, QPoint from, QPoint to);
void click(QWidget *widget, QPoint at);
// Turns a mouse wheel over `at`, one event a notch (120 eighths of a degree), through the window
// as the window system hands it on: notches > 0 towards the user (the list moves on down), < 0 away.
void wheel(QWidget *widget, QPoint at, int notches);
// Where the last press or move left the pointer.
QPoint current();
// A list scrolled to its end and pulled 160 points further up, for the next page.
void pullUpPastEnd(ScrollView *list);
// A list scrolled to offset 0 and pulled 200 points down from `fromY`, to refresh.
void pullDownFromTop(ScrollView *list, int fromY, int distance = 200);
} // namespace MouseDrag

/*
 * Turns points given in a widget's coordinates into simulated mouse and wheel events sent to its
 * top-level window. The pointer's last place is one shared variable, set by press and moveTo and
 * read as the start of the next move, so a press has to come before a move. The drag and the two
 * pulls start with begin, which crosses the slop before the travel that counts.
 */
#include "support/MouseDrag.h"

#include "platform/ui/ScrollView.h"
#include <QCoreApplication>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>
#include <QtTest/qtestspontaneevent.h>
#include <cmath>

namespace {
QWindow *windowOf(QWidget *widget) {
    return widget->window()->windowHandle();
}
QPoint inWindow(QWidget *widget, QPoint p) {
    return widget->mapTo(widget->window(), p);
}
QPoint slopStep(QPoint from, QPoint to) {
    const QPoint d = to - from;
    // A drag to its own start has no direction, and the division by the length below would be 0 /
    // 0.
    if (d.isNull())
        return {};
    // For a step of (30,40) the length is 50, so the result is (4,6), from 4.2 and 5.6 rounded.
    const double len = std::hypot(double(d.x()), double(d.y()));
    // One point past the router's slop.
    return QPoint(qRound(d.x() / len * 7), qRound(d.y() / len * 7));
}
QPoint s_last;
} // namespace

namespace MouseDrag {
void press(QWidget *widget, QPoint at) {
    s_last = at;
    QTest::mousePress(windowOf(widget), Qt::LeftButton, {}, inWindow(widget, at), 1);
}

void moveTo(QWidget *widget, QPoint to, int steps) {
    const QPoint from = s_last;
    for (int i = 1; i <= steps; ++i) {
        // Counted from the fixed start, so rounding does not add up: 10 points in 4 steps give 3,
        // 5, 8, 10, and the last step lands on `to`.
        const QPoint p = from + (to - from) * i / steps;
        QTest::mouseMove(windowOf(widget), inWindow(widget, p), 16);
    }
    s_last = to;
}

void release(QWidget *widget, QPoint at, bool fling) {
    QTest::mouseRelease(windowOf(widget), Qt::LeftButton, {}, inWindow(widget, at), fling ? 1 : 200);
}

QPoint begin(QWidget *widget, QPoint from, QPoint to) {
    press(widget, from);
    const QPoint p = from + slopStep(from, to);
    moveTo(widget, p, 1);
    return p;
}

void drag(QWidget *widget, QPoint from, QPoint to, bool fling) {
    // From y 0 to y 100 the slop is 7: begin stops at 7 and the move ends at 107, which leaves 100
    // points of travel after the slop.
    const QPoint slop = slopStep(from, to);
    begin(widget, from, to);
    moveTo(widget, to + slop);
    release(widget, to + slop, fling);
}

QPoint current() {
    return s_last;
}

void click(QWidget *widget, QPoint at) {
    press(widget, at);
    release(widget, at);
}
void wheel(QWidget *widget, QPoint at, int notches) {
    QWindow *window = windowOf(widget);
    const QPointF local = inWindow(widget, at);
    const QPoint angle(0, notches > 0 ? -120 : 120);
    for (int i = 0; i < qAbs(notches); ++i) {
        QWheelEvent e(local, window->mapToGlobal(local), QPoint(), angle, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        // As from the window system (as QTest sends its mouse events): an ignored wheel goes on
        // to the widgets under it.
        QSpontaneKeyEvent::setSpontaneous(&e);
        QCoreApplication::instance()->notify(window, &e);
    }
}

void pullUpPastEnd(ScrollView *list) {
    // A list whose largest offset is negative starts at 0 instead.
    list->setContentOffset({0, qMax(0.0, list->maximumContentOffset().y())});
    const QPoint from(160, list->height() - 40);
    const QPoint at = begin(list, from, from + QPoint(0, -160));
    moveTo(list, at + QPoint(0, -160));
    release(list, at + QPoint(0, -160));
}

void pullDownFromTop(ScrollView *list, int fromY, int distance) {
    list->setContentOffset({0, 0});
    const QPoint from(160, fromY);
    const QPoint at = begin(list, from, from + QPoint(0, distance));
    moveTo(list, at + QPoint(0, distance));
    release(list, at + QPoint(0, distance));
}

} // namespace MouseDrag

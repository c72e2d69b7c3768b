#pragma once
#include <QByteArray>
#include <QList>
#include <QRect>
#include <QVariant>
#include <functional>

class QObject;
class QWidget;

// Property and frame animations with a completion. Durations are the screens' own (in
// milliseconds) and pass through Animation::duration, so with the scale at 0 the end values are
// set and the completion runs at once.
class ViewAnimation {
public:
    enum Curve { EaseInOut, Linear };
    struct Change {
        QObject *target;
        QByteArray property;
        QVariant to;
    };

    static void animate(int durationMs, const QList<Change> &changes, std::function<void()> completion = {},
                        Curve curve = EaseInOut, int delayMs = 0);
    static void animateFrame(QWidget *view, const QRect &frame, int durationMs,
                             std::function<void()> completion = {}, Curve curve = EaseInOut);
};

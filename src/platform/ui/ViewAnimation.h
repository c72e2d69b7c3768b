#pragma once
#include <QByteArray>
#include <QEasingCurve>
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
    enum Curve { EaseInOut, Linear, EaseOut };
    static QEasingCurve easingCurve(Curve curve);
    struct Change {
        QObject *target;
        QByteArray property;
        QVariant to;
    };

    static void animate(int durationMs, const QList<Change> &changes, std::function<void()> completion = {},
                        Curve curve = EaseInOut, int delayMs = 0);
    static void animateFrame(QWidget *view, const QRect &frame, int durationMs,
                             std::function<void()> completion = {}, Curve curve = EaseInOut);

    // A number counted from `from` to `to` on `target` under `key`: the writer hears every frame
    // and, with `last` true, the end value once. A new count under the same key on the same target
    // replaces the running one (which writes nothing more); the count ends with its target.
    using NumberWriter = std::function<void(double value, bool last)>;
    static void animateNumber(QObject *target, const QString &key, double from, double to, int durationMs,
                              NumberWriter writer, const QEasingCurve &curve = QEasingCurve::Linear);
    // The running count under key on target, if any (tests step it through Qt's animation clock).
    static bool isAnimatingNumber(const QObject *target, const QString &key);
    // A cubic Bézier timing curve from (0, 0) to (1, 1) through the two control points.
    static QEasingCurve bezierCurve(const QPointF &c1, const QPointF &c2);
};

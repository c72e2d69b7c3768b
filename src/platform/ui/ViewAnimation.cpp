/*
 * Runs Qt property animations and counted numbers, and reports their end through a callback.
 * animate gathers its changes into one parallel group that deletes itself once stopped, and
 * animateFrame is that same path for a widget's geometry. animateNumber keeps its animation as a
 * direct child of the target, under an object name made from the key; that name is how a later
 * call finds the count to replace and how isAnimatingNumber answers.
 */
#include "platform/ui/ViewAnimation.h"

#include "platform/ui/Animation.h"

#include <QCoreApplication>
#include <QParallelAnimationGroup>
#include <QPointer>
#include <QPropertyAnimation>
#include <QSequentialAnimationGroup>
#include <QVariantAnimation>
#include <QWidget>

QEasingCurve ViewAnimation::easingCurve(Curve curve) {
    switch (curve) {
    case Linear:
        return QEasingCurve::Linear;
    case EaseOut:
        return QEasingCurve::OutQuad;
    case EaseInOut:
        // EaseInOut shares the last return with any value outside the enum.
        break;
    }
    return QEasingCurve::InOutQuad;
}

void ViewAnimation::animate(int durationMs, const QList<Change> &changes, std::function<void()> completion,
                            Curve curve, int delayMs) {
    const int duration = Animation::duration(durationMs);
    const int delay = Animation::duration(delayMs);
    // Both times must be gone for the direct path: a duration of 0 with a delay of 200 still
    // builds the animation, so the values change only after the pause.
    if (duration <= 0 && delay <= 0) {
        for (const Change &c : changes)
            if (c.target)
                c.target->setProperty(c.property.constData(), c.to);
        if (completion)
            completion();
        return;
    }
    auto *group = new QParallelAnimationGroup;
    for (const Change &c : changes) {
        if (!c.target)
            continue;
        auto *a = new QPropertyAnimation(c.target, c.property);
        a->setDuration(duration);
        // No start value is given, so each property starts from what it holds when its animation
        // begins, which is after the pause if there is one.
        a->setEndValue(c.to);
        a->setEasingCurve(easingCurve(curve));
        group->addAnimation(a);
    }
    // The outermost animation is the one owned, watched and started: with a delay of 100 and a
    // duration of 300 the completion comes after 400.
    QAbstractAnimation *run = group;
    if (delay > 0) {
        auto *seq = new QSequentialAnimationGroup;
        seq->addPause(delay);
        seq->addAnimation(group);
        run = seq;
    }
    // Owned by the application while it runs, so one still running at exit is freed with it.
    run->setParent(QCoreApplication::instance());
    QObject::connect(run, &QAbstractAnimation::finished, [completion] {
        if (completion)
            completion();
    });
    run->start(QAbstractAnimation::DeleteWhenStopped);
}

void ViewAnimation::animateFrame(QWidget *view, const QRect &frame, int durationMs,
                                 std::function<void()> completion, Curve curve) {
    animate(durationMs, {{view, "geometry", frame}}, std::move(completion), curve);
}

namespace {
QString numberAnimationName(const QString &key) {
    return QStringLiteral("numberAnimation:") + key;
}
} // namespace

void ViewAnimation::animateNumber(QObject *target, const QString &key, double from, double to, int durationMs,
                                  NumberWriter writer, const QEasingCurve &curve) {
    if (!target)
        return;
    const QString name = numberAnimationName(key);
    // The running count under this key stops without another frame.
    if (auto *running = target->findChild<QVariantAnimation *>(name, Qt::FindDirectChildrenOnly)) {
        // Disconnected before the stop, so the old writer cannot be called by it and the old end
        // value is never delivered.
        running->disconnect();
        running->stop();
        delete running;
    }
    // Looked at only after the old count is gone, so no later frame of it can overwrite an end
    // value written at once.
    const int duration = Animation::duration(durationMs);
    if (duration <= 0) {
        if (writer)
            writer(to, true);
        return;
    }
    auto *count = new QVariantAnimation(target);
    count->setObjectName(name);
    count->setStartValue(from);
    count->setEndValue(to);
    count->setDuration(duration);
    count->setEasingCurve(curve);
    QObject::connect(count, &QVariantAnimation::valueChanged, target, [count, writer](const QVariant &value) {
        // The end value comes once, through finished.
        if (writer && count->currentTime() < count->duration())
            writer(value.toDouble(), false);
    });
    QObject::connect(count, &QAbstractAnimation::finished, target, [count, to, writer] {
        // The count is inside its own signal here, so it is deleted later. Its name goes before
        // the writer runs: a writer that starts a new count under the key must not find this one
        // and delete it.
        count->deleteLater();
        count->setObjectName(QString());
        if (writer)
            writer(to, true);
    });
    // The first frame at once: the count visibly starts from `from`.
    if (writer)
        writer(from, false);
    count->start();
}

bool ViewAnimation::isAnimatingNumber(const QObject *target, const QString &key) {
    return target &&
           target->findChild<QVariantAnimation *>(numberAnimationName(key), Qt::FindDirectChildrenOnly);
}

QEasingCurve ViewAnimation::bezierCurve(const QPointF &c1, const QPointF &c2) {
    // The spline starts at (0, 0) by itself, so one segment ending at (1, 1) makes the whole
    // curve.
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(c1, c2, QPointF(1, 1));
    return curve;
}

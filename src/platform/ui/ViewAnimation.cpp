#include "platform/ui/ViewAnimation.h"

#include "platform/ui/Animation.h"

#include <QCoreApplication>
#include <QParallelAnimationGroup>
#include <QPointer>
#include <QPropertyAnimation>
#include <QSequentialAnimationGroup>
#include <QWidget>

void ViewAnimation::animate(int durationMs, const QList<Change> &changes, std::function<void()> completion,
                            Curve curve, int delayMs) {
    const int duration = Animation::duration(durationMs);
    const int delay = Animation::duration(delayMs);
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
        a->setEndValue(c.to);
        a->setEasingCurve(curve == Linear ? QEasingCurve::Linear : QEasingCurve::InOutQuad);
        group->addAnimation(a);
    }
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

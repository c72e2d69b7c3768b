/*
 * start() takes one of two routes: under the manual clock the timer joins the shared registry with
 * a due time for advance() to reach, otherwise a child QTimer drives it. Both end in fire().
 */
#include "platform/system/Timer.h"

#include <QTimer>
#include <algorithm>

struct TimerRegistry {
    bool manual = false;
    qint64 now = 0;
    QList<QPointer<Timer>> timers;

    static TimerRegistry &get() {
        static TimerRegistry r;
        return r;
    }
};

Timer::Timer(QObject *parent) : QObject(parent) {}

Timer::~Timer() {
    TimerRegistry::get().timers.removeAll(this);
}

void Timer::start(int intervalMs, bool repeats) {
    // Ends any earlier run, so a restarted timer is not listed twice.
    stop();
    m_interval = std::max(0, intervalMs);
    m_repeats = repeats;
    m_active = true;
    auto &reg = TimerRegistry::get();
    if (reg.manual) {
        m_due = reg.now + m_interval;
        reg.timers.append(this);
        return;
    }
    if (!m_timer) {
        m_timer = new QTimer(this);
        connect(m_timer, &QTimer::timeout, this, &Timer::fire);
    }
    m_timer->setSingleShot(!repeats);
    m_timer->start(m_interval);
}

void Timer::stop() {
    m_active = false;
    if (m_timer)
        m_timer->stop();
    TimerRegistry::get().timers.removeAll(this);
}

void Timer::fire() {
    // Stopped before the signal, so a handler can start the timer again without that start being
    // undone.
    if (!m_repeats)
        stop();
    emit timeout();
}

void Timer::singleShot(int ms, QObject *context, std::function<void()> fn) {
    auto *timer = new Timer(context);
    QPointer<QObject> guard(context);
    const bool hadContext = context != nullptr;
    connect(timer, &Timer::timeout, timer, [timer, guard, hadContext, fn] {
        // Only queued, so the timer outlives the call of fn below.
        timer->deleteLater();
        if (!hadContext || guard)
            fn();
    });
    timer->start(ms, false);
}

void Timer::setManualClock(bool manual) {
    TimerRegistry::get().manual = manual;
}

bool Timer::manualClock() {
    return TimerRegistry::get().manual;
}

void Timer::advance(int ms) {
    auto &reg = TimerRegistry::get();
    const qint64 end = reg.now + ms;
    for (;;) {
        // The earliest due timer within the step; ties keep start order.
        Timer *next = nullptr;
        // Searched afresh each round, because a handler may start, stop or delete timers.
        for (const auto &t : reg.timers)
            if (t && t->m_active && t->m_due <= end && (!next || t->m_due < next->m_due))
                next = t;
        if (!next)
            break;
        reg.now = next->m_due;
        // Moved on before firing, so a stop or restart in the handler has the last word. The step
        // is at least 1, or an interval of 0 would never pass end. From 0, advance(250) fires a
        // repeating 100 ms timer at 100 and 200 and leaves it due at 300.
        if (next->m_repeats)
            next->m_due += std::max(1, next->m_interval);
        next->fire();
    }
    reg.now = end;
    reg.timers.removeIf([](const QPointer<Timer> &t) { return !t; });
}

#pragma once
#include <QObject>
#include <QPointer>
#include <functional>

class QTimer;

// A one-time or repeating timer on the main thread. Tests switch to a manual clock and step it
// with advance(), so countdowns and delays run without waiting.
class Timer : public QObject {
    Q_OBJECT
public:
    explicit Timer(QObject *parent = nullptr);
    ~Timer() override;

    void start(int intervalMs, bool repeats);
    void stop();
    bool isActive() const { return m_active; }
    int interval() const { return m_interval; }

    // Calls fn once after ms, unless context has gone by then.
    static void singleShot(int ms, QObject *context, std::function<void()> fn);

    // Manual clock for tests: timers then fire only from advance().
    static void setManualClock(bool manual);
    static bool manualClock();
    static void advance(int ms);

signals:
    void timeout();

private:
    void fire();

    QTimer *m_timer = nullptr;
    bool m_active = false;
    bool m_repeats = false;
    int m_interval = 0;
    qint64 m_due = 0;
    friend struct TimerRegistry;
};

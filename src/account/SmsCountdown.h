#pragma once
#include <QObject>
#include <QPointer>

class SmsCodeButton;
class Timer;

// The countdown of an SMS-code button, shared by every screen that asks for a code. start()
// disables the button with "剩下120秒" and ticks once a second ("剩下%d秒" with the seconds
// left, down to 0); the tick after 0 stops it and enables the button again. A running
// countdown is stopped before it restarts, and the screen stops it when it goes away. It runs
// on the platform Timer, so tests step it with Timer::advance.
class SmsCountdown : public QObject {
    Q_OBJECT
public:
    static constexpr int Seconds = 120;

    explicit SmsCountdown(SmsCodeButton *button, QObject *parent = nullptr);

    void start();
    void stop();
    // One tick of the timer.
    void fire();

    int times() const { return m_times; }
    // The running timer, or none.
    Timer *timer() const { return m_timer; }
    bool isRunning() const { return m_timer != nullptr; }

    // "剩下%d秒" with the seconds.
    static QString title(int seconds);

signals:
    void ticked(int times);
    void stopped();

private:
    QPointer<SmsCodeButton> m_button;
    QPointer<Timer> m_timer;
    int m_times = 0;
};

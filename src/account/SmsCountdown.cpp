/*
 * Drives the button's disabled title from a repeating one-second timer, with start(), fire() and
 * stop() sharing the timer and the seconds left.
 */
#include "account/SmsCountdown.h"

#include "account/SmsCodeButton.h"
#include "platform/system/Timer.h"

SmsCountdown::SmsCountdown(SmsCodeButton *button, QObject *parent) : QObject(parent), m_button(button) {}

QString SmsCountdown::title(int seconds) {
    return QStringLiteral("剩下%1秒").arg(seconds);
}

void SmsCountdown::start() {
    // A second countdown never runs beside the first: the old timer goes before the new one.
    if (m_timer) {
        m_timer->stop();
        m_timer->deleteLater();
    }
    if (m_button) {
        m_button->setEnabled(false);
        m_button->setTitle(title(Seconds), StyledButton::Disabled);
    }
    // The first tick shows 119 and the 120th shows 0; the 121st finds 0 here and stops.
    m_times = Seconds;
    m_timer = new Timer(this);
    connect(m_timer, &Timer::timeout, this, &SmsCountdown::fire);
    m_timer->start(1000, true);
}

void SmsCountdown::stop() {
    if (m_timer) {
        m_timer->stop();
        // stop() can run inside the timer's own signal, so the timer is deleted later. The pointer
        // is cleared by hand because isRunning() would otherwise stay true until then.
        m_timer->deleteLater();
        m_timer = nullptr;
    }
    if (m_button)
        m_button->setEnabled(true);
    emit stopped();
}

void SmsCountdown::fire() {
    if (m_times == 0) {
        stop();
        return;
    }
    --m_times;
    if (m_button)
        m_button->setTitle(title(m_times), StyledButton::Disabled);
    emit ticked(m_times);
}

/*
 * Drives a countdown bound to a text-message code button on a hand-moved clock, so two minutes of
 * ticks pass without waiting. Each test builds a button and a countdown on it, starts it, advances
 * the clock and reads the result from the button's state and title and from the countdown's own
 * counter. The manual clock has to be on before a countdown starts, and the per-test setup sees to
 * that.
 */
#include <QTest>

#include "account/SmsCodeButton.h"
#include "account/SmsCountdown.h"
#include "platform/system/Timer.h"
#include "support/TestMain.h"

class TestSmsCountdown : public QObject {
    Q_OBJECT
private slots:
    void init() { Timer::setManualClock(true); }
    // The clock mode is a static switch shared by the whole process, so it is put back after each
    // test.
    void cleanup() { Timer::setManualClock(false); }

    void countsDownAndGivesTheButtonBack() {
        SmsCodeButton button;
        SmsCountdown countdown(&button);
        const QString normal = button.currentTitle();
        countdown.start();
        QVERIFY(!button.isEnabled());
        QCOMPARE(button.currentTitle(), QStringLiteral("剩下120秒"));
        QCOMPARE(countdown.times(), 120);

        Timer::advance(999);
        QCOMPARE(button.currentTitle(), QStringLiteral("剩下120秒"));
        Timer::advance(1);
        QCOMPARE(button.currentTitle(), QStringLiteral("剩下119秒"));
        // 118 more ticks take 119 down to 1.
        Timer::advance(118 * 1000);
        QCOMPARE(button.currentTitle(), QStringLiteral("剩下1秒"));
        Timer::advance(1000);
        QCOMPARE(button.currentTitle(), QStringLiteral("剩下0秒"));
        QVERIFY(!button.isEnabled());
        QVERIFY(countdown.isRunning());

        // The tick after 0, 121 s after the start, ends it.
        Timer::advance(1000);
        QVERIFY(button.isEnabled());
        QVERIFY(!countdown.isRunning());
        QCOMPARE(button.currentTitle(), normal);
        // Five further seconds show that no late tick takes the count below 0.
        Timer::advance(5000);
        QCOMPARE(countdown.times(), 0);
        QVERIFY(button.isEnabled());
    }

    void restartStopsTheRunningTimerFirst() {
        SmsCodeButton button;
        SmsCountdown countdown(&button);
        QList<int> ticks;
        connect(&countdown, &SmsCountdown::ticked, this, [&](int t) { ticks << t; });
        countdown.start();
        Timer::advance(50 * 1000);
        QCOMPARE(countdown.times(), 70);
        countdown.start();
        QCOMPARE(button.currentTitle(), QStringLiteral("剩下120秒"));
        // Drops the first run's ticks, so that the list holds just those after the restart. A
        // surviving first timer would add extra entries to the three expected.
        ticks.clear();
        Timer::advance(3000);
        // One timer: one tick a second.
        QCOMPARE(ticks, (QList<int>{119, 118, 117}));
        Timer::advance(117 * 1000);
        QCOMPARE(countdown.times(), 0);
        QVERIFY(countdown.isRunning());
        Timer::advance(1000);
        QVERIFY(!countdown.isRunning());
        QVERIFY(button.isEnabled());
    }

    void stopEnablesAtOnceAndTicksNoMore() {
        SmsCodeButton button;
        SmsCountdown countdown(&button);
        countdown.start();
        Timer::advance(10 * 1000);
        countdown.stop();
        QVERIFY(button.isEnabled());
        QVERIFY(!countdown.timer());
        Timer::advance(10 * 1000);
        QCOMPARE(countdown.times(), 110);
        // Stopping leaves the last count, 120 - 10 = 110, in the disabled title, which is asked
        // for by state because the button is enabled again.
        QCOMPARE(button.title(StyledButton::Disabled), QStringLiteral("剩下110秒"));
    }

    void outlivesItsButton() {
        auto *button = new SmsCodeButton;
        SmsCountdown countdown(button);
        countdown.start();
        delete button;
        // One second past the full 121 s run, so every tick, the ending one included, comes after
        // the button is gone.
        Timer::advance(122 * 1000);
        QVERIFY(!countdown.isRunning());
    }
};

SF_TEST_MAIN(TestSmsCountdown)
#include "tst_sms_countdown.moc"

#pragma once
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTest>
#include <QTimer>

// Waiting in a test for what the app and the local server do, both on this thread.
//
// Qt Test's own waits look again only every 50 ms (QTRY_*) and sleep 10 ms between two passes of
// the event loop (qWait, qWaitFor), so every hop of a call (the app sends, the server reads and
// answers, the app reads) waits for the next pass. This wait blocks in the event loop until
// something happens and looks again after every pass, so it lasts as long as what it waits for.
namespace TestWait {
// How often a wait looks again when no event comes, for conditions that only time makes true.
constexpr int kLookAgainMs = 5;

template <typename Done> bool until(Done done, int timeoutMs = 5000) {
    if (done())
        return true;
    QDeadlineTimer deadline(timeoutMs, Qt::PreciseTimer);
    QTimer lookAgain;
    lookAgain.setTimerType(Qt::PreciseTimer);
    lookAgain.start(kLookAgainMs);
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (done())
            return true;
    } while (!deadline.hasExpired());
    return done();
}
} // namespace TestWait

// QTRY_VERIFY, QTRY_COMPARE and the rest wait through TestWait::until; qt_test_i is the time
// waited, which Qt Test's message on a late success reads.
#undef QTRY_LOOP_IMPL
#define QTRY_LOOP_IMPL(expr, timeoutValue, step)                                                             \
    [[maybe_unused]] int qt_test_i = 0;                                                                      \
    {                                                                                                        \
        QElapsedTimer qt_test_waited;                                                                        \
        qt_test_waited.start();                                                                              \
        (void)TestWait::until(                                                                               \
            [&] { return (QTest::runningTest() && QTest::currentTestFailed()) || bool(expr); },              \
            timeoutValue);                                                                                   \
        qt_test_i = int(qt_test_waited.elapsed());                                                           \
    }

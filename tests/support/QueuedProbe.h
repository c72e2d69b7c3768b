#pragma once
#include <QCoreApplication>
#include <QTest>
#include <QTimer>
#include <memory>

#include "support/TestWait.h"

// Calls queued on the main thread (queued invocations, zero-delay timers) run in the order they
// were queued. Once this probe, queued now, has run, every such call queued before it has run, so
// a check that nothing more happened needs no sleep. The kit stand-ins hand the outside apps'
// replies back this way, and the pull controls end their refreshing this way while animations
// take no time.
inline bool queuedCallsRan() {
    auto ran = std::make_shared<bool>(false);
    QTimer::singleShot(0, qApp, [ran] { *ran = true; });
    return TestWait::until([ran] { return *ran; });
}

#pragma once
#include <QLoggingCategory>

// The app's own console lines (kit callbacks, push payloads, sign-in results): quiet unless
// enabled, e.g. QT_LOGGING_RULES="shopfront.console.info=true".
Q_DECLARE_LOGGING_CATEGORY(lcConsole)

/*
 * Defines the category behind lcConsole(), with warnings and above enabled by default.
 */
#include "platform/ConsoleLog.h"

Q_LOGGING_CATEGORY(lcConsole, "shopfront.console", QtWarningMsg)

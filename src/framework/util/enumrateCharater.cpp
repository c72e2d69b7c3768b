/*
 * Logs each UTF-16 unit before handing it over; a character outside the BMP therefore arrives as
 * two calls.
 */
#include "framework/util/enumrateCharater.h"
#include "platform/ConsoleLog.h"

#include <QDebug>

void enumerateCharaterUsingBlock(const QString &text, const std::function<void(QChar, bool *stop)> &block) {
    bool stop = false;
    for (QChar c : text) {
        qCInfo(lcConsole).noquote() << "letter1:" + QString(c);
        block(c, &stop);
        if (stop)
            break;
    }
}

#pragma once
#include <QChar>
#include <QString>
#include <functional>

// Calls `block` with each UTF-16 character of `text` in order; the walk ends after the call
// that sets *stop.
void enumerateCharaterUsingBlock(const QString &text, const std::function<void(QChar, bool *stop)> &block);

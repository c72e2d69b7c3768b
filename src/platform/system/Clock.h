#pragma once
#include <QDateTime>
#include <functional>

// The wall clock as the app reads it; tests replace it to step time.
class Clock {
public:
    static QDateTime now();
    static qint64 secondsSinceEpoch() { return now().toSecsSinceEpoch(); }
    // Pass an empty function to return to the real clock.
    static void setSource(std::function<QDateTime()> source);
};

/*
 * Each call appends one formatted line to a single process-wide list, in call order; records()
 * hands out a copy of it and clearRecords() empties it.
 */
#include "platform/system/Analytics.h"

namespace {
QStringList &log() {
    // Created on first use, so it is ready however early a caller logs.
    static QStringList entries;
    return entries;
}
} // namespace

void Analytics::startWithAppkey(const QString &appKey, int reportPolicy, const QString &channelId) {
    log() << QString("start:%1:%2:%3").arg(appKey).arg(reportPolicy).arg(channelId);
}

void Analytics::setAppVersion(const QString &version) {
    log() << "version:" + version;
}
void Analytics::beginLogPageView(const QString &pageName) {
    log() << "begin:" + pageName;
}
void Analytics::endLogPageView(const QString &pageName) {
    log() << "end:" + pageName;
}
QStringList Analytics::records() {
    return log();
}
void Analytics::clearRecords() {
    log().clear();
}

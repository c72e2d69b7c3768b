/*
 * Keeps the run-time settings in one process-wide record that starts from the build settings and
 * built-in limits. Setters overwrite a single field, and a reader gets whatever the record holds
 * when it asks.
 */
#include "framework/AppSettings.h"

#include "BuildSettings.h"

namespace {
struct Values {
    QString apiHost = QString::fromUtf8(BuildSettings::apiHost);
    QString webHost = QString::fromUtf8(BuildSettings::webHost);
    int timeoutMs = 30000;
    qint64 replyCapBytes = 4ll * 1024 * 1024;
};

Values &values() {
    static Values v;
    return v;
}
} // namespace

QString AppSettings::apiHost() {
    return values().apiHost;
}
void AppSettings::setApiHost(const QString &host) {
    values().apiHost = host;
}
QString AppSettings::webHost() {
    return values().webHost;
}
void AppSettings::setWebHost(const QString &host) {
    values().webHost = host;
}
int AppSettings::requestTimeoutMs() {
    return values().timeoutMs;
}
void AppSettings::setRequestTimeoutMs(int ms) {
    values().timeoutMs = ms;
}
qint64 AppSettings::replyCapBytes() {
    return values().replyCapBytes;
}
void AppSettings::setReplyCapBytes(qint64 bytes) {
    values().replyCapBytes = bytes;
}
void AppSettings::reset() {
    // A fresh record runs the member initialisers again, so a field added to Values is reset too.
    values() = Values();
}

#pragma once
#include <QString>
#include <QtGlobal>

// Run-time settings that the start-up options (or a test) may override; every other value
// comes from the build settings (BuildSettings.h).
class AppSettings {
public:
    // "HOST[:PORT]" of the API server; calls go to "http://" + apiHost + path.
    static QString apiHost();
    static void setApiHost(const QString &host);
    // "HOST[:PORT]" of the web pages and share links.
    static QString webHost();
    static void setWebHost(const QString &host);
    // How long a transfer may take in all before it fails (30 s; tests shorten it).
    static int requestTimeoutMs();
    static void setRequestTimeoutMs(int ms);
    // The largest reply body read; a longer one fails the call unread (4 MB; tests shrink it).
    static qint64 replyCapBytes();
    static void setReplyCapBytes(qint64 bytes);
    // Back to the build settings.
    static void reset();
};

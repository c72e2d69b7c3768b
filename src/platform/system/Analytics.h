#pragma once
#include <QString>
#include <QStringList>

// The analytics client's stand-in: it records what it is told and sends nothing.
// Records read "start:<key>:<policy>:<channel>", "version:<v>", "begin:<page>", "end:<page>".
class Analytics {
public:
    static void startWithAppkey(const QString &appKey, int reportPolicy, const QString &channelId);
    static void setAppVersion(const QString &version);
    static void beginLogPageView(const QString &pageName);
    static void endLogPageView(const QString &pageName);

    static QStringList records();
    static void clearRecords();
};

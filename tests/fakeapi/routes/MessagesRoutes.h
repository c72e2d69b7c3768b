#pragma once
#include <QJsonObject>
#include <QList>
#include <QObject>

class FakeApi;

// The announcements the local API server holds, newest first: 45 made-up ones unless a test
// puts others in.
//   FakeNotices::of(fx.api)->notices = {FakeNotices::notice(1)};
class FakeNotices : public QObject {
    Q_OBJECT
public:
    static FakeNotices *of(FakeApi &api);
    // Announcement number n: "uid" "n", "title" "公告 n", a dated "createtime" and its page.
    static QJsonObject notice(int n, const QString &host = QStringLiteral("127.0.0.1"));

    QList<QJsonObject> notices;

private:
    using QObject::QObject;
};

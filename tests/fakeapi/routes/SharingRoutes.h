#pragma once
#include <QDate>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>

class FakeApi;

// What the share and visit paths remember: each user's share records (newest first) and the day
// the visit series end on (today unless a test fixes it). The sample user of scripts/run starts
// with 26 records over all six channels.
//   FakeSharing::of(fx.api)->today = QDate(2015, 3, 7);
//   FakeSharing::of(fx.api)->add(fx.user->openid, "it1", "title", "", "msm");
class FakeSharing : public QObject {
    Q_OBJECT
public:
    static FakeSharing *of(FakeApi &api);

    QList<QJsonObject> &records(const QString &openid);
    void add(const QString &openid, const QString &itemid, const QString &title, const QString &imgurl,
             const QString &shareto);
    // The visits of the `days` days ending on `today`: a weekly rise and fall on a slow climb.
    QJsonObject series(int days) const;
    static int visitsOn(const QDate &day);

    QDate today = QDate::currentDate();
    int nextId = 1;

private:
    explicit FakeSharing(FakeApi *api);
    FakeApi *m_api;
    QHash<QString, QList<QJsonObject>> m_records;
};

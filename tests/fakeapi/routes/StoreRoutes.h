#pragma once
#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

class FakeApi;

// What the store paths remember: the pictures uploaded so far and who has used the sample
// invite code. The covers are drawn by the server at "/bg/cover<n>.png".
//   FakeStore::of(fx.api)->coverUrls()
class FakeStore : public QObject {
    Q_OBJECT
public:
    static FakeStore *of(FakeApi &api);

    static constexpr int CoverCount = 8;
    static QString inviteCode() { return QStringLiteral("888888"); }
    QStringList coverUrls() const;
    // A picture the server serves at a fresh address under /pic/.
    QString servePicture(const QByteArray &bytes, const QString &kind, const QString &contentType);
    // A PNG picture of the given size in one colour with a number drawn on it (no fonts needed).
    static QByteArray numberedPng(int number, int width, int height, const QColor &color);

    // The user's store goods, newest first: the goods the catalogue's add call put there, with
    // the user's own changes (title, description) and the fields set in `changes`.
    QList<QJsonObject> goodsOf(const QString &openid);
    bool removeGoods(const QString &openid, const QString &itemid);
    QHash<QString, QHash<QString, QJsonObject>> changes; // openid -> itemid -> fields
    // Fills a store with n catalogue goods, a few sold out, some without coupon or commission.
    void fillStore(const QString &openid, int n);

    QSet<QString> invitedOpenids; // each user is granted the red packet once
    QSet<QString> sampleFilled;   // sample stores filled at their first look
    int nextPicture = 1;

private:
    explicit FakeStore(FakeApi &api);
    FakeApi &m_api;
    QHash<QString, QStringList> m_order; // openid -> itemids, oldest first
};

#pragma once
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QSet>
#include <QStringList>

class FakeApi;

// The catalogue the local API server holds: 240 goods over 12 categories and 4 platforms (3 with
// --sample, whose category list starts with "全部商品", meaning every category), the
// home banners and zones, 80 recommended goods (the home call's first 20, then pages 2 to 4),
// 100 Taobao goods (45 with --sample) over 4 categories after the first, "全部", which means
// all, and 2 platforms, and what each user has added to the store or collected (with --sample
// the sample user starts with 3 Taobao goods collected).
//   FakeCatalogue *cat = FakeCatalogue::of(fx.api);
//   cat->goods.first().value("itemid")       // "1"
//   cat->storeOf(openid).contains("12")
class FakeCatalogue : public QObject {
    Q_OBJECT
public:
    static FakeCatalogue *of(FakeApi &api);

    QList<QJsonObject> goods;       // the catalogue, by `itemid` "1".."240"
    QList<QJsonObject> recommended; // the recommended goods, in order
    QList<QJsonObject> taobao;      // `openiid` "AL0001".."AL0100"; every fifth has an empty
                                    // `advdesc`, "AL0007" commission "0", "AL0003" rate "550"
    QList<QJsonObject> banners;
    QList<QJsonObject> zones;
    QList<QJsonObject> categories; // `id` "1".."12", after `allCategoryId` when there is one
    QList<QJsonObject> platforms;  // the catalogue's platforms
    QList<QJsonObject> taobaoPlatforms;
    QList<QJsonObject> taobaoCategories; // `id` "0" (all), "1".."4"
    // Open ids whose sample favourites have been given (--sample).
    QSet<QString> sampleCollected;

    // The category that stands for every category (none unless added).
    QString allCategoryId;
    void addAllCategory();

    QSet<QString> &storeOf(const QString &openid) { return m_store[openid]; }
    // The user's favourites by open id, the newest first.
    QStringList &collectedOf(const QString &openid) { return m_collected[openid]; }
    void collect(const QString &openid, const QString &openiid) {
        m_collected[openid].removeAll(openiid);
        m_collected[openid].prepend(openiid);
    }
    // A catalogue item by `itemid`, as the user sees it (`added` from the user's store).
    QJsonObject goodsFor(const QJsonObject &item, const QString &openid) const;
    QJsonObject taobaoFor(const QJsonObject &item, const QString &openid) const;

private:
    explicit FakeCatalogue(FakeApi &api);
    QHash<QString, QSet<QString>> m_store;
    QHash<QString, QStringList> m_collected;
};

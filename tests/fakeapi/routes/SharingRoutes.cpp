/*
 * Keeps each user's share records and computes visit counts for the sharing and statistics calls.
 * The records live in a FakeSharing object owned by the server and are made on the first request
 * for a user; the list route reads them and the add route puts new ones on top. Visits are not
 * stored at all: they are worked out from the calendar date, so every user gets the same series
 * for the same end day.
 */
#include "fakeapi/routes/SharingRoutes.h"

#include <QJsonArray>
#include <QTime>

#include "fakeapi/FakeApi.h"
#include "fakeapi/routes/StoreRoutes.h"

namespace {
// Serves both as the list of channels the add route accepts and as the source of the sample
// records, which index it with n % 6. It therefore needs at least six entries.
const char *const kChannels[] = {"weixin", "wxfriends", "qq", "qzone", "sina", "msm"};
} // namespace

FakeSharing::FakeSharing(FakeApi *api) : QObject(api), m_api(api) {}

FakeSharing *FakeSharing::of(FakeApi &api) {
    if (auto *sharing = api.findChild<FakeSharing *>(QString(), Qt::FindDirectChildrenOnly))
        return sharing;
    return new FakeSharing(&api);
}

QList<QJsonObject> &FakeSharing::records(const QString &openid) {
    auto it = m_records.find(openid);
    if (it != m_records.end())
        return *it;
    // Only the first request for a user gets here. Whether the list starts with samples or empty
    // is settled now, and a later change of sample mode does not touch it.
    QList<QJsonObject> list;
    const FakeUser *user = m_api->userByOpenid(openid);
    if (m_api->sampleMode() && user && user->mobile == "13800000000") {
        const QStringList titles{QStringLiteral("夏季新款碎花连衣裙"), QStringLiteral("纯棉短袖T恤"),
                                 QStringLiteral("复古帆布双肩包"),     QStringLiteral("无线蓝牙耳机"),
                                 QStringLiteral("北欧风陶瓷马克杯"),   QStringLiteral("手工编织草帽")};
        // Counts down because each record is prepended, which leaves number 1 on top.
        for (int n = 26; n >= 1; --n) {
            // Every fifth record has no picture.
            const QString picture =
                n % 5 == 0 ? QString()
                           : QStringLiteral("http://%1/pic/share%2.png").arg(m_api->host()).arg(n % 6);
            // Titles, pictures and channels all repeat every six records. Record 7 is one of the
            // exceptions with the shop title; it has picture share1.png, channel "wxfriends" and
            // the time 2026-12-08 16:49.
            const QString title = n % 7 == 0 ? QStringLiteral("我的小店 - 好物推荐") : titles.at(n % 6);
            list.prepend({{"uuid", QStringLiteral("share-sample-%1").arg(n)},
                          {"imgsrc", picture},
                          {"title", title},
                          {"sharetime", QStringLiteral("2026-12-%1 %2:%3")
                                            .arg(1 + n % 14, 2, 10, QLatin1Char('0'))
                                            .arg(9 + n % 12, 2, 10, QLatin1Char('0'))
                                            .arg((n * 7) % 60, 2, 10, QLatin1Char('0'))},
                          {"shareto", QString::fromLatin1(kChannels[n % 6])}});
        }
    }
    // The reference points into the hash, and inserting another user's list may move it, so don't
    // keep it across a call for a different open id.
    return *m_records.insert(openid, list);
}

void FakeSharing::add(const QString &openid, const QString &itemid, const QString &title,
                      const QString &imgurl, const QString &shareto) {
    // Going through records() makes the sample records first where they are due, so the new one
    // lands above them. With nextId at 1 and item "it1" the uuid is "share1-it1". The date comes
    // from `today`, which a test may fix, but the time of day is the real clock's.
    records(openid).prepend(
        {{"uuid", QStringLiteral("share%1-%2").arg(nextId++).arg(itemid)},
         {"imgsrc", imgurl},
         {"title", title},
         {"sharetime", today.toString("yyyy-MM-dd") + QTime::currentTime().toString(" HH:mm")},
         {"shareto", shareto}});
}

// There is no randomness, so a test can compute the count. For Saturday 2015-03-07 it is 15 for
// the weekday, plus 66 / 30 = 2 for the day of the year, plus 49 % 5 = 4, which makes 21.
int FakeSharing::visitsOn(const QDate &day) {
    // Busy at the weekend, quiet mid-week, slowly growing over the year.
    static const int week[] = {0, 6, 3, 2, 4, 9, 15, 18}; // by dayOfWeek, 1 = Monday
    return week[day.dayOfWeek()] + day.dayOfYear() / 30 + (day.day() * 7) % 5;
}

QJsonObject FakeSharing::series(int days) const {
    QJsonArray points;
    int top = 0;
    // Runs from the oldest day to `today`, so the points come out in date order.
    for (int i = days - 1; i >= 0; --i) {
        const QDate day = today.addDays(-i);
        const int count = visitsOn(day);
        top = qMax(top, count);
        points.append(QJsonObject{{"count", QString::number(count)}, {"date", day.toString("yyyy-MM-dd")}});
    }
    // The scale's top: the largest count rounded up to the next multiple of 5.
    const int ymax = (top + 4) / 5 * 5;
    return {{"xmin", today.addDays(1 - days).toString("yyyy-MM-dd")},
            {"xmax", today.toString("yyyy-MM-dd")},
            {"ymax", QString::number(ymax)},
            {"viewdata", points}};
}

void installSharingRoutes(FakeApi &api) {
    // The six pictures match the n % 6 in the sample records' addresses. The file numbers start at
    // 0 but the digits drawn start at 1, so share0.png shows a 1.
    for (int n = 0; n < 6; ++n)
        api.picture(QStringLiteral("/pic/share%1.png").arg(n), [n] {
            return FakeStore::numberedPng(n + 1, 120, 120, QColor::fromHsv(n * 60, 150, 220));
        });

    api.route("/dt/share/item/hislist/v1", SignForm::Token, [&api](const FakeRequest &r) {
        if (!api.userByOpenid(r.openid))
            return FakeReply::refuse(1, "请先登录");
        const int size = r.has("pagesize") ? r.field("pagesize").toInt() : 20;
        const int index = r.has("pageindex") ? r.field("pageindex").toInt() : 1;
        if (size < 1 || index < 1)
            return FakeReply::refuse(2, "参数错误");
        QList<QJsonObject> matching;
        // A channel that is missing or empty means all channels. The total sent below is that of
        // the filtered list.
        for (const QJsonObject &record : FakeSharing::of(api)->records(r.openid))
            if (!r.has("shareto") || r.field("shareto").isEmpty() ||
                record.value("shareto").toString() == r.field("shareto"))
                matching << record;
        QJsonArray data;
        for (qsizetype i = qsizetype(index - 1) * size; i < matching.size() && i < qsizetype(index) * size;
             ++i)
            data.append(matching.at(i));
        return FakeReply::ok({{"data", data}, {"total", int(matching.size())}});
    });
    api.route("/dt/share/item/add/v1", SignForm::Token, [&api](const FakeRequest &r) {
        if (!api.userByOpenid(r.openid))
            return FakeReply::refuse(1, "请先登录");
        const QString shareto = r.field("shareto");
        // The channel has to match one of the codes exactly, including case. Title and picture
        // address are stored as sent, even when empty.
        bool known = false;
        for (const char *code : kChannels)
            known = known || shareto == QLatin1String(code);
        if (!known || r.field("itemid").isEmpty())
            return FakeReply::refuse(2, "参数错误");
        FakeSharing::of(api)->add(r.openid, r.field("itemid"), r.field("title"), r.field("imgurl"), shareto);
        return FakeReply::ok({}, "分享成功");
    });
    api.route("/dt/fluxcount/v1", SignForm::Token, [&api](const FakeRequest &r) {
        if (!api.userByOpenid(r.openid))
            return FakeReply::refuse(1, "请先登录");
        const FakeSharing *sharing = FakeSharing::of(api);
        // All three spans end on the same day, so the week is the tail of the month and the month
        // the tail of the year.
        return FakeReply::ok(
            {{"week", sharing->series(7)}, {"month", sharing->series(30)}, {"year", sharing->series(365)}});
    });
}

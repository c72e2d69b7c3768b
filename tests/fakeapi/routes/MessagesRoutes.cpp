/*
 * Serves the announcements from one list per FakeApi. The list is a child object of the server,
 * made and filled on the first call of of(), so a test that replaces it through of() changes what
 * the route pages through from then on.
 */
#include "fakeapi/routes/MessagesRoutes.h"

#include <QJsonArray>

#include "fakeapi/FakeApi.h"

FakeNotices *FakeNotices::of(FakeApi &api) {
    if (auto *notices = api.findChild<FakeNotices *>(QString(), Qt::FindDirectChildrenOnly))
        return notices;
    auto *notices = new FakeNotices(&api);
    for (int n = 1; n <= 45; ++n)
        notices->notices << notice(n, api.host());
    return notices;
}

// Dates run backwards from 28 December, 28 notices a month: notice 1 is 2026-12-28, 29 is
// 2026-11-28 and 45 is 2026-11-12.
QJsonObject FakeNotices::notice(int n, const QString &host) {
    return {{"uid", QString::number(n)},
            {"title", QStringLiteral("公告 %1").arg(n)},
            {"createtime", QStringLiteral("2026-%1-%2 09:30:00")
                               .arg(12 - (n - 1) / 28 % 12, 2, 10, QChar('0'))
                               .arg(28 - (n - 1) % 28, 2, 10, QChar('0'))},
            {"detailurl", QStringLiteral("http://%1/notice/%2.htm").arg(host).arg(n)}};
}

// The announcements, `pagesize` a page (20 when not sent), page `pageindex` (1 when not sent).
void installMessagesRoutes(FakeApi &api) {
    api.route("/dt/announce/v1", SignForm::Token, [&api](const FakeRequest &r) {
        // As the real server: the notices are for a signed-in member only.
        if (r.openid.isEmpty())
            return FakeReply::refuse(1, "请先登录");
        const QList<QJsonObject> &all = FakeNotices::of(api)->notices;
        const int size = r.has("pagesize") ? r.field("pagesize").toInt() : 20;
        const int index = r.has("pageindex") ? r.field("pageindex").toInt() : 1;
        if (size < 1 || index < 1)
            return FakeReply::refuse(2, "参数错误");
        QJsonArray data;
        // Page 3 at 20 a page takes entries 40 to 44 of 45. A page past the end is not refused:
        // its data is empty and the total stays.
        for (qsizetype i = qsizetype(index - 1) * size; i < all.size() && i < qsizetype(index) * size; ++i)
            data.append(all.at(i));
        return FakeReply::ok({{"total", int(all.size())}, {"data", data}});
    });
}

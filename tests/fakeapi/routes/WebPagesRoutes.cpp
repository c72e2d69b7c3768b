#include "fakeapi/FakeApi.h"

namespace {
// A small phone-width page; the texts are escaped, since some come from the address.
FakeReply page(const QString &title, const QStringList &paragraphs) {
    QString body;
    for (const QString &p : paragraphs)
        body += QStringLiteral("<p>%1</p>").arg(p.toHtmlEscaped());
    const QString html =
        QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\">"
                       "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
                       "<title>%1</title><style>body{font-family:sans-serif;margin:16px;color:#333}"
                       "h3{color:#ff8866}</style></head><body><h3>%1</h3>%2</body></html>")
            .arg(title.toHtmlEscaped(), body);
    return FakeReply::raw(html.toUtf8(), 200, "text/html; charset=utf-8");
}

// The number at the end of "/notice/7.htm" or "/shop/5001".
QString lastPart(const QString &path) {
    QString name = path.section(QLatin1Char('/'), -1);
    return name.endsWith(QLatin1String(".htm")) ? name.chopped(4) : name;
}
} // namespace

// The pages the app opens on the web host (which the local server also stands in for): the
// feedback form, the notices, the activity pages and the stores' own pages.
void installWebPagesRoutes(FakeApi &api) {
    api.page("/mapp/msg.htm", page("问题反馈", {"遇到问题或有好的建议？告诉我们，我们会尽快回复你。",
                                                "客服微信：shopfront-help，工作日 9:00–18:00。"}));
    api.pages("/notice/", [](const FakeRequest &r) {
        return page(QStringLiteral("公告 %1").arg(lastPart(r.path)),
                    {"平台将于本周末进行系统升级，期间部分功能可能短暂不可用。"});
    });
    api.pages("/mapp/announce.htm", [](const FakeRequest &r) {
        return page(QStringLiteral("系统公告"),
                    {QStringLiteral("公告编号 %1").arg(r.field("id")), "感谢你一直以来对小店的支持。"});
    });
    api.pages("/kbh/kbhdetail.htm", [](const FakeRequest &r) {
        const bool share = r.field("method") == QLatin1String("share");
        return page(QStringLiteral("活动 %1").arg(r.field("id")),
                    {share ? QStringLiteral("好友分享给你的限时活动，快来看看。")
                           : QStringLiteral("限时活动，添至店铺即可赚取佣金。"),
                     QStringLiteral("店铺 %1").arg(r.field("siteid"))});
    });
    api.pages("/shop/", [](const FakeRequest &r) {
        return page(QStringLiteral("店铺 %1").arg(lastPart(r.path)), {"好货天天有，欢迎光临。"});
    });
}

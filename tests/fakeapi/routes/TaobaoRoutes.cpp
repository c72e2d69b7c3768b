/*
 * Answers the item page's address with HTML built from the shared goods list. The list is read
 * anew at each request, so goods added after the routes are installed are found too. Whatever the
 * lookup gives, item or nothing, goes into one page template, and an empty item turns the status
 * into 404.
 */
#include <QUrl>

#include "fakeapi/FakeApi.h"
#include "fakeapi/routes/GoodsRoutes.h"

// The web host's page of one Taobao item ("/mobile/detail.htm?method=bcdetail&openiid=..."):
// its picture and title, or a page that says it was not found.
void installTaobaoRoutes(FakeApi &api) {
    api.pages("/mobile/detail.htm", [&api](const FakeRequest &r) {
        // An address without an openiid must find nothing: goods that lack one also read as an
        // empty text and would match it otherwise. With duplicates the last one in the list wins.
        const QString openiid = r.field("openiid");
        QJsonObject item;
        for (const QJsonObject &g : FakeCatalogue::of(api)->taobao)
            if (!openiid.isEmpty() && g.value("openiid").toString() == openiid)
                item = g;
        QString body;
        if (r.field("method") != "bcdetail" || item.isEmpty()) {
            body = QStringLiteral("<h3>not found</h3><p>%1</p>").arg(openiid.toHtmlEscaped());
        } else {
            // One arg() call fills all three places in a single pass, so a "%2" inside a title
            // stays text.
            body = QStringLiteral("<img src=\"%1\" width=\"300\" height=\"300\"><h3>%2</h3><p>¥%3</p>")
                       .arg(item.value("imageurl").toString().toHtmlEscaped(),
                            item.value("title").toString().toHtmlEscaped(),
                            item.value("price").toString().toHtmlEscaped());
        }
        const QString page = QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\">"
                                            "<meta name=\"viewport\" content=\"width=device-width\">"
                                            "<title>%1</title></head><body style=\"text-align:center\">%2"
                                            "</body></html>")
                                 .arg(item.isEmpty() ? QStringLiteral("not found")
                                                     : item.value("title").toString().toHtmlEscaped(),
                                      body);
        return FakeReply::raw(page.toUtf8(), item.isEmpty() ? 404 : 200, "text/html; charset=utf-8");
    });
}

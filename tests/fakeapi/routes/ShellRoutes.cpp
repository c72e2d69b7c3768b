#include "fakeapi/FakeApi.h"
#include "fakeapi/PngBytes.h"

#include <QImage>
#include <QPainter>

namespace {
// A launch-advert picture of the screen size: bands of the app's orange (no text, so it can be
// drawn without a window system).
QByteArray advertPng(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(255, 136, 102));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 200));
    p.drawEllipse(QPoint(width / 2, height * 2 / 5), width / 4, width / 4);
    p.setBrush(QColor(255, 196, 120));
    p.drawRect(0, height - height / 6, width, height / 6);
    p.end();
    return pngBytes(image);
}

FakeReply html(const QString &title, const QString &body) {
    const QString page = QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>%1</title>"
                                        "</head><body><h3>%1</h3><p>%2</p></body></html>")
                             .arg(title, body);
    return FakeReply::raw(page.toUtf8(), 200, "text/html; charset=utf-8");
}
} // namespace

// The calls of the app shell's start-up: the unread counts and the launch advert, with the
// advert pictures and the help pages the API host serves.
void installShellRoutes(FakeApi &api) {
    api.route("/dt/getsysmsg/v1", SignForm::Token, [&api](const FakeRequest &r) {
        if (!api.userByOpenid(r.openid))
            return FakeReply::refuse(1, "请先登录");
        const int orders = api.sampleMode() ? 2 : 0;
        const int notices = api.sampleMode() ? 1 : 0;
        return FakeReply::ok({{"ordernum", orders}, {"infonum", notices}});
    });
    api.route("/dt/ydimg/v1", SignForm::None, [&api](const FakeRequest &) {
        return FakeReply::ok({{"imgurl", QStringLiteral("http://%1/ad/start.jpg").arg(api.host())}});
    });
    const struct {
        const char *name;
        int width, height;
    } adverts[] = {{"4s", 320, 480}, {"5", 320, 568}, {"6", 375, 667}, {"6p", 414, 736}};
    for (const auto &a : adverts)
        api.picture(QStringLiteral("/ad/%1.png").arg(a.name),
                    [width = a.width, height = a.height] { return advertPng(width, height); });
    api.page("/dt/help/v1",
             html("新手帮助", "选好货，上架到你的小店，分享给好友，好友购买后你就能得到佣金。"));
    api.page("/dt/help/tixian/v1", html("提现帮助", "余额满 10 元即可申请提现，一般 1 到 3 个工作日到账。"));
    api.page("/dt/ptxy/v1", html("用户协议", "使用本应用即表示你同意本协议的全部条款。"));
}

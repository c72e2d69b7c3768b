/*
 * Serves the paged activities, the merchant list and one merchant's terms, plus the pictures and
 * HTML pages that the sample records link to. The records live in a FakeActivities child of the
 * api, which the handlers look up again on each call, so what a test stores there shows in the
 * next reply. In sample mode that lookup also fills both lists, once. The sample links and the
 * pictures and pages registered at the end must agree on paths and numbers.
 */
#include "fakeapi/routes/ActivitiesRoutes.h"

#include <QImage>
#include <QJsonArray>
#include <QPainter>

#include "fakeapi/FakeApi.h"
#include "fakeapi/PngBytes.h"

namespace {
// A wide activity picture in one of a few colours, with bands so the greyed copy shows shades.
QByteArray activityPng(int n, int width, int height) {
    static const QColor colours[] = {QColor(255, 102, 102), QColor(255, 170, 51), QColor(102, 187, 255),
                                     QColor(119, 204, 119), QColor(187, 136, 255)};
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colours[n % 5]);
    QPainter p(&image);
    // The band takes the middle third in the colour two places on, which always differs from the
    // fill. At a height of 370 it starts at 123 and is 123 high.
    p.fillRect(0, height / 3, width, height / 3, colours[(n + 2) % 5]);
    // Painting has to end before the image is handed on for encoding, as an active painter still
    // works on it.
    p.end();
    return pngBytes(image);
}

// A filled circle 100 across in a 120 square, which leaves a white margin of 10 on each side.
QByteArray logoPng(int n) {
    static const QColor colours[] = {QColor(230, 0, 18), QColor(255, 80, 0), QColor(0, 120, 215),
                                     QColor(220, 0, 120), QColor(0, 160, 80)};
    QImage image(120, 120, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setBrush(colours[n % 5]);
    p.setPen(Qt::NoPen);
    p.drawEllipse(10, 10, 100, 100);
    p.end();
    return pngBytes(image);
}

// The number stands in both the title and the heading; a single arg call fills both places.
QByteArray activityPage(int n) {
    return QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>活动 %1</title></head>"
                          "<body style=\"font-family:sans-serif;margin:16px\"><h2>活动 %1</h2>"
                          "<p>限时活动，添至店铺即可赚取佣金。</p></body></html>")
        .arg(n)
        .toUtf8();
}
} // namespace

FakeActivities *FakeActivities::of(FakeApi &api) {
    auto *store = api.findChild<FakeActivities *>(QString(), Qt::FindDirectChildrenOnly);
    if (!store)
        store = new FakeActivities(&api);
    // The flag, not an empty list, records that the sample data went in, so a list that a test
    // empties later stays empty. Testing it on each lookup also fills an object made before sample
    // mode was turned on; the filling replaces whatever both lists held.
    if (api.sampleMode() && !store->m_filled) {
        store->m_filled = true;
        store->activities = sampleActivities(api, 25);
        store->merchants = sampleMerchants(api);
    }
    return store;
}

// Everything follows from n. Activity 7 gets picture 2 (7 % 5), a rate of "17%" (10 + 7), day 08
// (1 + 7, padded to two digits) and status "1", since 7 is not a multiple of 3.
QJsonObject FakeActivities::sampleActivity(const FakeApi &api, int n) {
    const QString base = QStringLiteral("http://%1").arg(api.host());
    return {{"id", QString::number(n)},
            {"imageurl", QStringLiteral("%1/huodong/pic/%2.png").arg(base).arg(n % 5)},
            {"shareimgurl", QStringLiteral("%1/huodong/pic/%2.png").arg(base).arg(n % 5)},
            {"title", QStringLiteral("限时活动 %1").arg(n)},
            {"ltitle", QStringLiteral("全场商品佣金翻倍 %1").arg(n)},
            {"commrate", QStringLiteral("%1%").arg(10 + n % 15)},
            {"linkurl", QStringLiteral("%1/huodong/page/%2.html").arg(base).arg(n)},
            {"shareurl", QStringLiteral("%1/huodong/page/%2.html?share=1").arg(base).arg(n)},
            {"hddate", QStringLiteral("2026-12-%1").arg(1 + n % 28, 2, 10, QChar('0'))},
            {"content", QStringLiteral("活动 %1 的说明").arg(n)},
            {"status", n % 3 == 0 ? "0" : "1"}};
}

// Counts from 1, so a count of 0 gives an empty list. Pages are registered for numbers 1 to 25
// only, so activities past 25 link to pages not registered here.
QList<QJsonObject> FakeActivities::sampleActivities(const FakeApi &api, int count) {
    QList<QJsonObject> list;
    for (int n = 1; n <= count; ++n)
        list << sampleActivity(api, n);
    return list;
}

QList<QJsonObject> FakeActivities::sampleMerchants(const FakeApi &api) {
    const QString base = QStringLiteral("http://%1").arg(api.host());
    const struct {
        const char *name, *website, *commission, *settlecycle, *dataretmech, *example;
    } rows[] = {
        {"京东商城", "https://www.jd.com", "2%-10%", "每月20日结算上月", "实时返回",
         "订单金额100元，佣金比例5%，可得佣金5元"},
        {"唯品会", "https://www.vip.com", "3%-8%", "每月15日结算上月", "次日返回",
         "订单金额200元，佣金比例4%，可得佣金8元"},
        {"当当网", "http://www.dangdang.com", "4%", "每月25日结算上月", "实时返回",
         "图书类订单金额50元，佣金比例4%，可得佣金2元"},
        {"苏宁易购", "https://www.suning.com", "1%-6%", "每月20日结算上月", "实时返回",
         "订单金额1000元，佣金比例1%，可得佣金10元。家电类商品以实际签收后的订单金额计算佣金，"
         "退货、换货及取消的订单不计佣金；使用优惠券的订单按实际支付金额计算。同一用户在三十天内"
         "多次下单的，每一笔有效订单均单独计算佣金。结算周期内如有争议订单，待核实后于下一结算周期一并结算"
         "。"},
        {"国美在线", "http://www.gome.com.cn", "2%", "每月10日结算上月", "T+1 返回",
         "订单金额300元，佣金比例2%，可得佣金6元"},
    };
    QList<QJsonObject> list;
    // Counted up before use, so the ids run from 101 to 105 and the logos from 1.png to 5.png, the
    // names registered below.
    int n = 0;
    for (const auto &r : rows) {
        ++n;
        list << QJsonObject{{"id", QString::number(100 + n)},
                            {"advuid", QStringLiteral("adv-%1").arg(n)},
                            {"name", QString::fromUtf8(r.name)},
                            {"logourl", QStringLiteral("%1/campaign/logo/%2.png").arg(base).arg(n)},
                            {"commission", QString::fromUtf8(r.commission)},
                            {"settlecycle", QString::fromUtf8(r.settlecycle)},
                            {"dataretmech", QString::fromUtf8(r.dataretmech)},
                            {"example", QString::fromUtf8(r.example)},
                            {"website", QString::fromUtf8(r.website)}};
    }
    return list;
}

void installActivitiesRoutes(FakeApi &api) {
    // Pages of `pagesize` from `pageindex` (1 when missing).
    api.route("/dt/shop/huodong/list/v2", SignForm::Token, [&api](const FakeRequest &r) {
        // Tests only that an openid was sent; the handler itself does not look the user up.
        if (r.openid.isEmpty())
            return FakeReply::refuse(1, "请先登录");
        const int size = r.has("pagesize") ? r.field("pagesize").toInt() : 20;
        const int index = r.has("pageindex") ? r.field("pageindex").toInt() : 1;
        // Text that is not a number reads as 0 and so ends here too, as does a page size of 0.
        if (size < 1 || index < 1)
            return FakeReply::refuse(2, "参数错误");
        const QList<QJsonObject> &all = FakeActivities::of(api)->activities;
        QJsonArray data;
        // Page 2 of size 20 covers indexes 20 to 39, so 25 activities give five there. A page past
        // the end gives an empty array with the full total. The cast comes before the
        // multiplication, so that it is done in qsizetype rather than int.
        for (qsizetype i = qsizetype(index - 1) * size; i < all.size() && i < qsizetype(index) * size; ++i)
            data.append(all.at(i));
        return FakeReply::ok({{"data", data}, {"total", int(all.size())}});
    });

    api.route("/dt/campaign/list/v1", SignForm::Token, [&api](const FakeRequest &r) {
        if (r.openid.isEmpty())
            return FakeReply::refuse(1, "请先登录");
        QJsonArray list;
        for (const QJsonObject &m : FakeActivities::of(api)->merchants)
            list.append(m);
        return FakeReply::ok({{"advArray", list}});
    });

    // A merchant by the list's `id`.
    api.route("/dt/campaign/detail/v1", SignForm::Token, [&api](const FakeRequest &r) {
        if (r.openid.isEmpty())
            return FakeReply::refuse(1, "请先登录");
        // The field `advuid` of this call is compared with the record's "id", such as "101", and
        // not with the record's own "advuid", such as "adv-1".
        for (const QJsonObject &m : FakeActivities::of(api)->merchants)
            if (m.value("id").toString() == r.field("advuid"))
                return FakeReply::ok({{"advObject", m}});
        return FakeReply::refuse(2, "商家不存在");
    });

    // Activity pictures are numbered from 0 because their links use n % 5, logos from 1 because
    // the merchants are counted from 1. Each lambda copies n and so keeps its own number after the
    // loop.
    for (int n = 0; n < 5; ++n) {
        api.picture(QStringLiteral("/huodong/pic/%1.png").arg(n), [n] { return activityPng(n, 750, 370); });
        api.picture(QStringLiteral("/campaign/logo/%1.png").arg(n + 1), [n] { return logoPng(n); });
    }
    // One page for each activity that the sample filling makes; if the 25 there changes, this
    // bound must change with it.
    for (int n = 1; n <= 25; ++n)
        api.page(QStringLiteral("/huodong/page/%1.html").arg(n),
                 FakeReply::raw(activityPage(n), 200, "text/html; charset=utf-8"));
}

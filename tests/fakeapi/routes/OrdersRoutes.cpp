/*
 * Answers the order list and the red-packet guess from per-user state held in FakeOrders, a child
 * object of the server. The order list is filtered, then paged, and its commission figures are
 * read from the user's FakeFinance. A winning guess marks the user in the winners set and credits
 * FakeMoney, while FakeStore's set of invited users decides who may not play. So the three stores
 * have to hang on the same FakeApi.
 */
#include "fakeapi/routes/OrdersRoutes.h"

#include <QJsonArray>

#include "fakeapi/FakeApi.h"
#include "fakeapi/routes/IncomeRoutes.h"
#include "fakeapi/routes/StoreRoutes.h"

FakeOrders *FakeOrders::of(FakeApi &api) {
    auto *orders = api.findChild<FakeOrders *>(QString(), Qt::FindDirectChildrenOnly);
    if (!orders)
        orders = new FakeOrders(&api);
    // Refreshed on each call, since ordersOf() has no FakeApi to ask. It matters only for users
    // whose list has not been made yet.
    orders->m_sample = api.sampleMode();
    return orders;
}

// Every value follows from n alone, so a test can work out what to expect. Order 3 has status 3,
// is a "baichuan" one, is dated 2026-12-26, and has amount "41.39" and commission "4.11". The
// month does not wrap round, so n has to stay within 1 to 336.
QJsonObject FakeOrders::sampleOrder(int n) {
    const int status = (n - 1) % 3 + 1;
    const bool baichuan = n % 3 == 0;
    const int day = 28 - (n - 1) % 28;
    const int month = 12 - (n - 1) / 28;
    const QString date =
        QStringLiteral("2026-%1-%2").arg(month, 2, 10, QChar('0')).arg(day, 2, 10, QChar('0'));
    // The cents are padded to two digits: n = 8 gives 76 and 104 % 100 = 4, so "76.04" and not
    // "76.4".
    const QString amount = QStringLiteral("%1.%2").arg(20 + n * 7).arg(n * 13 % 100, 2, 10, QChar('0'));
    const QString commission = QStringLiteral("%1.%2").arg(1 + n % 9).arg(n * 37 % 100, 2, 10, QChar('0'));
    return {{"uuid", QStringLiteral("ord-%1").arg(n)},
            {"advertiseuid", baichuan ? "taobao" : (n % 2 ? "jd" : "vip")},
            {"advertisename", baichuan ? "淘宝" : (n % 2 ? "京东商城" : "唯品会")},
            {"categoryname", "女装"},
            {"productno", baichuan ? QStringLiteral("4398%1").arg(10000 + n) : QString()},
            {"producttitle", QStringLiteral("示例商品 %1").arg(n)},
            {"orderno", QStringLiteral("2026%1%2").arg(month, 2, 10, QChar('0')).arg(900000 + n)},
            {"ordernum", "1"},
            {"orderamount", amount},
            {"ordertime", date + QStringLiteral(" 10:%1:00").arg(n % 60, 2, 10, QChar('0'))},
            {"effordernum", "1"},
            {"efforderamount", amount},
            {"createtime", date + " 10:00:00"},
            {"expcom", commission},
            {"cfmcom", n % 5 == 0 ? QStringLiteral("0.00") : commission},
            {"confirmstatus", QString::number(status)},
            {"confirmtime", status == 1 ? date + " 12:00:00" : QString()},
            {"outcode", ""},
            {"commissionrate", QStringLiteral("%1.50").arg(3 + n % 5)},
            {"unionid", baichuan ? "baichuan" : "cps"}};
}

QList<QJsonObject> FakeOrders::sampleOrders(int count) {
    QList<QJsonObject> list;
    for (int n = 1; n <= count; ++n)
        list << sampleOrder(n);
    return list;
}

QList<QJsonObject> &FakeOrders::ordersOf(const QString &openid) {
    // The list is made once, at the first request for this open id. After that the caller's
    // changes through the returned reference stay, even if a test empties the list.
    if (!m_orders.contains(openid))
        m_orders.insert(openid, m_sample ? sampleOrders(47) : QList<QJsonObject>());
    return m_orders[openid];
}

void installOrdersRoutes(FakeApi &api) {
    // The orders of the signed-in user: `status` when sent, the day of `ordertime` between
    // `starttime` and `endtime`, newest first, `pagesize` a page from `pageindex`.
    api.route("/dt/shop/order/cps/list/v1", SignForm::Token, [&api](const FakeRequest &r) {
        if (r.openid.isEmpty())
            return FakeReply::refuse(1, "请先登录");
        const int size = r.has("pagesize") ? r.field("pagesize").toInt() : 20;
        const int index = r.has("pageindex") ? r.field("pageindex").toInt() : 1;
        if (size < 1 || index < 1)
            return FakeReply::refuse(2, "参数错误");
        FakeOrders *store = FakeOrders::of(api);
        // Days are compared as text, which works because yyyy-MM-dd has a fixed width and puts the
        // year first. The defaults lie below and above any real date, so a bound that is not sent
        // excludes nothing.
        const QString start = r.has("starttime") ? r.field("starttime") : QStringLiteral("0000-00-00");
        const QString end = r.has("endtime") ? r.field("endtime") : QStringLiteral("9999-99-99");
        QList<QJsonObject> chosen;
        for (const QJsonObject &order : store->ordersOf(r.openid)) {
            const QString day = order.value("ordertime").toString().left(10);
            if (r.has("status") && order.value("confirmstatus").toString() != r.field("status"))
                continue;
            if (day < start || day > end)
                continue;
            chosen << order;
        }
        QJsonArray data;
        for (qsizetype i = qsizetype(index - 1) * size; i < chosen.size() && i < qsizetype(index) * size; ++i)
            data.append(chosen.at(i));
        // The same ledger as the income tab's figures.
        const FakeFinance &money = FakeMoney::of(api)->finance(r.openid);
        // The total counts all orders that passed the filters, not just this page. The commission
        // figures ignore both the filters and the page.
        return FakeReply::ok({{"total", int(chosen.size())},
                              {"data", data},
                              {"yestodaycom", money.yestodaycom},
                              {"totalcom", money.totalcom},
                              {"totalcom2", money.totalcom}});
    });

    // A red-packet guess: the winning code wins once per user, any other 8 characters lose; a
    // member who had the invite-code red packet cannot take part.
    api.route("/dt/hongbao/kouling/v1", SignForm::Token, [&api](const FakeRequest &r) {
        if (r.openid.isEmpty())
            return FakeReply::refuse(1, "请先登录");
        // Checked before the code itself, so an invited member gets this refusal even for a code
        // of the wrong length.
        if (FakeStore::of(api)->invitedOpenids.contains(r.openid))
            return FakeReply::refuse(2, FakeOrders::InvitedMessage);
        const QString code = r.field("invitecode");
        if (code.size() != 8)
            return FakeReply::refuse(2, "红包口令必须是8位字符");
        FakeOrders *store = FakeOrders::of(api);
        // A user who has already won falls through to the losing reply below, so sending the code
        // again neither refuses nor pays a second time.
        if (code == QLatin1String(FakeOrders::WinningCode) && !store->winners.contains(r.openid)) {
            store->winners.insert(r.openid);
            // Into the income, as the reply says.
            FakeMoney::of(api)->credit(r.openid, QString::fromLatin1(FakeOrders::WinningAmount), "红包口令");
            return FakeReply::ok({{"hashb", true}, {"hbamount", FakeOrders::WinningAmount}});
        }
        return FakeReply::ok({{"hashb", false}, {"hbamount", "0"}});
    });
}

#pragma once
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QSet>

class FakeApi;

// The commission orders and the red-packet game on the local API server, one store per user
// (by open id). A user has no orders unless a test gives them some; with --sample every user
// has the 47 made-up orders. The commission figures of the order list are the user's money
// ledger (FakeFinance), the same the income tab reads.
//   FakeOrders::of(fx.api)->ordersOf(fx.user->openid) = FakeOrders::sampleOrders(25);
class FakeOrders : public QObject {
    Q_OBJECT
public:
    static constexpr const char *WinningCode = "HB888888";
    static constexpr const char *WinningAmount = "8.88";
    // The refusal of a guess from a member who had the invite-code red packet.
    static constexpr const char *InvitedMessage = "已获邀请码红包的会员不能参与";

    static FakeOrders *of(FakeApi &api);
    // Order number n of the made-up ones (1 is the newest): statuses 1, 2, 3 in turn, every
    // third a "baichuan" order with a product number, every fifth with `cfmcom` "0.00".
    static QJsonObject sampleOrder(int n);
    static QList<QJsonObject> sampleOrders(int count);

    // Newest first.
    QList<QJsonObject> &ordersOf(const QString &openid);
    // Open ids that have won their red packet.
    QSet<QString> winners;

private:
    using QObject::QObject;
    QHash<QString, QList<QJsonObject>> m_orders;
    bool m_sample = false;
};

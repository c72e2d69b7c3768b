#pragma once
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>

class FakeApi;

// One bound card on the local API server.
struct FakeCard {
    QString uuid;
    QString bankcode;
    QString bankname;
    QString cardno;
    QString accountname;
};

// One withdrawal application.
struct FakeCashApplication {
    QString uuid;
    QString bankid;
    QString bankname;
    QString cardno;
    QString accountname;
    QString amount; // decimal text, two places at most
    QString applytime;
    QString status; // "0" pending, "1" paid
};

// A user's money on the server: amounts are decimal texts, kept exactly (in cents). The
// commission figures are the one ledger both the income and the orders replies read.
struct FakeFinance {
    QString balance = QStringLiteral("0.00");
    QString totalcom = QStringLiteral("0.00");
    QString yestodaycom = QStringLiteral("0.00");
    QList<FakeCard> cards;
    QList<FakeCashApplication> applications; // newest first
    QList<QJsonObject> incomes;              // newest first
    bool pending() const;
};

// What the money paths remember, per open id. A user met for the first time starts with nothing
// (the sample user of scripts/run with the sample figures, cards, records and income entries).
//   FakeMoney::of(fx.api)->finance(fx.user->openid).balance = "1234.56";
class FakeMoney : public QObject {
    Q_OBJECT
public:
    static FakeMoney *of(FakeApi &api);
    FakeFinance &finance(const QString &openid);

    // The banks a card can be bound for (25; "alipay" takes "@" accounts).
    static QList<QJsonObject> banks(const QString &host);
    static QJsonObject cardJson(const FakeCard &card, const QString &host);
    // A made-up income entry number n.
    static QJsonObject income(int n);
    // Settles every pending application (paid), as the back office would.
    void settleAll(const QString &openid);
    // Money the server gives the user (a red packet, a bonus): onto the balance, and an income
    // entry under `orderno` at the top of the income details.
    void credit(const QString &openid, const QString &amount, const QString &orderno);

    int nextId = 1;

private:
    explicit FakeMoney(FakeApi *api);
    FakeApi *m_api;
    QHash<QString, FakeFinance> m_finances;
};

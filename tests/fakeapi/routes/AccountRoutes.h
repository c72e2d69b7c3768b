#pragma once
#include <QList>
#include <QObject>
#include <QString>

class FakeApi;

// One SMS code the local API server sent.
struct FakeSms {
    int smsid = 0;
    QString mobile;
    QString code;
    bool used = false; // a registration or binding has taken it
};

// An outside account bound to a member. The server tells outside accounts apart by what the
// app sends for each kind: the access token for QQ (1), "uid" for Weibo (2), "openId" for
// Taobao (3).
struct FakeOutsideAccount {
    int loginType = 0;
    QString key;
    QString mobile; // the member's
};

// What the account paths remember: the codes sent and the bound outside accounts. Every code
// the server sends is `smsCode` ("666666" unless a test sets another).
//   FakeAccounts::of(fx.api)->bindOutside(2, "wbuid1", user->mobile);
class FakeAccounts : public QObject {
    Q_OBJECT
public:
    static FakeAccounts *of(FakeApi &api);

    QString smsCode = QStringLiteral("666666");
    int nextSmsid = 1001;
    QList<FakeSms> sms;
    QList<FakeOutsideAccount> outside;

    void bindOutside(int loginType, const QString &key, const QString &mobile);
    const FakeOutsideAccount *findOutside(int loginType, const QString &key) const;
    FakeSms *findSms(const QString &smsid, const QString &mobile);
    const FakeSms *lastSms() const { return sms.isEmpty() ? nullptr : &sms.last(); }

private:
    using QObject::QObject;
};

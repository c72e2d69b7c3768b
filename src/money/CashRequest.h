#pragma once
#include "framework/BaseRequest.h"

// A withdrawal application: GET "/dt/shop/finance/payapply/v1" with the card's `uuid` as
// `bankid` and the amount as decimal text.
class CashRequest : public BaseRequest {
    Q_OBJECT
    SF_FIELD(QString, bankid, setBankid)
    SF_FIELD(QString, amount, setAmount)
public:
    using BaseRequest::BaseRequest;
    void loadRequest() override {
        BaseRequest::loadRequest();
        setPATH(QStringLiteral("/dt/shop/finance/payapply/v1"));
    }
    QString sign() override { return signTokenForm(); }
    bool changesWhatTheServerHolds() const override { return true; }
};

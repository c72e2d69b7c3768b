#pragma once
#include "framework/BaseRequest.h"

// Removes a bound card: GET "/dt/shop/finance/bank/delete/v1" with the card's `uuid` as `bankid`.
class BankDelRequest : public BaseRequest {
    Q_OBJECT
    SF_FIELD(QString, bankid, setBankid)
public:
    using BaseRequest::BaseRequest;
    void loadRequest() override {
        BaseRequest::loadRequest();
        setPATH(QStringLiteral("/dt/shop/finance/bank/delete/v1"));
    }
    QString sign() override { return signTokenForm(); }
    bool changesWhatTheServerHolds() const override { return true; }
};

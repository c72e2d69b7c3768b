#pragma once
#include "framework/BaseRequest.h"

// Binds a card: GET "/dt/shop/finance/bank/save/v1" with the number and the bank's code.
class BankAddRequest : public BaseRequest {
    Q_OBJECT
    SF_FIELD(QString, cardno, setCardno)
    SF_FIELD(QString, bankcode, setBankcode)
public:
    using BaseRequest::BaseRequest;
    void loadRequest() override {
        BaseRequest::loadRequest();
        setPATH(QStringLiteral("/dt/shop/finance/bank/save/v1"));
    }
    QString sign() override { return signTokenForm(); }
    bool changesWhatTheServerHolds() const override { return true; }
};

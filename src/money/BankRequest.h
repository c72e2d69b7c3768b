#pragma once
#include "framework/BaseRequest.h"

// The user's bound cards: GET "/dt/shop/finance/bank/list/v1", token form, not paged.
class BankRequest : public BaseRequest {
    Q_OBJECT
public:
    using BaseRequest::BaseRequest;
    void loadRequest() override {
        BaseRequest::loadRequest();
        setPATH(QStringLiteral("/dt/shop/finance/bank/list/v1"));
    }
    QString sign() override { return signTokenForm(); }
};

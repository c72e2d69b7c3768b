#pragma once
#include "framework/BaseRequest.h"

// The balance, the total commission and the number of bound cards: GET
// "/dt/shop/finance/total/v1", token form.
class IncomeRequest : public BaseRequest {
    Q_OBJECT
public:
    using BaseRequest::BaseRequest;
    void loadRequest() override {
        BaseRequest::loadRequest();
        setPATH(QStringLiteral("/dt/shop/finance/total/v1"));
    }
    QString sign() override { return signTokenForm(); }
};

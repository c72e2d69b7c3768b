#pragma once
#include <QVariant>

#include "framework/BaseRequest.h"

// The banks a card can be bound for: GET "/dt/bankinfo/list/v1", token form, `pagesize` 20.
class BankInfoRequest : public BaseRequest {
    Q_OBJECT
    SF_FIELD(QVariant, pageindex, setPageindex)
    SF_FIELD(QVariant, pagesize, setPagesize)
public:
    using BaseRequest::BaseRequest;
    void loadRequest() override {
        BaseRequest::loadRequest();
        setPATH(QStringLiteral("/dt/bankinfo/list/v1"));
        setPagesize(20);
    }
    QString sign() override { return signTokenForm(); }
};

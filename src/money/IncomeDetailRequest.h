/*
 * Asks for one page of income entries. loadRequest() fixes the path and page size, while the
 * caller has to set `pageindex` before each send.
 */
#pragma once
#include <QVariant>

#include "framework/BaseRequest.h"

// The income entries, 20 a page: GET "/dt/shop/balance/list/v1", token form.
class IncomeDetailRequest : public BaseRequest {
    Q_OBJECT
    SF_FIELD(QVariant, pageindex, setPageindex)
    SF_FIELD(QVariant, pagesize, setPagesize)
public:
    using BaseRequest::BaseRequest;
    void loadRequest() override {
        BaseRequest::loadRequest();
        setPATH(QStringLiteral("/dt/shop/balance/list/v1"));
        setPagesize(20);
    }
    QString sign() override { return signTokenForm(); }
};

#pragma once
#include "framework/BaseRequest.h"

// Whether a withdrawal can be applied for: GET "/dt/shop/finance/payapply/check/v1", token form.
// A pending application is refused with "已存在未处理的提现申请！"; otherwise the reply has
// "bankcount" and "balance".
class CheckCashRequest : public BaseRequest {
    Q_OBJECT
public:
    using BaseRequest::BaseRequest;
    void loadRequest() override {
        BaseRequest::loadRequest();
        setPATH(QStringLiteral("/dt/shop/finance/payapply/check/v1"));
    }
    QString sign() override { return signTokenForm(); }
};

#pragma once
#include "framework/BaseRequest.h"

// The activities, page by page: GET "/dt/shop/huodong/list/v2", token form; `pagesize` 20.
class HuodongRequest : public BaseRequest {
    Q_OBJECT
    SF_FIELD(QVariant, pageindex, setPageindex)
    SF_FIELD(QVariant, pagesize, setPagesize)
public:
    using BaseRequest::BaseRequest;
    void loadRequest() override;
    QString sign() override { return signTokenForm(); }
};

#pragma once
#include "framework/BaseRequest.h"

// The commission orders, page by page: GET "/dt/shop/order/cps/list/v1", token form. `status`
// ("1", "2" or "3") is sent only while a filter is chosen.
class OrderListRequest : public BaseRequest {
    Q_OBJECT
    SF_FIELD(QVariant, pageindex, setPageindex)
    SF_FIELD(QVariant, pagesize, setPagesize)
    SF_FIELD(QString, status, setStatus)
    SF_FIELD(QString, starttime, setStarttime)
    SF_FIELD(QString, endtime, setEndtime)
public:
    using BaseRequest::BaseRequest;
    void loadRequest() override;
    QString sign() override { return signTokenForm(); }
};

#pragma once
#include <QVariant>

#include "framework/BaseRequest.h"

// One further page of recommended goods for the home grid: GET "/dt/shop/recommend/item/list/v1",
// token form. The home view model sends it for a page above 0 (IndexViewModel::loadMoreItemPage).
class MoreItemRequest : public BaseRequest {
    Q_OBJECT
    SF_PROPERTY(QVariant, pageindex, setPageindex)
    SF_FIELD(QVariant, pagesize, setPagesize)
    SF_FIELD(QString, sortfield, setSortfield)
public:
    using BaseRequest::BaseRequest;
    void loadRequest() override;
    QString sign() override { return signTokenForm(); }
};

#pragma once
#include <QVariant>

#include "framework/BaseRequest.h"

// The store's goods, a page at a time; each field is sent only when set (an empty keyword is).
// Setting `pageindex` is what the view model sends on, so it reports every assignment.
class GoodsListRequest : public BaseRequest {
    Q_OBJECT
    SF_FIELD(QString, keyword, setKeyword)
    SF_PROPERTY(QVariant, pageindex, setPageindex)
    SF_FIELD(QVariant, pagesize, setPagesize)
    SF_FIELD(QString, sortfield, setSortfield)
public:
    using BaseRequest::BaseRequest;
    void loadRequest() override;
    QString sign() override { return signTokenForm(); }
};

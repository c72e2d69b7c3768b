#pragma once
#include <QVariant>

#include "framework/BaseRequest.h"

// A page of the catalogue, filtered and sorted: GET "/dt/sys/item/list/v1", token form.
// Unset fields are not sent; `loadcategory` asks for the category and platform lists too.
class ProductListRequest : public BaseRequest {
    Q_OBJECT
    SF_PROPERTY(QVariant, pageindex, setPageindex)
    SF_FIELD(QVariant, pagesize, setPagesize)
    SF_FIELD(QString, categoryid, setCategoryid)
    SF_FIELD(QString, advuid, setAdvuid)
    SF_FIELD(QString, loadcategory, setLoadcategory)
    SF_FIELD(QString, keyword, setKeyword)
    SF_FIELD(QString, sortfield, setSortfield)
public:
    using BaseRequest::BaseRequest;
    void loadRequest() override;
    QString sign() override { return signTokenForm(); }
};

#pragma once
#include <QVariant>

#include "framework/BaseRequest.h"

// A page of Taobao goods with the lists of the filters: GET "/dt/sys/item/bclist/v1", token
// form. Unset fields are not sent. `searchflag` is "2" for the list screen, "1" for the search.
class ALProductListRequest : public BaseRequest {
    Q_OBJECT
    SF_PROPERTY(QVariant, pageindex, setPageindex)
    SF_FIELD(QVariant, pagesize, setPagesize)
    SF_FIELD(QString, categoryid, setCategoryid)
    SF_FIELD(QString, advuid, setAdvuid)
    SF_FIELD(QString, loadcategory, setLoadcategory)
    SF_FIELD(QString, keyword, setKeyword)
    SF_FIELD(QString, sortfield, setSortfield)
    SF_FIELD(QString, searchflag, setSearchflag)
public:
    using BaseRequest::BaseRequest;
    void loadRequest() override;
    QString sign() override { return signTokenForm(); }
};

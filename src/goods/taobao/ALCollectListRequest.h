/*
 * Describes a paged query: loadRequest fixes the path and a page size of 20, while the page index
 * and sort name are left to the caller.
 */
#pragma once
#include <QVariant>

#include "framework/BaseRequest.h"

// The user's collected Taobao goods: GET "/dt/sys/item/bccollectlist/v1", token form.
class ALCollectListRequest : public BaseRequest {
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

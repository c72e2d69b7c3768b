#pragma once
#include <QVariant>

#include "framework/BaseRequest.h"

// The user's share records, 20 a page, optionally of one channel: GET
// "/dt/share/item/hislist/v1", token form. `shareto` goes only when set.
class ShareListRequest : public BaseRequest {
    Q_OBJECT
    SF_FIELD(QString, shareto, setShareto)
    SF_FIELD(QVariant, pageindex, setPageindex)
    SF_FIELD(QVariant, pagesize, setPagesize)
public:
    using BaseRequest::BaseRequest;
    void loadRequest() override {
        BaseRequest::loadRequest();
        setPATH(QStringLiteral("/dt/share/item/hislist/v1"));
        setPagesize(20);
    }
    QString sign() override { return signTokenForm(); }
};

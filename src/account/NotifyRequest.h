#pragma once
#include "framework/BaseRequest.h"

// The announcements, page by page: GET "/dt/announce/v1", token form. `pagesize` is 20;
// `pageindex` is sent only once a page is asked for.
class NotifyRequest : public BaseRequest {
    Q_OBJECT
    SF_FIELD(QVariant, pageindex, setPageindex)
    SF_FIELD(QVariant, pagesize, setPagesize)
public:
    using BaseRequest::BaseRequest;
    void loadRequest() override;
    QString sign() override { return signTokenForm(); }
};

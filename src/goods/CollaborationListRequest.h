#pragma once
#include "framework/BaseRequest.h"

// The partner merchants: GET "/dt/campaign/list/v1", token form, no fields of its own.
class CollaborationListRequest : public BaseRequest {
    Q_OBJECT
public:
    using BaseRequest::BaseRequest;
    void loadRequest() override;
    QString sign() override { return signTokenForm(); }
};

#pragma once
#include "framework/BaseRequest.h"

// One merchant's terms: GET "/dt/campaign/detail/v1", token form; the reply's "advObject".
class CollaborationDetailRequest : public BaseRequest {
    Q_OBJECT
    SF_FIELD(QString, advuid, setAdvuid)
public:
    using BaseRequest::BaseRequest;
    void loadRequest() override;
    QString sign() override { return signTokenForm(); }
};

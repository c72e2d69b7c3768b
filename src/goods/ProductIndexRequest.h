#pragma once
#include "framework/BaseRequest.h"

// The catalogue index: GET "/dt/sys/item/index/v1" with the base parameters only, token form.
class ProductIndexRequest : public BaseRequest {
    Q_OBJECT
public:
    using BaseRequest::BaseRequest;
    void loadRequest() override;
    QString sign() override { return signTokenForm(); }
};

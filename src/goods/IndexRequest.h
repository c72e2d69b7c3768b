#pragma once
#include "framework/BaseRequest.h"

// The home data in one call: banners, goods zones and the first recommended goods.
// GET "/dt/shop/indexNew/v2", token form, no parameters of its own.
class IndexRequest : public BaseRequest {
    Q_OBJECT
public:
    using BaseRequest::BaseRequest;
    void loadRequest() override;
    QString sign() override { return signTokenForm(); }
};

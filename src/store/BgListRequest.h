/*
 * Fetches the cover list with a token-form signature and no parameters of its own.
 */
#pragma once
#include "framework/BaseRequest.h"

// The server's built-in covers.
class BgListRequest : public BaseRequest {
    Q_OBJECT
public:
    using BaseRequest::BaseRequest;
    void loadRequest() override;
    QString sign() override { return signTokenForm(); }
};

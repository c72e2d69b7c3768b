#pragma once
#include "framework/BaseRequest.h"

// The signed-in user's whole record ("openinfo", "site", "account", "state") from the server.
class UserInfoRequest : public BaseRequest {
    Q_OBJECT
public:
    using BaseRequest::BaseRequest;
    void loadRequest() override;
    QString sign() override { return signTokenForm(); }
};

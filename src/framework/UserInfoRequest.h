#pragma once
#include "framework/BaseRequest.h"
#include "framework/UserInfo.h"

// The signed-in user's whole record ("openinfo", "site", "account", "state") from the server.
class UserInfoRequest : public BaseRequest {
    Q_OBJECT
public:
    using BaseRequest::BaseRequest;
    void loadRequest() override;
    bool hasWhatTheCallNeeds(const QJsonObject &reply) const override {
        return UserInfo::carriesProfile(reply);
    }
    QString sign() override { return signTokenForm(); }
};

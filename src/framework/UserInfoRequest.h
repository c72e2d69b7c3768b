#pragma once
#include "framework/BaseRequest.h"
#include "framework/UserInfo.h"

// The signed-in user's whole record ("openinfo", "site", "account", "state") from the server:
// the record of the member the call was signed for, or the reply is refused.
class UserInfoRequest : public BaseRequest {
    Q_OBJECT
public:
    using BaseRequest::BaseRequest;
    void loadRequest() override;
    bool hasWhatTheCallNeeds(const QJsonObject &reply) const override {
        return UserInfo::carriesProfile(reply) && UserInfo::namesMember(reply, openid(), memberid());
    }
    QString sign() override { return signTokenForm(); }
};

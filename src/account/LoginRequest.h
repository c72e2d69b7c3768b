#pragma once
#include "framework/BaseRequest.h"
#include "framework/UserInfo.h"

// The password sign-in: GET "/dt/login/v1" with the account and password as typed, signed in
// the login form over `userid`. The reply is the user record.
class LoginRequest : public BaseRequest {
    Q_OBJECT
    SF_FIELD(QString, userid, setUserid)
    SF_FIELD(QString, userpwd, setUserpwd)
public:
    using BaseRequest::BaseRequest;
    void loadRequest() override;
    bool hasWhatTheCallNeeds(const QJsonObject &reply) const override {
        return UserInfo::carriesSignIn(reply);
    }
    QString sign() override { return signLoginForm(userid()); }
};

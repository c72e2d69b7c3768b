#pragma once
#include "framework/BaseRequest.h"
#include "framework/UserInfo.h"

// Creates a member: GET "/dt/register2/v1" with the mobile number, the password, the SMS code
// as typed and the code's id, signed in the mobile form. The reply is the new user record.
class RegisterRequest : public BaseRequest {
    Q_OBJECT
    SF_FIELD(QString, mobile, setMobile)
    SF_FIELD(QString, userpwd, setUserpwd)
    SF_FIELD(QString, valcode, setValcode)
    SF_FIELD(QString, smsid, setSmsid)
public:
    using BaseRequest::BaseRequest;
    void loadRequest() override;
    bool hasWhatTheCallNeeds(const QJsonObject &reply) const override {
        return UserInfo::carriesSignIn(reply);
    }
    QString sign() override { return signMobileForm(mobile()); }
    bool changesWhatTheServerHolds() const override { return true; }
};

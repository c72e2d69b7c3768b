#pragma once
#include <QVariant>

#include "framework/BaseRequest.h"
#include "framework/UserInfo.h"

// Binds an outside account to the member of a mobile number, proven by an SMS code:
// GET "/thirdParty/login/bindMember", signed in the mobile form. Unset fields are not sent
// (`userName` never is). The reply is the member's user record.
class BindingRequest : public BaseRequest {
    Q_OBJECT
    SF_FIELD(QString, mobile, setMobile)
    SF_FIELD(QString, smsid, setSmsid)
    SF_FIELD(QString, smscode, setSmscode)
    SF_FIELD(QString, accessToken, setAccessToken)
    SF_FIELD(QVariant, loginType, setLoginType)
    SF_FIELD(QString, openId, setOpenId)
    SF_FIELD(QString, uid, setUid)
    SF_FIELD(QString, userName, setUserName)
public:
    using BaseRequest::BaseRequest;
    void loadRequest() override;
    bool hasWhatTheCallNeeds(const QJsonObject &reply) const override {
        return UserInfo::carriesSignIn(reply);
    }
    QString sign() override { return signMobileForm(mobile()); }
    bool changesWhatTheServerHolds() const override { return true; }
};

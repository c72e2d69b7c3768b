#pragma once
#include "framework/BaseRequest.h"

// Whether an outside account (loginType 1 QQ, 2 Weibo, 3 Taobao) is bound to a member:
// GET "/thirdParty/login/checkLogin", signed in the outside-login form. A reply "state" of 1
// means not bound yet; otherwise the reply is the member's user record.
class CheckLoginRequest : public BaseRequest {
    Q_OBJECT
    SF_FIELD(QString, uid, setUid)
    SF_FIELD(QString, openId, setOpenId)
    SF_FIELD(QString, accessToken, setAccessToken)
    SF_FIELD(int, loginType, setLoginType)
public:
    using BaseRequest::BaseRequest;
    void loadRequest() override;
    // A member's record, or "state" 1: not bound yet, phone binding follows.
    bool hasWhatTheCallNeeds(const QJsonObject &reply) const override;
    QString sign() override { return signOutsideLoginForm(); }
};

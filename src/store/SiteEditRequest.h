#pragma once
#include "framework/BaseRequest.h"

// The store's information: name, slogan, invite code (at opening time) and WeChat id; only
// the fields set are sent, an empty text counts as set.
class SiteEditRequest : public BaseRequest {
    Q_OBJECT
    SF_FIELD(QString, shopname, setShopname)
    SF_FIELD(QString, slogan, setSlogan)
    SF_FIELD(QString, invitecode, setInvitecode)
    SF_FIELD(QString, weixin, setWeixin)
public:
    using BaseRequest::BaseRequest;
    void loadRequest() override;
    QString sign() override { return signTokenForm(); }
    bool changesWhatTheServerHolds() const override { return true; }
    ChangeNote noteOfChange() const override;
};

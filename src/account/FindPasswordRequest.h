#pragma once
#include "framework/BaseRequest.h"

// Sets a new password with the code sent by SmspRequest; signed in the mobile form.
class FindPasswordRequest : public BaseRequest {
    Q_OBJECT
    SF_FIELD(QString, mobile, setMobile)
    SF_FIELD(QString, password, setPassword)
    SF_FIELD(QString, valcode, setValcode)
    SF_FIELD(QString, smsid, setSmsid)
public:
    using BaseRequest::BaseRequest;
    void loadRequest() override;
    QString sign() override { return signMobileForm(mobile()); }
    bool changesWhatTheServerHolds() const override { return true; }
};

#pragma once
#include "framework/BaseRequest.h"

// Sends an SMS code for a password reset. Made before sign-in, so signed in the mobile form.
// The reply's "smsid" identifies the code that was sent.
class SmspRequest : public BaseRequest {
    Q_OBJECT
    SF_FIELD(QString, mobile, setMobile)
public:
    using BaseRequest::BaseRequest;
    void loadRequest() override;
    QString sign() override { return signMobileForm(mobile()); }
    bool changesWhatTheServerHolds() const override { return true; }
};

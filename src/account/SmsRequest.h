#pragma once
#include "framework/BaseRequest.h"

// Sends an SMS code to `mobile`: GET "/dt/mobile/validate/v1", signed in the mobile form. The
// reply's "smsid" names the code sent; registration and binding send it back with the code.
class SmsRequest : public BaseRequest {
    Q_OBJECT
    SF_FIELD(QString, mobile, setMobile)
public:
    using BaseRequest::BaseRequest;
    void loadRequest() override;
    QString sign() override { return signMobileForm(mobile()); }
    bool changesWhatTheServerHolds() const override { return true; }
};

#pragma once
#include "framework/BaseRequest.h"

// The signed-in user's password change: the current password and the new one.
class ChangepwdRequest : public BaseRequest {
    Q_OBJECT
    SF_FIELD(QString, password, setPassword)
    SF_FIELD(QString, newpassword, setNewpassword)
public:
    using BaseRequest::BaseRequest;
    void loadRequest() override;
    QString sign() override { return signTokenForm(); }
    bool changesWhatTheServerHolds() const override { return true; }
};

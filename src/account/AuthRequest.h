#pragma once
#include "framework/BaseRequest.h"

// Identity authentication: the legal name and identity-card number, both as typed.
class AuthRequest : public BaseRequest {
    Q_OBJECT
    SF_FIELD(QString, cardid, setCardid)
    SF_FIELD(QString, name, setName)
public:
    using BaseRequest::BaseRequest;
    void loadRequest() override;
    QString sign() override { return signTokenForm(); }
    bool changesWhatTheServerHolds() const override { return true; }
    ChangeNote noteOfChange() const override;
};

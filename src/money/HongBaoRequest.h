#pragma once
#include "framework/BaseRequest.h"

// One red-packet guess: GET "/dt/hongbao/kouling/v1", token form, with the 8 characters guessed.
class HongBaoRequest : public BaseRequest {
    Q_OBJECT
    SF_FIELD(QString, invitecode, setInvitecode)
public:
    using BaseRequest::BaseRequest;
    void loadRequest() override;
    QString sign() override { return signTokenForm(); }
    bool changesWhatTheServerHolds() const override { return true; }
};

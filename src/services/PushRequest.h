#pragma once
#include "framework/BaseRequest.h"

// Registers the push client id with the server: a change of what the server holds, never
// aborted or joined by another call.
class PushRequest : public BaseRequest {
    Q_OBJECT
    SF_FIELD(QString, clientid, setClientid)
public:
    using BaseRequest::BaseRequest;
    void loadRequest() override {
        BaseRequest::loadRequest();
        setPATH("/dt/getui/v1");
    }
    QString sign() override { return signTokenForm(); }
    bool changesWhatTheServerHolds() const override { return true; }
};

#pragma once
#include "framework/BaseRequest.h"

// Makes one of the server's built-in covers the store's background.
class BgEditRequest : public BaseRequest {
    Q_OBJECT
    SF_FIELD(QString, bgurl, setBgurl)
public:
    using BaseRequest::BaseRequest;
    void loadRequest() override;
    QString sign() override { return signTokenForm(); }
    bool changesWhatTheServerHolds() const override { return true; }
    ChangeNote noteOfChange() const override;
};

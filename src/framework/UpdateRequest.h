#pragma once
#include "framework/BaseRequest.h"

// The update check: GET "/dt/checkupdate/v1", token form; `curversion` is the running app's
// short version. Reply keys: "version", "changelog", "updateurl", "forceupdate",
// "version_int", "versioncode".
class UpdateRequest : public BaseRequest {
    Q_OBJECT
    SF_FIELD(QString, curversion, setCurversion)
public:
    using BaseRequest::BaseRequest;
    void loadRequest() override;
    QString sign() override { return signTokenForm(); }
};

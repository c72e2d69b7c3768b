#pragma once
#include "framework/BaseRequest.h"

// Records one share on the server: GET "/dt/share/item/add/v1", token form. The share screens
// do not send it: a taken share is reported by the outside kits' wrappers alone.
class ShareRequest : public BaseRequest {
    Q_OBJECT
    SF_FIELD(QString, itemid, setItemid)
    SF_FIELD(QString, title, setTitle)
    SF_FIELD(QString, imgurl, setImgurl)
    SF_FIELD(QString, shareto, setShareto)
public:
    using BaseRequest::BaseRequest;
    void loadRequest() override {
        BaseRequest::loadRequest();
        setPATH(QStringLiteral("/dt/share/item/add/v1"));
    }
    QString sign() override { return signTokenForm(); }
    bool changesWhatTheServerHolds() const override { return true; }
};

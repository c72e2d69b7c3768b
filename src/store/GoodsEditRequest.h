#pragma once
#include "framework/BaseRequest.h"

// Gives a goods item of the store the user's own title and description.
class GoodsEditRequest : public BaseRequest {
    Q_OBJECT
    SF_FIELD(QString, itemid, setItemid)
    SF_FIELD(QString, title, setTitle)
    SF_FIELD(QString, description, setDescription)
public:
    using BaseRequest::BaseRequest;
    void loadRequest() override;
    QString sign() override { return signTokenForm(); }
    bool changesWhatTheServerHolds() const override { return true; }
};

#pragma once
#include "framework/BaseRequest.h"

// Puts one goods item into the user's store: GET "/dt/shop/item/add/v1", token form.
// Setting `itemid` is what the owning view model watches to send.
class GoodsAddRequest : public BaseRequest {
    Q_OBJECT
    SF_PROPERTY(QString, itemid, setItemid)
public:
    using BaseRequest::BaseRequest;
    void loadRequest() override;
    QString sign() override { return signTokenForm(); }
    bool changesWhatTheServerHolds() const override { return true; }
    ChangeNote noteOfChange() const override;
};

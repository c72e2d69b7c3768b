#pragma once
#include "framework/BaseRequest.h"

class Product;

// Collects one Taobao goods item for the user: GET "/dt/sys/item/addbccollect/v1", token form.
// `openiid` is observable: setting it (the last step of loadData) is what sends the call.
class ALGoodsCollectRequest : public BaseRequest {
    Q_OBJECT
    SF_FIELD(QString, itemid, setItemid)
    SF_PROPERTY(QString, openiid, setOpeniid)
    SF_FIELD(QString, advertisename, setAdvertisename)
    SF_FIELD(QString, advdesc, setAdvdesc)
    SF_FIELD(QString, commission, setCommission)
    SF_FIELD(QString, picurl, setPicurl)
    SF_FIELD(QString, price, setPrice)
    SF_FIELD(QString, title, setTitle)
public:
    using BaseRequest::BaseRequest;
    void loadRequest() override;
    QString sign() override { return signTokenForm(); }
    bool changesWhatTheServerHolds() const override { return true; }
    ChangeNote noteOfChange() const override;

    // Fills the call from the item, `openiid` last so that it leaves complete.
    void loadData(const Product *product);
};

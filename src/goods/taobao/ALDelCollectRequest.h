#pragma once
#include "framework/BaseRequest.h"

// Cancels one collected Taobao goods item: GET "/dt/sys/item/cancelbccollect/v1", token form.
// Setting `openiid` sends it.
class ALDelCollectRequest : public BaseRequest {
    Q_OBJECT
    SF_PROPERTY(QString, openiid, setOpeniid)
public:
    using BaseRequest::BaseRequest;
    void loadRequest() override;
    QString sign() override { return signTokenForm(); }
    bool changesWhatTheServerHolds() const override { return true; }
    ChangeNote noteOfChange() const override;
};

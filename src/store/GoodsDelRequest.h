/*
 * Carries the id of the goods item to delete, and reports itself as a change to what the server
 * holds.
 */
#pragma once
#include "framework/BaseRequest.h"

// Removes one goods item from the store.
class GoodsDelRequest : public BaseRequest {
    Q_OBJECT
    SF_FIELD(QString, itemid, setItemid)
public:
    using BaseRequest::BaseRequest;
    void loadRequest() override;
    QString sign() override { return signTokenForm(); }
    bool changesWhatTheServerHolds() const override { return true; }
    ChangeNote noteOfChange() const override;
};

/*
 * Sets the cancel call's path and supplies the note of its change, which un-marks the item first
 * in the session and then in the device's browse record.
 */
#include "goods/taobao/ALDelCollectRequest.h"

#include "framework/SessionChanges.h"
#include "goods/taobao/DataBaseSimple.h"
#include "services/Product.h"

void ALDelCollectRequest::loadRequest() {
    BaseRequest::loadRequest();
    setPATH("/dt/sys/item/cancelbccollect/v1");
}

Request::ChangeNote ALDelCollectRequest::noteOfChange() const {
    // The id is captured by value, so a later change of the request's `openiid` cannot redirect
    // the note.
    return [openiid = openiid(), noted = SessionChanges::noting(SessionChanges::CollectedGoods, openiid(),
                                                                false)](const QJsonObject &reply) {
        noted(reply);
        // The browse record loses its mark too, for the next run (changeProduct un-marks it).
        Product gone;
        gone.setOpeniid(openiid);
        DataBaseSimple::shareInstance()->changeProduct(&gone);
    };
}

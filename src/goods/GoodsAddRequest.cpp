#include "goods/GoodsAddRequest.h"

#include "framework/FeatureContract.h"
#include "framework/SessionChanges.h"
#include "goods/GoodsAddSteps.h"
#include "platform/system/NotificationCenter.h"

void GoodsAddRequest::loadRequest() {
    BaseRequest::loadRequest();
    setPATH("/dt/shop/item/add/v1");
}

Request::ChangeNote GoodsAddRequest::noteOfChange() const {
    // Whether or not the screen that added it is still there: the tiles take their marks from
    // the record, the store tab's badge from "addNum", its list from "addGoodsSuccess".
    return [noted = SessionChanges::noting(SessionChanges::StoreGoods, itemid(), true)](
               const QJsonObject &reply) {
        noted(reply);
        GoodsAddSteps::raiseAddNum();
        NotificationCenter::defaultCenter()->postNotificationName(Notifications::addGoodsSuccess);
    };
}

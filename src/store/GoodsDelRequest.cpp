/*
 * Deletes a goods item by id and supplies the note that tells SessionChanges it left the store.
 */
#include "store/GoodsDelRequest.h"

#include "framework/SessionChanges.h"

void GoodsDelRequest::loadRequest() {
    BaseRequest::loadRequest();
    setPATH(QStringLiteral("/dt/shop/item/delete/v1"));
}

Request::ChangeNote GoodsDelRequest::noteOfChange() const {
    return SessionChanges::noting(SessionChanges::StoreGoods, itemid(), false);
}

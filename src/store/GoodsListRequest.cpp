/*
 * Sets the goods list's path and a page size of 20.
 */
#include "store/GoodsListRequest.h"

void GoodsListRequest::loadRequest() {
    BaseRequest::loadRequest();
    setPATH(QStringLiteral("/dt/shop/item/list/v1"));
    setPagesize(20);
}

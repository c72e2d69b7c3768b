/*
 * Adds the path and a page size of 20 to BaseRequest's set-up.
 */
#include "goods/MoreItemRequest.h"

void MoreItemRequest::loadRequest() {
    BaseRequest::loadRequest();
    setPATH("/dt/shop/recommend/item/list/v1");
    setPagesize(20);
}

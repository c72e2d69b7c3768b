/*
 * Runs the base setup first, then names the index path.
 */
#include "goods/ProductIndexRequest.h"

void ProductIndexRequest::loadRequest() {
    BaseRequest::loadRequest();
    setPATH("/dt/sys/item/index/v1");
}

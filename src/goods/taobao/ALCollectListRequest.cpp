/*
 * Sets the path and page size after the base's own loading.
 */
#include "goods/taobao/ALCollectListRequest.h"

void ALCollectListRequest::loadRequest() {
    BaseRequest::loadRequest();
    setPATH("/dt/sys/item/bccollectlist/v1");
    setPagesize(20);
}

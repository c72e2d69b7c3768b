/*
 * Sets the home call's path after the base's setup.
 */
#include "goods/IndexRequest.h"

void IndexRequest::loadRequest() {
    BaseRequest::loadRequest();
    setPATH("/dt/shop/indexNew/v2");
}

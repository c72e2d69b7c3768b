#include "goods/taobao/ALDelCollectRequest.h"

void ALDelCollectRequest::loadRequest() {
    BaseRequest::loadRequest();
    setPATH("/dt/sys/item/cancelbccollect/v1");
}

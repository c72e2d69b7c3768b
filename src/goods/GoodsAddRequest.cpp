#include "goods/GoodsAddRequest.h"

void GoodsAddRequest::loadRequest() {
    BaseRequest::loadRequest();
    setPATH("/dt/shop/item/add/v1");
}

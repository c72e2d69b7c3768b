#include "store/GoodsDelRequest.h"

void GoodsDelRequest::loadRequest() {
    BaseRequest::loadRequest();
    setPATH(QStringLiteral("/dt/shop/item/delete/v1"));
}

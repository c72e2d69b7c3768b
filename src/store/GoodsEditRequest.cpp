/*
 * Sets the path for changing a goods item's texts.
 */
#include "store/GoodsEditRequest.h"

void GoodsEditRequest::loadRequest() {
    BaseRequest::loadRequest();
    setPATH(QStringLiteral("/dt/shop/item/modify/v1"));
}

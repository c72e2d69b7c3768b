/*
 * Prepares the paged activity list call, after the base's own setup.
 */
#include "goods/HuodongRequest.h"

void HuodongRequest::loadRequest() {
    BaseRequest::loadRequest();
    setPATH(QStringLiteral("/dt/shop/huodong/list/v2"));
    setPagesize(20);
}

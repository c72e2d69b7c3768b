/*
 * Sets the starting values of a list call; callers replace them.
 */
#include "goods/ProductListRequest.h"

void ProductListRequest::loadRequest() {
    BaseRequest::loadRequest();
    setPATH("/dt/sys/item/list/v1");
    setPagesize(20);
    setLoadcategory("true");
    setSortfield("default");
}

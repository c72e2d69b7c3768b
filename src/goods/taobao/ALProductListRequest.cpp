/*
 * Gives the goods list call its path and defaults; both screens later replace the sort.
 */
#include "goods/taobao/ALProductListRequest.h"

void ALProductListRequest::loadRequest() {
    BaseRequest::loadRequest();
    setPATH("/dt/sys/item/bclist/v1");
    setPagesize(20);
    setLoadcategory("true");
    setSortfield("default");
}

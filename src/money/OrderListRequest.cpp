/*
 * Sets the path, page size and date span of the order query; the page index and status are not set
 * here.
 */
#include "money/OrderListRequest.h"

void OrderListRequest::loadRequest() {
    BaseRequest::loadRequest();
    setPATH(QStringLiteral("/dt/shop/order/cps/list/v1"));
    setPagesize(20);
    setStarttime(QStringLiteral("2000-01-01"));
    setEndtime(QStringLiteral("2050-12-31"));
}

/*
 * Adds the merchant list path once the base request has loaded.
 */
#include "goods/CollaborationListRequest.h"

void CollaborationListRequest::loadRequest() {
    BaseRequest::loadRequest();
    setPATH(QStringLiteral("/dt/campaign/list/v1"));
}

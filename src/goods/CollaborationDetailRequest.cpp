/*
 * Adds the merchant detail path once the base request has loaded.
 */
#include "goods/CollaborationDetailRequest.h"

void CollaborationDetailRequest::loadRequest() {
    BaseRequest::loadRequest();
    setPATH(QStringLiteral("/dt/campaign/detail/v1"));
}

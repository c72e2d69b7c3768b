/*
 * Sets the request's path after the base class has loaded.
 */
#include "framework/UpdateRequest.h"

void UpdateRequest::loadRequest() {
    BaseRequest::loadRequest();
    setPATH(QStringLiteral("/dt/checkupdate/v1"));
}

/*
 * Sets the registration path after the base request's own setup.
 */
#include "account/RegisterRequest.h"

void RegisterRequest::loadRequest() {
    BaseRequest::loadRequest();
    setPATH(QStringLiteral("/dt/register2/v1"));
}

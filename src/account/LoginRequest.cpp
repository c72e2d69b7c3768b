/*
 * Adds the password sign-in's path after the base class's own setup.
 */
#include "account/LoginRequest.h"

void LoginRequest::loadRequest() {
    BaseRequest::loadRequest();
    setPATH(QStringLiteral("/dt/login/v1"));
}

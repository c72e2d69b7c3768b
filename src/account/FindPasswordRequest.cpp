/*
 * Gives the password reset call its path.
 */
#include "account/FindPasswordRequest.h"

void FindPasswordRequest::loadRequest() {
    BaseRequest::loadRequest();
    setPATH(QStringLiteral("/dt/resetpwd/v1"));
}

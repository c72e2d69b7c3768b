/*
 * Gives the password-reset SMS call its server path.
 */
#include "account/SmspRequest.h"

void SmspRequest::loadRequest() {
    BaseRequest::loadRequest();
    setPATH(QStringLiteral("/dt/findpwd/mobile/validate/v1"));
}

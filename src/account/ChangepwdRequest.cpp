/*
 * Gives the signed-in user's password change its path.
 */
#include "account/ChangepwdRequest.h"

void ChangepwdRequest::loadRequest() {
    BaseRequest::loadRequest();
    setPATH(QStringLiteral("/dt/changepwd/v1"));
}

/*
 * Points the base request at the address of the profile call.
 */
#include "framework/UserInfoRequest.h"

void UserInfoRequest::loadRequest() {
    BaseRequest::loadRequest();
    setPATH(QStringLiteral("/dt/profile/get/v1"));
}

/*
 * Gives the call that binds an outside account its path.
 */
#include "account/BindingRequest.h"

void BindingRequest::loadRequest() {
    BaseRequest::loadRequest();
    setPATH(QStringLiteral("/thirdParty/login/bindMember"));
}

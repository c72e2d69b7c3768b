#include "account/CheckLoginRequest.h"

void CheckLoginRequest::loadRequest() {
    BaseRequest::loadRequest();
    setPATH(QStringLiteral("/thirdParty/login/checkLogin"));
}

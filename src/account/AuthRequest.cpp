#include "account/AuthRequest.h"

void AuthRequest::loadRequest() {
    BaseRequest::loadRequest();
    setPATH(QStringLiteral("/dt/member/auth/v1"));
}

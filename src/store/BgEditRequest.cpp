#include "store/BgEditRequest.h"

void BgEditRequest::loadRequest() {
    BaseRequest::loadRequest();
    setPATH(QStringLiteral("/dt/bg/modify/v1"));
}

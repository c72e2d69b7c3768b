#include "store/SiteEditRequest.h"

void SiteEditRequest::loadRequest() {
    BaseRequest::loadRequest();
    setPATH(QStringLiteral("/dt/profile/modify/v1"));
}

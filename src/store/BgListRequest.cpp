/*
 * Sets the path for the cover list after the base's set-up.
 */
#include "store/BgListRequest.h"

void BgListRequest::loadRequest() {
    BaseRequest::loadRequest();
    setPATH(QStringLiteral("/dt/bg/list/v1"));
}

/*
 * Sets the path after the base class's own loading, so this value stands.
 */
#include "app/NoticeRequest.h"

void NoticeRequest::loadRequest() {
    BaseRequest::loadRequest();
    setPATH(QStringLiteral("/dt/getsysmsg/v1"));
}

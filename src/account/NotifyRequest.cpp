/*
 * Adds the path and page size to the base request's setup.
 */
#include "account/NotifyRequest.h"

void NotifyRequest::loadRequest() {
    BaseRequest::loadRequest();
    setPATH(QStringLiteral("/dt/announce/v1"));
    setPagesize(20);
}

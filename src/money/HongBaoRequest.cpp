/*
 * Fills in the endpoint path after the base request's own setup.
 */
#include "money/HongBaoRequest.h"

void HongBaoRequest::loadRequest() {
    BaseRequest::loadRequest();
    setPATH(QStringLiteral("/dt/hongbao/kouling/v1"));
}

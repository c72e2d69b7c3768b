/*
 * Sets the SMS-code path after the base request's own setup.
 */
#include "account/SmsRequest.h"

void SmsRequest::loadRequest() {
    BaseRequest::loadRequest();
    setPATH(QStringLiteral("/dt/mobile/validate/v1"));
}

/*
 * Sets the phone type and path of the advert call.
 */
#include "app/AdRequest.h"

void AdRequest::loadRequest() {
    BaseRequest::loadRequest();
    setPhonetype(QStringLiteral("ios"));
    setPATH(QStringLiteral("/dt/ydimg/v1"));
}

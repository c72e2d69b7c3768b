#include "store/BgEditRequest.h"

#include "framework/UserInfo.h"

void BgEditRequest::loadRequest() {
    BaseRequest::loadRequest();
    setPATH(QStringLiteral("/dt/bg/modify/v1"));
}

Request::ChangeNote BgEditRequest::noteOfChange() const {
    // The address sent, whatever the reply holds.
    return [bgurl = bgurl()](const QJsonObject &) { UserInfo::modifyBg(bgurl); };
}

/*
 * Sets the identity call's path and supplies the step that writes the submitted name into the user
 * record.
 */
#include "account/AuthRequest.h"

#include "framework/UserInfo.h"

void AuthRequest::loadRequest() {
    BaseRequest::loadRequest();
    setPATH(QStringLiteral("/dt/member/auth/v1"));
}

Request::ChangeNote AuthRequest::noteOfChange() const {
    // The lambda holds its own copy of the name, so a later setName cannot change what it stores.
    return [name = name()](const QJsonObject &) { UserInfo::modifyRealname(name); };
}

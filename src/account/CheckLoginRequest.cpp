/*
 * Sets the path of the outside-account check and decides which replies count as usable.
 */
#include "account/CheckLoginRequest.h"

#include "framework/ModelMapper.h"
#include "framework/UserInfo.h"
#include "platform/VariantValue.h"

void CheckLoginRequest::loadRequest() {
    BaseRequest::loadRequest();
    setPATH(QStringLiteral("/thirdParty/login/checkLogin"));
}

bool CheckLoginRequest::hasWhatTheCallNeeds(const QJsonObject &reply) const {
    const QVariant state = ModelMapper::toVariant(reply.value(QStringLiteral("state")));
    // Either condition is enough: {"state":1} passes without a user record, while {"state":0} or a
    // null state passes only if the reply carries a sign-in.
    return UserInfo::carriesSignIn(reply) || (state.isValid() && !state.isNull() && integerValue(state) == 1);
}

/*
 * Holds the single QQ kit session and turns its callbacks into posted notifications. The callbacks
 * go through one helper, which decides the shape of what listeners get: the bare instance when
 * there is nothing to add, or a map of "object" and "userInfo" when there is.
 */
#include "services/sdkCall.h"

#include "BuildSettings.h"
#include "framework/FeatureContract.h"
#include "platform/system/NotificationCenter.h"

namespace {
void post(const QString &name, const QVariant &userInfo = {}) {
    // The notification centre carries one object: the instance, with the user information beside it.
    QVariantMap object{{"object", QVariant::fromValue<QObject *>(sdkCall::getinstance())}};
    if (userInfo.isValid())
        object.insert("userInfo", userInfo);
    NotificationCenter::defaultCenter()->postNotificationName(
        name, userInfo.isValid() ? QVariant(object) : QVariant::fromValue<QObject *>(sdkCall::getinstance()));
}
} // namespace

sdkCall *sdkCall::getinstance() {
    // Made once, thread-safely, on first use.
    static sdkCall *instance = new sdkCall;
    return instance;
}

// The kit object gets this instance both as its delegate and as its Qt parent.
sdkCall::sdkCall() : m_oauth(new TencentOAuth(BuildSettings::qqAppId, this)) {
    m_oauth->setParent(this);
}

void sdkCall::tencentDidLogin() {
    post(Notifications::loginSuccessed);
}
// A cancelled login is posted just like a failed one, since the flag is dropped;
// tencentDidNotNetWork posts the same name too.
void sdkCall::tencentDidNotLogin(bool) {
    post(Notifications::loginFailed);
}
void sdkCall::tencentDidNotNetWork() {
    post(Notifications::loginFailed);
}

void sdkCall::getUserInfoResponse(const QVariantMap &response) {
    post(Notifications::getUserInfoResponse, QVariantMap{{"kResponse", response}});
}

void sdkCall::tencentOAuth(TencentOAuth *oauth, QObject *viewController) {
    post(Notifications::closeWnd, QVariantMap{{"oauth", QVariant::fromValue<QObject *>(oauth)},
                                              {"UIViewController", QVariant::fromValue(viewController)}});
}

/*
 * Signs in through QQ by matching a reply URL to the object that asked. authorize puts the object
 * on a shared waiting list and may post a scripted reply; HandleOpenURL finds the object by app
 * id, takes it off the list and lets finish store the tokens and tell the delegate. The list holds
 * guarded pointers and does not own the objects.
 */
#include "platform/kits/TencentOAuth.h"

#include <QUrlQuery>

#include "platform/kits/KitStandIn.h"
#include "platform/kits/QQApiInterface.h"
#include "platform/system/Clock.h"

namespace {
// The sign-in objects waiting for QQ's reply, newest last.
QList<QPointer<TencentOAuth>> &waiting() {
    static QList<QPointer<TencentOAuth>> list;
    return list;
}
} // namespace

KitStandIn *TencentOAuth::standIn() {
    // Sign-in goes through the same QQ app as sharing.
    return QQApiInterface::standIn();
}

TencentOAuth::TencentOAuth(const QString &appId, TencentSessionDelegate *delegate)
    : m_appId(appId), m_delegate(delegate) {
    standIn()->record("initWithAppId", {{"appId", appId}});
}

TencentOAuth::~TencentOAuth() {
    waiting().removeAll(this);
}

bool TencentOAuth::authorize(const QStringList &permissions) {
    KitStandIn *kit = standIn();
    kit->record("authorize", {{"permissions", permissions}, {"appId", m_appId}});
    if (!kit->installed())
        return false;
    // Removing first keeps one entry per object and moves a repeated request to the newest place.
    waiting().removeAll(this);
    waiting().append(this);
    const QString result = kit->answer("authorize").toString();
    // Without a scripted result the object stays on the list until a matching URL arrives.
    if (!result.isEmpty()) {
        QUrl back;
        back.setScheme("tencent" + m_appId);
        back.setHost("qzapp");
        back.setPath("/mqzone/0");
        QUrlQuery q;
        q.addQueryItem("result", result);
        q.addQueryItem("access_token", kit->answer("accessToken").toString());
        q.addQueryItem("openid", kit->answer("openId").toString());
        back.setQuery(q);
        kit->handBack(back);
    }
    return true;
}

bool TencentOAuth::CanHandleOpenURL(const QUrl &url) {
    return url.scheme().startsWith("tencent", Qt::CaseInsensitive) && url.host() == "qzapp";
}

bool TencentOAuth::HandleOpenURL(const QUrl &url) {
    if (!CanHandleOpenURL(url))
        return false;
    // Skips the seven letters of "tencent": the scheme "tencent100" gives the app id "100".
    const QString appId = url.scheme().mid(7);
    // Searched from the end, so the latest request wins when several share an app id.
    for (auto it = waiting().rbegin(); it != waiting().rend(); ++it) {
        if (*it && (*it)->appId() == appId) {
            // The pointer is copied because removeAll invalidates the iterator. Leaving the list
            // before finish lets the delegate call authorize again from its callback.
            QPointer<TencentOAuth> oauth = *it;
            waiting().removeAll(oauth);
            oauth->finish(url);
            return true;
        }
    }
    // The URL has QQ's form, so it counts as handled even if no object was waiting for it.
    return true;
}

void TencentOAuth::finish(const QUrl &url) {
    const QUrlQuery q(url);
    const QString result = q.queryItemValue("result");
    if (!m_delegate)
        return;
    if (result == "success") {
        // Tokens and expiry are set before the delegate is told, so it can read them in its
        // callback.
        m_accessToken = q.queryItemValue("access_token");
        m_openId = q.queryItemValue("openid");
        m_expirationDate = Clock::now().addDays(90);
        m_delegate->tencentDidLogin();
    } else if (result == "nonetwork") {
        m_delegate->tencentDidNotNetWork();
    } else {
        // The flag is true for "cancel" and false for other failures, including a missing result.
        m_delegate->tencentDidNotLogin(result == "cancel");
    }
}

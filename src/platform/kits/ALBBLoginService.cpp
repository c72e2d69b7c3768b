/*
 * Runs a sign-in in two halves. showLogin keeps the callbacks and, if an answer is scripted, posts
 * a reply URL; TaeSDK::handleOpenURL unpacks such a URL and calls finish, which updates the shared
 * TaeSession and reports the outcome. The callbacks wait in the service between the halves, one
 * pair at a time.
 */
#include "platform/kits/ALBBLoginService.h"

#include <QUrlQuery>

#include "platform/kits/KitStandIn.h"
#include "platform/kits/TaeSDK.h"
#include "platform/kits/TaeSession.h"
#include "platform/system/Clock.h"

void ALBBLoginService::logout() {
    TaeSDK::standIn()->record("logout");
    TaeSession::sharedInstance()->signOut();
}

void ALBBLoginService::showLogin(QObject *viewController, SuccessCallback successCallback,
                                 FailedCallback failedCallback) {
    KitStandIn *kit = TaeSDK::standIn();
    kit->record("showLogin",
                {{"viewController", viewController ? viewController->metaObject()->className() : ""}});
    if (!kit->installed()) {
        if (failedCallback)
            failedCallback({-1, "not installed"});
        return;
    }
    // A new request replaces a pair still waiting, and the replaced callbacks are dropped without
    // being called.
    m_success = std::move(successCallback);
    m_failed = std::move(failedCallback);
    const QString result = kit->answer("login").toString();
    if (result.isEmpty())
        return;
    // The scheme and the host "login" have to match what TaeSDK::handleOpenURL tests, or the reply
    // never reaches finish.
    QUrl back;
    back.setScheme(TaeSDK::urlScheme());
    back.setHost("login");
    QUrlQuery q;
    q.addQueryItem("result", result);
    q.addQueryItem("userId", kit->answer("userId").toString());
    q.addQueryItem("authorizationCode", kit->answer("authorizationCode").toString());
    q.addQueryItem("nick", kit->answer("nick").toString());
    back.setQuery(q);
    kit->handBack(back);
}

void ALBBLoginService::finish(const QString &result, const QVariantMap &values) {
    // Emptying the members before calling out lets a callback start another showLogin without its
    // new pair being wiped.
    auto success = std::exchange(m_success, {});
    auto failed = std::exchange(m_failed, {});
    if (result == "success") {
        // The session is filled before the callback runs, so the callback can read the user from
        // it.
        TaeSession::sharedInstance()->signIn(values.value("userId").toString(),
                                             values.value("authorizationCode").toString(),
                                             {values.value("nick").toString(), {}}, Clock::now());
        if (success)
            success(TaeSession::sharedInstance());
    } else if (failed) {
        failed(result == "cancel" ? TaeError{-2, "cancelled"} : TaeError{-3, "failed"});
    }
}

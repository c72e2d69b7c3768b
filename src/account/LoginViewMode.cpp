/*
 * Turns the outcomes of the password sign-in and the outside-account check into wait signs,
 * messages and a user record. State changes of either call pass through watch(), which on success
 * hands the call to initModelFromDictionary(); that fills the call's Response and, if the reply
 * signs someone in, has UserInfo::signIn() store the record. The result of storing comes back in a
 * callback, and listeners learn of it from userInfoChanged. loadSceneModel() has to run first,
 * since it creates the calls and their responses.
 */
#include "account/LoginViewMode.h"

#include "account/CheckLoginRequest.h"
#include "account/LoginRequest.h"
#include "framework/Response.h"
#include "framework/UserInfo.h"
#include "platform/Observe.h"
#include "platform/store/ObjectCache.h"
#include "widgets/HUD.h"

// Emits even if the record is the same as before, so a second null in a row is announced again.
void LoginViewMode::setUserInfo(UserInfo *userInfo) {
    m_userInfo = userInfo;
    emit userInfoChanged(userInfo);
}

void LoginViewMode::loadSceneModel() {
    BaseViewModel::loadSceneModel();
    setUserInfo(nullptr);
    m_loginRequest = Request::create<LoginRequest>(this);
    m_checkLoginRequest = Request::create<CheckLoginRequest>(this);
    m_loginResponse = Response::response(this);
    m_checkLoginResponse = Response::response(this);
    // The requests and responses must exist by now, because watch() copies their pointers into its
    // callback.
    watch(m_loginRequest, m_loginResponse, false);
    watch(m_checkLoginRequest, m_checkLoginResponse, true);
}

void LoginViewMode::watch(Request *request, Response *response, bool spinner) {
    observe(request, &Request::stateChanged, this, [this, request, response, spinner](int) {
        if (request->failed()) {
            spinner ? HUD::finished1() : HUD::finished();
            response->initModelFailed(request, this);
            HUD::error(response);
        } else if (request->sending()) {
            spinner ? HUD::wait1() : HUD::wait();
        } else if (request->succeed()) {
            spinner ? HUD::finished1() : HUD::finished();
            // The userid is remembered as soon as the call succeeds, before the reply is read, so
            // it is kept even when the reply signs nobody in.
            if (request == m_loginRequest)
                ObjectCache::sharedCache()->setObject(m_loginRequest->userid(),
                                                      QStringLiteral("defaultUserid"));
            initModelFromDictionary(request);
        }
    });
}

void LoginViewMode::initModelFromDictionary(Request *request) {
    if (!request || !request->hasOutput())
        return;
    const QJsonObject reply = request->output();
    if (request == m_loginRequest) {
        m_loginResponse->initModelFromDictionary(reply);
        if (!UserInfo::carriesSignIn(reply))
            return;
        UserInfo::signIn(reply, this, [this](UserInfo *user, const QString &failure) {
            if (!user) {
                signInNotStored(failure);
                return;
            }
            setUserInfo(user);
            const QString avatar = user->account() ? user->account()->avatar() : QString();
            // A null avatar, or a user without an account, is handed to the cache as a JSON null
            // and not as an empty string.
            ObjectCache::sharedCache()->setObject(avatar.isNull() ? QJsonValue() : QJsonValue(avatar),
                                                  QStringLiteral("defaultUserAvatar"));
        });
    } else if (request == m_checkLoginRequest) {
        // The check's "state" reaches the screen first: 1 sends it on to phone binding.
        m_checkLoginResponse->initModelFromDictionary(reply);
        if (UserInfo::carriesSignIn(reply)) {
            UserInfo::signIn(reply, this, [this](UserInfo *user, const QString &failure) {
                if (user)
                    setUserInfo(user);
                else
                    signInNotStored(failure);
            });
        }
    }
}

void LoginViewMode::signInNotStored(const QString &failure) {
    setUserInfo(nullptr);
    if (!failure.isEmpty())
        HUD::msg(failure);
}

#pragma once
#include <QPointer>

#include "framework/BaseViewModel.h"
#include "framework/UserInfo.h"

class CheckLoginRequest;
class LoginRequest;
class Request;
class Response;

// The sign-in screen's calls: the password sign-in and the outside-login check. Each call's
// reply is read only when that call's own state changes, and a user record is made (and
// becomes the shared, stored one) only from a reply that signs someone in, i.e. one with an
// "openinfo" holding an "openid".
class LoginViewMode : public BaseViewModel {
    Q_OBJECT
    Q_PROPERTY(UserInfo *userInfo READ userInfo WRITE setUserInfo NOTIFY userInfoChanged)
public:
    explicit LoginViewMode(QObject *parent = nullptr) : BaseViewModel(parent) {}

    UserInfo *userInfo() const { return m_userInfo; }
    void setUserInfo(UserInfo *userInfo);

    LoginRequest *loginRequest() const { return m_loginRequest; }
    Response *loginResponse() const { return m_loginResponse; }
    CheckLoginRequest *checkLoginRequest() const { return m_checkLoginRequest; }
    // Its `state` is the check reply's own "state": 1 means the outside account is not bound.
    Response *checkLoginResponse() const { return m_checkLoginResponse; }

    // Reads the reply of `request` (one of the two calls) into its Response and the record; the
    // record is taken once it and its token are stored.
    void initModelFromDictionary(Request *request);

signals:
    void userInfoChanged(UserInfo *userInfo);

protected:
    void loadSceneModel() override;

private:
    void watch(Request *request, Response *response, bool spinner);
    // A sign-in whose record or token could not be stored: nobody signed in, and the message.
    void signInNotStored(const QString &failure);

    QPointer<UserInfo> m_userInfo;
    LoginRequest *m_loginRequest = nullptr;
    Response *m_loginResponse = nullptr;
    CheckLoginRequest *m_checkLoginRequest = nullptr;
    Response *m_checkLoginResponse = nullptr;
};

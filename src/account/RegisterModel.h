#pragma once
#include <QPointer>
#include <QVariant>

#include "framework/BaseViewModel.h"
#include "framework/UserInfo.h"

class RegisterRequest;
class Request;
class Response;
class SmsRequest;

// The registration's SMS step: the SMS-code call and the registration call. A successful
// registration makes its reply the shared, stored user record before `registerResponse`'s
// `success` moves the screen on, so the open-store step finds the new user signed in.
class RegisterModel : public BaseViewModel {
    Q_OBJECT
    Q_PROPERTY(UserInfo *userInfo READ userInfo WRITE setUserInfo NOTIFY userInfoChanged)
    // The "smsid" of the last successful SMS reply, as it came.
    SF_PROPERTY(QVariant, smsid, setSmsid)
public:
    explicit RegisterModel(QObject *parent = nullptr) : BaseViewModel(parent) {}

    UserInfo *userInfo() const { return m_userInfo; }
    void setUserInfo(UserInfo *userInfo);

    RegisterRequest *registerRequest() const { return m_registerRequest; }
    Response *registerResponse() const { return m_registerResponse; }
    SmsRequest *smsRequest() const { return m_smsRequest; }
    Response *smsResponse() const { return m_smsResponse; }

    void initModelFromDictionary();

signals:
    void userInfoChanged(UserInfo *userInfo);

protected:
    void loadSceneModel() override;

private:
    QPointer<UserInfo> m_userInfo;
    RegisterRequest *m_registerRequest = nullptr;
    Response *m_registerResponse = nullptr;
    SmsRequest *m_smsRequest = nullptr;
    Response *m_smsResponse = nullptr;
};

#pragma once
#include <QPointer>
#include <QVariant>

#include "framework/BaseViewModel.h"
#include "framework/UserInfo.h"

class Request;
class Response;
class SmsRequest;

// The view model of an SMS-code step: the SMS-code call with its reply, and the step's own
// call, whose successful reply (the member's record) becomes the shared, stored user record
// before its response reports `success`. Subclasses create and name that call.
class SmsStepViewModel : public BaseViewModel {
    Q_OBJECT
    Q_PROPERTY(UserInfo *userInfo READ userInfo WRITE setUserInfo NOTIFY userInfoChanged)
    // The "smsid" of the last successful SMS reply, as it came.
    SF_PROPERTY(QVariant, smsid, setSmsid)
public:
    explicit SmsStepViewModel(QObject *parent = nullptr) : BaseViewModel(parent) {}

    UserInfo *userInfo() const { return m_userInfo; }
    void setUserInfo(UserInfo *userInfo);

    SmsRequest *smsRequest() const { return m_smsRequest; }
    Response *smsResponse() const { return m_smsResponse; }

signals:
    void userInfoChanged(UserInfo *userInfo);

protected:
    void loadSceneModel() override;
    // Shows a failed SMS-code call; by default as any failed call (error code 1 stays silent).
    virtual void showSmsFailure();
    // Watches the step's call: the wait indicator, its failure shown, its reply taken.
    void observeUserCall(Request *request, Response *response);
    // Makes the call's reply the shared user record, then reports success on `response`.
    void takeUserReply(Request *request, Response *response);

private:
    QPointer<UserInfo> m_userInfo;
    SmsRequest *m_smsRequest = nullptr;
    Response *m_smsResponse = nullptr;
};

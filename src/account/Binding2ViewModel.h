#pragma once
#include <QPointer>
#include <QVariant>

#include "framework/BaseViewModel.h"
#include "framework/UserInfo.h"

class BindingRequest;
class Request;
class Response;
class SmsRequest;

// Phone binding's second step: the SMS-code call and the binding call. A successful binding
// makes its reply (the member's record) the shared, stored user record before
// `bindingResponse`'s `success` ends the flow.
class Binding2ViewModel : public BaseViewModel {
    Q_OBJECT
    Q_PROPERTY(UserInfo *userInfo READ userInfo WRITE setUserInfo NOTIFY userInfoChanged)
    // The "smsid" of the last successful SMS reply, as it came.
    SF_PROPERTY(QVariant, smsid, setSmsid)
public:
    explicit Binding2ViewModel(QObject *parent = nullptr) : BaseViewModel(parent) {}

    UserInfo *userInfo() const { return m_userInfo; }
    void setUserInfo(UserInfo *userInfo);

    BindingRequest *bindingRequest() const { return m_bindingRequest; }
    Response *bindingResponse() const { return m_bindingResponse; }
    SmsRequest *smsRequest() const { return m_smsRequest; }
    Response *smsResponse() const { return m_smsResponse; }

    void initModelFromDictionary();

signals:
    void userInfoChanged(UserInfo *userInfo);

protected:
    void loadSceneModel() override;

private:
    QPointer<UserInfo> m_userInfo;
    BindingRequest *m_bindingRequest = nullptr;
    Response *m_bindingResponse = nullptr;
    SmsRequest *m_smsRequest = nullptr;
    Response *m_smsResponse = nullptr;
};

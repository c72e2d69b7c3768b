#pragma once
#include "account/SmsStepViewModel.h"

class RegisterRequest;

// The registration's SMS step: the SMS-code call and the registration call. A successful
// registration makes its reply the shared, stored user record before `registerResponse`'s
// `success` moves the screen on, so the open-store step finds the new user signed in.
class RegisterModel : public SmsStepViewModel {
    Q_OBJECT
public:
    explicit RegisterModel(QObject *parent = nullptr) : SmsStepViewModel(parent) {}

    RegisterRequest *registerRequest() const { return m_registerRequest; }
    Response *registerResponse() const { return m_registerResponse; }

    void initModelFromDictionary();

protected:
    void loadSceneModel() override;
    // A refused code request is always told, whatever its error code.
    void showSmsFailure() override;

private:
    RegisterRequest *m_registerRequest = nullptr;
    Response *m_registerResponse = nullptr;
};

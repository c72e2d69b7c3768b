#pragma once
#include "framework/BaseViewModel.h"

class AuthRequest;
class Response;

// The identity authentication call; `authResponse`'s success lets the screen store the name.
class AuthViewModel : public BaseViewModel {
    Q_OBJECT
public:
    using BaseViewModel::BaseViewModel;

    AuthRequest *authRequest() const { return m_authRequest; }
    Response *authResponse() const { return m_authResponse; }

protected:
    void loadSceneModel() override;

private:
    AuthRequest *m_authRequest = nullptr;
    Response *m_authResponse = nullptr;
};

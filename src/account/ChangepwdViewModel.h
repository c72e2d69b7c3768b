#pragma once
#include "framework/BaseViewModel.h"

class ChangepwdRequest;
class Response;

// The password change call; `changepwdResponse`'s success tells the screen to go back.
class ChangepwdViewModel : public BaseViewModel {
    Q_OBJECT
public:
    using BaseViewModel::BaseViewModel;

    ChangepwdRequest *changepwdRequest() const { return m_changepwdRequest; }
    Response *changepwdResponse() const { return m_changepwdResponse; }

protected:
    void loadSceneModel() override;

private:
    ChangepwdRequest *m_changepwdRequest = nullptr;
    Response *m_changepwdResponse = nullptr;
};

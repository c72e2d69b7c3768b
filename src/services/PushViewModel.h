#pragma once
#include "framework/BaseViewModel.h"

class PushRequest;
class Response;

// Sends the push client id; the home tab keeps one.
class PushViewModel : public BaseViewModel {
    Q_OBJECT
public:
    using BaseViewModel::BaseViewModel;

    PushRequest *pushRequest() const { return m_pushRequest; }
    Response *pushResponse() const { return m_pushResponse; }

protected:
    void loadSceneModel() override;

private:
    PushRequest *m_pushRequest = nullptr;
    Response *m_pushResponse = nullptr;
};

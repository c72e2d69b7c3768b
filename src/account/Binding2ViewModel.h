#pragma once
#include "account/SmsStepViewModel.h"

class BindingRequest;

// Phone binding's second step: the SMS-code call and the binding call. A successful binding
// makes its reply (the member's record) the shared, stored user record before
// `bindingResponse`'s `success` ends the flow.
class Binding2ViewModel : public SmsStepViewModel {
    Q_OBJECT
public:
    explicit Binding2ViewModel(QObject *parent = nullptr) : SmsStepViewModel(parent) {}

    BindingRequest *bindingRequest() const { return m_bindingRequest; }
    Response *bindingResponse() const { return m_bindingResponse; }

    void initModelFromDictionary();

protected:
    void loadSceneModel() override;

private:
    BindingRequest *m_bindingRequest = nullptr;
    Response *m_bindingResponse = nullptr;
};

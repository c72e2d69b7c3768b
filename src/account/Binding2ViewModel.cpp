/*
 * Adds the binding call to the calls of the SMS step and leaves its progress and user reply to the
 * inherited handling.
 */
#include "account/Binding2ViewModel.h"

#include "account/BindingRequest.h"
#include "framework/Response.h"

void Binding2ViewModel::loadSceneModel() {
    SmsStepViewModel::loadSceneModel();
    m_bindingRequest = Request::create<BindingRequest>(this);
    m_bindingResponse = Response::response(this);
    observeUserCall(m_bindingRequest, m_bindingResponse);
}

void Binding2ViewModel::initModelFromDictionary() {
    takeUserReply(m_bindingRequest, m_bindingResponse);
}

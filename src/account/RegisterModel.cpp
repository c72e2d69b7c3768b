/*
 * Adds the registration call to the SMS step's view model. The base sets up its part first, and
 * observeUserCall() comes last because it needs the request and the response made here.
 */
#include "account/RegisterModel.h"

#include "account/RegisterRequest.h"
#include "framework/Response.h"
#include "widgets/HUD.h"

void RegisterModel::loadSceneModel() {
    SmsStepViewModel::loadSceneModel();
    m_registerRequest = Request::create<RegisterRequest>(this);
    m_registerResponse = Response::response(this);
    observeUserCall(m_registerRequest, m_registerResponse);
}

void RegisterModel::showSmsFailure() {
    HUD::msg(smsResponse()->msg());
}

void RegisterModel::initModelFromDictionary() {
    takeUserReply(m_registerRequest, m_registerResponse);
}

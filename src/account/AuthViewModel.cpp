/*
 * Creates the identity call with its response and joins them, showing the wait display during
 * sending and ending it once the call settles.
 */
#include "account/AuthViewModel.h"

#include "account/AuthRequest.h"
#include "framework/HearReply.h"
#include "framework/Response.h"
#include "widgets/HUD.h"

void AuthViewModel::loadSceneModel() {
    BaseViewModel::loadSceneModel();
    m_authRequest = Request::create<AuthRequest>(this);
    m_authResponse = Response::response(this);
    hearReply(m_authRequest, m_authResponse, this, {},
              ReplySteps().whenSending(HUD::wait).whenSettled(HUD::finished));
}

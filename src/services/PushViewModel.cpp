/*
 * Creates the request and response for registering the push client id after the base set-up, then
 * ties them together with hearReply().
 */
#include "services/PushViewModel.h"

#include "framework/HearReply.h"
#include "framework/Response.h"
#include "services/PushRequest.h"

void PushViewModel::loadSceneModel() {
    BaseViewModel::loadSceneModel();
    m_pushRequest = Request::create<PushRequest>(this);
    m_pushResponse = Response::response(this);
    hearReply(m_pushRequest, m_pushResponse, this);
}

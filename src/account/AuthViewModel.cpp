#include "account/AuthViewModel.h"

#include "account/AuthRequest.h"
#include "framework/Response.h"
#include "platform/Observe.h"
#include "widgets/HUD.h"

void AuthViewModel::loadSceneModel() {
    BaseViewModel::loadSceneModel();
    m_authRequest = Request::create<AuthRequest>(this);
    m_authResponse = Response::response(this);
    observe(static_cast<Request *>(m_authRequest), &Request::stateChanged, this, [this](int) {
        if (m_authRequest->failed()) {
            HUD::finished();
            m_authResponse->initModelFailed(m_authRequest, this);
            HUD::error(m_authResponse);
        } else if (m_authRequest->sending()) {
            HUD::wait();
        } else if (m_authRequest->succeed()) {
            m_authResponse->initModelFromDictionary(m_authRequest->output());
        }
    });
}

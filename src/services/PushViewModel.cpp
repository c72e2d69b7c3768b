#include "services/PushViewModel.h"

#include "framework/Response.h"
#include "platform/Observe.h"
#include "services/PushRequest.h"
#include "widgets/HUD.h"

void PushViewModel::loadSceneModel() {
    BaseViewModel::loadSceneModel();
    m_pushRequest = Request::create<PushRequest>(this);
    m_pushResponse = Response::response(this);
    observe(static_cast<Request *>(m_pushRequest), &Request::stateChanged, this, [this](int) {
        if (m_pushRequest->failed()) {
            m_pushResponse->initModelFailed(m_pushRequest, this);
            HUD::error(m_pushResponse);
        } else if (m_pushRequest->succeed()) {
            initModelFromDictionary();
        }
    });
}

void PushViewModel::initModelFromDictionary() {
    m_pushResponse->initModelFromDictionary(m_pushRequest->output());
}

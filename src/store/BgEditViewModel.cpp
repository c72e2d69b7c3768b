#include "store/BgEditViewModel.h"

#include "framework/Response.h"
#include "platform/Observe.h"
#include "store/BgArray.h"
#include "store/BgListRequest.h"
#include "widgets/HUD.h"

void BgEditViewModel::loadSceneModel() {
    BaseViewModel::loadSceneModel();
    m_bgListRequest = Request::create<BgListRequest>(this);
    m_bgListResponse = Response::response(this);
    observe(static_cast<Request *>(m_bgListRequest), &Request::stateChanged, this, [this](int) {
        if (m_bgListRequest->failed()) {
            m_bgListResponse->initModelFailed(m_bgListRequest, this);
            HUD::error(m_bgListResponse);
        } else if (m_bgListRequest->succeed()) {
            initModelFromDictionary();
        }
    });
}

void BgEditViewModel::initModelFromDictionary() {
    m_bgListResponse->initModelFromDictionary(m_bgListRequest->output());
    BgArray *previous = bgArray();
    setBgArray(Model::initModelFromDictionary<BgArray>(m_bgListRequest->output(), this));
    if (previous)
        previous->deleteLater();
}

#include "store/GoodsEditViewModel.h"

#include "framework/Response.h"
#include "platform/Observe.h"
#include "store/GoodsEditRequest.h"
#include "widgets/HUD.h"

void GoodsEditViewModel::loadSceneModel() {
    BaseViewModel::loadSceneModel();
    m_goodsEditRequest = Request::create<GoodsEditRequest>(this);
    m_goodsEditResponse = Response::response(this);
    observe(static_cast<Request *>(m_goodsEditRequest), &Request::stateChanged, this, [this](int) {
        if (m_goodsEditRequest->failed()) {
            m_goodsEditResponse->initModelFailed(m_goodsEditRequest, this);
            HUD::error(m_goodsEditResponse);
        } else if (m_goodsEditRequest->succeed()) {
            m_goodsEditResponse->initModelFromDictionary(m_goodsEditRequest->output());
        }
    });
}

#include "store/MyShareViewModel.h"

#include "framework/Response.h"
#include "platform/Observe.h"
#include "store/ShareListRequest.h"
#include "widgets/HUD.h"

void MyShareViewModel::loadSceneModel() {
    BaseViewModel::loadSceneModel();
    m_shareListRequest = Request::create<ShareListRequest>(this);
    m_shareListResponse = Response::response(this);
    observe(static_cast<Request *>(m_shareListRequest), &Request::stateChanged, this, [this](int) {
        if (m_shareListRequest->failed()) {
            HUD::finished1();
            m_shareListResponse->initModelFailed(m_shareListRequest, this);
            HUD::error(m_shareListResponse);
        } else if (m_shareListRequest->succeed()) {
            const QJsonObject reply = m_shareListRequest->output();
            m_shareListResponse->initModelFromDictionary(reply);
            auto *page = Model::initModelFromDictionary<ShareArray>(reply, this);
            replaceOwned(m_shareArray, page);
            emit shareArrayChanged(page);
        }
    });
}

void MyShareViewModel::loadPage(int page) {
    if (page <= 0)
        return;
    m_shareListRequest->setPageindex(page);
    SEND_NO_CACHE_ACTION(m_shareListRequest);
}

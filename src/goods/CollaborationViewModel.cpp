#include "goods/CollaborationViewModel.h"

#include "framework/Response.h"
#include "goods/CollaborationListRequest.h"
#include "platform/Observe.h"
#include "widgets/HUD.h"

void CollaborationViewModel::loadSceneModel() {
    BaseViewModel::loadSceneModel();
    m_collaborationListRequest = Request::create<CollaborationListRequest>(this);
    m_collaborationListResponse = Response::response(this);
    observe(static_cast<Request *>(m_collaborationListRequest), &Request::stateChanged, this, [this](int) {
        CollaborationListRequest *request = m_collaborationListRequest;
        if (request->failed()) {
            m_collaborationListResponse->initModelFailed(request, this);
            HUD::error(m_collaborationListResponse);
        } else if (request->succeed()) {
            initModelFromDictionary();
        }
    });
}

void CollaborationViewModel::initModelFromDictionary() {
    const QJsonObject reply = m_collaborationListRequest->output();
    m_collaborationListResponse->initModelFromDictionary(reply);
    auto *list = Model::initModelFromDictionary<CollaborationArray>(reply, this);
    if (!list)
        return;
    if (m_collaborationArray)
        m_collaborationArray->deleteLater();
    m_collaborationArray = list;
    emit collaborationArrayChanged(list);
}

/*
 * Prepares the merchant list call and its response, and when a reply is heard builds a new list
 * model from the call's output to take the place of the last one.
 */
#include "goods/CollaborationViewModel.h"

#include "framework/HearReply.h"
#include "framework/Response.h"
#include "goods/CollaborationListRequest.h"

void CollaborationViewModel::loadSceneModel() {
    BaseViewModel::loadSceneModel();
    m_collaborationListRequest = Request::create<CollaborationListRequest>(this);
    m_collaborationListResponse = Response::response(this);
    hearReply(m_collaborationListRequest, m_collaborationListResponse, this,
              [this](const QJsonObject &) { initModelFromDictionary(); });
}

void CollaborationViewModel::initModelFromDictionary() {
    auto *list =
        Model::initModelFromDictionary<CollaborationArray>(m_collaborationListRequest->output(), this);
    // Output that makes no list leaves the merchants shown before in place, with no signal.
    if (!list)
        return;
    if (m_collaborationArray)
        m_collaborationArray->deleteLater();
    m_collaborationArray = list;
    emit collaborationArrayChanged(list);
}

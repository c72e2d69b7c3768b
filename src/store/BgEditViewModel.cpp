/*
 * Fetches the covers and, on a heard reply, turns the request's output into a new BgArray with
 * this view model as its parent.
 */
#include "store/BgEditViewModel.h"

#include "framework/HearReply.h"
#include "framework/Response.h"
#include "store/BgArray.h"
#include "store/BgListRequest.h"

void BgEditViewModel::loadSceneModel() {
    BaseViewModel::loadSceneModel();
    m_bgListRequest = Request::create<BgListRequest>(this);
    m_bgListResponse = Response::response(this);
    hearReply(m_bgListRequest, m_bgListResponse, this,
              [this](const QJsonObject &) { initModelFromDictionary(); });
}

void BgEditViewModel::initModelFromDictionary() {
    BgArray *previous = bgArray();
    setBgArray(Model::initModelFromDictionary<BgArray>(m_bgListRequest->output(), this));
    // Deleted later, after the new array has taken its place.
    if (previous)
        previous->deleteLater();
}

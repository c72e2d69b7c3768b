/*
 * Fetches share records a page at a time, bypassing the cache, and announces each parsed page with
 * shareArrayChanged.
 */
#include "store/MyShareViewModel.h"

#include "framework/HearReply.h"
#include "framework/Response.h"
#include "store/ShareListRequest.h"
#include "widgets/HUD.h"

void MyShareViewModel::loadSceneModel() {
    BaseViewModel::loadSceneModel();
    m_shareListRequest = Request::create<ShareListRequest>(this);
    m_shareListResponse = Response::response(this);
    hearReply(
        m_shareListRequest, m_shareListResponse, this,
        [this](const QJsonObject &reply) {
            auto *page = Model::initModelFromDictionary<ShareArray>(reply, this);
            // The new page is in place before the signal, so a listener that asks this model sees
            // it too.
            replaceOwned(m_shareArray, page);
            emit shareArrayChanged(page);
        },
        ReplySteps().whenFailed(HUD::finished1));
}

void MyShareViewModel::loadPage(int page) {
    // A page of 0 or below leaves the request's page index unchanged.
    if (page <= 0)
        return;
    m_shareListRequest->setPageindex(page);
    SEND_NO_CACHE_ACTION(m_shareListRequest);
}

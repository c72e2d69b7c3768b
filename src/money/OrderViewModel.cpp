/*
 * Sends the order-list call and turns its reply into the current OrderArray. loadSceneModel must
 * run first, since the other methods use the request it creates.
 */
#include "money/OrderViewModel.h"

#include "framework/HearReply.h"
#include "framework/Response.h"
#include "framework/UserInfo.h"
#include "money/OrderListRequest.h"
#include "platform/store/ObjectCache.h"

void OrderViewModel::loadSceneModel() {
    BaseViewModel::loadSceneModel();
    m_orderListRequest = Request::create<OrderListRequest>(this);
    m_orderListResponse = Response::response(this);
    hearReply(m_orderListRequest, m_orderListResponse, this,
              [this](const QJsonObject &) { initModelFromDictionary(); });
}

void OrderViewModel::loadPage(int pageindex) {
    m_orderListRequest->setPageindex(pageindex);
    // Page 0 or below is only stored in the request: loadPage(0) sends nothing, loadPage(1) sends.
    if (pageindex > 0)
        SEND_CACHE_ACTION(m_orderListRequest);
}

void OrderViewModel::initModelFromDictionary() {
    auto *orders = Model::initModelFromDictionary<OrderArray>(m_orderListRequest->output(), this);
    // Deletion waits for the event loop, so directly connected slots of orderArrayChanged can
    // still read the old orders while they switch over.
    if (m_orderArray)
        m_orderArray->deleteLater();
    m_orderArray = orders;
    // Only the first page of the whole list is kept; a filtered or later page never replaces it.
    if (m_orderListRequest->pageindex().toInt() == 1 && m_orderListRequest->status().isNull())
        ObjectCache::sharedCache()->setObject(orders->toJson(),
                                              UserInfo::cacheKey(QStringLiteral("orderArray")));
    emit orderArrayChanged(orders);
}

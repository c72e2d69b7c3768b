#include "money/OrderViewModel.h"

#include "framework/Response.h"
#include "framework/UserInfo.h"
#include "money/OrderListRequest.h"
#include "platform/Observe.h"
#include "platform/store/ObjectCache.h"
#include "widgets/HUD.h"

void OrderViewModel::loadSceneModel() {
    BaseViewModel::loadSceneModel();
    m_orderListRequest = Request::create<OrderListRequest>(this);
    m_orderListResponse = Response::response(this);
    observe(static_cast<Request *>(m_orderListRequest), &Request::stateChanged, this, [this](int) {
        if (m_orderListRequest->failed()) {
            m_orderListResponse->initModelFailed(m_orderListRequest, this);
            HUD::error(m_orderListResponse);
        } else if (m_orderListRequest->succeed()) {
            initModelFromDictionary();
        }
    });
}

void OrderViewModel::setPageindex(int pageindex) {
    m_orderListRequest->setPageindex(pageindex);
    if (pageindex > 0)
        SEND_CACHE_ACTION(m_orderListRequest);
}

void OrderViewModel::initModelFromDictionary() {
    const QJsonObject reply = m_orderListRequest->output();
    m_orderListResponse->initModelFromDictionary(reply);
    auto *orders = Model::initModelFromDictionary<OrderArray>(reply, this);
    if (m_orderArray)
        m_orderArray->deleteLater();
    m_orderArray = orders;
    // Only the first page of the whole list is kept; a filtered or later page never replaces it.
    if (m_orderListRequest->pageindex().toInt() == 1 && m_orderListRequest->status().isNull())
        ObjectCache::sharedCache()->setObject(orders->toJson(),
                                              UserInfo::cacheKey(QStringLiteral("orderArray")));
    emit orderArrayChanged(orders);
}

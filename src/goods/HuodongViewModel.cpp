#include "goods/HuodongViewModel.h"

#include "framework/Response.h"
#include "framework/UserInfo.h"
#include "goods/HuodongRequest.h"
#include "platform/Observe.h"
#include "platform/VariantValue.h"
#include "platform/store/ObjectCache.h"
#include "widgets/HUD.h"

namespace {
QString cacheKey() {
    return UserInfo::cacheKey(QStringLiteral("huodong"));
}

int pageOf(const QVariant &pageindex) {
    return pageindex.isValid() ? int(integerValue(pageindex)) : 1;
}
} // namespace

void HuodongViewModel::loadSceneModel() {
    BaseViewModel::loadSceneModel();
    ObjectCache::sharedCache()->objectForKey(cacheKey(), this,
                                             [this](const QJsonValue &cached) { cachedArrived(cached); });
    m_huodongRequest = Request::create<HuodongRequest>(this);
    m_huodongResponse = Response::response(this);
    observe(static_cast<Request *>(m_huodongRequest), &Request::stateChanged, this, [this](int) {
        HuodongRequest *request = m_huodongRequest;
        if (request->failed()) {
            m_huodongResponse->initModelFailed(request, this);
            HUD::error(m_huodongResponse);
        } else if (request->succeed()) {
            initModelFromDictionary();
        }
    });
}

void HuodongViewModel::cachedArrived(const QJsonValue &cached) {
    // The server's list has been shown already: the older copy is dropped.
    if (m_replyApplied)
        return;
    if (auto *array = Model::initModelFromDictionary<HuodongArray>(cached, this))
        setHuodongArray(array);
}

void HuodongViewModel::initModelFromDictionary() {
    const QJsonObject reply = m_huodongRequest->output();
    m_huodongResponse->initModelFromDictionary(reply);
    auto *array = Model::initModelFromDictionary<HuodongArray>(reply, this);
    if (!array)
        return;
    m_replyApplied = true;
    m_loadedPage = pageOf(m_huodongRequest->pageindex());
    // Only the start of the list is kept for the next visit, never a later page.
    if (m_loadedPage == 1)
        ObjectCache::sharedCache()->setObject(array->toJson(), cacheKey());
    setHuodongArray(array);
}

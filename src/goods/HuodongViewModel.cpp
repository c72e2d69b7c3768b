/*
 * Loads the activity list from two sources that may answer in either order: the object cache and
 * the server. Both end in setHuodongArray(), and m_replyApplied keeps a late cached copy from
 * replacing a reply.
 */
#include "goods/HuodongViewModel.h"

#include "framework/HearReply.h"
#include "framework/Response.h"
#include "framework/UserInfo.h"
#include "goods/HuodongRequest.h"
#include "platform/VariantValue.h"
#include "platform/store/ObjectCache.h"

namespace {
QString cacheKey() {
    return UserInfo::cacheKey(QStringLiteral("huodong"));
}

// A request sent without a page index counts as page 1, so its reply is cached too.
int pageOf(const QVariant &pageindex) {
    return pageindex.isValid() ? int(integerValue(pageindex)) : 1;
}
} // namespace

void HuodongViewModel::loadSceneModel() {
    BaseViewModel::loadSceneModel();
    // The cache key comes from UserInfo, and the callback may run at any later time, so
    // cachedArrived() checks for itself whether it is still wanted.
    ObjectCache::sharedCache()->objectForKey(cacheKey(), this,
                                             [this](const QJsonValue &cached) { cachedArrived(cached); });
    m_huodongRequest = Request::create<HuodongRequest>(this);
    m_huodongResponse = Response::response(this);
    hearReply(m_huodongRequest, m_huodongResponse, this,
              [this](const QJsonObject &) { initModelFromDictionary(); });
}

void HuodongViewModel::cachedArrived(const QJsonValue &cached) {
    // The server's list has been shown already: the older copy is dropped.
    if (m_replyApplied)
        return;
    if (auto *array = Model::initModelFromDictionary<HuodongArray>(cached, this))
        setHuodongArray(array);
}

void HuodongViewModel::initModelFromDictionary() {
    auto *array = Model::initModelFromDictionary<HuodongArray>(m_huodongRequest->output(), this);
    if (!array)
        return;
    // The flag and the page are set before setHuodongArray(), because the screen reads both while
    // it handles the change signal.
    m_replyApplied = true;
    m_loadedPage = pageOf(m_huodongRequest->pageindex());
    // Only the start of the list is kept for the next visit, never a later page.
    if (m_loadedPage == 1)
        ObjectCache::sharedCache()->setObject(array->toJson(), cacheKey());
    setHuodongArray(array);
}

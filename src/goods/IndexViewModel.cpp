/*
 * Fills the home tab's lists from the object cache first and from server replies afterwards,
 * writing each reply back to the cache. loadSceneModel builds the three calls and connects their
 * outcomes, so it has to run before loadMoreItemPage, which uses a request created there. The
 * setters pass new lists to the listeners; m_replied and m_sentPage tie late answers to the right
 * state.
 */
#include "goods/IndexViewModel.h"

#include "framework/HearReply.h"
#include "framework/Response.h"
#include "framework/UserInfo.h"
#include "goods/GoodsAddRequest.h"
#include "goods/GoodsAddSteps.h"
#include "goods/IndexRequest.h"
#include "goods/ItemCall.h"
#include "goods/MoreItemRequest.h"
#include "platform/store/ObjectCache.h"

void IndexViewModel::loadSceneModel() {
    BaseViewModel::loadSceneModel();

    // 1. The cached lists of this user; a reply that came first wins.
    ObjectCache *cache = ObjectCache::sharedCache();
    // The flag is tested when the cached value arrives, not when it is asked for, so a slow cache
    // read cannot replace newer banners.
    cache->objectForKey(UserInfo::cacheKey("indexBanner"), this, [this](const QJsonValue &cached) {
        if (!m_replied)
            setBannerArray(Model::initModelFromDictionary<BannerArray>(cached, this));
    });
    cache->objectForKey(UserInfo::cacheKey("indexZhuanqu"), this, [this](const QJsonValue &cached) {
        if (!m_replied)
            setZhuanquArray(Model::initModelFromDictionary<ZhuanquArray>(cached, this));
    });

    // 2. The home call.
    m_indexRequest = Request::create<IndexRequest>(this);
    m_indexResponse = Response::response(this);
    // The pull-down header shows the progress.
    hearReply(m_indexRequest, m_indexResponse, this,
              [this](const QJsonObject &reply) { applyIndexReply(reply); });

    // 3. The add call.
    m_goodsAddRequest = Request::create<GoodsAddRequest>(this);
    m_goodsAddResponse = Response::response(this);
    // The steps object drives this request and response pair; its finished signal is passed on
    // unchanged as the model's own.
    m_goodsAddSteps = new GoodsAddSteps(this, m_goodsAddRequest, m_goodsAddResponse);
    connect(m_goodsAddSteps, &GoodsAddSteps::goodsAddFinished, this, &IndexViewModel::goodsAddFinished);

    // 4. The recommended-goods pages (loadMoreItemPage sends them).
    m_moreItemRequest = Request::create<MoreItemRequest>(this);
    m_moreItemResponse = Response::response(this);
    hearReply(
        m_moreItemRequest, m_moreItemResponse, this,
        [this](const QJsonObject &reply) {
            // Set before the list is assigned, because listeners told of the new list may ask
            // moreItemPage() which page it is.
            m_moreItemPage = m_sentPage;
            auto *page = Model::initModelFromDictionary<ProductArray>(reply, this);
            setMoreItemArray(page);
            // A reply that gives no list leaves the last cached page in place.
            if (page)
                ObjectCache::sharedCache()->setObject(page->toJson(),
                                                      UserInfo::cacheKey("indexMoreItemArray"));
        },
        ReplySteps().quiet());
}

void IndexViewModel::loadMoreItemPage(const QVariant &pageindex) {
    m_moreItemRequest->setPageindex(pageindex);
    // Text without a leading positive number, such as "abc" or "0", reads as 0 or less: the
    // request keeps the value but nothing is sent, and m_sentPage stays as it was.
    const qint64 n = ItemCall::integerValue(pageindex.toString());
    if (n <= 0)
        return;
    m_sentPage = int(n);
    SEND_NO_CACHE_ACTION(m_moreItemRequest);
}

void IndexViewModel::applyIndexReply(const QJsonObject &reply) {
    // Raised before the lists are set, so cache callbacks still pending are ignored from here on.
    m_replied = true;
    setBannerArray(Model::initModelFromDictionary<BannerArray>(reply, this));
    setZhuanquArray(Model::initModelFromDictionary<ZhuanquArray>(reply, this));
    setItemArray(Model::initModelFromDictionary<ItemArray>(reply, this));
    ObjectCache *cache = ObjectCache::sharedCache();
    cache->setObject(m_bannerArray->toJson(), UserInfo::cacheKey("indexBanner"));
    cache->setObject(m_zhuanquArray->toJson(), UserInfo::cacheKey("indexZhuanqu"));
    cache->setObject(m_itemArray->toJson(), UserInfo::cacheKey("indexProductArray"));
}

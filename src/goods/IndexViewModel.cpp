#include "goods/IndexViewModel.h"

#include "framework/Response.h"
#include "framework/UserInfo.h"
#include "goods/GoodsAddRequest.h"
#include "goods/GoodsAddSteps.h"
#include "goods/IndexRequest.h"
#include "goods/ItemCall.h"
#include "goods/MoreItemRequest.h"
#include "platform/Observe.h"
#include "platform/store/ObjectCache.h"
#include "widgets/HUD.h"

void IndexViewModel::loadSceneModel() {
    BaseViewModel::loadSceneModel();

    // 1. The cached lists of this user; a reply that came first wins.
    ObjectCache *cache = ObjectCache::sharedCache();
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
    observe(static_cast<Request *>(m_indexRequest), &Request::stateChanged, this, [this](int) {
        if (m_indexRequest->failed()) {
            m_indexResponse->initModelFailed(m_indexRequest, this);
            HUD::error(m_indexResponse);
        } else if (m_indexRequest->sending()) {
            // The pull-down header shows the progress.
        } else if (m_indexRequest->succeed()) {
            applyIndexReply();
        }
    });

    // 3. The add call.
    m_goodsAddRequest = Request::create<GoodsAddRequest>(this);
    m_goodsAddResponse = Response::response(this);
    m_goodsAddSteps = new GoodsAddSteps(this, m_goodsAddRequest, m_goodsAddResponse);
    connect(m_goodsAddSteps, &GoodsAddSteps::goodsAddFinished, this, &IndexViewModel::goodsAddFinished);

    // 4. The recommended-goods pages: setting a page above 0 sends it.
    m_moreItemRequest = Request::create<MoreItemRequest>(this);
    m_moreItemResponse = Response::response(this);
    observe(m_moreItemRequest, &MoreItemRequest::pageindexChanged, this, [this](const QVariant &page) {
        const qint64 n = ItemCall::integerValue(page.toString());
        if (n <= 0)
            return;
        m_sentPage = int(n);
        SEND_NO_CACHE_ACTION(m_moreItemRequest);
    });
    observe(static_cast<Request *>(m_moreItemRequest), &Request::stateChanged, this, [this](int) {
        if (m_moreItemRequest->failed()) {
            m_moreItemResponse->initModelFailed(m_moreItemRequest, this);
        } else if (m_moreItemRequest->succeed()) {
            m_moreItemResponse->initModelFromDictionary(m_moreItemRequest->output());
            m_moreItemPage = m_sentPage;
            auto *page = Model::initModelFromDictionary<ProductArray>(m_moreItemRequest->output(), this);
            setMoreItemArray(page);
            if (page)
                ObjectCache::sharedCache()->setObject(page->toJson(),
                                                      UserInfo::cacheKey("indexMoreItemArray"));
        }
    });
}

void IndexViewModel::applyIndexReply() {
    const QJsonObject reply = m_indexRequest->output();
    m_replied = true;
    m_indexResponse->initModelFromDictionary(reply);
    setBannerArray(Model::initModelFromDictionary<BannerArray>(reply, this));
    setZhuanquArray(Model::initModelFromDictionary<ZhuanquArray>(reply, this));
    setItemArray(Model::initModelFromDictionary<ItemArray>(reply, this));
    ObjectCache *cache = ObjectCache::sharedCache();
    cache->setObject(m_bannerArray->toJson(), UserInfo::cacheKey("indexBanner"));
    cache->setObject(m_zhuanquArray->toJson(), UserInfo::cacheKey("indexZhuanqu"));
    cache->setObject(m_itemArray->toJson(), UserInfo::cacheKey("indexProductArray"));
}

#include "goods/ProductViewModel.h"

#include "framework/HearReply.h"
#include "framework/Response.h"
#include "goods/GoodsAddRequest.h"
#include "goods/GoodsAddSteps.h"
#include "goods/GoodsListLists.h"
#include "goods/ProductListRequest.h"
#include "platform/store/ObjectCache.h"

namespace {
const GoodsListKeys &catalogueKeys() {
    static const GoodsListKeys keys{"defaultcategory", "categoryArray", "advarrayArray", "hotAdv", "hotAdv"};
    return keys;
}
} // namespace

void ProductViewModel::loadSceneModel() {
    BaseViewModel::loadSceneModel();

    // The lists every catalogue screen shares; what a reply brought is not replaced by them.
    GoodsListLists::readCache(this, catalogueKeys(), &m_replied);
    // The cache answers in the order it is asked, so this answer follows those of the lists.
    ObjectCache::sharedCache()->objectForKey(catalogueKeys().hotAdv, this, [this](const QJsonValue &) {
        m_cacheRead = true;
        emit cacheReadFinished();
    });

    setLoadcategory(0);
    m_productListRequest = Request::create<ProductListRequest>(this);
    m_productListResponse = Response::response(this);
    m_goodsAddRequest = Request::create<GoodsAddRequest>(this);
    m_goodsAddResponse = Response::response(this);

    hearReply(
        m_productListRequest, m_productListResponse, this,
        [this](const QJsonObject &) { initModelFromDictionary(); }, ReplySteps().quiet());

    m_goodsAddSteps = new GoodsAddSteps(this, m_goodsAddRequest, m_goodsAddResponse);
    connect(m_goodsAddSteps, &GoodsAddSteps::goodsAddFinished, this, &ProductViewModel::goodsAddFinished);
}

void ProductViewModel::initModelFromDictionary() {
    GoodsListLists::takeReply(this, m_productListRequest->output(), catalogueKeys(), &m_replied);
}

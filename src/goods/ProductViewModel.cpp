#include "goods/ProductViewModel.h"

#include "framework/Response.h"
#include "goods/GoodsAddRequest.h"
#include "goods/GoodsAddSteps.h"
#include "goods/ProductListRequest.h"
#include "platform/Observe.h"
#include "platform/store/ObjectCache.h"

void ProductViewModel::setProductArray(ProductArray *value) {
    replaceOwned(m_productArray, value);
    emit productArrayChanged(value);
}
void ProductViewModel::setCategoryArray(CategoryArray *value) {
    replaceOwned(m_categoryArray, value);
    emit categoryArrayChanged(value);
}
void ProductViewModel::setAdvarrayArray(AdvarrayArray *value) {
    replaceOwned(m_advarrayArray, value);
    emit advarrayArrayChanged(value);
}
void ProductViewModel::setHotAdv(Advarray *value) {
    replaceOwned(m_hotAdv, value);
    emit hotAdvChanged(value);
}

void ProductViewModel::loadSceneModel() {
    BaseViewModel::loadSceneModel();

    // The lists every catalogue screen shares; what a reply brought is not replaced by them.
    ObjectCache *cache = ObjectCache::sharedCache();
    cache->objectForKey("defaultcategory", this, [this](const QJsonValue &cached) {
        if (loadcategory() == 0 && cached.isObject())
            setDefaultcategory(cached.toObject());
    });
    cache->objectForKey("categoryArray", this, [this](const QJsonValue &cached) {
        if (loadcategory() == 0 && cached.isObject())
            setCategoryArray(Model::initModelFromDictionary<CategoryArray>(cached, this));
    });
    cache->objectForKey("advarrayArray", this, [this](const QJsonValue &cached) {
        if (loadcategory() == 0 && cached.isObject())
            setAdvarrayArray(Model::initModelFromDictionary<AdvarrayArray>(cached, this));
    });
    cache->objectForKey("hotAdv", this, [this](const QJsonValue &cached) {
        if (!m_replied && cached.isObject())
            setHotAdv(Model::initModelFromDictionary<Advarray>(cached, this));
    });

    setLoadcategory(0);
    m_productListRequest = Request::create<ProductListRequest>(this);
    m_productListResponse = Response::response(this);
    m_goodsAddRequest = Request::create<GoodsAddRequest>(this);
    m_goodsAddResponse = Response::response(this);

    observe(static_cast<Request *>(m_productListRequest), &Request::stateChanged, this, [this](int) {
        if (m_productListRequest->failed())
            m_productListResponse->initModelFailed(m_productListRequest, this);
        else if (m_productListRequest->succeed())
            initModelFromDictionary();
    });

    m_goodsAddSteps = new GoodsAddSteps(this, m_goodsAddRequest, m_goodsAddResponse);
    connect(m_goodsAddSteps, &GoodsAddSteps::goodsAddFinished, this, &ProductViewModel::goodsAddFinished);
}

void ProductViewModel::initModelFromDictionary() {
    const QJsonObject reply = m_productListRequest->output();
    m_productListResponse->initModelFromDictionary(reply);
    ObjectCache *cache = ObjectCache::sharedCache();
    if (loadcategory() == 0) {
        setDefaultcategory(reply.value("defaultcategory").toObject());
        setCategoryArray(Model::initModelFromDictionary<CategoryArray>(
            QJsonObject{{"category", reply.value("category")}}, this));
        setAdvarrayArray(Model::initModelFromDictionary<AdvarrayArray>(
            QJsonObject{{"advarray", reply.value("advarray")}}, this));
        if (reply.value("defaultcategory").isObject())
            cache->setObject(defaultcategory(), "defaultcategory");
        cache->setObject(m_categoryArray->toJson(), "categoryArray");
        cache->setObject(m_advarrayArray->toJson(), "advarrayArray");
        setLoadcategory(1);
    }
    m_replied = true;
    setProductArray(Model::initModelFromDictionary<ProductArray>(reply, this));
    setHotAdv(Model::initModelFromDictionary<Advarray>(reply.value("hotAdv"), this));
    if (m_hotAdv)
        cache->setObject(m_hotAdv->toJson(), "hotAdv");
}

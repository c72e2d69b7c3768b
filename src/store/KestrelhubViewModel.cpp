#include "store/KestrelhubViewModel.h"

#include "framework/ItemActions.h"
#include "framework/Response.h"
#include "framework/UserInfo.h"
#include "platform/Observe.h"
#include "platform/VariantValue.h"
#include "platform/store/ObjectCache.h"
#include "store/GoodsArray.h"
#include "store/GoodsDelRequest.h"
#include "store/GoodsListRequest.h"
#include "widgets/HUD.h"

namespace {
bool signedIn() {
    UserInfo *user = UserInfo::sharedInstance();
    return user && user->openinfo() && !user->openinfo()->openid().isEmpty();
}
} // namespace

void KestrelhubViewModel::loadSceneModel() {
    BaseViewModel::loadSceneModel();
    m_goodsListRequest = Request::create<GoodsListRequest>(this);
    m_goodsListResponse = Response::response(this);
    m_goodsDelResponse = Response::response(this);
    m_deletes = new ItemActions(this);

    // Every setting counts, also a repeated page.
    connect(m_goodsListRequest, &GoodsListRequest::pageindexChanged, this, [this](const QVariant &page) {
        if (integerValue(page) > 0 && signedIn())
            SEND_CACHE_ACTION(m_goodsListRequest);
    });
    observe(static_cast<Request *>(m_goodsListRequest), &Request::stateChanged, this, [this](int) {
        if (m_goodsListRequest->failed())
            m_goodsListResponse->initModelFailed(m_goodsListRequest, this);
        else if (m_goodsListRequest->succeed())
            initModelFromDictionary();
    });
    connect(m_deletes, &ItemActions::runningChanged, this, [](const QString &, bool running) {
        if (running)
            HUD::wait1();
        else
            HUD::finished1();
    });
    connect(m_deletes, &ItemActions::finished, this,
            [this](const QString &itemid, Request *request, Response *response) {
                if (request->succeed()) {
                    m_goodsDelResponse->initModelFromDictionary(request->output());
                    emit goodsDeleted(itemid);
                } else {
                    m_goodsDelResponse->initModelFailed(request, this);
                    HUD::error(response);
                }
            });
}

void KestrelhubViewModel::initModelFromDictionary() {
    const QJsonObject reply = m_goodsListRequest->output();
    m_goodsListResponse->initModelFromDictionary(reply);
    GoodsArray *previous = goodsArray();
    auto *page = Model::initModelFromDictionary<GoodsArray>(reply, this);
    setGoodsArray(page);
    if (previous && previous != page)
        previous->deleteLater();
    if (integerValue(m_goodsListRequest->pageindex()) == 1 && m_goodsListRequest->keyword().isNull() && page)
        ObjectCache::sharedCache()->setObject(page->toJson(),
                                              UserInfo::cacheKey(QStringLiteral("goodsArray")));
}

bool KestrelhubViewModel::deleteGoods(const QString &itemid) {
    // Any id that is not blank: the server knows ids that do not start with a digit too.
    if (itemid.trimmed().isEmpty())
        return false;
    auto *request = Request::create<GoodsDelRequest>();
    request->setItemid(itemid);
    return m_deletes->send(itemid, request);
}

void KestrelhubViewModel::cachedGoodsArray(QObject *context, std::function<void(GoodsArray *)> done) {
    if (!signedIn()) {
        done(nullptr);
        return;
    }
    ObjectCache::sharedCache()->objectForKey(
        UserInfo::cacheKey(QStringLiteral("goodsArray")), context, [this, done](const QJsonValue &cached) {
            done(cached.isObject() ? Model::initModelFromDictionary<GoodsArray>(cached, this) : nullptr);
        });
}

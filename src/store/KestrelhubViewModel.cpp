/*
 * Sends the goods list and delete calls, turns a list reply into the current page and keeps a
 * running count of the store's goods. loadSceneModel creates the requests and wires their replies,
 * so it has to run before loadPage or deleteGoods. cachedGoodsArray reads the stored page back
 * without changing the current page or the count.
 */
#include "store/KestrelhubViewModel.h"

#include "framework/HearReply.h"
#include "framework/ItemActions.h"
#include "framework/Response.h"
#include "framework/UserInfo.h"
#include "platform/VariantValue.h"
#include "platform/store/ObjectCache.h"
#include "store/GoodsArray.h"
#include "store/GoodsDelRequest.h"
#include "store/GoodsListRequest.h"
#include "widgets/HUD.h"

namespace {
// Beside the page's own keys in the stored copy: the sort its rows came in.
const QString kStoredSortKey = QStringLiteral("sortfield");

// A missing user or openinfo counts as signed out; the && chain stops before a null pointer is
// followed.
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

    hearReply(
        m_goodsListRequest, m_goodsListResponse, this,
        [this](const QJsonObject &) { initModelFromDictionary(); }, ReplySteps().quiet());
    connect(m_deletes, &ItemActions::runningChanged, this, [](const QString &, bool running) {
        if (running)
            HUD::wait1();
        else
            HUD::finished1();
    });
    // The count drops only from above 0, so 5 becomes 4 while an unknown -1 stays -1. It changes
    // before goodsDeleted goes out, so listeners already read the new number.
    connect(m_deletes, &ItemActions::finished, this,
            [this](const QString &itemid, Request *request, Response *response) {
                if (request->succeed()) {
                    // The request noted it first: the store's list asked on the success reads it.
                    if (m_storeGoodsCount > 0)
                        --m_storeGoodsCount;
                    m_goodsDelResponse->initModelFromDictionary(request->output());
                    emit goodsDeleted(itemid);
                } else {
                    m_goodsDelResponse->initModelFailed(request, this);
                    HUD::error(response);
                }
            });
}

void KestrelhubViewModel::loadPage(const QVariant &pageindex) {
    m_goodsListRequest->setPageindex(pageindex);
    // Every call counts, also a repeated page.
    if (integerValue(pageindex) > 0 && signedIn())
        SEND_CACHE_ACTION(m_goodsListRequest);
}

void KestrelhubViewModel::initModelFromDictionary() {
    const QJsonObject reply = m_goodsListRequest->output();
    // The old page is taken before the setter replaces it and freed with deleteLater, so code
    // still running with it keeps a valid pointer until control returns to the event loop.
    GoodsArray *previous = goodsArray();
    auto *page = Model::initModelFromDictionary<GoodsArray>(reply, this);
    setGoodsArray(page);
    if (previous && previous != page)
        previous->deleteLater();
    // A null or an empty keyword refreshes the count, but the stored copy needs a null one.
    if (m_goodsListRequest->keyword().isEmpty())
        countStoreGoods(page);
    if (integerValue(m_goodsListRequest->pageindex()) == 1 && m_goodsListRequest->keyword().isNull() &&
        page) {
        // Its rows show again under the sort they came in.
        QJsonObject stored = page->toJson();
        stored.insert(kStoredSortKey, m_goodsListRequest->sortfield());
        ObjectCache::sharedCache()->setObject(stored, UserInfo::cacheKey(QStringLiteral("goodsArray")));
    }
}

void KestrelhubViewModel::countStoreGoods(GoodsArray *pageWithoutKeyword) {
    bool whole = false;
    // The text " 12 " gives 12; an empty text, "12.5" or a null page leaves `whole` false and the
    // count as it was.
    const int total = pageWithoutKeyword ? pageWithoutKeyword->total().trimmed().toInt(&whole) : 0;
    // An unreadable total leaves what was known.
    if (whole && total >= 0)
        m_storeGoodsCount = total;
}

// An unknown count stays at -1: adding to it would give 0, which reads as a store known to be
// empty.
void KestrelhubViewModel::goodsAdded() {
    if (m_storeGoodsCount >= 0)
        ++m_storeGoodsCount;
}

bool KestrelhubViewModel::deleteGoods(const QString &itemid) {
    // Any id that is not blank: the server knows ids that do not start with a digit too.
    if (itemid.trimmed().isEmpty())
        return false;
    // The id is trimmed for the blank test only and sent as given; it also keys the action, so
    // `finished` can name the deleted item.
    auto *request = Request::create<GoodsDelRequest>();
    request->setItemid(itemid);
    return m_deletes->send(itemid, request);
}

void KestrelhubViewModel::cachedGoodsArray(QObject *context,
                                           std::function<void(GoodsArray *, const QString &)> done) {
    // Signed out, `done` runs before this call returns.
    if (!signedIn()) {
        done(nullptr, QString());
        return;
    }
    ObjectCache::sharedCache()->objectForKey(
        UserInfo::cacheKey(QStringLiteral("goodsArray")), context, [this, done](const QJsonValue &cached) {
            const QJsonValue sort = cached.toObject().value(kStoredSortKey);
            done(cached.isObject() ? Model::initModelFromDictionary<GoodsArray>(cached, this) : nullptr,
                 sort.isString() ? sort.toString() : QString());
        });
}

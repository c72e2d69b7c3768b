/*
 * Turns writes to two request objects into network calls, and their outcomes into the list
 * response, the cached lists and one signal per collect. A page number written to the list call
 * runs pageChanged, which sends it; the call's state change then runs listStateChanged, which
 * takes the reply or puts the page number back. Collects go another way, through an ItemActions
 * keyed by openiid, and share no state with the paging. loadSceneModel has to run first, since it
 * makes the requests and the observers.
 */
#include "goods/taobao/ALProductViewModel.h"

#include "framework/ItemActions.h"
#include "framework/Response.h"
#include "goods/GoodsListLists.h"
#include "goods/ItemCall.h"
#include "goods/taobao/ALGoodsCollectRequest.h"
#include "goods/taobao/ALProductListRequest.h"
#include "platform/ConsoleLog.h"
#include "platform/Observe.h"
#include "widgets/HUD.h"

namespace {
const GoodsListKeys &taobaoKeys() {
    static const GoodsListKeys keys{"ALdefaultcategory", "ALcategoryArray", "ALadvarrayArray", "ALhotAdv",
                                    "ALhotAdv"};
    return keys;
}

} // namespace

void ALProductViewModel::loadSceneModel() {
    BaseViewModel::loadSceneModel();
    GoodsListLists::readCache(this, taobaoKeys(), &m_replied);
    // The cache answers in the order it is asked, so this answer follows those of the lists.
    ObjectCache::sharedCache()->objectForKey(taobaoKeys().hotAdv, this, [this](const QJsonValue &) {
        // Set before the signal, so a slot that asks cacheRead() already gets true. The value
        // itself is ignored: only the arrival of the answer counts.
        m_cacheRead = true;
        emit cacheReadFinished();
    });
    setLoadcategory(0);
    m_alProductListRequest = Request::create<ALProductListRequest>(this);
    m_productListResponse = Response::response(this);
    m_alGoodsCollectRequest = Request::create<ALGoodsCollectRequest>(this);
    m_alGoodsCollectResponse = Response::response(this);

    observe(m_alProductListRequest, &ALProductListRequest::pageindexChanged, this,
            [this](const QVariant &page) { pageChanged(page); });
    observe(m_alProductListRequest, &Request::stateChanged, this, [this](int) { listStateChanged(); });

    // Each collect is its own transfer: a collect of another item never aborts one that runs.
    m_collects = new ItemActions(this);
    // The request works as a form of which a copy is sent. Writing openiid triggers the sending,
    // so itemid has to be written before it for the copy to carry it to collectFinished.
    connect(m_alGoodsCollectRequest, &ALGoodsCollectRequest::openiidChanged, this,
            [this](const QString &openiid) {
                if (!openiid.isEmpty())
                    m_collects->send(openiid, ItemCall::copyOf(m_alGoodsCollectRequest, nullptr));
            });
    // With two collects running, the end of the first leaves the wait display up, and the end of
    // the second closes it.
    connect(m_collects, &ItemActions::runningChanged, this, [this](const QString &, bool running) {
        if (running)
            HUD::wait1();
        else if (m_collects->runningKeys().isEmpty())
            HUD::finished1();
    });
    connect(m_collects, &ItemActions::finished, this,
            [this](const QString &openiid, Request *call, Response *) {
                // The shared response is filled before the signal goes out, so a slot can read it
                // there; the next collect's outcome overwrites it.
                const bool ok = call->succeed();
                if (ok)
                    m_alGoodsCollectResponse->initModelFromDictionary(call->output());
                else
                    m_alGoodsCollectResponse->initModelFailed(call);
                // Every other screen takes it from the record, which the request noted.
                emit collectFinished(openiid, static_cast<ALGoodsCollectRequest *>(call)->itemid(), ok);
            });
}

void ALProductViewModel::pageChanged(const QVariant &page) {
    if (m_restoringPage || ItemCall::integerValue(page.toString()) <= 0)
        return;
    // The test is for null, not for empty: a search whose keyword was set to an empty, non-null
    // text is still sent.
    if (search() && m_alProductListRequest->keyword().isNull())
        return;
    m_alProductListRequest->setLoadcategory(loadcategory() < 1 ? "true" : "false");
    SEND_NO_CACHE_ACTION(m_alProductListRequest);
    qCInfo(lcConsole).noquote() << QStringLiteral("进行了网络请求");
}

void ALProductViewModel::listStateChanged() {
    if (m_alProductListRequest->failed()) {
        m_productListResponse->initModelFailed(m_alProductListRequest, this);
        // Paging moves on only with a page that arrived (none before the first: the next page
        // asked is 1 again).
        m_restoringPage = true;
        // This write runs pageChanged again, so the flag must be up around it or the failed call
        // would be followed by another. If page 3 fails after page 2 arrived, pageindex goes back
        // to 2.
        m_alProductListRequest->setPageindex(m_arrivedPage);
        m_restoringPage = false;
    } else if (m_alProductListRequest->succeed()) {
        m_arrivedPage = m_alProductListRequest->pageindex();
        initModelFromDictionary();
    }
}

// Reads whatever output the list call holds at that moment, so it has a meaning only after that
// call has succeeded.
void ALProductViewModel::initModelFromDictionary() {
    m_productListResponse->initModelFromDictionary(m_alProductListRequest->output());
    GoodsListLists::takeReply(this, m_alProductListRequest->output(), taobaoKeys(), &m_replied);
}

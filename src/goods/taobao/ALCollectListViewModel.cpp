/*
 * Wires the favourites screen's three calls when the scene loads. The list reply becomes
 * `productArray`, while a collect or cancel starts from a change of `openiid` on a request that
 * serves as a template: a copy of it goes to an ItemActions under that id. When the copy ends, the
 * matching response is filled and the outcome is emitted for the id. Both ItemActions share one
 * spinner.
 */
#include "goods/taobao/ALCollectListViewModel.h"

#include "framework/HearReply.h"
#include "framework/ItemActions.h"
#include "framework/Response.h"
#include "goods/ItemCall.h"
#include "goods/taobao/ALCollectListRequest.h"
#include "goods/taobao/ALDelCollectRequest.h"
#include "goods/taobao/ALGoodsCollectRequest.h"
#include "widgets/HUD.h"

void ALCollectListViewModel::loadSceneModel() {
    BaseViewModel::loadSceneModel();
    m_alCollectListRequest = Request::create<ALCollectListRequest>(this);
    m_alCollectListResponse = Response::response(this);
    m_alGoodsCollectRequest = Request::create<ALGoodsCollectRequest>(this);
    m_alGoodsCollectResponse = Response::response(this);
    m_alDelCollectRequest = Request::create<ALDelCollectRequest>(this);
    m_alDelCollectResponse = Response::response(this);

    // The list: its reply body is never logged.
    hearReply(
        m_alCollectListRequest, m_alCollectListResponse, this,
        [this](const QJsonObject &reply) {
            setProductArray(Model::initModelFromDictionary<ProductArray>(reply, this));
        },
        ReplySteps().quiet());

    // Both objects must exist before either is connected to the spinner, because the spinner's
    // slot reads the running keys of both.
    m_collects = new ItemActions(this);
    m_cancels = new ItemActions(this);
    spinnerFollows(m_collects);
    spinnerFollows(m_cancels);
    connect(m_alGoodsCollectRequest, &ALGoodsCollectRequest::openiidChanged, this,
            [this](const QString &openiid) {
                // An empty id names no item, so clearing the field sends nothing.
                if (!openiid.isEmpty())
                    m_collects->send(openiid, ItemCall::copyOf(m_alGoodsCollectRequest, nullptr));
            });
    connect(m_alDelCollectRequest, &ALDelCollectRequest::openiidChanged, this,
            [this](const QString &openiid) {
                if (!openiid.isEmpty())
                    m_cancels->send(openiid, ItemCall::copyOf(m_alDelCollectRequest, nullptr));
            });
    connect(m_collects, &ItemActions::finished, this,
            [this](const QString &openiid, Request *call, Response *) {
                // The response is filled before the signal goes out, so a slot of
                // `collectFinished` that reads `alGoodsCollectResponse` finds this call's outcome
                // and not an earlier one's.
                if (call->succeed())
                    m_alGoodsCollectResponse->initModelFromDictionary(call->output());
                else
                    m_alGoodsCollectResponse->initModelFailed(call);
                // The other screens take it from the session's record, which the request noted.
                emit collectFinished(openiid, call->succeed());
            });
    connect(m_cancels, &ItemActions::finished, this,
            [this](const QString &openiid, Request *call, Response *) {
                if (call->succeed())
                    m_alDelCollectResponse->initModelFromDictionary(call->output());
                else
                    m_alDelCollectResponse->initModelFailed(call);
                emit delCollectFinished(openiid, call->succeed());
            });
}

// The spinner shows while any collect or cancel runs.
void ALCollectListViewModel::spinnerFollows(ItemActions *actions) {
    // One action's end is not enough to hide the spinner. With a collect for A and a cancel for B
    // running, A's end finds B still among the keys of `m_cancels`, and the spinner stays until B
    // ends too.
    connect(actions, &ItemActions::runningChanged, this, [this](const QString &, bool running) {
        if (running)
            HUD::wait1();
        else if (m_collects->runningKeys().isEmpty() && m_cancels->runningKeys().isEmpty())
            HUD::finished1();
    });
}

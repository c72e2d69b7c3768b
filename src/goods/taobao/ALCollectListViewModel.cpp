#include "goods/taobao/ALCollectListViewModel.h"

#include "framework/Response.h"
#include "goods/ItemCall.h"
#include "goods/taobao/ALCollectListRequest.h"
#include "goods/taobao/ALDelCollectRequest.h"
#include "goods/taobao/ALGoodsCollectRequest.h"
#include "platform/Observe.h"
#include "widgets/HUD.h"

void ALCollectListViewModel::setProductArray(ProductArray *value) {
    if (m_productArray && m_productArray != value)
        m_productArray->deleteLater();
    m_productArray = value;
    if (value)
        value->setParent(this);
    emit productArrayChanged(value);
}

void ALCollectListViewModel::loadSceneModel() {
    BaseViewModel::loadSceneModel();
    m_alCollectListRequest = Request::create<ALCollectListRequest>(this);
    m_alCollectListResponse = Response::response(this);
    m_alGoodsCollectRequest = Request::create<ALGoodsCollectRequest>(this);
    m_alGoodsCollectResponse = Response::response(this);
    m_alDelCollectRequest = Request::create<ALDelCollectRequest>(this);
    m_alDelCollectResponse = Response::response(this);

    // The list: its reply body is never logged.
    observe(static_cast<Request *>(m_alCollectListRequest), &Request::stateChanged, this, [this](int) {
        if (m_alCollectListRequest->failed()) {
            m_alCollectListResponse->initModelFailed(m_alCollectListRequest, this);
        } else if (m_alCollectListRequest->succeed()) {
            m_alCollectListResponse->initModelFromDictionary(m_alCollectListRequest->output());
            setProductArray(
                Model::initModelFromDictionary<ProductArray>(m_alCollectListRequest->output(), this));
        }
    });

    connect(m_alGoodsCollectRequest, &ALGoodsCollectRequest::openiidChanged, this,
            [this](const QString &openiid) {
                if (!openiid.isEmpty())
                    sendFor(m_alGoodsCollectRequest, m_alGoodsCollectResponse, openiid, true);
            });
    connect(m_alDelCollectRequest, &ALDelCollectRequest::openiidChanged, this,
            [this](const QString &openiid) {
                if (!openiid.isEmpty())
                    sendFor(m_alDelCollectRequest, m_alDelCollectResponse, openiid, false);
            });
}

template <class R>
void ALCollectListViewModel::sendFor(R *request, Response *response, const QString &openiid, bool collect) {
    R *call = ItemCall::copyOf(request, this);
    ++m_running;
    connect(call, &Request::stateChanged, this, [this, call, response, openiid, collect](int) {
        if (call->sending()) {
            HUD::wait1();
            return;
        }
        if (!call->failed() && !call->succeed())
            return;
        if (--m_running == 0)
            HUD::finished1();
        const bool ok = call->succeed();
        if (ok)
            response->initModelFromDictionary(call->output());
        else
            response->initModelFailed(call, this);
        call->deleteLater();
        if (collect)
            emit collectFinished(openiid, ok);
        else
            emit delCollectFinished(openiid, ok);
    });
    SEND_NO_CACHE_ACTION(call);
}

#include "money/CashRecordViewModel.h"

#include "framework/Response.h"
#include "money/CashRecordRequest.h"
#include "platform/Observe.h"
#include "widgets/HUD.h"

void CashRecordViewModel::loadSceneModel() {
    BaseViewModel::loadSceneModel();
    m_cashRecordRequest = Request::create<CashRecordRequest>(this);
    m_cashRecordResponse = Response::response(this);
    observe(static_cast<Request *>(m_cashRecordRequest), &Request::stateChanged, this, [this](int) {
        if (m_cashRecordRequest->failed()) {
            m_cashRecordResponse->initModelFailed(m_cashRecordRequest, this);
            HUD::error(m_cashRecordResponse);
        } else if (m_cashRecordRequest->succeed()) {
            const QJsonObject reply = m_cashRecordRequest->output();
            m_cashRecordResponse->initModelFromDictionary(reply);
            auto *page = Model::initModelFromDictionary<CashRecordArray>(reply, this);
            if (m_cashRecordArray)
                m_cashRecordArray->deleteLater();
            m_cashRecordArray = page;
            emit cashRecordArrayChanged(page);
        }
    });
}

void CashRecordViewModel::loadPage(int page) {
    if (page <= 0)
        return;
    m_cashRecordRequest->setPageindex(page);
    SEND_NO_CACHE_ACTION(m_cashRecordRequest);
}

/*
 * Sends the request for one page and keeps the latest reply as a model, replacing the page before
 * it.
 */
#include "money/CashRecordViewModel.h"

#include "framework/HearReply.h"
#include "framework/Response.h"
#include "money/CashRecordRequest.h"

void CashRecordViewModel::loadSceneModel() {
    BaseViewModel::loadSceneModel();
    m_cashRecordRequest = Request::create<CashRecordRequest>(this);
    m_cashRecordResponse = Response::response(this);
    hearReply(m_cashRecordRequest, m_cashRecordResponse, this, [this](const QJsonObject &reply) {
        auto *page = Model::initModelFromDictionary<CashRecordArray>(reply, this);
        // The old page is deleted later, not at once, so it outlives the signal below.
        if (m_cashRecordArray)
            m_cashRecordArray->deleteLater();
        m_cashRecordArray = page;
        emit cashRecordArrayChanged(page);
    });
}

void CashRecordViewModel::loadPage(int page) {
    // Page numbers start at 1; anything lower sends nothing.
    if (page <= 0)
        return;
    m_cashRecordRequest->setPageindex(page);
    SEND_NO_CACHE_ACTION(m_cashRecordRequest);
}

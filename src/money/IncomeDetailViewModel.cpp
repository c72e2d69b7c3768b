/*
 * Fetches income pages through one reused request. Each good reply becomes a new page object that
 * replaces the previous one and is then announced.
 */
#include "money/IncomeDetailViewModel.h"

#include "framework/HearReply.h"
#include "framework/Response.h"
#include "money/IncomeDetailRequest.h"
#include "widgets/HUD.h"

void IncomeDetailViewModel::loadSceneModel() {
    BaseViewModel::loadSceneModel();
    m_incomeDetailRequest = Request::create<IncomeDetailRequest>(this);
    m_incomeDetailResponse = Response::response(this);
    hearReply(
        m_incomeDetailRequest, m_incomeDetailResponse, this,
        [this](const QJsonObject &reply) {
            auto *page = Model::initModelFromDictionary<IncomeDetailArray>(reply, this);
            if (m_incomeDetailArray)
                m_incomeDetailArray->deleteLater();
            m_incomeDetailArray = page;
            // Sent after the swap, so incomeDetailArray() already returns this page.
            emit incomeDetailArrayChanged(page);
        },
        ReplySteps().whenFailed(HUD::finished1));
}

void IncomeDetailViewModel::loadPage(int page) {
    if (page <= 0)
        return;
    m_incomeDetailRequest->setPageindex(page);
    SEND_NO_CACHE_ACTION(m_incomeDetailRequest);
}

#include "money/IncomeDetailViewModel.h"

#include "framework/Response.h"
#include "money/IncomeDetailRequest.h"
#include "platform/Observe.h"
#include "widgets/HUD.h"

void IncomeDetailViewModel::loadSceneModel() {
    BaseViewModel::loadSceneModel();
    m_incomeDetailRequest = Request::create<IncomeDetailRequest>(this);
    m_incomeDetailResponse = Response::response(this);
    observe(static_cast<Request *>(m_incomeDetailRequest), &Request::stateChanged, this, [this](int) {
        if (m_incomeDetailRequest->failed()) {
            HUD::finished1();
            m_incomeDetailResponse->initModelFailed(m_incomeDetailRequest, this);
            HUD::error(m_incomeDetailResponse);
        } else if (m_incomeDetailRequest->succeed()) {
            const QJsonObject reply = m_incomeDetailRequest->output();
            m_incomeDetailResponse->initModelFromDictionary(reply);
            auto *page = Model::initModelFromDictionary<IncomeDetailArray>(reply, this);
            if (m_incomeDetailArray)
                m_incomeDetailArray->deleteLater();
            m_incomeDetailArray = page;
            emit incomeDetailArrayChanged(page);
        }
    });
}

void IncomeDetailViewModel::loadPage(int page) {
    if (page <= 0)
        return;
    m_incomeDetailRequest->setPageindex(page);
    SEND_NO_CACHE_ACTION(m_incomeDetailRequest);
}

#include "money/IncomeViewModel.h"

#include "framework/Response.h"
#include "money/IncomeRequest.h"
#include "platform/Observe.h"
#include "widgets/HUD.h"

void IncomeViewModel::loadSceneModel() {
    BaseViewModel::loadSceneModel();
    setIncome(nullptr);
    m_incomeRequest = Request::create<IncomeRequest>(this);
    m_incomeResponse = Response::response(this);
    observe(static_cast<Request *>(m_incomeRequest), &Request::stateChanged, this, [this](int) {
        if (m_incomeRequest->failed()) {
            m_incomeResponse->initModelFailed(m_incomeRequest, this);
            HUD::error(m_incomeResponse);
        } else if (m_incomeRequest->succeed()) {
            const QJsonObject reply = m_incomeRequest->output();
            m_incomeResponse->initModelFromDictionary(reply);
            setIncome(Model::initModelFromDictionary<Income>(reply, this));
        }
    });
}

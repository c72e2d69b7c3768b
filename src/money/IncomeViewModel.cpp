/*
 * Turns each reply into a new Income that replaces the last, and resets it to null whenever the
 * scene model is loaded.
 */
#include "money/IncomeViewModel.h"

#include "framework/HearReply.h"
#include "framework/Response.h"
#include "money/IncomeRequest.h"

void IncomeViewModel::loadSceneModel() {
    BaseViewModel::loadSceneModel();
    setIncome(nullptr);
    m_incomeRequest = Request::create<IncomeRequest>(this);
    m_incomeResponse = Response::response(this);
    hearReply(m_incomeRequest, m_incomeResponse, this, [this](const QJsonObject &reply) {
        setIncome(Model::initModelFromDictionary<Income>(reply, this));
    });
}

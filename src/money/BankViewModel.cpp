#include "money/BankViewModel.h"

#include "framework/Response.h"
#include "money/BankRequest.h"
#include "platform/Observe.h"
#include "widgets/HUD.h"

void BankViewModel::loadSceneModel() {
    BaseViewModel::loadSceneModel();
    m_bankRequest = Request::create<BankRequest>(this);
    m_bankResponse = Response::response(this);
    observe(static_cast<Request *>(m_bankRequest), &Request::stateChanged, this, [this](int) {
        if (m_bankRequest->failed()) {
            m_bankResponse->initModelFailed(m_bankRequest, this);
            HUD::error(m_bankResponse);
        } else if (m_bankRequest->succeed()) {
            initModelFromDictionary();
        }
    });
}

void BankViewModel::initModelFromDictionary() {
    const QJsonObject reply = m_bankRequest->output();
    m_bankResponse->initModelFromDictionary(reply);
    auto *cards = Model::initModelFromDictionary<BankArray>(reply, this);
    if (m_bankArray)
        m_bankArray->deleteLater();
    m_bankArray = cards;
    emit bankArrayChanged(cards);
}

void BankViewModel::clearBankArray() {
    if (m_bankArray)
        m_bankArray->deleteLater();
    m_bankArray = nullptr;
}

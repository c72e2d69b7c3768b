/*
 * Fetches the bound cards and turns each applied reply into a new BankArray, which replaces the
 * last one and is announced by signal.
 */
#include "money/BankViewModel.h"

#include "framework/HearReply.h"
#include "framework/Response.h"
#include "money/BankRequest.h"

void BankViewModel::loadSceneModel() {
    BaseViewModel::loadSceneModel();
    m_bankRequest = Request::create<BankRequest>(this);
    m_bankResponse = Response::response(this);
    hearReply(m_bankRequest, m_bankResponse, this,
              [this](const QJsonObject &) { initModelFromDictionary(); });
}

void BankViewModel::initModelFromDictionary() {
    auto *cards = Model::initModelFromDictionary<BankArray>(m_bankRequest->output(), this);
    // Deletion is deferred, so pointers to the old cards stay valid while observers handle the
    // signal below.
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

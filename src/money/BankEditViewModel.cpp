#include "money/BankEditViewModel.h"

#include "framework/BaseViewController.h"
#include "framework/Response.h"
#include "money/BankDelRequest.h"
#include "platform/Observe.h"
#include "widgets/HUD.h"

void BankEditViewModel::loadSceneModel() {
    BaseViewModel::loadSceneModel();
    m_bankDelRequest = Request::create<BankDelRequest>(this);
    m_bankDelResponse = Response::response(this);
    observe(static_cast<Request *>(m_bankDelRequest), &Request::stateChanged, this, [this](int) {
        if (m_bankDelRequest->failed()) {
            m_bankDelResponse->initModelFailed(m_bankDelRequest, this);
            HUD::error(m_bankDelResponse);
        } else if (m_bankDelRequest->succeed()) {
            m_bankDelResponse->initModelFromDictionary(m_bankDelRequest->output());
        }
    });
}

bool BankEditViewModel::deleting() const {
    return m_bankDelRequest->sending();
}

bool BankEditViewModel::deleteCard(const QString &bankid) {
    // A second tap while the first delete runs must not send it again (nor abort it).
    if (deleting() || BaseViewController::isBlankString(bankid))
        return false;
    m_bankDelRequest->setBankid(bankid);
    SEND_NO_CACHE_ACTION(m_bankDelRequest);
    return true;
}

#include "money/BankAddViewModel.h"

#include "framework/Response.h"
#include "framework/UserInfo.h"
#include "money/BankAddRequest.h"
#include "money/BankInfoRequest.h"
#include "platform/Observe.h"
#include "platform/store/ObjectCache.h"
#include "widgets/HUD.h"

namespace {
const QString kBankInfoArray = QStringLiteral("bankInfoArray");
}

void BankAddViewModel::loadSceneModel() {
    BaseViewModel::loadSceneModel();
    ObjectCache::sharedCache()->objectForKey(
        UserInfo::cacheKey(kBankInfoArray), this, [this](const QJsonValue &stored) {
            // A stored copy that comes after the server's list is older than what is shown.
            if (m_liveBanks)
                return;
            if (auto *banks = Model::initModelFromDictionary<BankInfoArray>(stored, this))
                setBankInfoArray(banks);
        });
    m_bankAddRequest = Request::create<BankAddRequest>(this);
    m_bankAddResponse = Response::response(this);
    m_bankInfoRequest = Request::create<BankInfoRequest>(this);
    m_bankInfoResponse = Response::response(this);

    observe(static_cast<Request *>(m_bankAddRequest), &Request::stateChanged, this, [this](int) {
        if (m_bankAddRequest->failed()) {
            m_bankAddResponse->initModelFailed(m_bankAddRequest, this);
            HUD::error(m_bankAddResponse);
        } else if (m_bankAddRequest->succeed()) {
            m_bankAddResponse->initModelFromDictionary(m_bankAddRequest->output());
        }
    });
    observe(static_cast<Request *>(m_bankInfoRequest), &Request::stateChanged, this, [this](int) {
        if (m_bankInfoRequest->failed()) {
            m_bankInfoResponse->initModelFailed(m_bankInfoRequest, this);
            HUD::error(m_bankInfoResponse);
        } else if (m_bankInfoRequest->succeed()) {
            const QJsonObject reply = m_bankInfoRequest->output();
            m_bankInfoResponse->initModelFromDictionary(reply);
            auto *banks = Model::initModelFromDictionary<BankInfoArray>(reply, this);
            if (!banks)
                return;
            m_liveBanks = true;
            setBankInfoArray(banks);
            ObjectCache::sharedCache()->setObject(banks->toJson(), UserInfo::cacheKey(kBankInfoArray));
        }
    });
}

bool BankAddViewModel::saving() const {
    return m_bankAddRequest->sending();
}

bool BankAddViewModel::save(const QString &cardno, const QString &bankcode) {
    if (saving())
        return false;
    m_bankAddRequest->setBankcode(bankcode);
    m_bankAddRequest->setCardno(cardno);
    SEND_NO_CACHE_ACTION(m_bankAddRequest);
    return true;
}

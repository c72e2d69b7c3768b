/*
 * Supplies the banks from two sources and sends the save call. The cache and the server are both
 * asked without waiting, so either may answer first; m_liveBanks decides between them, and a
 * server list is also written back to the cache under the user's key.
 */
#include "money/BankAddViewModel.h"

#include "framework/HearReply.h"
#include "framework/Response.h"
#include "framework/UserInfo.h"
#include "money/BankAddRequest.h"
#include "money/BankInfoRequest.h"
#include "platform/store/ObjectCache.h"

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

    hearReply(m_bankAddRequest, m_bankAddResponse, this, {}, ReplySteps().whenFailed([this] {
        // No reply read: whether the card was saved is not known.
        if (m_bankAddRequest->state() == Request::TransportFailure || !m_bankAddRequest->hasOutput()) {
            // Replaces the message only when no answer was read. A failure that came with output
            // keeps its own message.
            const QString text = QString::fromUtf8(kUnknownOutcome);
            m_bankAddResponse->setMsg(text);
            setMsg(text);
        }
    }));
    hearReply(m_bankInfoRequest, m_bankInfoResponse, this, [this](const QJsonObject &reply) {
        auto *banks = Model::initModelFromDictionary<BankInfoArray>(reply, this);
        if (!banks)
            return;
        // Set only once the reply has given a model, so an unreadable reply does not shut out a
        // stored copy that arrives later.
        m_liveBanks = true;
        setBankInfoArray(banks);
        ObjectCache::sharedCache()->setObject(banks->toJson(), UserInfo::cacheKey(kBankInfoArray));
    });
}

bool BankAddViewModel::saving() const {
    return m_bankAddRequest->sending();
}

bool BankAddViewModel::save(const QString &cardno, const QString &bankcode) {
    if (saving())
        return false;
    // The fields are written after the check, so a refused call leaves the running request's
    // values alone.
    m_bankAddRequest->setBankcode(bankcode);
    m_bankAddRequest->setCardno(cardno);
    SEND_NO_CACHE_ACTION(m_bankAddRequest);
    return true;
}

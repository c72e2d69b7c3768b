#include "money/HongBaoViewModel.h"

#include "framework/Response.h"
#include "framework/UserInfo.h"
#include "money/HongBaoRequest.h"
#include "platform/Observe.h"
#include "platform/store/ObjectCache.h"
#include "widgets/HUD.h"

namespace {
QString cacheKey() {
    return UserInfo::cacheKey(QStringLiteral("hongBao"));
}
} // namespace

void HongBaoViewModel::loadSceneModel() {
    BaseViewModel::loadSceneModel();
    ObjectCache::sharedCache()->objectForKey(
        cacheKey(), this, [this](const QJsonValue &cached) { cachedAnswerArrived(cached); });
    m_hongBaoRequest = Request::create<HongBaoRequest>(this);
    m_hongBaoResponse = Response::response(this);
    observe(static_cast<Request *>(m_hongBaoRequest), &Request::stateChanged, this, [this](int) {
        HongBaoRequest *request = m_hongBaoRequest;
        if (request->failed()) {
            m_hongBaoResponse->initModelFailed(request, this);
            emit guessingChanged(false);
            HUD::error(m_hongBaoResponse);
        } else if (request->sending()) {
            emit guessingChanged(true);
        } else if (request->succeed()) {
            m_hongBaoResponse->initModelFromDictionary(request->output());
            auto *record = Model::initModelFromDictionary<HongBao>(request->output(), this);
            m_answered = true;
            setHongBao(record);
            ObjectCache::sharedCache()->setObject(record->toJson(), cacheKey());
            emit guessingChanged(false);
            emit guessAnswered(record);
        }
    });
}

void HongBaoViewModel::cachedAnswerArrived(const QJsonValue &cached) {
    // A reply that came first is newer than the cached answer.
    if (m_answered)
        return;
    if (auto *record = Model::initModelFromDictionary<HongBao>(cached, this))
        setHongBao(record);
}

bool HongBaoViewModel::guessing() const {
    return m_hongBaoRequest && m_hongBaoRequest->sending();
}

bool HongBaoViewModel::guess(const QString &invitecode) {
    if (guessing())
        return false;
    m_hongBaoRequest->setInvitecode(invitecode);
    SEND_ACTION(m_hongBaoRequest);
    return true;
}

void HongBaoViewModel::setHongBao(HongBao *hongBao) {
    if (m_hongBao && m_hongBao != hongBao)
        m_hongBao->deleteLater();
    m_hongBao = hongBao;
    emit hongBaoChanged(hongBao);
}

/*
 * Sends red-packet guesses and keeps the latest answer in `hongBao`. Loading asks the object cache
 * for the stored answer and sets up the item actions that run a guess; guess() hands them a
 * request, and guessFinished() turns a good reply into a record, stores it and announces it.
 * `m_answered` settles the race between cache and reply.
 */
#include "money/HongBaoViewModel.h"

#include "framework/ItemActions.h"
#include "framework/Response.h"
#include "framework/UserInfo.h"
#include "money/HongBaoRequest.h"
#include "platform/store/ObjectCache.h"
#include "widgets/HUD.h"

namespace {
// The form is one item: one guess runs at a time.
const QString kGuess = QStringLiteral("invitecode");

// Reading at load and writing after a reply both use this key, so a stored answer is found again.
QString cacheKey() {
    return UserInfo::cacheKey(QStringLiteral("hongBao"));
}
} // namespace

void HongBaoViewModel::loadSceneModel() {
    BaseViewModel::loadSceneModel();
    ObjectCache::sharedCache()->objectForKey(
        cacheKey(), this, [this](const QJsonValue &cached) { cachedAnswerArrived(cached); });
    m_hongBaoResponse = Response::response(this);
    m_guesses = new ItemActions(this);
    connect(m_guesses, &ItemActions::runningChanged, this,
            [this](const QString &, bool running) { emit guessingChanged(running); });
    connect(m_guesses, &ItemActions::finished, this,
            [this](const QString &, Request *request, Response *) { guessFinished(request); });
}

void HongBaoViewModel::cachedAnswerArrived(const QJsonValue &cached) {
    // A reply that came first is newer than the cached answer.
    if (m_answered)
        return;
    if (auto *record = Model::initModelFromDictionary<HongBao>(cached, this))
        setHongBao(record);
}

// False before loadSceneModel() has made the item actions.
bool HongBaoViewModel::guessing() const {
    return m_guesses && m_guesses->isRunning(kGuess);
}

bool HongBaoViewModel::guess(const QString &invitecode) {
    auto *request = Request::create<HongBaoRequest>();
    request->setInvitecode(invitecode);
    return m_guesses->send(kGuess, request);
}

// A failure leaves `hongBao` and `m_answered` as they were, so a cached answer arriving later is
// still accepted.
void HongBaoViewModel::guessFinished(Request *request) {
    if (!request->succeed()) {
        // The view model holds the failure already (its errorcode leads back to sign-in).
        m_hongBaoResponse->initModelFailed(request);
        HUD::error(m_hongBaoResponse);
        return;
    }
    m_hongBaoResponse->initModelFromDictionary(request->output());
    auto *record = Model::initModelFromDictionary<HongBao>(request->output(), this);
    m_answered = true;
    setHongBao(record);
    ObjectCache::sharedCache()->setObject(record->toJson(), cacheKey());
    // Raised last, so listeners already find the new record in `hongBao`.
    emit guessAnswered(record);
}

#pragma once
#include <QJsonValue>
#include <QPointer>

#include "framework/BaseViewModel.h"
#include "money/HongBao.h"

class ItemActions;
class Request;
class Response;

// The red-packet guess. `hongBao` is the last answer: the cached one from the load, then each
// reply's. Only a reply to a guess sent here raises `guessAnswered`; the cached answer never
// does. One guess at a time: guess() sends nothing while one runs, so a second guess never
// aborts the first one's reply.
class HongBaoViewModel : public BaseViewModel {
    Q_OBJECT
    SF_OWNED_PROPERTY(HongBao, hongBao, setHongBao)
public:
    explicit HongBaoViewModel(QObject *parent = nullptr) : BaseViewModel(parent) {}

    // The fields of the last guess's outcome.
    Response *hongBaoResponse() const { return m_hongBaoResponse; }

    // Sends the code as `invitecode`; false (nothing sent) while a guess runs.
    bool guess(const QString &invitecode);
    bool guessing() const;
    // The object cache's answer, read once at load; it never raises `guessAnswered`.
    void cachedAnswerArrived(const QJsonValue &cached);

signals:
    void guessAnswered(HongBao *hongBao);
    void guessingChanged(bool guessing);

protected:
    void loadSceneModel() override;

private:
    void guessFinished(Request *request);

    ItemActions *m_guesses = nullptr;
    Response *m_hongBaoResponse = nullptr;
    bool m_answered = false;
};

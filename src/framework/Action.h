#pragma once
#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>
#include <optional>

#include "framework/SharedTransfer.h"

class QNetworkAccessManager;
class QNetworkReply;
class Request;

// The network engine of the server calls: "http://" + AppSettings::apiHost() + PATH, header
// "x-client-identifier: IOS", GET with the parameters as query fields or, for a request with
// requestFiles(), a multipart POST with upload progress in `progress`. A transfer fails after
// AppSettings::requestTimeoutMs() in all, or once its body passes AppSettings::replyCapBytes();
// none reads from a cache. The reply is
// parsed off the main thread; every change of a request happens on the main thread.
// Sending a request whose previous transfer still runs leaves that transfer: nobody hears it,
// and it is aborted unless it carries a change (the server may have taken it already). A call
// identical to one on its way (the same address, parameters but the timestamp and signature,
// files, session and engine) does not go out again: it waits for that transfer's answer, which
// each request hears as its own, a failure too. A call that changes nothing joins only a
// transfer started since the calls last started afresh (a change was sent or answered, a
// pull-down: SharedTransfer::startAfresh); a change joins the same change whenever it is on
// its way, and other changes go out on their own. Redirects are followed within
// the API server's origin only; one to another origin fails as an unusable reply.
//   action->Send(request);   // then observe request->stateChanged
// Transfers go through the given engine, by default the app's one (NetworkAccess::manager(),
// shared connections); each Action still owns and ends its own transfers.
// A refusal with code 1 of a call sent in the session signed in now (the same token and the same
// sign-in, UserInfo::sessionSerial) ends that session, whoever
// hears the call (BaseViewController::signOutOverKeyWindow), once those who hear it have.
// A refusal whose reason shows nothing (spaces, zero-width characters) gives none.
class Action : public QObject {
    Q_OBJECT
public:
    explicit Action(QObject *parent = nullptr, QNetworkAccessManager *manager = nullptr);
    ~Action() override;
    static Action *create(QObject *parent = nullptr, QNetworkAccessManager *manager = nullptr) {
        return new Action(parent, manager);
    }
    QNetworkAccessManager *manager() const;

    QNetworkReply *Send(Request *request);
    QNetworkReply *GET(Request *request);
    QNetworkReply *POST(Request *request);

    // The outcome steps, run on the main thread.
    void checkCode(Request *request);
    void sending(Request *request);
    void success(Request *request);
    void error(Request *request);
    void failed(Request *request);
    // A reply that cannot be used (no JSON object, no reason given, lacking what the call needs).
    void refuseAsInvalid(Request *request);

    // What the worker does with a reply body: the JSON object, or none.
    static std::optional<QJsonObject> parseBody(const QByteArray &body);

private:
    QNetworkReply *start(Request *request, bool post);
    struct Outcome;
    struct ChangeAnswer;
    void abortRunning(Request *request);
    void followProgress(QNetworkReply *reply, Request *request, quint64 serial);
    // `parsed`: the body a change's transfer read already, for every waiter at once.
    void finished(Request *request, const Outcome &outcome, quint64 serial,
                  const std::optional<std::optional<QJsonObject>> &parsed = std::nullopt);
    // Hands the outcome to each request still waiting for it; whether any was.
    static bool deliver(const QList<SharedTransfer::Waiter> &waiters, const Outcome &outcome,
                        const std::optional<std::optional<QJsonObject>> &parsed = std::nullopt);
    // A change's reply, read once: noted, handed to whoever waits, and a code 1 nobody heard
    // ends its session.
    static void settleChange(const ChangeAnswer &answer, const QList<SharedTransfer::Waiter> &waiters,
                             const Outcome &outcome, const std::optional<QJsonObject> &output);
    void refuse(Request *request);

    QPointer<QNetworkAccessManager> m_manager;
    QList<QPointer<QNetworkReply>> m_running;
};

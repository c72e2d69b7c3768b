#pragma once
#include <QObject>
#include <QPointer>

#include "framework/Action.h"
#include "framework/Request.h"
#include "framework/Response.h"

// A call that a screen or the app delegate makes by itself, without a view model (the update
// check, the unread counts, the launch advert, the profile refresh): its own engine, request and
// Response. The next call replaces all three (a call still running then ends without a word),
// and they go with the owner.
//   m_update = new OneOffCall(this);
//   auto *request = m_update->renew<UpdateRequest>();
//   request->setCurversion(Application::shortVersion());
//   hearReply(request, m_update->response(), this, [this](const QJsonObject &reply) { ... });
//   m_update->send();
// A hearing connected to the request ends with it, so a replaced call reaches nobody.
class OneOffCall : public QObject {
    Q_OBJECT
public:
    explicit OneOffCall(QObject *owner) : QObject(owner) {}

    // Ends the current call and makes a fresh engine, request (loadRequest run) and Response.
    template <class R> R *renew() {
        clear();
        m_action = Action::create(this);
        R *request = Request::create<R>(this);
        m_request = request;
        m_response = Response::response(this);
        return request;
    }
    void send() {
        if (m_action && m_request)
            m_action->Send(m_request);
    }
    // Ends the current call without a word; request() and response() are null afterwards.
    void clear();

    Request *request() const { return m_request; }
    Response *response() const { return m_response; }
    Action *action() const { return m_action; }

private:
    QPointer<Action> m_action;
    QPointer<Request> m_request;
    QPointer<Response> m_response;
};

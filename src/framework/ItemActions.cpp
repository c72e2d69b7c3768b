/*
 * Keeps one running call per key: send() claims the key in m_running and sends through the owner,
 * and the first state other than Sending leads to done(), which frees the key, fills a Response
 * and reports it.
 */
#include "framework/ItemActions.h"

#include "framework/BaseViewModel.h"
#include "framework/Request.h"
#include "framework/Response.h"
#include "framework/SceneModel.h"

ItemActions::ItemActions(SceneModel *owner) : QObject(owner), m_owner(owner) {}

// Running calls are children: they end with us, without a word.
ItemActions::~ItemActions() = default;

bool ItemActions::send(const QString &key, Request *request) {
    if (!request)
        return false;
    request->setParent(this);
    if (key.trimmed().isEmpty() || m_running.contains(key) || !m_owner) {
        delete request;
        return false;
    }
    // Recorded and connected before the send, so an outcome reported during SEND_ACTION still
    // finds its key and frees it.
    m_running.insert(key, request);
    connect(request, &Request::stateChanged, this, [this, key, request](int state) {
        if (state != Request::Sending)
            done(key, request);
    });
    emit runningChanged(key, true);
    m_owner->SEND_ACTION(request);
    return true;
}

void ItemActions::done(const QString &key, Request *request) {
    request->disconnect(this);
    m_running.remove(key);
    auto *response = Response::response(this);
    if (request->succeed()) {
        response->initModelFromDictionary(request->output());
    } else {
        auto *viewModel = m_copiesFailures ? qobject_cast<BaseViewModel *>(m_owner.data()) : nullptr;
        response->initModelFailed(request, viewModel);
    }
    request->deleteLater();
    response->deleteLater();
    // A receiver of finished may delete this object, so the second signal goes out only if it
    // still exists.
    QPointer<ItemActions> self(this);
    emit finished(key, request, response);
    if (self)
        emit runningChanged(key, false);
}

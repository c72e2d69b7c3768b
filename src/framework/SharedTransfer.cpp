#include "framework/SharedTransfer.h"

#include <QHash>
#include <QNetworkReply>
#include <utility>

#include "framework/Action.h"
#include "framework/Request.h"

namespace {
// Main thread only, like every request.
QHash<QString, SharedTransfer *> &onTheirWay() {
    static QHash<QString, SharedTransfer *> transfers;
    return transfers;
}

// Moves on at every startAfresh; a transfer is joined only within the round it started in.
quint64 &sharedTransferRound() {
    static quint64 round = 0;
    return round;
}
} // namespace

SharedTransfer::SharedTransfer(QNetworkReply *reply, const QString &key, bool change)
    : QObject(reply), m_key(key), m_change(change), m_round(sharedTransferRound()) {
    if (!m_key.isEmpty())
        onTheirWay().insert(m_key, this);
}

SharedTransfer::~SharedTransfer() {
    unlist();
}

SharedTransfer *SharedTransfer::running(const QString &key) {
    SharedTransfer *transfer = key.isEmpty() ? nullptr : onTheirWay().value(key);
    if (!transfer)
        return nullptr;
    return transfer->m_change || transfer->m_round == sharedTransferRound() ? transfer : nullptr;
}

void SharedTransfer::startAfresh() {
    ++sharedTransferRound();
}

SharedTransfer *SharedTransfer::of(const QNetworkReply *reply) {
    return reply ? reply->findChild<SharedTransfer *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

QNetworkReply *SharedTransfer::reply() const {
    return qobject_cast<QNetworkReply *>(parent());
}

void SharedTransfer::join(Action *action, Request *request, quint64 serial) {
    m_waiters.append({action, request, serial});
}

void SharedTransfer::leave(const Request *request) {
    m_waiters.removeIf([request](const Waiter &w) { return !w.request || w.request == request; });
    abortIfNobodyWaits();
}

void SharedTransfer::leave(const Action *action) {
    m_waiters.removeIf([action](const Waiter &w) { return !w.action || w.action == action; });
    abortIfNobodyWaits();
}

QList<SharedTransfer::Waiter> SharedTransfer::finish() {
    unlist();
    return std::exchange(m_waiters, {});
}

void SharedTransfer::abortIfNobodyWaits() {
    // A change the server may have taken already is never called back: it stays on its way,
    // for a change asked again to join.
    if (!m_waiters.isEmpty() || m_change)
        return;
    unlist();
    QNetworkReply *transfer = reply();
    if (transfer && transfer->isRunning())
        transfer->abort();
}

void SharedTransfer::unlist() {
    if (!m_key.isEmpty() && onTheirWay().value(m_key) == this)
        onTheirWay().remove(m_key);
}

/*
 * One signal carries every notification, and each observer's connection filters it by name.
 * m_entries keeps the connections, so that removeObserver() can cut them by receiver and name.
 */
#include "platform/system/NotificationCenter.h"

NotificationCenter *NotificationCenter::defaultCenter() {
    static NotificationCenter center;
    return &center;
}

QMetaObject::Connection NotificationCenter::addObserver(QObject *receiver, const QString &name,
                                                        std::function<void(const Notification &)> handler) {
    auto connection =
        connect(this, &NotificationCenter::posted, receiver, [name, handler](const Notification &n) {
            if (n.name == name)
                handler(n);
        });
    m_entries.append({receiver, name, connection});
    // Qt ends the connection itself when the receiver dies; this drops its entries too, so no
    // stale pointer is left to match a later object at the same address.
    connect(receiver, &QObject::destroyed, this, [this, receiver] {
        m_entries.removeIf([receiver](const Entry &e) { return e.receiver == receiver; });
    });
    return connection;
}

void NotificationCenter::removeObserver(QObject *receiver, const QString &name) {
    m_entries.removeIf([&](const Entry &e) {
        // An empty name matches every observation of the receiver.
        if (e.receiver != receiver || (!name.isEmpty() && e.name != name))
            return false;
        disconnect(e.connection);
        return true;
    });
}

void NotificationCenter::postNotificationName(const QString &name, const QVariant &object) {
    emit posted(Notification{name, object});
}

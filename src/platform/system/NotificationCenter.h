#pragma once
#include <QObject>
#include <QString>
#include <QVariant>
#include <functional>

// A named notification with its object (any value: a record pointer, a map, nothing).
struct Notification {
    QString name;
    QVariant object;
};

// App-wide named notifications, delivered at once on the main thread to every observer.
// An observation ends with its receiver or with removeObserver.
class NotificationCenter : public QObject {
    Q_OBJECT
public:
    static NotificationCenter *defaultCenter();

    QMetaObject::Connection addObserver(QObject *receiver, const QString &name,
                                        std::function<void(const Notification &)> handler);
    void removeObserver(QObject *receiver, const QString &name = {});
    void postNotificationName(const QString &name, const QVariant &object = {});

signals:
    void posted(const Notification &notification);

private:
    struct Entry {
        QObject *receiver;
        QString name;
        QMetaObject::Connection connection;
    };
    QList<Entry> m_entries;
};

#pragma once
#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

// What the person changed in this session, one record for every screen: goods added to or
// removed from the store (by goods id), Taobao goods collected or un-collected (by openiid) and
// the fields of the user record a change set (the store's name, the avatar, ...), each with the
// moment it was made. A moment is a sequence number, not a clock: a page asked at
// moment m is read against every change made after m, so a reply asked before a change never
// undoes it, in whatever order replies land. Emptied when the session ends or another one begins.
class SessionChanges : public QObject {
    Q_OBJECT
public:
    enum Kind { StoreGoods, CollectedGoods, UserField };
    Q_ENUM(Kind)
    // What a row made of the changes: nothing, a mark it took, or it is gone (removed by the
    // person, so no longer among what the list shows).
    enum class Reading { Same, Marked, Gone };
    // Reads one row (a record) against the changes made after `since`.
    using RowReading = std::function<Reading(const QVariant &row, qint64 since)>;

    static SessionChanges *shared();

    // The moment now: every change noted later has a greater one.
    qint64 now() const { return m_now; }
    // A change the server took: `on` an add or a collect, otherwise a removal or an un-collect.
    // An empty id notes nothing.
    void note(Kind kind, const QString &id, bool on);
    // A field of the user record (its part "site" or "account", and its key) set by a change the
    // server took.
    void noteField(const QByteArray &part, const QByteArray &key, const QString &value);
    struct Field {
        QByteArray part;
        QByteArray key;
        QString value;
    };
    // The fields set after `since`, each with its last value: what a profile asked then lacks.
    QList<Field> fieldsSince(qint64 since) const;
    // A change of any kind was answered (the server may hold it now): a list that cannot read
    // its rows against it asks again when next shown (askedBefore).
    void answered() { ++m_now; }
    // Whether a change was noted or answered after `moment`.
    bool changedSince(qint64 moment) const { return m_now > moment; }
    // The last change of `id` made after `since` (true: added or collected), if any.
    std::optional<bool> since(Kind kind, const QString &id, qint64 since = 0) const;
    void clear();
    // A change request's note (Request::noteOfChange) of one change of `id`.
    static std::function<void(const QJsonObject &reply)> noting(Kind kind, const QString &id, bool on);

    // A row that takes its mark (the bool property `markField`) from the last change of its
    // `idField` (a text property).
    static RowReading marks(Kind kind, const char *idField, const char *markField);
    // A row of a list of what was added or collected: gone once removed or un-collected.
    static RowReading drops(Kind kind, const char *idField);

signals:
    void noted(SessionChanges::Kind kind, const QString &id, bool on);

private:
    using QObject::QObject;
    struct Change {
        QVariant value;
        qint64 moment = 0;
    };
    static QString keyOf(Kind kind, const QString &id);

    QHash<QString, Change> m_last;
    qint64 m_now = 0;
};

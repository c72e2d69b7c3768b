/*
 * Keeps the last change of each thing in one hash, stamped from a counter that only grows. A
 * caller holds on to now() from the time it asked for a page and gives it back as `since`; entries
 * with a greater moment are the ones that count. marks and drops build functions that read a row
 * this way, and noting builds one that records a change when it is called with a reply.
 */
#include "framework/SessionChanges.h"

#include <QCoreApplication>

namespace {
// A row that holds no object gives an empty id; note stores none, so such a row reads as
// unchanged.
QString sessionChangesIdOf(const QVariant &row, const char *idField) {
    const QObject *record = row.value<QObject *>();
    return record ? record->property(idField).toString() : QString();
}
} // namespace

SessionChanges *SessionChanges::shared() {
    static SessionChanges *changes = new SessionChanges(QCoreApplication::instance());
    return changes;
}

QString SessionChanges::keyOf(Kind kind, const QString &id) {
    // The kind keeps equal ids apart: id 12 is "0:12" as StoreGoods and "1:12" as CollectedGoods.
    return QString::number(int(kind)) + QLatin1Char(':') + id;
}

void SessionChanges::note(Kind kind, const QString &id, bool on) {
    if (id.trimmed().isEmpty())
        return;
    // Replaces the earlier change of this id: an add at moment 4 and a removal at 5 leave the
    // removal, so since 3 gives false and since 5 gives nothing. Stored before the signal, so
    // listeners already read the new value.
    m_last.insert(keyOf(kind, id), Change{on, ++m_now});
    emit noted(kind, id, on);
}

void SessionChanges::noteField(const QByteArray &part, const QByteArray &key, const QString &value) {
    m_last.insert(keyOf(UserField, QString::fromLatin1(part + '/' + key)), Change{value, ++m_now});
}

QList<SessionChanges::Field> SessionChanges::fieldsSince(qint64 since) const {
    const QString prefix = keyOf(UserField, QString());
    QList<Field> fields;
    for (auto it = m_last.cbegin(); it != m_last.cend(); ++it) {
        if (it->moment <= since || !it.key().startsWith(prefix))
            continue;
        // Undoes the joining in noteField: "2:site/name" gives part "site" and key "name".
        const QList<QByteArray> name = it.key().mid(prefix.size()).toLatin1().split('/');
        fields.append({name.value(0), name.value(1), it->value.toString()});
    }
    return fields;
}

std::optional<bool> SessionChanges::since(Kind kind, const QString &id, qint64 since) const {
    const auto change = m_last.constFind(keyOf(kind, id));
    if (change == m_last.cend() || change->moment <= since)
        return std::nullopt;
    return change->value.toBool();
}

std::function<void(const QJsonObject &)> SessionChanges::noting(Kind kind, const QString &id, bool on) {
    // The moment is taken when the reply is handed in, not when the request is made.
    return [kind, id, on](const QJsonObject &) { shared()->note(kind, id, on); };
}

void SessionChanges::clear() {
    // The moments go on: a page asked in the session that ended reads nothing of the next one.
    m_last.clear();
}

SessionChanges::RowReading SessionChanges::marks(Kind kind, const char *idField, const char *markField) {
    return [kind, idField, markField](const QVariant &row, qint64 since) {
        QObject *record = row.value<QObject *>();
        const std::optional<bool> on = shared()->since(kind, sessionChangesIdOf(row, idField), since);
        if (!record || !on || record->property(markField).toBool() == *on)
            return Reading::Same;
        record->setProperty(markField, *on);
        return Reading::Marked;
    };
}

SessionChanges::RowReading SessionChanges::drops(Kind kind, const char *idField) {
    return [kind, idField](const QVariant &row, qint64 since) {
        const std::optional<bool> on = shared()->since(kind, sessionChangesIdOf(row, idField), since);
        // An add leaves the row as it is; only a removal after `since` makes it gone.
        return on && !*on ? Reading::Gone : Reading::Same;
    };
}

#pragma once
#include <QObject>
#include <QStringList>

// The search history both goods search screens share, one per user: at most 10 texts without
// repeats, oldest first, kept in the object cache under the user's "search_history". It is
// read once (load), changed by searches and clearing, and written back with save, under the
// key it was read from, so a sign-in in between never mixes two users' lists.
class SearchHistory : public QObject {
    Q_OBJECT
public:
    static constexpr const char *kName = "search_history";

    explicit SearchHistory(QObject *parent = nullptr) : QObject(parent) {}

    // Asks the cache for the signed-in user's list; `loaded` follows on the main thread.
    void load();
    bool isLoaded() const { return m_loaded; }
    QStringList entries() const { return m_entries; }
    QStringList newestFirst() const;

    // A search enters its text (the queue rule); a blank text is searched but not entered.
    void add(const QString &text);
    void clear();
    void save();

signals:
    void loaded(const QStringList &entries);

private:
    QString m_key;
    QStringList m_entries;
    QStringList m_addedEarly; // searches made before the cache answered
    bool m_loaded = false;
    bool m_clearedEarly = false;
};

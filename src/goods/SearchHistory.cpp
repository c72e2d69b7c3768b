/*
 * Keeps the search texts in memory while the cache is read and written asynchronously. Searches
 * and clears made before the cache answers are recorded apart, then replayed over the stored list
 * by merged, either when the answer arrives or in a save made before it.
 */
#include "goods/SearchHistory.h"

#include <QCoreApplication>
#include <QJsonArray>

#include "framework/BaseViewController.h"
#include "framework/UserInfo.h"
#include "framework/util/QueueAdditions.h"
#include "platform/store/ObjectCache.h"

namespace {
// The stored list (none after an early clear) with the searches made before it arrived.
QStringList merged(const QJsonValue &cached, const QStringList &added, bool cleared) {
    // Going through enqueue again puts stored and new texts under the same queue rule.
    QStringList stored;
    if (!cleared)
        for (const QJsonValue &v : cached.toArray())
            if (v.isString())
                enqueue(stored, v.toString());
    for (const QString &text : added)
        enqueue(stored, text);
    return stored;
}
} // namespace

void SearchHistory::load() {
    m_key = UserInfo::cacheKey(kName);
    ObjectCache::sharedCache()->objectForKey(m_key, this, [this](const QJsonValue &cached) {
        m_entries = merged(cached, m_addedEarly, m_clearedEarly);
        m_addedEarly.clear();
        m_loaded = true;
        emit loaded(m_entries);
    });
}

QStringList SearchHistory::newestFirst() const {
    QStringList out(m_entries.crbegin(), m_entries.crend());
    return out;
}

void SearchHistory::add(const QString &text) {
    if (BaseViewController::isBlankString(text))
        return;
    enqueue(m_entries, text);
    // The answer replaces m_entries, so early texts are also noted here to survive it.
    if (!m_loaded)
        m_addedEarly << text;
}

void SearchHistory::clear() {
    m_entries.clear();
    // Early add "a", clear, add "b" leaves only "b" to replay, and the flag makes merged skip the
    // stored list.
    if (!m_loaded) {
        m_addedEarly.clear();
        m_clearedEarly = true;
    }
}

void SearchHistory::save() {
    // Without a prior load the key is that of the user at this moment.
    if (m_key.isEmpty())
        m_key = UserInfo::cacheKey(kName);
    ObjectCache *cache = ObjectCache::sharedCache();
    if (m_loaded) {
        cache->setObject(QJsonArray::fromStringList(m_entries), m_key);
        return;
    }
    // Left before the list arrived: what was searched meanwhile joins the stored list, which
    // the app (not this object, which may go now) finishes.
    const QString key = m_key;
    // Copies, because the callback may run after this object is gone.
    const QStringList added = m_addedEarly;
    const bool cleared = m_clearedEarly;
    cache->objectForKey(key, QCoreApplication::instance(), [key, added, cleared](const QJsonValue &cached) {
        ObjectCache::sharedCache()->setObject(QJsonArray::fromStringList(merged(cached, added, cleared)),
                                              key);
    });
}

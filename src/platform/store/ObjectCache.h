#pragma once
#include <QHash>
#include <QJsonValue>
#include <QObject>
#include <QString>
#include <QThread>
#include <functional>

// The key-value object cache: values are JSON (a record's toJson(), a list of them, texts),
// kept in memory and on disk under the data folder. It works on its own thread; use it from
// the main thread. Answers of the asynchronous reads come back on the main thread, and not at
// all once the given context object is gone.
//   ObjectCache::sharedCache()->objectForKey(UserInfo::cacheKey("indexBanner"), this,
//       [this](const QJsonValue &cached) { if (cached.isArray()) ... });
//   ObjectCache::sharedCache()->setObject(Model::listToJson(banners), key);
// An absent or damaged entry reads as an undefined QJsonValue. Writes report their outcome when
// asked: done(error) on the main thread, error empty when the entry is stored.
class ObjectCache : public QObject {
    Q_OBJECT
public:
    static ObjectCache *sharedCache();
    // Finishes the pending work and drops the shared cache with its memory copy, so that the
    // next sharedCache() starts from the disk as after a restart.
    static void reset();

    void objectForKey(const QString &key, QObject *context, std::function<void(const QJsonValue &)> done);
    using Done = std::function<void(const QString &error)>;
    void setObject(const QJsonValue &value, const QString &key, QObject *context = nullptr, Done done = {});
    void removeObjectForKey(const QString &key, QObject *context = nullptr, Done done = {});
    void removeAllObjects();

    // The entry as last handed to the cache from this thread, else as stored on disk: read on the
    // calling thread, never waiting for the cache's own (start-up reads).
    QJsonValue objectForKeyNow(const QString &key) const;

    // Blocking forms (never from the cache's own thread).
    QJsonValue objectForKeyBlocking(const QString &key);
    void removeObjectForKeyBlocking(const QString &key);
    // Returns once every call made before it has been done.
    void waitForPendingWork();

    // The file an entry is kept in (hashed from the key).
    QString filePathForKey(const QString &key) const;
    QString folder() const { return m_folder; }

    ~ObjectCache() override;

private:
    ObjectCache();
    void answer(QObject *context, Done done, const QString &error);
    QThread m_thread;
    QObject *m_worker = nullptr;
    QString m_folder;
    // What the main thread last handed over per key, so that a read there sees its own writes.
    QHash<QString, QJsonValue> m_latest;
    bool m_allRemoved = false;
};

#pragma once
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
// An absent or damaged entry reads as an undefined QJsonValue.
class ObjectCache : public QObject {
    Q_OBJECT
public:
    static ObjectCache *sharedCache();
    // Finishes the pending work and drops the shared cache with its memory copy, so that the
    // next sharedCache() starts from the disk as after a restart.
    static void reset();

    void objectForKey(const QString &key, QObject *context, std::function<void(const QJsonValue &)> done);
    void setObject(const QJsonValue &value, const QString &key);
    void removeObjectForKey(const QString &key);
    void removeAllObjects();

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
    QThread m_thread;
    QObject *m_worker = nullptr;
    QString m_folder;
};

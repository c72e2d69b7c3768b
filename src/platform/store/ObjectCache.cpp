/*
 * Keeps JSON values under string keys, one file per key, with a memory copy in a worker object on
 * the cache's own thread. Calls are queued to that worker in the order they are made, so a read
 * there sees the writes queued before it. Beside this, m_latest records on the caller's side what
 * was last set or removed, which lets objectForKeyNow() answer without the queue. Answers travel
 * back as queued calls and are dropped when their context object has gone.
 */
#include "platform/store/ObjectCache.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QPointer>
#include <memory>
#include <optional>

#include "platform/store/DataDir.h"
#include "platform/store/StoreWriter.h"

Q_LOGGING_CATEGORY(lcObjectCache, "shopfront.objectcache")

namespace {
std::unique_ptr<ObjectCache> &instance() {
    static std::unique_ptr<ObjectCache> cache;
    return cache;
}

// An entry file as stored: {"key": key, "value": value}; undefined when absent or damaged.
QJsonValue readEntry(const QString &path, const QString &key) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QJsonValue(QJsonValue::Undefined);
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    const QJsonObject entry = doc.object();
    // The stored key must match the one asked for, so a file holding another key's entry reads as
    // absent. contains() keeps a stored JSON null, which is a value, apart from a missing one.
    if (error.error != QJsonParseError::NoError || entry.value(QStringLiteral("key")).toString() != key ||
        !entry.contains(QStringLiteral("value")))
        return QJsonValue(QJsonValue::Undefined);
    return entry.value(QStringLiteral("value"));
}

// Lives on the cache's thread; the memory copy is touched only there.
class Worker : public QObject {
public:
    explicit Worker(QString folder) : m_folder(std::move(folder)) {}

    // The SHA-256 hex gives a name of 64 characters for any key, so slashes or great length in a
    // key do no harm. Only m_folder is read, which does not change after construction, so
    // filePathForKey() can call this from another thread.
    QString path(const QString &key) const {
        const QByteArray hash = QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha256).toHex();
        return m_folder + QLatin1Char('/') + QString::fromLatin1(hash);
    }

    QJsonValue get(const QString &key) {
        if (auto it = m_memory.constFind(key); it != m_memory.constEnd())
            return it.value();
        const QJsonValue value = readEntry(path(key), key);
        // A miss is kept too, as undefined, so asking again for a key without a file does not go
        // back to the disk.
        m_memory.insert(key, value);
        return value;
    }

    // The error, empty when stored. A value that could not be stored is not kept in memory
    // either, so what is read back is what the next start will find.
    QString set(const QString &key, const QJsonValue &value) {
        // JSON cannot hold an undefined value, so setting one removes the entry.
        if (value.isUndefined())
            return remove(key);
        const QJsonObject entry{{QStringLiteral("key"), key}, {QStringLiteral("value"), value}};
        const QString error =
            StoreWriter::write(path(key), QJsonDocument(entry).toJson(QJsonDocument::Compact));
        if (error.isEmpty()) {
            m_memory.insert(key, value);
        } else {
            m_memory.remove(key);
            qCWarning(lcObjectCache) << "an entry could not be stored:" << error;
        }
        return error;
    }

    QString remove(const QString &key) {
        QFile file(path(key));
        // A file that does not exist counts as removed. When the removal fails, the memory copy is
        // dropped, so the next get() reads the file that is still there.
        if (file.exists() && !file.remove()) {
            m_memory.remove(key);
            qCWarning(lcObjectCache) << "an entry could not be removed:" << file.errorString();
            return file.errorString();
        }
        m_memory.insert(key, QJsonValue(QJsonValue::Undefined));
        return {};
    }

    // Works from the folder's listing and not from m_memory, so entries stored by earlier runs and
    // not yet read go as well.
    void removeAll() {
        m_memory.clear();
        QDir dir(m_folder);
        for (const QString &name : dir.entryList(QDir::Files))
            dir.remove(name);
    }

private:
    QString m_folder;
    QHash<QString, QJsonValue> m_memory;
};

// The header knows the worker only as a QObject; the cast holds because the constructor puts
// nothing but a Worker in m_worker.
Worker *worker(QObject *w) {
    return static_cast<Worker *>(w);
}
} // namespace

ObjectCache::ObjectCache() : m_folder(DataDir::filePath(QStringLiteral("ObjectCache"))) {
    DataDir::makeFolder(m_folder);
    m_worker = new Worker(m_folder);
    m_worker->moveToThread(&m_thread);
    m_thread.setObjectName(QStringLiteral("ObjectCache"));
    m_thread.start();
}

ObjectCache::~ObjectCache() {
    QObject *w = m_worker;
    // Runs after every pending call, so nothing handed to the cache is lost.
    QMetaObject::invokeMethod(
        w, [w] { delete w; }, Qt::BlockingQueuedConnection);
    // The event loop may end only now: had it quit first, the blocking call above would wait for
    // ever.
    m_thread.quit();
    m_thread.wait();
}

ObjectCache *ObjectCache::sharedCache() {
    if (!instance()) {
        instance().reset(new ObjectCache());
        // Qt runs post routines when the application object is destroyed, so the thread is joined
        // then and not during static destruction. The flag outlives reset(), so a cache made anew
        // does not register a second routine.
        static bool cleanup = false;
        if (!cleanup) {
            cleanup = true;
            qAddPostRoutine([] { instance().reset(); });
        }
    }
    return instance().get();
}

void ObjectCache::reset() {
    instance().reset();
}

void ObjectCache::objectForKey(const QString &key, QObject *context,
                               std::function<void(const QJsonValue &)> done) {
    // The answer goes through the cache object, which lives on the main thread and outlasts
    // every call handed to its worker; the asker is checked there, on its own thread.
    QPointer<QObject> target(context);
    Worker *w = worker(m_worker);
    ObjectCache *self = this;
    QMetaObject::invokeMethod(
        m_worker,
        [w, self, key, target, done = std::move(done)] {
            const QJsonValue value = w->get(key);
            // An answer still queued on the cache object when that is destroyed is dropped with
            // it, unlike those of answer(), which go to the application object.
            QMetaObject::invokeMethod(
                self,
                [target, done, value] {
                    if (target && done)
                        done(value);
                },
                Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
}

// Runs on the worker's thread after a write or removal. Posting to the application object lets the
// outcome arrive even after the cache has been reset. Without a context the target is null, so
// done is not called.
void ObjectCache::answer(QObject *context, Done done, const QString &error) {
    if (!done)
        return;
    QPointer<QObject> target(context);
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [target, done = std::move(done), error] {
            if (target)
                done(error);
        },
        Qt::QueuedConnection);
}

void ObjectCache::setObject(const QJsonValue &value, const QString &key, QObject *context, Done done) {
    // Recorded before the write is queued, so objectForKeyNow() returns the new value at once,
    // even if the write fails later.
    m_latest.insert(key, value);
    Worker *w = worker(m_worker);
    ObjectCache *self = this;
    QMetaObject::invokeMethod(
        m_worker,
        [w, self, value, key, context = QPointer<QObject>(context), done = std::move(done)]() mutable {
            self->answer(context, std::move(done), w->set(key, value));
        },
        Qt::QueuedConnection);
}

void ObjectCache::removeObjectForKey(const QString &key, QObject *context, Done done) {
    // The undefined value marks the key as removed. Just erasing it from m_latest would let
    // objectForKeyNow() read the old file until the worker has deleted it.
    m_latest.insert(key, QJsonValue(QJsonValue::Undefined));
    Worker *w = worker(m_worker);
    ObjectCache *self = this;
    QMetaObject::invokeMethod(
        m_worker,
        [w, self, key, context = QPointer<QObject>(context), done = std::move(done)]() mutable {
            self->answer(context, std::move(done), w->remove(key));
        },
        Qt::QueuedConnection);
}

QJsonValue ObjectCache::objectForKeyNow(const QString &key) const {
    if (auto it = m_latest.constFind(key); it != m_latest.constEnd())
        return it.value();
    // After removeAllObjects() the files count as gone, though the worker may not have deleted
    // them yet. Set a, remove all, set b: a reads as undefined, b comes from m_latest.
    if (m_allRemoved)
        return QJsonValue(QJsonValue::Undefined);
    return readEntry(filePathForKey(key), key);
}

void ObjectCache::removeAllObjects() {
    m_latest.clear();
    // Stays set for the life of this object: whatever is stored afterwards is in m_latest, so
    // objectForKeyNow() needs no file any more.
    m_allRemoved = true;
    Worker *w = worker(m_worker);
    QMetaObject::invokeMethod(
        m_worker, [w] { w->removeAll(); }, Qt::QueuedConnection);
}

QJsonValue ObjectCache::objectForKeyBlocking(const QString &key) {
    // On the cache's own thread the blocking call would wait for itself and never return.
    Q_ASSERT(QThread::currentThread() != &m_thread);
    Worker *w = worker(m_worker);
    QJsonValue value(QJsonValue::Undefined);
    QMetaObject::invokeMethod(
        m_worker, [w, key, &value] { value = w->get(key); }, Qt::BlockingQueuedConnection);
    return value;
}

void ObjectCache::removeObjectForKeyBlocking(const QString &key) {
    m_latest.insert(key, QJsonValue(QJsonValue::Undefined));
    Q_ASSERT(QThread::currentThread() != &m_thread);
    Worker *w = worker(m_worker);
    QMetaObject::invokeMethod(
        m_worker, [w, key] { w->remove(key); }, Qt::BlockingQueuedConnection);
}

void ObjectCache::waitForPendingWork() {
    Q_ASSERT(QThread::currentThread() != &m_thread);
    // An empty call at the end of the queue: once it has run, those queued before it are done.
    // Answers they posted to the main thread may still be waiting there.
    QMetaObject::invokeMethod(
        m_worker, [] {}, Qt::BlockingQueuedConnection);
}

QString ObjectCache::filePathForKey(const QString &key) const {
    return worker(m_worker)->path(key);
}

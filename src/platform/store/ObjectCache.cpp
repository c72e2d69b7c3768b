#include "platform/store/ObjectCache.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QSaveFile>
#include <memory>
#include <optional>

#include "platform/store/DataDir.h"

namespace {
std::unique_ptr<ObjectCache> &instance() {
    static std::unique_ptr<ObjectCache> cache;
    return cache;
}

// Lives on the cache's thread; the memory copy is touched only there.
class Worker : public QObject {
public:
    explicit Worker(QString folder) : m_folder(std::move(folder)) {}

    QString path(const QString &key) const {
        const QByteArray hash = QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha256).toHex();
        return m_folder + QLatin1Char('/') + QString::fromLatin1(hash);
    }

    QJsonValue get(const QString &key) {
        if (auto it = m_memory.constFind(key); it != m_memory.constEnd())
            return it.value();
        QJsonValue value(QJsonValue::Undefined);
        QFile file(path(key));
        if (file.open(QIODevice::ReadOnly)) {
            QJsonParseError error{};
            const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
            const QJsonObject entry = doc.object();
            if (error.error == QJsonParseError::NoError &&
                entry.value(QStringLiteral("key")).toString() == key &&
                entry.contains(QStringLiteral("value")))
                value = entry.value(QStringLiteral("value"));
        }
        m_memory.insert(key, value);
        return value;
    }

    void set(const QString &key, const QJsonValue &value) {
        if (value.isUndefined()) {
            remove(key);
            return;
        }
        m_memory.insert(key, value);
        QDir().mkpath(m_folder);
        QSaveFile file(path(key));
        if (!file.open(QIODevice::WriteOnly))
            return;
        const QJsonObject entry{{QStringLiteral("key"), key}, {QStringLiteral("value"), value}};
        file.write(QJsonDocument(entry).toJson(QJsonDocument::Compact));
        file.commit();
    }

    void remove(const QString &key) {
        m_memory.insert(key, QJsonValue(QJsonValue::Undefined));
        QFile::remove(path(key));
    }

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

Worker *worker(QObject *w) {
    return static_cast<Worker *>(w);
}
} // namespace

ObjectCache::ObjectCache() : m_folder(DataDir::filePath(QStringLiteral("ObjectCache"))) {
    QDir().mkpath(m_folder);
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
    m_thread.quit();
    m_thread.wait();
}

ObjectCache *ObjectCache::sharedCache() {
    if (!instance()) {
        instance().reset(new ObjectCache());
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

void ObjectCache::setObject(const QJsonValue &value, const QString &key) {
    Worker *w = worker(m_worker);
    QMetaObject::invokeMethod(
        m_worker, [w, value, key] { w->set(key, value); }, Qt::QueuedConnection);
}

void ObjectCache::removeObjectForKey(const QString &key) {
    Worker *w = worker(m_worker);
    QMetaObject::invokeMethod(
        m_worker, [w, key] { w->remove(key); }, Qt::QueuedConnection);
}

void ObjectCache::removeAllObjects() {
    Worker *w = worker(m_worker);
    QMetaObject::invokeMethod(
        m_worker, [w] { w->removeAll(); }, Qt::QueuedConnection);
}

QJsonValue ObjectCache::objectForKeyBlocking(const QString &key) {
    Q_ASSERT(QThread::currentThread() != &m_thread);
    Worker *w = worker(m_worker);
    QJsonValue value(QJsonValue::Undefined);
    QMetaObject::invokeMethod(
        m_worker, [w, key, &value] { value = w->get(key); }, Qt::BlockingQueuedConnection);
    return value;
}

void ObjectCache::removeObjectForKeyBlocking(const QString &key) {
    Q_ASSERT(QThread::currentThread() != &m_thread);
    Worker *w = worker(m_worker);
    QMetaObject::invokeMethod(
        m_worker, [w, key] { w->remove(key); }, Qt::BlockingQueuedConnection);
}

void ObjectCache::waitForPendingWork() {
    Q_ASSERT(QThread::currentThread() != &m_thread);
    QMetaObject::invokeMethod(
        m_worker, [] {}, Qt::BlockingQueuedConnection);
}

QString ObjectCache::filePathForKey(const QString &key) const {
    return worker(m_worker)->path(key);
}

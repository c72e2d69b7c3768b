#include "platform/store/SecureStore.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <memory>

#include "platform/store/DataDir.h"
#include "platform/store/StoreWriter.h"

#ifdef SHOPFRONT_HAVE_KEYCHAIN
#include <qt6keychain/keychain.h>
#endif

Q_LOGGING_CATEGORY(lcSecureStore, "shopfront.securestore")

namespace {
// How long the keyring may take to answer before the file is used instead.
const int kKeyringWaitMs = 3000;

struct State {
    QHash<QString, QString> values; // loaded or written; a missing key is not known yet
    QSet<QString> unreadable;       // loaded while the keyring did not answer, none in the file
    bool keyringBroken = false;
};

State &state() {
    static State s;
    return s;
}

QJsonObject readFile() {
    QFile file(SecureStore::filePath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

QString fileValue(const QString &key) {
    const QJsonValue v = readFile().value(key);
    return v.isString() ? v.toString() : QString();
}

QString writeFile(const QJsonObject &entries) {
    return StoreWriter::write(SecureStore::filePath(), QJsonDocument(entries).toJson(QJsonDocument::Compact));
}

QString putInFile(const QString &key, const QString &value) {
    QJsonObject entries = readFile();
    entries.insert(key, value);
    return writeFile(entries);
}

QString removeFromFile(const QString &key) {
    QJsonObject entries = readFile();
    if (!entries.contains(key))
        return {};
    entries.remove(key);
    return writeFile(entries);
}

// Hands the outcome back on the main thread, later, and only while the context lives.
void answer(QObject *context, SecureStore::Done done, const QString &error) {
    if (!done)
        return;
    QPointer<QObject> target(context);
    QTimer::singleShot(0, QCoreApplication::instance(), [target, done = std::move(done), error] {
        if (target)
            done(error);
    });
}

#ifdef SHOPFRONT_HAVE_KEYCHAIN
const QString kService = QStringLiteral("shopfront");

// Keyring entries are kept apart per data folder, like everything else the app stores.
QString keyringKey(const QString &key) {
    const QByteArray folder =
        QCryptographicHash::hash(DataDir::path().toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    return key + QLatin1Char('@') + QString::fromLatin1(folder);
}

// Starts a keychain job and calls `finished(ok, job)` once: when it answers, or with false after
// the wait (the job's own late answer is then dropped). The job deletes itself; nothing of the
// caller's stack is kept.
void runJob(QKeychain::Job *job, std::function<void(bool ok, QKeychain::Job *job)> finished) {
    auto settled = std::make_shared<bool>(false);
    auto timer = new QTimer(job);
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, QCoreApplication::instance(), [settled, finished] {
        if (*settled)
            return;
        *settled = true;
        qCWarning(lcSecureStore) << "the keyring did not answer in time";
        finished(false, nullptr);
    });
    QObject::connect(job, &QKeychain::Job::finished, QCoreApplication::instance(),
                     [settled, finished](QKeychain::Job *done) {
                         if (*settled)
                             return;
                         *settled = true;
                         finished(done->error() == QKeychain::NoError, done);
                     });
    job->setAutoDelete(true);
    timer->start(kKeyringWaitMs);
    job->start();
}
#endif
} // namespace

QString SecureStore::filePath() {
    return DataDir::filePath(QStringLiteral("SecureStore.json"));
}

bool SecureStore::usesKeyring() {
#ifdef SHOPFRONT_HAVE_KEYCHAIN
    return !state().keyringBroken && !qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS");
#else
    return false;
#endif
}

void SecureStore::reset() {
    state() = State();
}

void SecureStore::load(const QStringList &keys, QObject *context, std::function<void()> done) {
    QPointer<QObject> target(context);
    auto finish = [target, done = std::move(done)] {
        if (target && done)
            done();
    };
    if (!usesKeyring() || keys.isEmpty()) {
        for (const QString &key : keys)
            state().values.insert(key, fileValue(key));
        QTimer::singleShot(0, QCoreApplication::instance(), finish);
        return;
    }
#ifdef SHOPFRONT_HAVE_KEYCHAIN
    auto waiting = std::make_shared<int>(int(keys.size()));
    for (const QString &key : keys) {
        auto *job = new QKeychain::ReadPasswordJob(kService);
        job->setKey(keyringKey(key));
        runJob(job, [key, waiting, finish](bool ok, QKeychain::Job *answered) {
            auto *read = static_cast<QKeychain::ReadPasswordJob *>(answered);
            // The file holds a secret only when it was last written while the keyring could
            // not take it (a write the keyring takes empties the file): that one is the newer.
            const QString inFile = fileValue(key);
            if (ok) {
                state().values.insert(key, inFile.isEmpty() ? read->textData() : inFile);
            } else {
                // Not in the keyring: it may have been written while none was reachable.
                const bool notThere = read && read->error() == QKeychain::EntryNotFound;
                if (!notThere)
                    state().keyringBroken = true;
                state().values.insert(key, inFile);
                // A keyring that did not answer (or failed) may still hold it: not known, which
                // is not none.
                if (!notThere && inFile.isEmpty())
                    state().unreadable.insert(key);
            }
            if (--*waiting == 0)
                finish();
        });
    }
#endif
}

QString SecureStore::readPassword(const QString &key) {
    if (auto it = state().values.constFind(key); it != state().values.constEnd())
        return it.value();
    if (usesKeyring()) {
        qCWarning(lcSecureStore) << "a secret was asked for before it was loaded";
        return {};
    }
    const QString value = fileValue(key);
    state().values.insert(key, value);
    return value;
}

bool SecureStore::isUnreadable(const QString &key) {
    return state().unreadable.contains(key);
}

void SecureStore::writePassword(const QString &key, const QString &value, QObject *context, Done done) {
    state().values.insert(key, value);
    state().unreadable.remove(key);
#ifdef SHOPFRONT_HAVE_KEYCHAIN
    if (usesKeyring()) {
        auto *job = new QKeychain::WritePasswordJob(kService);
        job->setKey(keyringKey(key));
        job->setTextData(value);
        QPointer<QObject> target(context);
        runJob(job, [key, value, target, done = std::move(done)](bool ok, QKeychain::Job *) {
            QString error;
            if (ok) {
                // Nothing of it may stay behind in the file.
                error = removeFromFile(key);
            } else {
                state().keyringBroken = true;
                error = putInFile(key, value);
            }
            if (!error.isEmpty())
                qCWarning(lcSecureStore) << "a secret could not be stored:" << error;
            answer(target, done, error);
        });
        return;
    }
#endif
    const QString error = putInFile(key, value);
    if (!error.isEmpty())
        qCWarning(lcSecureStore) << "a secret could not be stored:" << error;
    answer(context, std::move(done), error);
}

void SecureStore::deletePassword(const QString &key, QObject *context, Done done) {
    state().values.insert(key, QString());
    state().unreadable.remove(key);
#ifdef SHOPFRONT_HAVE_KEYCHAIN
    if (usesKeyring()) {
        auto *job = new QKeychain::DeletePasswordJob(kService);
        job->setKey(keyringKey(key));
        QPointer<QObject> target(context);
        runJob(job, [key, target, done = std::move(done)](bool ok, QKeychain::Job *answered) {
            QString error = removeFromFile(key);
            if (!ok && answered && answered->error() != QKeychain::EntryNotFound)
                error = answered->errorString();
            if (!error.isEmpty())
                qCWarning(lcSecureStore) << "a secret could not be removed:" << error;
            answer(target, done, error);
        });
        return;
    }
#endif
    const QString error = removeFromFile(key);
    if (!error.isEmpty())
        qCWarning(lcSecureStore) << "a secret could not be removed:" << error;
    answer(context, std::move(done), error);
}

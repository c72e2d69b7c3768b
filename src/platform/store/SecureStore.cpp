#include "platform/store/SecureStore.h"

#include <QCryptographicHash>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include "platform/store/DataDir.h"

#ifdef SHOPFRONT_HAVE_KEYCHAIN
#include <QEventLoop>
#include <QTimer>
#include <qt6keychain/keychain.h>
#endif

namespace {
const int kKeyringWaitMs = 1500;

QJsonObject readFile() {
    QFile file(SecureStore::filePath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

void writeFile(const QJsonObject &entries) {
    QSaveFile file(SecureStore::filePath());
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write(QJsonDocument(entries).toJson(QJsonDocument::Compact));
    if (file.commit())
        QFile::setPermissions(SecureStore::filePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

#ifdef SHOPFRONT_HAVE_KEYCHAIN
const QString kService = QStringLiteral("shopfront");

// Keyring entries are kept apart per data folder, like everything else the app stores.
QString keyringKey(const QString &key) {
    const QByteArray folder =
        QCryptographicHash::hash(DataDir::path().toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    return key + QLatin1Char('@') + QString::fromLatin1(folder);
}

// Runs a keychain job and waits for it a short while; false when it failed or took too long.
bool runJob(QKeychain::Job *job) {
    job->setAutoDelete(false);
    QEventLoop loop;
    bool done = false;
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&] {
        done = true;
        loop.quit();
    });
    QTimer::singleShot(kKeyringWaitMs, &loop, &QEventLoop::quit);
    job->start();
    if (!done)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    const bool ok = done && job->error() == QKeychain::NoError;
    if (done)
        delete job;
    else
        job->deleteLater();
    return ok;
}
#endif

bool &keyringBroken() {
    static bool broken = false;
    return broken;
}
} // namespace

QString SecureStore::filePath() {
    return DataDir::filePath(QStringLiteral("SecureStore.json"));
}

bool SecureStore::usesKeyring() {
#ifdef SHOPFRONT_HAVE_KEYCHAIN
    return !keyringBroken() && !qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS");
#else
    return false;
#endif
}

QString SecureStore::readPassword(const QString &key) {
#ifdef SHOPFRONT_HAVE_KEYCHAIN
    if (usesKeyring()) {
        auto *job = new QKeychain::ReadPasswordJob(kService);
        job->setKey(keyringKey(key));
        job->setAutoDelete(false);
        QString value;
        QObject::connect(job, &QKeychain::Job::finished, job, [&value, job] {
            if (job->error() == QKeychain::NoError)
                value = job->textData();
        });
        if (runJob(job))
            return value;
    }
#endif
    const QJsonValue v = readFile().value(key);
    return v.isString() ? v.toString() : QString();
}

void SecureStore::writePassword(const QString &key, const QString &value) {
#ifdef SHOPFRONT_HAVE_KEYCHAIN
    if (usesKeyring()) {
        auto *job = new QKeychain::WritePasswordJob(kService);
        job->setKey(keyringKey(key));
        job->setTextData(value);
        if (runJob(job)) {
            // Nothing of it may stay behind in the file.
            QJsonObject entries = readFile();
            if (entries.contains(key)) {
                entries.remove(key);
                writeFile(entries);
            }
            return;
        }
        keyringBroken() = true;
    }
#endif
    QJsonObject entries = readFile();
    entries.insert(key, value);
    writeFile(entries);
}

void SecureStore::deletePassword(const QString &key) {
#ifdef SHOPFRONT_HAVE_KEYCHAIN
    if (usesKeyring()) {
        auto *job = new QKeychain::DeletePasswordJob(kService);
        job->setKey(keyringKey(key));
        runJob(job);
    }
#endif
    QJsonObject entries = readFile();
    if (entries.contains(key)) {
        entries.remove(key);
        writeFile(entries);
    }
}

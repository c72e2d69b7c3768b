/*
 * Keeps one process-wide data folder and creates folders and files that only their owner can use.
 * path() picks the default location on first use, and filePath() builds on it. Both folder and
 * file creation go through makeFolder, which measures its target against the current data folder,
 * so setPath belongs before the first use.
 */
#include "platform/store/DataDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
QString &current() {
    static QString dir;
    return dir;
}

const QFileDevice::Permissions kOwnerOnly =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

const QFileDevice::Permissions kOwnerOnlyFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
// The owner, group and others bits (the "user" bits only repeat the owner's).
constexpr int kModeBits = 0x7077;

void ownerOnly(const QString &folder) {
    if (QFileInfo(folder).permissions() != kOwnerOnly)
        QFile::setPermissions(folder, kOwnerOnly);
}
} // namespace

QString DataDir::path() {
    if (current().isEmpty()) {
        current() = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        makeFolder(current());
    } else if (!QFileInfo::exists(current())) {
        // Restores a folder that was removed while the program runs.
        makeFolder(current());
    }
    return current();
}

void DataDir::setPath(const QString &dir) {
    current() = QDir(dir).absolutePath();
    makeFolder(current());
}

QString DataDir::filePath(const QString &name) {
    const QString full = QDir(path()).filePath(name);
    makeFolder(QFileInfo(full).absolutePath());
    return full;
}

bool DataDir::makeFolder(const QString &folder) {
    const QString target = QDir(folder).absolutePath();
    // The data folder itself and what lies below it; the folders above are not the app's.
    const QString root = current().isEmpty() ? target : current();
    // The added "/" keeps a sibling out: with root /a/data, /a/data/x is inside but /a/data2 is
    // not.
    const bool inside = target == root || target.startsWith(root + QLatin1Char('/'));
    const QString top = inside ? root : target;
    const QString above = QFileInfo(top).absolutePath();
    if (!QFileInfo(above).isDir() && !QDir().mkpath(above))
        return false;
    // Parents come first: for root /a/data and target /a/data/x/y the chain is /a/data, /a/data/x,
    // /a/data/x/y. A target outside the root is a chain of one.
    QStringList chain;
    for (QString at = target;; at = QFileInfo(at).absolutePath()) {
        chain.prepend(at);
        if (at == top || at.size() <= top.size())
            break;
    }
    // Each folder is made owner-only, never first as the umask would have it.
    for (const QString &at : chain) {
        // The second isDir() accepts a folder that someone else created between the first check
        // and mkdir.
        if (!QFileInfo(at).isDir() && !QDir().mkdir(at, kOwnerOnly) && !QFileInfo(at).isDir())
            return false;
        ownerOnly(at);
    }
    return true;
}

bool DataDir::makeOwnerOnlyFile(const QString &file) {
    if (!makeFolder(QFileInfo(file).absolutePath()))
        return false;
    if (!QFileInfo::exists(file)) {
        QFile created(file);
        // NewOnly fails if the file appeared since the check above; that file is then restricted
        // instead of emptied.
        if (!created.open(QIODevice::WriteOnly | QIODevice::NewOnly, kOwnerOnlyFile))
            return QFileInfo::exists(file) && QFile::setPermissions(file, kOwnerOnlyFile);
        return true;
    }
    // The mask drops the user bits: 0x6600 becomes 0x6000 and passes, while 0x6644 becomes 0x6044
    // and is reset.
    if ((QFileInfo(file).permissions() & kModeBits) == kOwnerOnlyFile)
        return true;
    return QFile::setPermissions(file, kOwnerOnlyFile);
}

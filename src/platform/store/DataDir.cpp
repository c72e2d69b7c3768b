#include "platform/store/DataDir.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
QString &current()
{
    static QString dir;
    return dir;
}
} // namespace

QString DataDir::path()
{
    if (current().isEmpty())
        current() = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(current());
    return current();
}

void DataDir::setPath(const QString &dir)
{
    current() = QDir(dir).absolutePath();
    QDir().mkpath(current());
}

QString DataDir::filePath(const QString &name)
{
    const QString full = QDir(path()).filePath(name);
    QDir().mkpath(QFileInfo(full).absolutePath());
    return full;
}

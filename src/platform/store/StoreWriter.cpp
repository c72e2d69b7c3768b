/*
 * Replaces a file in one step: QSaveFile collects the bytes in a temporary file and commit()
 * renames it over the path, so a failed write leaves the old content in place.
 */
#include "platform/store/StoreWriter.h"

#include <QFileInfo>
#include <QSaveFile>

#include "platform/store/DataDir.h"

QString StoreWriter::write(const QString &path, const QByteArray &bytes) {
    const QString folder = QFileInfo(path).absolutePath();
    if (!DataDir::makeFolder(folder))
        return QStringLiteral("cannot create the folder %1").arg(folder);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    // Set before the bytes go in; the rename carries the mode over.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (file.write(bytes) != bytes.size()) {
        const QString error = file.errorString();
        file.cancelWriting();
        return error;
    }
    if (!file.commit())
        return file.errorString();
    return {};
}

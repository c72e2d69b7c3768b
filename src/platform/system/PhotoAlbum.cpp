/*
 * Pictures are encoded as PNG in memory, then handed to StoreWriter under a name made from the UTC
 * time; listing reads the same folder back.
 */
#include "platform/system/PhotoAlbum.h"

#include "platform/store/DataDir.h"
#include "platform/store/StoreWriter.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>

QString PhotoAlbum::folder() {
    const QString dir = QDir(DataDir::path()).filePath("Pictures");
    DataDir::makeFolder(dir);
    return dir;
}

QString PhotoAlbum::saveImage(const QImage &image) {
    if (image.isNull())
        return {};
    const QDir dir(folder());
    const QString stamp = QDateTime::currentDateTimeUtc().toString("yyyyMMdd-HHmmss");
    QString path;
    // Pictures saved within one second share a stamp, so the number rises until a name is free:
    // _0, then _1.
    for (int n = 0;; ++n) {
        path = dir.filePath(QString("IMG_%1_%2.png").arg(stamp).arg(n));
        if (!QFile::exists(path))
            break;
    }
    // Written as every stored file is: whole, and the owner's only.
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
        return {};
    // An empty answer from write() counts as success.
    return StoreWriter::write(path, png).isEmpty() ? path : QString();
}

QStringList PhotoAlbum::savedImages() {
    QStringList paths;
    const QDir dir(folder());
    // Sorting by name puts older stamps first, but within one second _10 comes before _2.
    for (const QString &name : dir.entryList({"*.png"}, QDir::Files, QDir::Name))
        paths << dir.filePath(name);
    return paths;
}

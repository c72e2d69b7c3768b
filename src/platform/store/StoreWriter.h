#pragma once
#include <QByteArray>
#include <QString>

// Writes a file of stored state whole or not at all (through QSaveFile), readable by the owner
// only, into a folder made owner-only. Returns the error, empty when the file was written.
//   if (const QString error = StoreWriter::write(path, bytes); !error.isEmpty()) ...
class StoreWriter {
public:
    static QString write(const QString &path, const QByteArray &bytes);
};

/*
 * Fills all four fields of a file part at construction, without their setters.
 */
#include "framework/UploadFile.h"

UploadFile::UploadFile(const QByteArray &data, const QString &key, const QString &mimeType,
                       const QString &fileName, QObject *parent)
    : QObject(parent), m_data(data), m_key(key), m_mimeType(mimeType), m_fileName(fileName) {}

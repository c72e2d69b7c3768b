#pragma once
#include <QByteArray>
#include <QObject>
#include <QString>

#include "platform/Property.h"

// One file part of a multipart upload. Never sent as a parameter; a request returns its parts
// from requestFiles().
class UploadFile : public QObject {
    Q_OBJECT
    SF_FIELD(QByteArray, data, setData)
    SF_FIELD(QString, key, setKey)
    SF_FIELD(QString, mimeType, setMimeType)
    SF_FIELD(QString, fileName, setFileName)
public:
    explicit UploadFile(QObject *parent = nullptr) : QObject(parent) {}
    UploadFile(const QByteArray &data, const QString &key, const QString &mimeType, const QString &fileName,
               QObject *parent = nullptr);
};

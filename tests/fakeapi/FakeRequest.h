#pragma once
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>

// One file part of a multipart body the server received.
struct FakeFilePart {
    QString name; // the form field
    QString fileName;
    QString contentType;
    QByteArray data;
};

// One request as the local API server received it.
struct FakeRequest {
    QString method;                       // "GET", "POST"
    QString path;                         // without the query
    QList<QPair<QString, QString>> query; // decoded query fields, in order
    QMap<QString, QString> fields;        // query fields and (for POST) form fields, decoded
    QMap<QByteArray, QByteArray> headers; // names in lower case
    QList<FakeFilePart> files;
    QByteArray body;
    QString openid; // the signed-in user the call was checked against, if any

    bool has(const QString &name) const { return fields.contains(name); }
    QString field(const QString &name) const { return fields.value(name); }
    QByteArray header(const QByteArray &name) const { return headers.value(name.toLower()); }
};

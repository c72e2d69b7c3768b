#pragma once
#include <QByteArray>
#include <QList>
#include <QPair>

// A multipart/form-data body laid out as QHttpMultiPart lays it out, but as bytes, for a body
// that must go out once (NetworkAccess::sendOnce): QHttpMultiPart's own can be rewound.
//   FormDataBody form;
//   form.append({{"Content-Disposition", "form-data; name=\"a\""}}, "1");
//   request.setHeader(QNetworkRequest::ContentTypeHeader, form.contentType());
//   NetworkAccess::sendOnce(engine, request, "POST", form.bytes());
class FormDataBody {
public:
    using Headers = QList<QPair<QByteArray, QByteArray>>;

    FormDataBody();
    void append(const Headers &headers, const QByteArray &body);
    QByteArray contentType() const;
    QByteArray bytes() const;

private:
    QByteArray m_boundary;
    QByteArray m_parts;
};

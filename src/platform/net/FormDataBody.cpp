/*
 * Collects form parts as bytes under one random boundary fixed at construction. bytes() adds the
 * closing boundary to a copy, so more parts can be appended afterwards.
 */
#include "platform/net/FormDataBody.h"

#include <QRandomGenerator>

// Like QHttpMultiPart's: 24 random bytes, 32 characters in Base64.
FormDataBody::FormDataBody() {
    quint32 random[6];
    QRandomGenerator::global()->fillRange(random);
    m_boundary =
        "boundary_.oOo._" + QByteArray(reinterpret_cast<const char *>(random), sizeof(random)).toBase64();
}

void FormDataBody::append(const Headers &headers, const QByteArray &body) {
    m_parts += "--" + m_boundary + "\r\n";
    for (const auto &[name, value] : headers)
        m_parts += name + ": " + value + "\r\n";
    m_parts += "\r\n" + body + "\r\n";
}

QByteArray FormDataBody::contentType() const {
    // The quotes are needed because Base64 can contain "/", which a bare parameter value may not.
    return "multipart/form-data; boundary=\"" + m_boundary + '"';
}

QByteArray FormDataBody::bytes() const {
    return m_parts + "--" + m_boundary + "--\r\n";
}

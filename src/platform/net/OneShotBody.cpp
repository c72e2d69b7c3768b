/*
 * Serves a byte array front to back through QIODevice, with m_read marking how far it has gone.
 */
#include "platform/net/OneShotBody.h"

#include <cstring>

OneShotBody::OneShotBody(const QByteArray &bytes, QObject *parent) : QIODevice(parent), m_bytes(bytes) {
    open(QIODevice::ReadOnly);
}

qint64 OneShotBody::bytesAvailable() const {
    return m_bytes.size() - m_read + QIODevice::bytesAvailable();
}

qint64 OneShotBody::readData(char *data, qint64 maxSize) {
    const qint64 n = qMin<qint64>(maxSize, m_bytes.size() - m_read);
    // For a sequential device -1 means the end, while 0 would mean more may come.
    if (n <= 0)
        return -1;
    std::memcpy(data, m_bytes.constData() + m_read, size_t(n));
    m_read += n;
    return n;
}

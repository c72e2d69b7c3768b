#pragma once
#include <QByteArray>
#include <QIODevice>

// A request body that is read once and cannot be rewound. The network engine sends a request
// again by itself when its connection drops before the answer, but only if it can rewind the
// body: with this one it fails the request instead (QNetworkReply::ContentReSendError).
class OneShotBody : public QIODevice {
    Q_OBJECT
public:
    explicit OneShotBody(const QByteArray &bytes, QObject *parent = nullptr);

    bool isSequential() const override { return true; }
    bool reset() override { return false; }
    qint64 bytesAvailable() const override;

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_bytes;
    qsizetype m_read = 0;
};

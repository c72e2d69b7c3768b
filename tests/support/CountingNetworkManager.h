#pragma once
#include <QNetworkAccessManager>

// An HTTP engine that counts the transfers made through it, to show whose engine a call took.
class CountingNetworkManager : public QNetworkAccessManager {
public:
    using QNetworkAccessManager::QNetworkAccessManager;
    int transfers = 0;

protected:
    QNetworkReply *createRequest(Operation op, const QNetworkRequest &request, QIODevice *data) override {
        ++transfers;
        return QNetworkAccessManager::createRequest(op, request, data);
    }
};

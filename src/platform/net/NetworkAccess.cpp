#include "platform/net/NetworkAccess.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QPointer>

namespace {
QPointer<QNetworkAccessManager> &defaultManager() {
    static QPointer<QNetworkAccessManager> manager;
    return manager;
}
QPointer<QNetworkAccessManager> &chosenManager() {
    static QPointer<QNetworkAccessManager> manager;
    return manager;
}
} // namespace

QNetworkAccessManager *NetworkAccess::manager() {
    if (chosenManager())
        return chosenManager();
    QPointer<QNetworkAccessManager> &manager = defaultManager();
    if (!manager) {
        manager = new QNetworkAccessManager(QCoreApplication::instance());
        manager->setCache(nullptr);
    }
    return manager;
}

void NetworkAccess::setManager(QNetworkAccessManager *manager) {
    chosenManager() = manager;
}

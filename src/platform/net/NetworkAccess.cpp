#include "platform/net/NetworkAccess.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>

#include "platform/net/OneShotBody.h"

namespace {
QPointer<QNetworkAccessManager> &defaultManager() {
    static QPointer<QNetworkAccessManager> manager;
    return manager;
}
QPointer<QNetworkAccessManager> &chosenManager() {
    static QPointer<QNetworkAccessManager> manager;
    return manager;
}

constexpr const char *kLimitProperty = "shopfront_limitHit";

// Marked even when the transfer has just finished (a short body comes whole with its last
// progress), so that its reader still refuses it.
void stop(QNetworkReply *reply, NetworkAccess::Limit why) {
    if (reply->property(kLimitProperty).toInt() != 0)
        return;
    reply->setProperty(kLimitProperty, int(why));
    if (reply->isRunning())
        reply->abort();
}
} // namespace

QNetworkAccessManager *NetworkAccess::manager() {
    if (chosenManager())
        return chosenManager();
    QPointer<QNetworkAccessManager> &manager = defaultManager();
    if (!manager) {
        manager = new QNetworkAccessManager(QCoreApplication::instance());
        manager->setCache(nullptr);
        // Gone at the start of the application's teardown: left to the end of it, as a child,
        // its transfer thread can outlive the process and take its connections with it.
        qAddPostRoutine([] { delete defaultManager().data(); });
    }
    return manager;
}

void NetworkAccess::setManager(QNetworkAccessManager *manager) {
    chosenManager() = manager;
}

QNetworkReply *NetworkAccess::sendOnce(QNetworkAccessManager *engine, QNetworkRequest request,
                                       const QByteArray &verb, const QByteArray &body) {
    // Unbuffered, the engine reads the body itself, and cannot rewind it for a second sending.
    request.setHeader(QNetworkRequest::ContentLengthHeader, body.size());
    request.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
    // What the engine itself adds to a GET that must not come from a cache.
    if (verb == "GET" && request.attribute(QNetworkRequest::CacheLoadControlAttribute).toInt() ==
                             QNetworkRequest::AlwaysNetwork) {
        request.setRawHeader("Cache-Control", "no-cache");
        request.setRawHeader("Pragma", "no-cache");
    }
    auto *device = new OneShotBody(body);
    QNetworkReply *reply =
        verb == "POST" ? engine->post(request, device) : engine->sendCustomRequest(request, verb, device);
    device->setParent(reply);
    return reply;
}

void NetworkAccess::limit(QNetworkReply *reply, qint64 capBytes, int deadlineMs) {
    if (!reply)
        return;
    if (deadlineMs > 0) {
        auto *deadline = new QTimer(reply);
        deadline->setSingleShot(true);
        QObject::connect(deadline, &QTimer::timeout, reply, [reply] {
            if (reply->isRunning())
                stop(reply, Limit::Deadline);
        });
        QObject::connect(reply, &QNetworkReply::finished, deadline, &QTimer::stop);
        deadline->start(deadlineMs);
    }
    if (capBytes > 0) {
        QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                         [reply, capBytes](qint64 received, qint64 total) {
                             if (received > capBytes || total > capBytes)
                                 stop(reply, Limit::Size);
                         });
    }
}

NetworkAccess::Limit NetworkAccess::limitHit(const QNetworkReply *reply) {
    return reply ? Limit(reply->property(kLimitProperty).toInt()) : Limit::None;
}

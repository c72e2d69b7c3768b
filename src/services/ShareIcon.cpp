#include "services/ShareIcon.h"

#include <QPointer>
#include <QTimer>
#include <memory>

#include "platform/image/ImageLoader.h"
#include "services/TShare.h"

namespace {
int g_timeoutMs = 5000;
}

int ShareIcon::timeoutMs() {
    return g_timeoutMs;
}
void ShareIcon::setTimeoutMs(int ms) {
    g_timeoutMs = ms;
}

void ShareIcon::fetch(const QString &url, QObject *context, std::function<void(const QImage &)> done) {
    if (TShare::isBlank(url)) {
        QMetaObject::invokeMethod(
            context, [done] { done({}); }, Qt::QueuedConnection);
        return;
    }
    // One context per fetch, so the time-out cancels this delivery only.
    auto *fetchContext = new QObject(context);
    auto finished = std::make_shared<bool>(false);
    auto finish = [fetchContext, finished, done](const QImage &image) {
        if (*finished)
            return;
        *finished = true;
        ImageLoader::shared()->cancel(fetchContext);
        fetchContext->deleteLater();
        done(image);
    };
    QTimer::singleShot(g_timeoutMs, fetchContext, [finish] { finish({}); });
    ImageLoader::shared()->loadImage(url, fetchContext, finish);
}

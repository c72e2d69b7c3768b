/*
 * Loads an icon and answers through a callback, with the load racing a timer. fetch delivers
 * whichever result comes first and drops the other; fetchThumb builds on it and turns the answer
 * into a thumbnail of the wanted size.
 */
#include "services/ShareIcon.h"
#include "framework/BaseViewController.h"

#include <QPointer>
#include <QTimer>
#include <memory>

#include "platform/image/ImageLoader.h"
#include "platform/ui/Image.h"
#include "services/TShare.h"
#include "widgets/util/UIUtil.h"

namespace {
// Shared by all fetches and read when one starts, so a change does not touch those already
// running.
int g_timeoutMs = 5000;
}

int ShareIcon::timeoutMs() {
    return g_timeoutMs;
}
void ShareIcon::setTimeoutMs(int ms) {
    g_timeoutMs = ms;
}

void ShareIcon::fetch(const QString &url, QObject *context, std::function<void(const QImage &)> done) {
    if (BaseViewController::isBlankString(url)) {
        // Queued so that done does not run inside fetch itself, just as with a real load, and is
        // dropped if the context goes first.
        QMetaObject::invokeMethod(
            context, [done] { done({}); }, Qt::QueuedConnection);
        return;
    }
    // One context per fetch, so the time-out cancels this delivery only.
    auto *fetchContext = new QObject(context);
    // The timer and the loader each hold a copy of finish; the shared flag lets only the first
    // call through.
    auto finished = std::make_shared<bool>(false);
    auto finish = [fetchContext, finished, done](const QImage &image) {
        if (*finished)
            return;
        *finished = true;
        ImageLoader::shared()->cancel(fetchContext);
        // Deletion is deferred because finish may be running in a callback that belongs to this
        // very object.
        fetchContext->deleteLater();
        done(image);
    };
    QTimer::singleShot(g_timeoutMs, fetchContext, [finish] { finish({}); });
    ImageLoader::shared()->loadImage(url, fetchContext, finish);
}

void ShareIcon::fetchThumb(const QString &url, const QSizeF &size, QObject *context,
                           std::function<void(const QImage &)> done) {
    // Noted beforehand, because a null image alone does not tell a blank address from a failed
    // fetch.
    const bool blank = BaseViewController::isBlankString(url);
    fetch(url, context, [blank, size, done](const QImage &image) {
        if (!image.isNull())
            done(UIUtil::OriginImage(image, size));
        else if (blank)
            done(UIUtil::OriginImage(QImage(), size));
        else
            done(UIUtil::OriginImage(Image::imageNamed("default_avatar.png").toImage(), size));
    });
}

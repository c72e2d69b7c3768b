#pragma once
#include <QImage>
#include <QObject>
#include <QString>
#include <functional>

// Fetches a share's icon in the background with a short time-out, so a share never waits on the
// network on the main thread. `done` gets the picture, or a null one for a blank address, a
// failed fetch or the time-out; it is not called once `context` has gone.
class ShareIcon {
public:
    static void fetch(const QString &url, QObject *context, std::function<void(const QImage &)> done);
    // The icon as a thumbnail of `size`: stretched over it when fetched, the default picture
    // ("default_avatar.png") when the fetch fails, an empty picture for a blank address.
    static void fetchThumb(const QString &url, const QSizeF &size, QObject *context,
                           std::function<void(const QImage &)> done);
    static int timeoutMs();
    static void setTimeoutMs(int ms);
};

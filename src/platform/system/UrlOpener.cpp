/*
 * openURL() records the address before checking it, so openedURLs() also lists those that were
 * refused.
 */
#include "platform/system/UrlOpener.h"

#include <QDesktopServices>
#include <QGuiApplication>

namespace {
QList<QUrl> &record() {
    static QList<QUrl> urls;
    return urls;
}
} // namespace

bool UrlOpener::canOpenURL(const QUrl &url) {
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == "http" || scheme == "https");
}

bool UrlOpener::openURL(const QUrl &url) {
    record().append(url);
    if (!canOpenURL(url))
        return false;
    // Offscreen runs skip the browser but still answer true, so callers go on as they would on the
    // desktop.
    if (QGuiApplication::platformName() != "offscreen")
        QDesktopServices::openUrl(url);
    return true;
}

QList<QUrl> UrlOpener::openedURLs() {
    return record();
}

void UrlOpener::clearRecord() {
    record().clear();
}

#pragma once
#include <QList>
#include <QUrl>

// Opens outside addresses. Every request is recorded; on the desktop only http and https
// addresses go to the system browser (never while running offscreen, as the tests do).
class UrlOpener {
public:
    static bool canOpenURL(const QUrl &url);
    // True when the address was handed on.
    static bool openURL(const QUrl &url);
    static QList<QUrl> openedURLs();
    static void clearRecord();
};

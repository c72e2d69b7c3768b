#include "screens/HttpOnlyWebPage.h"

bool HttpOnlyWebPage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) {
    const QString scheme = url.scheme().toLower();
    // An empty frame is no page of anyone's.
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
        url == QUrl(QStringLiteral("about:blank")))
        return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
    m_refused << url;
    return false;
}

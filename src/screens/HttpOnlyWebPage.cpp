#include "screens/HttpOnlyWebPage.h"

bool HttpOnlyWebPage::isEngineNote(const QString &message, const QString &sourceID) {
    return message.startsWith(QLatin1String("crbug/")) ||
           sourceID.startsWith(QLatin1String("chrome-error:"), Qt::CaseInsensitive);
}

void HttpOnlyWebPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString &message,
                                               int lineNumber, const QString &sourceID) {
    if (!isEngineNote(message, sourceID))
        QWebEnginePage::javaScriptConsoleMessage(level, message, lineNumber, sourceID);
}

bool HttpOnlyWebPage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) {
    const QString scheme = url.scheme().toLower();
    // An empty frame is no page of anyone's.
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
        url == QUrl(QStringLiteral("about:blank")))
        return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
    m_refused << url;
    return false;
}

#pragma once
#include <QWebEnginePage>

// A web page that goes only to http and https addresses: links, redirects and scripts that lead
// anywhere else (files, other apps' schemes) are refused.
class HttpOnlyWebPage : public QWebEnginePage {
    Q_OBJECT
public:
    using QWebEnginePage::QWebEnginePage;

    // The addresses refused so far (tests look at them).
    QList<QUrl> refused() const { return m_refused; }

    // A console message the terminal does not show: the engine's own notes to its developers
    // (its error page's "crbug/1173575, non-JS module files deprecated."), no page's failure.
    static bool isEngineNote(const QString &message, const QString &sourceID);

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString &message, int lineNumber,
                                  const QString &sourceID) override;

private:
    QList<QUrl> m_refused;
};

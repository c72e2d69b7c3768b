#pragma once
#include <QWebEnginePage>

class QWebEngineLoadingInfo;

// A web page that goes only to http and https addresses: links, redirects and scripts that lead
// anywhere else (files, other apps' schemes) are refused. A failed load shows no error page, the
// engine's ("This page isn't working") nor a front's ("502 Bad Gateway"): an HTTP error status
// of the main frame is a failed load, and a blank page lies over what the load put in its view.
class HttpOnlyWebPage : public QWebEnginePage {
    Q_OBJECT
public:
    explicit HttpOnlyWebPage(QObject *parent = nullptr);
    explicit HttpOnlyWebPage(QWebEngineProfile *profile, QObject *parent = nullptr);

    // The addresses refused so far (tests look at them).
    QList<QUrl> refused() const { return m_refused; }

    // A console message the terminal does not show: the engine's own notes to its developers
    // (its error page's "crbug/1173575, non-JS module files deprecated."), no page's failure.
    static bool isEngineNote(const QString &message, const QString &sourceID);
    // The blank page over the view after a failed load (none before one).
    static QWidget *failedLoadCover(const QWidget *view);

signals:
    // The main frame began a load, or ended one (ok false: it failed, or it was refused).
    void mainFrameLoadStarted();
    void mainFrameLoadEnded(bool ok);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString &message, int lineNumber,
                                  const QString &sourceID) override;

private:
    void noErrorPages();
    void loadingChangedTo(const QWebEngineLoadingInfo &info);
    QList<QUrl> m_refused;
};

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

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;

private:
    QList<QUrl> m_refused;
};

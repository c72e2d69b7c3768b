#pragma once
#include "framework/BaseViewController.h"

#include <QUrl>

class QWebEngineView;

// One web page inside the app (help pages, the user agreement, notices, activity and goods
// pages), opened through showUrl. The navigation title tells whether the page is loading
// ("加载中..."), loaded (the screen's title) or failed ("加载失败"). Only http and https pages
// load, also when the page itself navigates; the cache is emptied before each load.
class WebViewController : public BaseViewController {
    Q_OBJECT
    Q_PROPERTY(QString strUrl READ strUrl WRITE setStrUrl)
    Q_PROPERTY(QString strTitle READ strTitle WRITE setStrTitle)
public:
    explicit WebViewController(QObject *parent = nullptr);

    QString strUrl() const { return m_strUrl; }
    void setStrUrl(const QString &url) { m_strUrl = url; }
    QString strTitle() const { return m_strTitle; }
    void setStrTitle(const QString &title) { m_strTitle = title; }
    QWebEngineView *webView() const { return m_webView; }
    // The address of the last load asked of the web view (empty when refused).
    QUrl requestedUrl() const { return m_requestedUrl; }

    void refresh(QObject *sender = nullptr);

    void webViewDidStartLoad();
    void webViewDidFinishLoad();
    void webViewDidFailLoadWithError();

    // "http://" put in front of an address that names no scheme and does not begin with "http";
    // any other address unchanged (isWebAddress then tells whether it may load).
    static QString pageAddress(const QString &strUrl);
    static bool isWebAddress(const QUrl &url);

signals:
    // A load has ended (ok false: it failed or was refused).
    void loadEnded(bool ok);

protected:
    void viewDidLoad() override;

private:
    void setNavigationTitle(const QString &title);

    QWebEngineView *m_webView = nullptr;
    QString m_strUrl;
    QString m_strTitle;
    QUrl m_requestedUrl;
};

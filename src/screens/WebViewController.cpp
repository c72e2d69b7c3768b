#include "screens/WebViewController.h"

#include "platform/ui/NavigationItem.h"
#include "screens/HttpOnlyWebPage.h"

#include <QCoreApplication>
#include <QPointer>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <QWebEngineLoadingInfo>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace {
// One profile for every web page screen: in memory only and without an HTTP cache, so a page is
// always fetched anew.
QWebEngineProfile *pageProfile() {
    static QPointer<QWebEngineProfile> profile;
    if (!profile) {
        profile = new QWebEngineProfile(QCoreApplication::instance());
        profile->setHttpCacheType(QWebEngineProfile::NoCache);
    }
    return profile;
}

// "scheme:" at the start: a letter, then letters, digits, "+", "-" or "."; a host followed by its
// port ("web.test:8080/page") names no scheme.
bool namesAScheme(const QString &address) {
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:(?!\\d+(?:[/?#]|$))"));
    return scheme.match(address).hasMatch();
}
} // namespace

WebViewController::WebViewController(QObject *parent) : BaseViewController(parent) {}

QString WebViewController::pageAddress(const QString &strUrl) {
    // An address with a scheme of its own ("file:", "qrc:", "ftp:") stays as it is, and is refused.
    if (strUrl.startsWith(QLatin1String("http")) || namesAScheme(strUrl))
        return strUrl;
    return QStringLiteral("http://%1").arg(strUrl);
}

bool WebViewController::isWebAddress(const QUrl &url) {
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !url.host().isEmpty();
}

void WebViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    m_webView = new QWebEngineView(view());
    auto *page = new HttpOnlyWebPage(pageProfile(), m_webView);
    // A failed load shows neither the engine's page nor a front's ("502 Bad Gateway"): the title
    // says it, over the view as it was.
    page->settings()->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    m_webView->setPage(page);
    auto *layout = new QVBoxLayout(view());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_webView);
    // Only the main frame's loads: an HTTP error status is a failed load, whatever its body.
    connect(page, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo &info) {
        switch (info.status()) {
        case QWebEngineLoadingInfo::LoadStartedStatus:
            webViewDidStartLoad();
            break;
        case QWebEngineLoadingInfo::LoadSucceededStatus:
            if (info.errorDomain() == QWebEngineLoadingInfo::HttpStatusCodeDomain && info.errorCode() >= 400)
                webViewDidFailLoadWithError();
            else
                webViewDidFinishLoad();
            break;
        case QWebEngineLoadingInfo::LoadStoppedStatus:
        case QWebEngineLoadingInfo::LoadFailedStatus:
            webViewDidFailLoadWithError();
            break;
        }
    });
    setNavigationTitle(title());
    refresh();
}

void WebViewController::refresh(QObject *) {
    // Nothing is kept between loads (the profile has no HTTP cache).
    const QUrl url(pageAddress(m_strUrl));
    if (!isWebAddress(url)) {
        m_requestedUrl.clear();
        webViewDidFailLoadWithError();
        return;
    }
    m_requestedUrl = url;
    m_webView->load(url);
}

void WebViewController::webViewDidStartLoad() {
    setNavigationTitle(QStringLiteral("加载中..."));
}

void WebViewController::webViewDidFinishLoad() {
    m_webView->setVisible(true);
    setNavigationTitle(title());
    emit loadEnded(true);
}

void WebViewController::webViewDidFailLoadWithError() {
    // What the failed load put in the view (a front's error body) is not shown.
    if (m_webView)
        m_webView->setVisible(false);
    setNavigationTitle(QStringLiteral("加载失败"));
    emit loadEnded(false);
}

void WebViewController::setNavigationTitle(const QString &text) {
    navigationItem()->setTitle(text);
}

#include "screens/WebViewController.h"

#include "platform/ui/NavigationItem.h"
#include "screens/HttpOnlyWebPage.h"

#include <QCoreApplication>
#include <QPointer>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <QWebEngineProfile>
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
    m_webView->setPage(page);
    auto *layout = new QVBoxLayout(view());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_webView);
    connect(page, &HttpOnlyWebPage::mainFrameLoadStarted, this, [this] { webViewDidStartLoad(); });
    connect(page, &HttpOnlyWebPage::mainFrameLoadEnded, this, [this](bool ok) {
        if (ok)
            webViewDidFinishLoad();
        else
            webViewDidFailLoadWithError();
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
    setNavigationTitle(title());
    emit loadEnded(true);
}

void WebViewController::webViewDidFailLoadWithError() {
    setNavigationTitle(QStringLiteral("加载失败"));
    emit loadEnded(false);
}

void WebViewController::setNavigationTitle(const QString &text) {
    navigationItem()->setTitle(text);
}

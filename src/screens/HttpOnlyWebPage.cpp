/*
 * Limits a page's navigation by scheme and turns the engine's load reports into a started and an
 * ended signal. Both constructors switch off the engine's error pages and connect the load
 * handler, which judges the result, shows or hides the cover and only then signals the end. The
 * cover is kept in no field: the load handler and the resize filter find it by its object name
 * among the view's direct children.
 */
#include "screens/HttpOnlyWebPage.h"

#include <QEvent>
#include <QPalette>
#include <QWebEngineLoadingInfo>
#include <QWebEngineSettings>
#include <QWebEngineView>

HttpOnlyWebPage::HttpOnlyWebPage(QObject *parent) : QWebEnginePage(parent) {
    noErrorPages();
}

HttpOnlyWebPage::HttpOnlyWebPage(QWebEngineProfile *profile, QObject *parent)
    : QWebEnginePage(profile, parent) {
    noErrorPages();
}

void HttpOnlyWebPage::noErrorPages() {
    settings()->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    connect(this, &QWebEnginePage::loadingChanged, this, &HttpOnlyWebPage::loadingChangedTo);
}

QWidget *HttpOnlyWebPage::failedLoadCover(const QWidget *view) {
    return view ? view->findChild<QWidget *>(QStringLiteral("failedLoadCover"), Qt::FindDirectChildrenOnly)
                : nullptr;
}

void HttpOnlyWebPage::loadingChangedTo(const QWebEngineLoadingInfo &info) {
    if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus) {
        emit mainFrameLoadStarted();
        return;
    }
    // Success alone is not enough: a load reported as succeeded with HTTP status 404 counts as
    // failed, since 404 >= 400. A stopped load is not ok either.
    const bool ok =
        info.status() == QWebEngineLoadingInfo::LoadSucceededStatus &&
        !(info.errorDomain() == QWebEngineLoadingInfo::HttpStatusCodeDomain && info.errorCode() >= 400);
    // What a failed load put in the view (a front's error body) is not shown: a blank page, as
    // before a load, lies over it until a page loads.
    if (QWebEngineView *view = QWebEngineView::forPage(this)) {
        QWidget *cover = failedLoadCover(view);
        if (!cover && !ok) {
            cover = new QWidget(view);
            cover->setObjectName(QStringLiteral("failedLoadCover"));
            cover->setAutoFillBackground(true);
            QPalette blank = cover->palette();
            blank.setColor(QPalette::Window, Qt::white);
            cover->setPalette(blank);
            // Installed together with the cover, which is made once per view and then reused, so
            // later failures add no second filter.
            view->installEventFilter(this);
        }
        if (cover) {
            cover->setGeometry(view->rect());
            cover->raise();
            cover->setVisible(!ok);
        }
    }
    // Sent even when the page has no view; where there is one, listeners find the cover already
    // shown or hidden.
    emit mainFrameLoadEnded(ok);
}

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
    // Refusals in subframes are recorded too, and an address refused twice is listed twice.
    m_refused << url;
    return false;
}

bool HttpOnlyWebPage::eventFilter(QObject *watched, QEvent *event) {
    // The cover follows its view's size.
    if (event->type() == QEvent::Resize)
        if (auto *view = qobject_cast<QWidget *>(watched))
            if (QWidget *cover = failedLoadCover(view))
                cover->setGeometry(view->rect());
    // The resize is only observed here; the base's answer decides whether it goes on to the view.
    return QWebEnginePage::eventFilter(watched, event);
}

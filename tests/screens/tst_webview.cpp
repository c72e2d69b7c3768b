/*
 * Opens the web page screen through showUrl() on a pushed view controller and checks its title,
 * requests, bar button and failure cover. Pages come from a local ApiFixture server whose answers
 * a test sets per path before opening. open() pushes the screen, records its title changes and
 * waits for loadEnded, so most tests can check the end state at once. Address rules and page
 * navigation are also tested directly, without loading anything.
 */
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <memory>

#include "app/BaseNavigationController.h"
#include "app/MainStoryboard.h"
#include "framework/BaseViewController.h"
#include "platform/store/UserDefaults.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Animation.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Window.h"
#include "screens/HttpOnlyWebPage.h"
#include "screens/WebViewController.h"
#include "services/Huodong.h"
#include "support/ApiFixture.h"
#include "support/TestMain.h"
#include "widgets/TipsView.h"

// Needed for FakeReply to be a test data column, which QTest stores in a QVariant and QFETCH reads
// back.
Q_DECLARE_METATYPE(FakeReply)

namespace {
// What reaches the terminal from the pages' consoles while a test looks.
QStringList &webviewConsoleLines() {
    // A Qt message handler is a plain function and cannot capture anything, so the collected lines
    // and the previous handler live at file level.
    static QStringList lines;
    return lines;
}
QtMessageHandler webviewPreviousHandler = nullptr;
void webviewCatchConsole(QtMsgType type, const QMessageLogContext &context, const QString &message) {
    // Qt WebEngine logs page console output under the "js" category; other messages are only
    // passed on. The category pointer can be null, so it is tested before it is compared.
    if (context.category && QByteArray(context.category) == "js")
        webviewConsoleLines() << message;
    // Each message still goes to the handler that was there before, so catching lines hides
    // nothing from the test log.
    if (webviewPreviousHandler)
        webviewPreviousHandler(type, context, message);
}
} // namespace

// The web page screen against pages of the local server, opened the way screens open it.
class WebViewTest : public QObject {
    Q_OBJECT

    Window *window = nullptr;
    // The navigation stack starts with opener as its root. A page that was opened is therefore the
    // second controller, and a call that opens nothing leaves the stack at one.
    BaseNavigationController *nav = nullptr;
    BaseViewController *opener = nullptr;
    QStringList titles;

    // Returns null when the top screen is not a web page, which is how open() notices that nothing
    // was pushed.
    WebViewController *top() { return qobject_cast<WebViewController *>(nav->topViewController()); }
    // Opens the address and waits until its load has ended.
    WebViewController *open(const QString &url, const QString &title = "帮助") {
        // Goes through the opener's showUrl() and not the screen's constructor, so the push and
        // the address handling are tested as well.
        opener->showUrl(url, title);
        WebViewController *web = top();
        if (!web)
            return nullptr;
        titles.clear();
        // Keeps the sequence of titles without repeats in a row, because changed may fire for
        // other properties too. The list is shared, so a second open() in the same test starts it
        // afresh.
        connect(web->navigationItem(), &NavigationItem::changed, this, [this, web] {
            const QString t = web->navigationItem()->title();
            if (titles.isEmpty() || titles.last() != t)
                titles << t;
        });
        // The load started when the screen was pushed; wait for the page's last event.
        QSignalSpy ended(web, &WebViewController::loadEnded);
        // A refused address has an empty requestedUrl() and shows the failure title at once, so no
        // loadEnded is waited for and the test does not lose 20 seconds. The result of the wait is
        // ignored; after a timeout the caller's own checks decide.
        if (web->navigationItem()->title() == "加载中..." || !web->requestedUrl().isEmpty())
            ended.wait(20000);
        return web;
    }

private slots:
    void initTestCase() {
        Animation::setScale(0);
        MainStoryboard::registerAll();
    }
    void init() {
        window = new Window;
        opener = new BaseViewController;
        nav = new BaseNavigationController(opener);
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
    }
    void cleanup() {
        // The window goes first, while the navigation controller it shows is still alive.
        delete window;
        delete nav;
        // activityPages() sets this flag by closing the tip. Left in place, it would keep the tip
        // from showing in a later test that expects it.
        UserDefaults::standardUserDefaults()->removeObjectForKey("HuodongTips");
    }

    void addresses_data() {
        QTest::addColumn<QString>("strUrl");
        QTest::addColumn<QString>("loaded");
        QTest::newRow("no scheme") << "example.test/dt/help/v1"
                                   << "http://example.test/dt/help/v1";
        QTest::newRow("http") << "http://example.test/a"
                              << "http://example.test/a";
        QTest::newRow("https") << "https://example.test/a?b=1"
                               << "https://example.test/a?b=1";
        QTest::newRow("short") << "ab"
                               << "http://ab";
        // The result has no host, and onlyWebAddressesLoad() checks that such an address is not
        // loaded.
        QTest::newRow("empty") << ""
                               << "http://";
        QTest::newRow("host and port") << "example.test:8080/a"
                                       << "http://example.test:8080/a";
        QTest::newRow("host and port alone") << "localhost:8080"
                                             << "http://localhost:8080";
        QTest::newRow("address and port") << "127.0.0.1:8080/x?y=1"
                                          << "http://127.0.0.1:8080/x?y=1";
        // Another scheme is the address's own: nothing is put in front, and it is not opened.
        QTest::newRow("file") << "file:///etc/hostname"
                              << "file:///etc/hostname";
        QTest::newRow("qrc") << "qrc:/pages/help.htm"
                             << "qrc:/pages/help.htm";
        QTest::newRow("ftp") << "ftp://example.test/a"
                             << "ftp://example.test/a";
        QTest::newRow("script") << "javascript:alert(1)"
                                << "javascript:alert(1)";
        // Schemes are compared without regard to case, and the address keeps its own spelling.
        QTest::newRow("upper-case web scheme") << "HTTPS://example.test/a"
                                               << "HTTPS://example.test/a";
    }
    void addresses() {
        QFETCH(QString, strUrl);
        QFETCH(QString, loaded);
        QCOMPARE(WebViewController::pageAddress(strUrl), loaded);
    }

    void loadsAPageOfTheLocalServer() {
        ApiFixture fx;
        const QString address = fx.api.host() + "/dt/help/v1";
        WebViewController *web = open(address, "新手帮助");
        QVERIFY(web);
        QVERIFY(web->hidesBottomBarWhenPushed());
        QCOMPARE(web->requestedUrl(), QUrl("http://" + address));
        QCOMPARE(web->navigationItem()->title(), QString("新手帮助"));
        QVERIFY(titles.contains("加载中..."));
        // The engine reports the page title from another process, so it may arrive after the load
        // has ended and has to be polled.
        QTRY_COMPARE(web->webView()->title(), QString("新手帮助"));
        QCOMPARE(fx.api.count("/dt/help/v1"), 1);

        // Opened again, the page is fetched again.
        nav->popViewControllerAnimated(false);
        QVERIFY(open(address, "新手帮助"));
        // The count rises from 1 to 2, so the second screen did not take the page from a cache.
        QCOMPARE(fx.api.count("/dt/help/v1"), 2);
    }

    void aFailingAddressSaysSo() {
        // The address is well formed and passes the address check, so the failure comes from the
        // connection itself. Contrast onlyWebAddressesLoad(), where no load starts.
        WebViewController *web = open("http://127.0.0.1:1/nothing");
        QVERIFY(web);
        QCOMPARE(web->navigationItem()->title(), QString("加载失败"));
    }

    // A load that fails behind a front (the connection dropped, an error status with the front's
    // own page) says "加载失败" over the view as it was: neither the engine's error page nor the
    // front's body shows, and there is no retry button and no alert. The same address answered
    // afterwards shows its page again.
    void aFailedLoadShowsNoErrorPage_data() {
        QTest::addColumn<FakeReply>("answer");
        const QByteArray nginx = "<html><head><title>502 Bad Gateway</title></head><body><center><h1>502 "
                                 "Bad Gateway</h1></center><hr><center>nginx</center></body></html>";
        QTest::newRow("connection dropped") << FakeReply::drop();
        QTest::newRow("502 with the front's page") << FakeReply::raw(nginx, 502, "text/html");
        QTest::newRow("503") << FakeReply::raw("<h1>503 Service Temporarily Unavailable</h1>", 503,
                                               "text/html");
        QTest::newRow("504") << FakeReply::raw("<h1>504 Gateway Time-out</h1>", 504, "text/html");
        QTest::newRow("404") << FakeReply::raw("<h1>404 Not Found</h1>", 404, "text/html");
        // With an empty body the engine would normally fill in an error page of its own; the rows
        // with HTML bring the server's page instead.
        QTest::newRow("500 without a body") << FakeReply::status(500);
    }
    void aFailedLoadShowsNoErrorPage() {
        QFETCH(FakeReply, answer);
        ApiFixture fx;
        // The answer is set before the page is opened, since the request goes out as soon as the
        // screen is pushed.
        fx.api.page("/mapp/help.htm", answer);
        const QString address = fx.api.host() + "/mapp/help.htm";
        WebViewController *web = open(address);
        QVERIFY(web);
        QCOMPARE(web->navigationItem()->title(), QString("加载失败"));
        // The cover's geometry is compared with the view's own rect, so it must start at 0,0 of
        // the view and hide all of it.
        QWidget *cover = HttpOnlyWebPage::failedLoadCover(web->webView());
        QVERIFY(cover && cover->isVisible());
        QCOMPARE(cover->geometry(), web->webView()->rect());
        QVERIFY(!web->navigationItem()->rightBarButtonItem());
        QVERIFY(AlertView::visibleAlerts().isEmpty());
        // The engine's own page is off: the view holds nothing of it.
        QString text = "-";
        // toPlainText() answers later through the callback. The "-" means no answer yet, because
        // an empty page correctly gives an empty string.
        web->webView()->page()->toPlainText([&text](const QString &t) { text = t; });
        QTRY_VERIFY(text != "-");
        // These are phrases of the engine's error page. The front's own text, such as "502 Bad
        // Gateway", would pass here; the cover checked above is what keeps it out of sight.
        QVERIFY2(!text.contains("ERR_") && !text.contains("isn't working") && !text.contains("Reload"),
                 qPrintable(text));

        fx.api.page("/mapp/help.htm",
                    FakeReply::raw("<html><head><title>帮助</title></head><body>帮助</body></html>", 200,
                                   "text/html; charset=utf-8"));
        // The spy is made before refresh(), so the signal cannot slip by. Its first argument says
        // whether the load succeeded.
        QSignalSpy ended(web, &WebViewController::loadEnded);
        web->refresh();
        QVERIFY(ended.wait(20000));
        QCOMPARE(ended.first().first().toBool(), true);
        QCOMPARE(web->navigationItem()->title(), QString("帮助"));
        // The cover is hidden and not deleted after a good load, so the pointer taken during the
        // failure is still valid here.
        QVERIFY(!cover->isVisible());
    }

    // A page that fails to load puts none of the engine's own notes on the terminal; a page's
    // real failure in its console still shows there.
    void theTerminalShowsOnlyRealFailures() {
        ApiFixture fx;
        fx.api.page("/mapp/broken.htm",
                    FakeReply::raw("<html><body><script>console.error('页面脚本出错')</script></body></html>",
                                   200, "text/html; charset=utf-8"));
        // The list is static and may hold lines of earlier tests, so it is emptied before the
        // handler goes in.
        webviewConsoleLines().clear();
        webviewPreviousHandler = qInstallMessageHandler(webviewCatchConsole);
        WebViewController *failed = open("http://127.0.0.1:1/nothing");
        QVERIFY(failed);
        QCOMPARE(failed->navigationItem()->title(), QString("加载失败"));
        nav->popViewControllerAnimated(false);
        WebViewController *broken = open(fx.api.host() + "/mapp/broken.htm");
        QVERIFY(broken);
        // The console message comes from the page's own process, possibly after loadEnded, hence
        // the polling.
        QTRY_VERIFY(webviewConsoleLines().contains("页面脚本出错"));
        // The engine's error page says its note as a failed load shows (under a real display).
        struct Probe : HttpOnlyWebPage {
            using HttpOnlyWebPage::HttpOnlyWebPage;
            using HttpOnlyWebPage::javaScriptConsoleMessage;
        } page;
        // Both calls reach the page's message function directly. The first, from a chrome-error
        // address, must be dropped; the second, from a web page, must be logged.
        page.javaScriptConsoleMessage(QWebEnginePage::WarningMessageLevel,
                                      "crbug/1173575, non-JS module files deprecated.", 0,
                                      "chrome-error://chromewebdata/");
        page.javaScriptConsoleMessage(QWebEnginePage::ErrorMessageLevel, "页面又出错", 3,
                                      "http://" + fx.api.host() + "/mapp/broken.htm");
        // The collected lines stay in the list after the old handler is back, so the checks can
        // follow.
        qInstallMessageHandler(webviewPreviousHandler);
        QVERIFY(webviewConsoleLines().contains("页面又出错"));
        for (const QString &line : webviewConsoleLines())
            QVERIFY2(!line.contains("crbug"), qPrintable(line));
    }

    void onlyWebAddressesLoad_data() {
        QTest::addColumn<QString>("strUrl");
        // Starts with "http" but is a different scheme, so comparing only the first letters would
        // let it through.
        QTest::newRow("other scheme") << "httpfile:///etc/hostname";
        QTest::newRow("no host") << "";
        // The scheme is right but there is no host, so this is not a web address either.
        QTest::newRow("scheme only") << "http:/etc/hostname";
        QTest::newRow("file") << "file:///etc/hostname";
        QTest::newRow("qrc") << "qrc:/pages/help.htm";
        QTest::newRow("ftp") << "ftp://127.0.0.1/pub/a.txt";
    }
    void onlyWebAddressesLoad() {
        QFETCH(QString, strUrl);
        WebViewController *web = open(strUrl);
        QVERIFY(web);
        // The screen is still pushed, with the failure title, but it has asked for nothing.
        QVERIFY(web->requestedUrl().isEmpty());
        QCOMPARE(web->navigationItem()->title(), QString("加载失败"));
    }

    void pagesGoOnlyToWebAddresses_data() {
        QTest::addColumn<QUrl>("url");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("http") << QUrl("http://example.test/a") << true;
        QTest::newRow("https") << QUrl("https://example.test/a") << true;
        // Pages use about:blank for frames without content, so it is allowed although it is not a
        // web address.
        QTest::newRow("empty frame") << QUrl("about:blank") << true;
        QTest::newRow("file") << QUrl("file:///etc/hostname") << false;
        QTest::newRow("data") << QUrl("data:text/html,<b>x</b>") << false;
        QTest::newRow("script") << QUrl("javascript:alert(1)") << false;
        QTest::newRow("other app") << QUrl("weixin://dl/business") << false;
    }
    void pagesGoOnlyToWebAddresses() {
        QFETCH(QUrl, url);
        QFETCH(bool, accepted);
        // acceptNavigationRequest() is protected in QWebEnginePage; the using declaration makes it
        // callable from the test, without any page being loaded.
        struct Probe : HttpOnlyWebPage {
            using HttpOnlyWebPage::acceptNavigationRequest;
            using HttpOnlyWebPage::HttpOnlyWebPage;
        } page;
        QCOMPARE(page.acceptNavigationRequest(url, QWebEnginePage::NavigationTypeLinkClicked, true),
                 accepted);
        // Every refused address is recorded in refused(), and an accepted one must not appear
        // there.
        QCOMPARE(page.refused().contains(url), !accepted);
    }

    void activityPages() {
        ApiFixture fx;
        // Type 0 opens nothing but keeps a copy of the activity; the caller's stays the caller's.
        Huodong activity;
        activity.setTitle("周末特惠");
        opener->showUrl(fx.api.host() + "/dt/help/v1", "活动惠详情", 0, &activity);
        QCOMPARE(nav->viewControllers().size(), 1);
        auto *kept = qobject_cast<Huodong *>(opener->huodong());
        QVERIFY(kept);
        QVERIFY(kept != &activity);
        QCOMPARE(kept->title(), QString("周末特惠"));
        // The activity is on the stack. Had it been given a QObject parent, that parent would try
        // to delete it later.
        QCOMPARE(activity.parent(), nullptr);

        Huodong ended;
        // The status decides the right bar button: "0" leaves it disabled, "1" enables it, as the
        // second half shows.
        ended.setStatus("0");
        opener->showUrl(fx.api.host() + "/dt/help/v1", "活动惠详情", 1, &ended);
        WebViewController *web = top();
        QVERIFY(web);
        QCOMPARE(web->title(), QString("活动惠详情"));
        QWidget *button = web->navigationItem()->rightBarButtonItem()->customView();
        QVERIFY(button);
        QVERIFY(!button->isEnabled());
        // The tip is looked up under the window and not under the page, and its geometry shows
        // that it covers the whole window.
        QList<TipsView *> tips = window->findChildren<TipsView *>();
        QCOMPARE(tips.size(), 1);
        QCOMPARE(tips.first()->key, QString("HuodongTips"));
        QCOMPARE(tips.first()->geometry(), window->rect());
        tips.first()->buttonClick();
        // Closing the tip stores the flag under the tip's key. The second activity page opened
        // below must then show no tip.
        QVERIFY(UserDefaults::standardUserDefaults()->boolForKey("HuodongTips"));

        nav->popViewControllerAnimated(false);
        auto running = std::make_unique<Huodong>();
        running->setStatus("1");
        opener->showUrl(fx.api.host() + "/dt/help/v1", "活动惠详情", 1, running.get());
        running.reset(); // the page works on its own copy
        QVERIFY(top()->navigationItem()->rightBarButtonItem()->customView()->isEnabled());
        // Polled because the closed tip may be removed only once the event loop runs. An empty
        // list also proves that the second page added no tip.
        QTRY_VERIFY(window->findChildren<TipsView *>().isEmpty());
    }
};

SF_TEST_MAIN(WebViewTest)
#include "tst_webview.moc"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include "fakeapi/PngBytes.h"
#include "framework/AppSettings.h"
#include "platform/image/ImageLoader.h"
#include "platform/kits/KitStandIn.h"
#include "platform/kits/QQApiInterface.h"
#include "platform/kits/WXApi.h"
#include "platform/kits/WeiboSDK.h"
#include "platform/system/NotificationCenter.h"
#include "platform/system/UrlOpener.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Image.h"
#include "services/AppShares.h"
#include "services/QQShare.h"
#include "services/SINAShare.h"
#include "services/Share.h"
#include "services/ShareIcon.h"
#include "services/WXShare.h"
#include "services/WeiboLogin.h"
#include "support/QueuedProbe.h"
#include "support/TestMain.h"
#include "widgets/util/UIUtil.h"

namespace {
// Serves /icon.png (a red 120 x 40 picture), 404 for other paths, and never answers /hang.
class IconServer : public QTcpServer {
public:
    IconServer() {
        // No port is given, so the system picks a free one and url() has to read it back from
        // serverPort().
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, this, [this] {
            // Takes connections until the queue gives null. The socket is also the context object
            // of its readyRead handler, so the handler ends with the socket.
            while (QTcpSocket *s = nextPendingConnection())
                connect(s, &QTcpSocket::readyRead, s, [s] { answer(s); });
        });
    }
    QString url(const QString &path) const {
        return QString("http://127.0.0.1:%1%2").arg(serverPort()).arg(path);
    }

private:
    // Only the start of the request line decides the answer, so that line has to arrive with the
    // first read; the remaining headers are ignored.
    static void answer(QTcpSocket *s) {
        const QByteArray head = s->readAll();
        // Neither writes nor closes, so the client stays connected until its own timeout ends the
        // wait.
        if (head.startsWith("GET /hang"))
            return;
        QByteArray body;
        // The 404 with an empty body is the default, and only the icon path replaces both values.
        // Content-Length is then 0, which still makes a complete reply.
        QByteArray status = "404 Not Found";
        if (head.startsWith("GET /icon.png")) {
            // Deliberately not square: a test can tell the untouched 120 x 40 picture from one
            // scaled to 80 x 80.
            QImage image(120, 40, QImage::Format_ARGB32);
            image.fill(Qt::red);
            body = pngBytes(image);
            status = "200 OK";
        }
        s->write("HTTP/1.1 " + status + "\r\nContent-Type: image/png\r\nContent-Length: " +
                 QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
        // Qt closes the connection only after the bytes still waiting have been written, so the
        // body is not cut off.
        s->disconnectFromHost();
    }
};

// Holds one shareSaved emission, with the fields in the order of the signal's arguments. The
// defaulted comparison lets QCOMPARE on a QList<Hook> check values, order and number of emissions
// in one go.
struct Hook {
    QString itemid, title, imgurl, shareto;
    bool operator==(const Hook &) const = default;
};

// A plain QObject with dynamic properties is enough as goods record. The parent owns it; the tests
// pass the wrapper itself, so the record lives as long as the wrapper that may still be waiting
// for an icon.
QObject *goodsRecord(QObject *parent) {
    auto *goods = new QObject(parent);
    goods->setProperty("itemid", "it7");
    goods->setProperty("title", QStringLiteral("好物"));
    return goods;
}
} // namespace

// QTest keeps the data column in a QVariant, which needs this declaration. It has to stand outside
// the unnamed namespace and before the first addColumn<Hook>.
Q_DECLARE_METATYPE(Hook)

class TestShareWrappers : public QObject {
    Q_OBJECT
    IconServer m_icons;
    QList<Hook> m_hooks;
    QList<Notification> m_callbacks;
    int m_routed = 0; // replies of the outside apps that reached the app
    QObject m_observer;

    // These values differ from the title, icon and link passed to the send calls, so a hook shows
    // whether its data came from the share or from the arguments.
    void share(Share &s) {
        s.setUuid("u1");
        s.setTitle(QStringLiteral("活动"));
        s.setImgsrc("http://img/src.png");
    }

private slots:
    void initTestCase() {
        qRegisterMetaType<Hook>();
        AppSettings::setWebHost("web.test");
        // Connected once for the whole class. Doing this in init would add a connection per test,
        // and a single share would then be recorded several times.
        connect(TShare::allShares(), &TShare::shareSaved, this,
                [this](const QString &a, const QString &b, const QString &c, const QString &d) {
                    m_hooks << Hook{a, b, c, d};
                });
        NotificationCenter::defaultCenter()->addObserver(&m_observer, "LoginCallBack",
                                                         [this](const Notification &n) { m_callbacks << n; });
        // Plays the way back from the outside app. The counter goes up before the reply is judged,
        // so a test can tell a refused reply from one that never came. The wrapper is looked up at
        // each reply, which lets a test register its own.
        KitStandIn::setUrlRouter([this](const QUrl &url, const QString &) {
            ++m_routed;
            return WeiboSDK::handleOpenURL(url, AppShares::sinaShare());
        });
    }

    void init() {
        // Runs after initTestCase, so the URL router set there has to survive this reset; the
        // Weibo tests depend on it.
        KitStandIn::resetAll();
        AlertView::dismissAll();
        UrlOpener::clearRecord();
        // The icon address stays the same for the whole run, so a picture cached by an earlier
        // test would spare the next one its download.
        ImageLoader::shared()->clearMemory();
        // Takes back the 200 ms that wechatThumbnailFailures sets.
        ShareIcon::setTimeoutMs(5000);
        m_hooks.clear();
        m_callbacks.clear();
        m_routed = 0;
    }

    // Missing or outdated apps: the install alert, nothing sent, "下载" opens the app's page.
    void installAlerts_data() {
        QTest::addColumn<QString>("kit");
        QTest::addColumn<bool>("installed");
        QTest::newRow("wechat missing") << "wechat" << false;
        QTest::newRow("wechat outdated") << "wechat" << true;
        QTest::newRow("qq missing") << "qq" << false;
        QTest::newRow("qq outdated") << "qq" << true;
    }

    void installAlerts() {
        QFETCH(QString, kit);
        QFETCH(bool, installed);
        const bool wechat = kit == "wechat";
        KitStandIn *standIn = wechat ? WXApi::standIn() : QQApiInterface::standIn();
        standIn->setInstalled(installed);
        // supportApi is refused in the four rows, so only the installed flag separates a missing
        // app from an outdated one. Both must end in the same alert.
        standIn->setAnswer("supportApi", false);
        WXShare wx;
        QQShare qq;
        Share s;
        // The WeChat call takes the overload with an icon argument, left empty here, while the QQ
        // call takes the one without it.
        if (wechat)
            wx.sendLinkContent(0, "t", "d", "", "http://x", s);
        else
            qq.sendLinkContent(0, "t", "d", "http://x", s);
        AlertView *alert = AlertView::lastAlert();
        QVERIFY(alert);
        QCOMPARE(alert->title(), wechat ? QStringLiteral("安装微信") : QStringLiteral("安装QQ"));
        QCOMPARE(alert->message(),
                 wechat ? QStringLiteral("目前您的微信版本过低或未安装微信，请在App Store下载最新版本的微信")
                        : QStringLiteral("目前您的QQ版本过低或未安装QQ，请在App Store下载最新版本的QQ"));
        QCOMPARE(alert->buttonTitles(), (QStringList{QStringLiteral("取消"), QStringLiteral("下载")}));
        QCOMPARE(alert->tag(), 1);
        QVERIFY(standIn->calls(wechat ? "sendReq" : "sendReq").isEmpty());
        QVERIFY(standIn->calls("SendReqToQZone").isEmpty());
        // Index 1 is "下载" and index 0 is "取消", following the button order checked above. The
        // address is compared without waiting, so the alert's handler has to run inside this call.
        alert->dismissWithClickedButtonIndex(1);
        QCOMPARE(UrlOpener::openedURLs(),
                 QList<QUrl>{QUrl(wechat ? WXApi::getWXAppInstallUrl() : QQApiInterface::getQQInstallUrl())});
        QVERIFY(m_hooks.isEmpty());
    }

    void cancelOnInstallAlertOpensNothing() {
        WXShare wx;
        // After the reset in init WeChat counts as not installed, so the install alert appears
        // without further setup.
        wx.sendLinkContent(0, "t", "d", "", "http://x", nullptr);
        AlertView::lastAlert()->dismissWithClickedButtonIndex(0);
        QVERIFY(UrlOpener::openedURLs().isEmpty());
    }

    // Channel code -> kit, scene, title, description, link and the hook's values.
    void wechatChannels_data() {
        QTest::addColumn<int>("variant"); // 0 goods, 1 store (no goods), 2 icon share, 3 app share
        QTest::addColumn<int>("scene");
        QTest::addColumn<bool>("hooked");
        QTest::addColumn<Hook>("hook");
        // Shows which default picture was used when no icon is given: 100 for the goods and store
        // calls, 80 for the icon share and 120 for the app share.
        QTest::addColumn<int>("thumbWidth");
        const QString title = QStringLiteral("标题");
        QTest::newRow("goods to chat")
            << 0 << 0 << true << Hook{"it7", QStringLiteral("好物"), "", "weixin"} << 100;
        // Without a goods record the hook falls back to the id "0" and the title argument.
        QTest::newRow("store to timeline") << 1 << 1 << true << Hook{"0", title, "", "wxfriends"} << 100;
        QTest::newRow("icon share, blank icon")
            << 2 << 0 << true << Hook{"u1", QStringLiteral("活动"), "", "weixin"} << 80;
        QTest::newRow("app share to timeline")
            << 3 << 1 << true << Hook{"u1", QStringLiteral("活动"), "http://img/src.png", "wxfriends"} << 120;
        // Only scenes 0 and 1 have a channel name in these rows. The empty Hook is a filler, as
        // the check expects an empty list when hooked is false.
        QTest::newRow("scene 2 is sent, no hook") << 1 << 2 << false << Hook{} << 100;
    }

    void wechatChannels() {
        QFETCH(int, variant);
        QFETCH(int, scene);
        QFETCH(bool, hooked);
        QFETCH(Hook, hook);
        QFETCH(int, thumbWidth);
        WXApi::standIn()->setInstalled(true);
        WXShare wx;
        Share s;
        share(s);
        const QString title = QStringLiteral("标题");
        // The cases differ in the overload they pick: a QObject pointer or nullptr selects the
        // goods call, a Share the share call, and leaving out the icon the app share.
        switch (variant) {
        case 0:
            wx.sendLinkContent(scene, title, "desc", "", "http://web.test/g", goodsRecord(&wx));
            break;
        case 1:
            wx.sendLinkContent(scene, title, "desc", "", "http://web.test/g", nullptr);
            break;
        case 2:
            wx.sendLinkContent(scene, title, "desc", "", "http://web.test/g", s);
            break;
        case 3:
            wx.sendLinkContent(scene, title, "desc", "http://web.test/g", s);
            break;
        }
        // Only the kit call is polled for. The hooks are compared at the end without waiting, so
        // the wrapper has to report a share in the same turn of the event loop as the send.
        QTRY_COMPARE(WXApi::standIn()->calls("sendReq").size(), 1);
        const QVariantMap sent = WXApi::standIn()->lastCall("sendReq").args;
        QCOMPARE(sent.value("scene").toInt(), scene);
        QCOMPARE(sent.value("title").toString(), title);
        QCOMPARE(sent.value("description").toString(), QString("desc"));
        QCOMPARE(sent.value("webpageUrl").toString(), QString("http://web.test/g"));
        QCOMPARE(sent.value("bText").toBool(), false);
        QCOMPARE(sent.value("thumbWidth").toInt(), thumbWidth);
        QCOMPARE(m_hooks, hooked ? QList<Hook>{hook} : QList<Hook>{});
    }

    void wechatThumbnailIsFetchedAndScaled() {
        WXApi::standIn()->setInstalled(true);
        WXShare wx;
        Share s;
        share(s);
        const QString icon = m_icons.url("/icon.png");
        wx.sendLinkContent(0, "t", "d", icon, "http://x", s);
        QTRY_COMPARE(WXApi::standIn()->calls("sendReq").size(), 1);
        const QImage thumb = WXApi::standIn()->lastCall("sendReq").args.value("thumb").value<QImage>();
        // The 120 x 40 icon must come out as an 80 x 80 square with red in its middle. Whether it
        // was stretched or padded is left open by these two checks.
        QCOMPARE(thumb.size(), QSize(80, 80));
        QCOMPARE(thumb.pixelColor(40, 40), QColor(Qt::red));
        // Id and title come from the share, but the picture address is the icon argument and not
        // the share's own image source.
        QCOMPARE(m_hooks, (QList<Hook>{{"u1", QStringLiteral("活动"), icon, "weixin"}}));
    }

    // A failed or hanging fetch still sends, with the default picture as thumbnail.
    void wechatThumbnailFailures_data() {
        QTest::addColumn<QString>("path");
        QTest::newRow("not found") << "/missing.png";
        QTest::newRow("no answer") << "/hang";
    }

    void wechatThumbnailFailures() {
        QFETCH(QString, path);
        // Keeps the "/hang" row short. The 5000 ms from init would be as long as the default
        // patience of QTRY_COMPARE below.
        ShareIcon::setTimeoutMs(200);
        WXApi::standIn()->setInstalled(true);
        WXShare wx;
        wx.sendLinkContent(1, "t", "d", m_icons.url(path), "http://x", nullptr);
        QTRY_COMPARE(WXApi::standIn()->calls("sendReq").size(), 1);
        const QImage thumb = WXApi::standIn()->lastCall("sendReq").args.value("thumb").value<QImage>();
        // The expected picture goes through UIUtil::OriginImage as well, so the comparison covers
        // the pixels and not just the size.
        QCOMPARE(thumb,
                 UIUtil::OriginImage(Image::imageNamed("default_avatar.png").toImage(), QSizeF(80, 80)));
        // Losing the icon does not make the share fail, so it is still reported once.
        QCOMPARE(m_hooks.size(), 1);
    }

    void wechatRefusalAlerts() {
        WXApi::standIn()->setInstalled(true);
        // The app is installed but turns the message down, which must give a different alert from
        // the install one. It is read without waiting, so a blank icon has to be handled within
        // the call.
        WXApi::standIn()->setAnswer("sendReq", false);
        WXShare wx;
        wx.sendLinkContent(0, "t", "d", "", "http://x", nullptr);
        AlertView *alert = AlertView::lastAlert();
        QVERIFY(alert);
        QCOMPARE(alert->title(), QStringLiteral("微信分享"));
        QCOMPARE(alert->message(), QStringLiteral("分享失败"));
        QCOMPARE(alert->buttonTitles(), QStringList{QStringLiteral("确定")});
        QVERIFY(m_hooks.isEmpty());
    }

    void qqResults_data() {
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("message");
        // Only results 0 and 7 count as shared. An empty message means that no alert may appear,
        // which holds for those two and for the unlisted code 42.
        QTest::addColumn<bool>("hooked");
        QTest::newRow("0 sent") << 0 << "" << true;
        QTest::newRow("7 async") << 7 << "" << true;
        QTest::newRow("1") << 1 << QStringLiteral("未安装手Q") << false;
        QTest::newRow("2") << 2 << QStringLiteral("API接口不支持") << false;
        QTest::newRow("3") << 3 << QStringLiteral("发送参数错误") << false;
        QTest::newRow("4") << 4 << QStringLiteral("发送参数错误") << false;
        QTest::newRow("5") << 5 << QStringLiteral("发送参数错误") << false;
        QTest::newRow("6") << 6 << QStringLiteral("App未注册") << false;
        QTest::newRow("10000") << 10000 << QStringLiteral("空间分享不支持纯文本分享，请使用图文分享")
                               << false;
        QTest::newRow("10001") << 10001 << QStringLiteral("空间分享不支持纯图片分享，请使用图文分享")
                               << false;
        // An unlisted code stays silent like a success; only the absent hook tells the two apart.
        QTest::newRow("other") << 42 << "" << false;
    }

    void qqResults() {
        QFETCH(int, result);
        QFETCH(QString, message);
        QFETCH(bool, hooked);
        QQApiInterface::standIn()->setInstalled(true);
        // This answer is for sendReq, so the scene below has to be 0; other scenes leave through
        // SendReqToQZone and would not see it.
        QQApiInterface::standIn()->setAnswer("sendReq", result);
        QQShare qq;
        // The goods call hands over the icon's address instead of fetching the picture, so the
        // outcome can be checked at once.
        qq.sendLinkContent(0, "t", "d", "http://icon", "http://x", goodsRecord(&qq));
        if (message.isEmpty()) {
            QVERIFY(!AlertView::lastAlert());
        } else {
            QVERIFY(AlertView::lastAlert());
            QCOMPARE(AlertView::lastAlert()->title(), QString("Error"));
            QCOMPARE(AlertView::lastAlert()->message(), message);
            QCOMPARE(AlertView::lastAlert()->buttonTitles(), QStringList{QStringLiteral("取消")});
        }
        const QList<Hook> expected =
            hooked ? QList<Hook>{Hook{"it7", QStringLiteral("好物"), "http://icon", "qq"}} : QList<Hook>{};
        QCOMPARE(m_hooks, expected);
    }

    // Three sends follow each other without a reset, so the call counts and the hooks add up. The
    // final list therefore also checks the order: qzone, qq, qq.
    void qqScenesAndPreviews() {
        QQApiInterface::standIn()->setInstalled(true);
        QQShare qq;
        Share s;
        share(s);
        // Goods variant to QZone (any scene but 0): the icon's address is the preview.
        qq.sendLinkContent(5, "t", "d", "http://icon", "http://x", nullptr);
        QCOMPARE(QQApiInterface::standIn()->calls("SendReqToQZone").size(), 1);
        QCOMPARE(
            QQApiInterface::standIn()->lastCall("SendReqToQZone").args.value("previewImageURL").toString(),
            QString("http://icon"));
        // Plain share variant to a friend: the app icon as JPEG.
        qq.sendLinkContent(0, "t", "d", "http://x", s);
        const QVariantMap plain = QQApiInterface::standIn()->lastCall("sendReq").args;
        // JPEG data starts with the bytes FF D8, which shows the format without decoding the
        // picture.
        QVERIFY(plain.value("previewImageData").toByteArray().startsWith("\xff\xd8"));
        // Icon share variant: the icon fetched, 80 by 80, as JPEG; the hook has the share's picture.
        qq.sendLinkContent(0, "t", "d", m_icons.url("/icon.png"), "http://x", s);
        // Two and not three, because the first send went to SendReqToQZone. Until the icon has
        // arrived, lastCall would still return the plain share.
        QTRY_COMPARE(QQApiInterface::standIn()->calls("sendReq").size(), 2);
        const QImage preview = QImage::fromData(
            QQApiInterface::standIn()->lastCall("sendReq").args.value("previewImageData").toByteArray(),
            "JPEG");
        QCOMPARE(preview.size(), QSize(80, 80));
        // The first entry has the id "0" and the title argument because no goods record was
        // passed; the other two take their values from the share.
        QCOMPARE(m_hooks, (QList<Hook>{{"0", "t", "http://icon", "qzone"},
                                       {"u1", QStringLiteral("活动"), "http://img/src.png", "qq"},
                                       {"u1", QStringLiteral("活动"), "http://img/src.png", "qq"}}));
    }

    void weiboText_data() {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("text");
        QTest::newRow("with http") << "http://web.test/a"
                                   << "好http://web.test/a";
        QTest::newRow("without scheme") << "web.test/a"
                                        << "好http://web.test/a";
        QTest::newRow("https kept whole") << "https://web.test/a"
                                          << "好https://web.test/a";
        // An empty link is treated like one without a scheme, so only the added prefix follows the
        // text.
        QTest::newRow("empty link") << ""
                                    << "好http://";
    }

    void weiboText() {
        QFETCH(QString, link);
        QFETCH(QString, text);
        QCOMPARE(SINAShare::messageText(QStringLiteral("好"), link), text);
    }

    // Uses two wrappers on purpose: app is registered and receives the token, other does the
    // sending. This proves that a send takes the token from the registered wrapper and not from
    // its own fields.
    void weiboSendCarriesTextPictureAndToken() {
        WeiboSDK::standIn()->setInstalled(true);
        SINAShare app;
        AppShares::setSinaShare(&app);
        // A granted authorisation reply gives the app's wrapper its token.
        WeiboSDK::standIn()->setAnswer(
            "authResp", QVariantMap{{"statusCode", 0}, {"accessToken", "WBT"}, {"userID", "42"}});
        WeiboSDK::sendRequest(WBAuthorizeRequest{});
        // The reply comes back through the router after sendRequest has returned. Token and user
        // id are read without further waiting, so they must be set by the time the notification is
        // seen.
        QTRY_COMPARE(m_callbacks.size(), 1);
        QVERIFY(m_callbacks[0].object.canConvert<WBAuthorizeResponse>());
        QCOMPARE(m_callbacks[0].object.value<WBAuthorizeResponse>().userID, QString("42"));
        QCOMPARE(app.wbtoken(), QString("WBT"));
        QCOMPARE(app.wbCurrentUserID(), QString("42"));

        SINAShare other;
        other.sendLinkContent(0, QStringLiteral("不发送"), QStringLiteral("描述"), m_icons.url("/icon.png"),
                              "web.test/a", goodsRecord(&other));
        QTRY_COMPARE(WeiboSDK::standIn()->calls("sendMessage").size(), 1);
        const QVariantMap sent = WeiboSDK::standIn()->lastCall("sendMessage").args;
        // The text is the description followed directly by the link, with the missing scheme
        // added. The title argument does not appear in it.
        QCOMPARE(sent.value("text").toString(), QStringLiteral("描述http://web.test/a"));
        QVERIFY(sent.value("hasImage").toBool());
        // Weibo gets the picture in its original 120 x 40, unlike the 80 x 80 previews for WeChat
        // and QQ.
        QCOMPARE(QImage::fromData(sent.value("imageData").toByteArray()).size(), QSize(120, 40));
        QCOMPARE(sent.value("access_token").toString(), QString("WBT"));
        QCOMPARE(sent.value("redirectURI").toString(), QString("http://web.test"));
        QCOMPARE(sent.value("scope").toString(), QString("all"));
        QCOMPARE(sent.value("userInfo").toMap(), (QVariantMap{{"ShareMessageFrom", "IOS"}}));
        QCOMPARE(m_hooks, (QList<Hook>{{"it7", QStringLiteral("好物"), m_icons.url("/icon.png"), "sina"}}));

        // The plain variant sends no picture; a blank icon is not fetched.
        Share s;
        share(s);
        other.sendLinkContent(1, "t", "d", "http://x", s);
        QVERIFY(!WeiboSDK::standIn()->lastCall("sendMessage").args.value("hasImage").toBool());
        other.sendLinkContent(1, "t", "d", " \t", "http://x", nullptr);
        QVERIFY(!WeiboSDK::standIn()->lastCall("sendMessage").args.value("hasImage").toBool());
        // Proves that both later sends went out. Had the last one been dropped, the hasImage check
        // above would have read the call before it and passed all the same.
        QCOMPARE(m_hooks.size(), 3);
        // app lives on the stack, so AppShares has to let go of it before the function ends.
        AppShares::setSinaShare(nullptr);
    }

    void weiboRefusalsShowAndPostNothing() {
        SINAShare app;
        AppShares::setSinaShare(&app);
        // Not installed: the kit does not take the message.
        app.sendLinkContent(0, "t", "d", "", "http://x", nullptr);
        // Unlike the WeChat and QQ wrappers, this one shows no install alert; a message that was
        // not taken just leaves no hook.
        QVERIFY(m_hooks.isEmpty());
        QVERIFY(!AlertView::lastAlert());
        // A refused authorisation is no sign-in.
        WeiboSDK::standIn()->setInstalled(true);
        WeiboSDK::standIn()->setAnswer("authResp", QVariantMap{{"statusCode", -3}});
        WeiboSDK::sendRequest(WBAuthorizeRequest{});
        // That nothing was posted can be checked only after the queued reply has had its turn.
        // m_routed being 1 then shows that the reply did arrive and was turned down.
        QVERIFY(queuedCallsRan());
        QCOMPARE(m_routed, 1);
        QVERIFY(m_callbacks.isEmpty());
        // A send reply with an authorisation part updates the token.
        WeiboSDK::standIn()->setAnswer("sendResp", QVariantMap{{"statusCode", 0}, {"accessToken", "NEW"}});
        app.sendLinkContent(0, "t", "d", "", "http://x", nullptr);
        QTRY_COMPARE(app.wbtoken(), QString("NEW"));
        // The reply carries no userID, so the token is taken over while the user id stays empty.
        QVERIFY(app.wbCurrentUserID().isEmpty());
        AppShares::setSinaShare(nullptr);
    }

    void weiboSignIn() {
        WeiboLogin::login();
        QVERIFY(AlertView::lastAlert());
        QCOMPARE(AlertView::lastAlert()->title(), QStringLiteral("温馨提示"));
        QCOMPARE(AlertView::lastAlert()->message(), QStringLiteral("您尚未没有安装新浪微博客户端"));
        QVERIFY(WeiboSDK::standIn()->calls("authorize").isEmpty());
        // The second login is checked for showing no alert, so the one from the first has to be
        // gone.
        AlertView::dismissAll();

        WeiboSDK::standIn()->setInstalled(true);
        WeiboSDK::standIn()->setAnswer(
            "authResp", QVariantMap{{"statusCode", 0}, {"accessToken", "T2"}, {"userID", "u2"}});
        // The wrapper is needed only from here on: the first login stopped at the alert and asked
        // the kit for nothing.
        SINAShare app;
        AppShares::setSinaShare(&app);
        WeiboLogin::login();
        QVERIFY(!AlertView::lastAlert());
        // The answer comes back to the app's Weibo share wrapper, which posts it.
        QTRY_COMPARE(m_callbacks.size(), 1);
        QCOMPARE(m_callbacks[0].object.value<WBAuthorizeResponse>().accessToken, QString("T2"));
        QCOMPARE(app.wbCurrentUserID(), QString("u2"));
        AppShares::setSinaShare(nullptr);
        const QVariantMap asked = WeiboSDK::standIn()->lastCall("authorize").args;
        QCOMPARE(asked.value("scope").toString(), QString("all"));
        // Only the ending is fixed here, so the test does not depend on the host in front of it.
        QVERIFY(asked.value("redirectURI").toString().endsWith("/oauth2/default.html"));
        QCOMPARE(asked.value("userInfo").toMap().value("SSO_From").toString(),
                 QString("SendMessageToWeiboViewController"));
        QCOMPARE(asked.value("userInfo").toMap().value("Other_Info_1").toInt(), 123);
    }
};

// The class with Q_OBJECT is declared in a .cpp file, so the moc output has to be included after
// it.
SF_TEST_MAIN(TestShareWrappers)
#include "tst_share_wrappers.moc"

#include <QSignalSpy>
#include <QTest>

#include "platform/kits/GexinSdk.h"
#include "platform/kits/KitStandIn.h"
#include "platform/kits/QQApiInterface.h"
#include "platform/kits/TaeSDK.h"
#include "platform/kits/TaeSession.h"
#include "platform/kits/TencentOAuth.h"
#include "platform/kits/WXApi.h"
#include "platform/kits/WeiboSDK.h"
#include "support/QueuedProbe.h"
#include "support/TestMain.h"

namespace {
struct Routed {
    QUrl url;
    QString source;
};

// Sorts replies by their dynamic type: a sign-in reply leaves its code, and a reply of another
// type adds its errCode to the list. The errCode of a sign-in reply is not recorded.
struct WXCatcher : WXApiDelegate {
    QList<int> sendCodes;
    QString authCode;
    void onResp(const WXBaseResp &resp) override {
        if (auto *auth = dynamic_cast<const SendAuthResp *>(&resp))
            authCode = auth->code;
        else
            sendCodes << resp.errCode;
    }
};

// All three callbacks write to one list, so comparing it with a one-element list proves both which
// callback ran and that no other did.
struct QQCatcher : TencentSessionDelegate {
    QStringList events;
    void tencentDidLogin() override { events << "login"; }
    void tencentDidNotLogin(bool cancelled) override { events << (cancelled ? "cancel" : "fail"); }
    void tencentDidNotNetWork() override { events << "nonetwork"; }
};

struct WBCatcher : WeiboSDKDelegate {
    QList<int> sendCodes;
    QString authToken;
    QString authUser;
    // The authorisation inside a send reply is optional; this holds whether the latest one had it.
    bool sendHadAuth = false;
    void didReceiveWeiboResponse(const WBBaseResponse &response) override {
        if (auto *send = dynamic_cast<const WBSendMessageToWeiboResponse *>(&response)) {
            sendCodes << send->statusCode;
            sendHadAuth = send->authResponse.has_value();
        } else if (auto *auth = dynamic_cast<const WBAuthorizeResponse *>(&response)) {
            authToken = auth->accessToken;
            authUser = auth->userID;
        }
    }
};

// Keeps the ids only. The payload's bytes are fetched separately, by id, from the SDK object.
struct PushCatcher : GexinSdkDelegate {
    QStringList clientIds;
    QStringList payloadIds;
    void GexinSdkDidRegisterClient(const QString &clientId) override { clientIds << clientId; }
    void GexinSdkDidReceivePayload(const QString &payloadId, const QString &) override {
        payloadIds << payloadId;
    }
};
} // namespace

class TestKits : public QObject {
    Q_OBJECT
    QList<Routed> m_routed;

private slots:
    // Qt Test calls this before each test function and each data row, which lets the tests index
    // m_routed from 0.
    void init() {
        KitStandIn::resetAll();
        m_routed.clear();
        KitStandIn::setUrlRouter([this](const QUrl &url, const QString &source) {
            m_routed.append({url, source});
            return true;
        });
    }

    // After the reset no kit counts as installed, so each request has to be refused by its return
    // value, with no reply URL following later.
    void notInstalledKitsSendNothing() {
        QVERIFY(!WXApi::isWXAppInstalled());
        QVERIFY(!WXApi::isWXAppSupportApi());
        QVERIFY(!WXApi::sendReq(SendMessageToWXReq{}));
        QVERIFY(!QQApiInterface::isQQInstalled());
        QCOMPARE(QQApiInterface::sendReq({}), EQQAPIQQNOTINSTALLED);
        QVERIFY(!WeiboSDK::isWeiboAppInstalled());
        QVERIFY(!WeiboSDK::sendRequest(WBAuthorizeRequest{}));
        QString error;
        PushCatcher push;
        QVERIFY(!GexinSdk::createSdkWithAppId("a", "k", "s", "0.0.0", &push, &error));
        QVERIFY(!error.isEmpty());
        // Replies come through the event loop, so an empty list proves nothing until queued calls
        // have had their chance to run.
        QVERIFY(queuedCallsRan());
        QVERIFY(m_routed.isEmpty());
    }

    void installedFlagIsAUserDefault() {
        WXApi::standIn()->setInstalled(true);
        QVERIFY(WXApi::isWXAppInstalled());
        QVERIFY(WXApi::isWXAppSupportApi());
        // API support can be switched off on its own while the app still counts as installed.
        WXApi::standIn()->setAnswer("supportApi", false);
        QVERIFY(!WXApi::isWXAppSupportApi());
    }

    void wechatRecordsAndHandsBackThroughTheRouter() {
        WXApi::registerApp("wxabc", "desc");
        WXApi::standIn()->setInstalled(true);
        // The scripted -2 travels in the reply URL and ends up as the errCode that WXCatcher
        // collects.
        WXApi::standIn()->setAnswer("sendResp", -2);
        SendMessageToWXReq req;
        req.scene = 1;
        req.message.title = "t";
        req.message.mediaObject.webpageUrl = "http://x/y";
        req.message.setThumbImage(QImage(80, 80, QImage::Format_ARGB32));
        QVERIFY(WXApi::sendReq(req));
        const KitCall call = WXApi::standIn()->lastCall("sendReq");
        QCOMPARE(call.args.value("scene").toInt(), 1);
        QCOMPARE(call.args.value("webpageUrl").toString(), QString("http://x/y"));
        QCOMPARE(call.args.value("thumbWidth").toInt(), 80);
        QTRY_COMPARE(m_routed.size(), 1);
        QCOMPARE(m_routed[0].source, QString("com.tencent.xin"));
        WXCatcher catcher;
        // A URL with another kit's scheme must be refused and leave the catcher untouched; the
        // whole-list comparison below would show a stray code.
        QVERIFY(!WXApi::handleOpenURL(QUrl("tencent1://qzapp"), &catcher));
        QVERIFY(WXApi::handleOpenURL(m_routed[0].url, &catcher));
        QCOMPARE(catcher.sendCodes, QList<int>{-2});

        // Sign-in replies are scripted under their own key, so the sendResp answer set above does
        // not affect them. The reply is the second URL routed, hence index 1.
        WXApi::standIn()->setAnswer("authResp", QVariantMap{{"errCode", 0}, {"code", "C1"}});
        SendAuthReq auth;
        auth.scope = "snsapi_userinfo";
        QVERIFY(WXApi::sendReq(auth));
        QTRY_COMPARE(m_routed.size(), 2);
        QVERIFY(WXApi::handleOpenURL(m_routed[1].url, &catcher));
        QCOMPARE(catcher.authCode, QString("C1"));
    }

    // Here the request itself is refused although the app is installed, unlike a scripted
    // sendResp, where sendReq succeeds and the code arrives later.
    void wechatRefusalIsScripted() {
        WXApi::standIn()->setInstalled(true);
        WXApi::standIn()->setAnswer("sendReq", false);
        QVERIFY(!WXApi::sendReq(SendMessageToWXReq{}));
    }

    void qqSendAnswersTheScriptedCode() {
        QQApiInterface::standIn()->setInstalled(true);
        QCOMPARE(QQApiInterface::sendReq({}), EQQAPISENDSUCESS);
        // Answers are keyed by method name: the plain sendReq above succeeds without a script,
        // while this call returns 10001, which the test expects to equal the named constant.
        QQApiInterface::standIn()->setAnswer("SendReqToQZone", 10001);
        QCOMPARE(QQApiInterface::SendReqToQZone(SendMessageToQQReq::reqWithContent(
                     QQApiNewsObject::objectWithURL("u", "t", "d", QString("p")))),
                 EQQAPIQZONENOTSUPPORTIMAGE);
        // The arguments are recorded even when the scripted result is an error.
        QCOMPARE(
            QQApiInterface::standIn()->lastCall("SendReqToQZone").args.value("previewImageURL").toString(),
            QString("p"));
    }

    void qqSignInComesBackToTheWaitingObject_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("event");
        QTest::newRow("success") << "success"
                                 << "login";
        QTest::newRow("cancel") << "cancel"
                                << "cancel";
        QTest::newRow("fail") << "fail"
                              << "fail";
        QTest::newRow("no network") << "nonetwork"
                                    << "nonetwork";
    }

    void qqSignInComesBackToTheWaitingObject() {
        QFETCH(QString, answer);
        QFETCH(QString, event);
        QQApiInterface::standIn()->setInstalled(true);
        QQApiInterface::standIn()->setAnswer("authorize", answer);
        // The token is scripted for every row, so its absence after a cancel or failure comes from
        // the outcome and not from a missing answer.
        QQApiInterface::standIn()->setAnswer("accessToken", "TOKEN");
        QQCatcher catcher;
        TencentOAuth oauth("123", &catcher);
        QVERIFY(oauth.authorize({"get_user_info"}));
        QTRY_COMPARE(m_routed.size(), 1);
        QCOMPARE(m_routed[0].source, QString("com.tencent.mqq"));
        // HandleOpenURL is static and gets only the URL, so the kit has to find the waiting
        // TencentOAuth object itself. That object and its catcher must still be alive here.
        QVERIFY(TencentOAuth::HandleOpenURL(m_routed[0].url));
        QCOMPARE(catcher.events, QStringList{event});
        QCOMPARE(oauth.accessToken(), answer == "success" ? QString("TOKEN") : QString());
    }

    void weiboRepliesCarryTheAuthorisation() {
        WeiboSDK::registerApp("42");
        WeiboSDK::standIn()->setInstalled(true);
        WeiboSDK::standIn()->setAnswer("sendResp", QVariantMap{{"statusCode", 0}, {"accessToken", "T&=1"}});
        WBSendMessageToWeiboRequest send;
        send.userInfo = {{"ShareMessageFrom", "IOS"}};
        QVERIFY(WeiboSDK::sendRequest(send));
        // Both requests go out before either reply is awaited, so the order matters below: index 0
        // is the send reply, index 1 the sign-in reply.
        WeiboSDK::standIn()->setAnswer("authResp", QVariantMap{{"statusCode", -3}});
        QVERIFY(WeiboSDK::sendRequest(WBAuthorizeRequest{}));
        QTRY_COMPARE(m_routed.size(), 2);
        // The reply scheme is "wb" followed by the registered app key, so "42" gives "wb42".
        QCOMPARE(m_routed[0].url.scheme(), QString("wb42"));
        QCOMPARE(m_routed[0].source, QString("com.sina.weibo"));
        WBCatcher catcher;
        QVERIFY(WeiboSDK::handleOpenURL(m_routed[0].url, &catcher));
        QVERIFY(catcher.sendHadAuth);
        QVERIFY(WeiboSDK::handleOpenURL(m_routed[1].url, &catcher));
        QCOMPARE(catcher.sendCodes, QList<int>{0});
        QVERIFY(catcher.authToken.isNull());
    }

    void taobaoSignInAndItemPage() {
        TaeSDK *sdk = TaeSDK::sharedInstance();
        auto *login = sdk->getService<ALBBLoginService>();
        QString failure;
        // With the kit not installed, the failure callback runs inside showLogin itself: the text
        // is compared on the next line with no wait.
        login->showLogin(nullptr, nullptr, [&](const TaeError &e) { failure = e.description; });
        QCOMPARE(failure, QString("not installed"));

        TaeSDK::standIn()->setInstalled(true);
        TaeSDK::standIn()->setAnswer("login", "success");
        TaeSDK::standIn()->setAnswer("userId", "u9");
        TaeSDK::standIn()->setAnswer("authorizationCode", "code");
        TaeSession *signedIn = nullptr;
        login->showLogin(
            nullptr, [&](TaeSession *s) { signedIn = s; }, nullptr);
        QTRY_COMPARE(m_routed.size(), 1);
        QCOMPARE(m_routed[0].source, QString("com.taobao.taobao4iphone"));
        // The success callback runs within this call, since signedIn is checked straight
        // afterwards. The lambda writes to a local, so the login must finish before the test
        // returns.
        QVERIFY(sdk->handleOpenURL(m_routed[0].url));
        QVERIFY(signedIn);
        QCOMPARE(signedIn->getUserId(), QString("u9"));
        QVERIFY(TaeSession::sharedInstance()->isLogin());
        login->logout();
        QVERIFY(!TaeSession::sharedInstance()->isLogin());

        sdk->setAppTag("tag");
        // A scripted failure is reported inside the call. Code starts at 0, so a non-zero value
        // shows that the callback ran as well as that it carried an error.
        TaeSDK::standIn()->setAnswer("trade", "fail");
        long code = 0;
        sdk->getService<ALBBItemService>()->showTaoKeItemDetailByOpenId(
            nullptr, false, {}, "open1", 1, {}, TaeTaokeParams{"mm_1_0_0"}, nullptr,
            [&](const TaeError &e) { code = e.code; });
        QVERIFY(code != 0);
        // The tag was set on the SDK beforehand and not passed in, yet it is recorded with the
        // call next to the pid from the parameters.
        const KitCall call = TaeSDK::standIn()->lastCall("showTaoKeItemDetailByOpenId");
        QCOMPARE(call.args.value("appTag").toString(), QString("tag"));
        QCOMPARE(call.args.value("pid").toString(), QString("mm_1_0_0"));
    }

    void pushClientReportsItsIdAndDeliversPayloads() {
        GexinSdk::standIn()->setInstalled(true);
        GexinSdk::standIn()->setAnswer("clientId", "cid1");
        PushCatcher catcher;
        QString error;
        GexinSdk *sdk = GexinSdk::createSdkWithAppId("a", "k", "s", "0.0.0", &catcher, &error);
        QVERIFY(sdk);
        QTRY_COMPARE(catcher.clientIds, QStringList{"cid1"});
        QVERIFY(GexinSdk::deliverPayload("p1", "{}"));
        QCOMPARE(catcher.payloadIds, QStringList{"p1"});
        QCOMPARE(sdk->retrivePayloadById("p1"), QByteArray("{}"));
        // Reading a payload consumes it: the first read returns "{}" and the second finds nothing.
        QVERIFY(sdk->retrivePayloadById("p1").isEmpty());
        sdk->destroy();
        QVERIFY(!GexinSdk::current());
        // Once the SDK object is destroyed there is no current one to receive a payload, so
        // delivery reports false.
        QVERIFY(!GexinSdk::deliverPayload("p2", "{}"));
    }
};

SF_TEST_MAIN(TestKits)
#include "tst_kits.moc"

/*
 * Runs the Taobao, WeChat and QQ sign-in wrappers against simulated kits and checks which
 * notifications and calls come out. A test sets whether the outside app is installed and how it
 * answers, starts the sign-in, and the reply returns through the URL router installed in
 * initTestCase(). The observers there append to m_posted in posting order, which the tests rely
 * on. Replies arrive through the event loop, so results are polled or checked after
 * queuedCallsRan().
 */
#include <QTest>

#include "BuildSettings.h"
#include "platform/kits/KitStandIn.h"
#include "platform/kits/TaeSDK.h"
#include "platform/kits/TaeSession.h"
#include "platform/kits/WXApi.h"
#include "platform/system/NotificationCenter.h"
#include "platform/ui/AlertView.h"
#include "services/QQLogin.h"
#include "services/TaoBaoLogin.h"
#include "services/WXLogin.h"
#include "services/sdkCall.h"
#include "support/QueuedProbe.h"
#include "support/TestMain.h"

class TestOutsideSignIn : public QObject {
    Q_OBJECT
    QList<Notification> m_posted;
    // Stands as the observer for all three notification names, registered once for the whole run.
    QObject m_observer;
    int m_routed = 0; // replies of the outside apps that reached the app

private slots:
    void initTestCase() {
        // "loginSuccessed" and "loginFailed" come from the QQ kit's delegate, "LoginCallBack" from
        // the Taobao and QQ wrappers. Watching all three lets a test prove that one was not
        // posted.
        for (const char *name : {"LoginCallBack", "loginSuccessed", "loginFailed"})
            NotificationCenter::defaultCenter()->addObserver(
                &m_observer, name, [this](const Notification &n) { m_posted << n; });
        // Replies of the outside apps come back as the app's URL routing would hand them on.
        KitStandIn::setUrlRouter([this](const QUrl &url, const QString &) {
            // Counted before the reply is matched to a kit, so one that no branch takes still
            // counts. There is no branch for WXApi.
            ++m_routed;
            if (url.scheme() == TaeSDK::urlScheme())
                return TaeSDK::sharedInstance()->handleOpenURL(url);
            if (TencentOAuth::CanHandleOpenURL(url))
                return TencentOAuth::HandleOpenURL(url);
            return false;
        });
    }

    void init() {
        // Clears the answers and call logs of the simulated kits. The router and the observers are
        // set only once, so they have to outlast this.
        KitStandIn::resetAll();
        m_posted.clear();
        m_routed = 0;
    }

    void taobaoSignInPostsTheSession() {
        TaeSDK::standIn()->setInstalled(true);
        TaeSDK::standIn()->setAnswer("login", "success");
        TaeSDK::standIn()->setAnswer("userId", "tb1");
        TaeSDK::standIn()->setAnswer("authorizationCode", "auth1");
        TaoBaoLogin login;
        // Creating the wrapper already initialises the kit. That is call 0 of the log, so the
        // logout and showLogin below are expected at 1 and 2.
        QCOMPARE(TaeSDK::standIn()->calls("asyncInit").size(), 1);
        // A user the kit still holds is signed out before the page shows.
        TaeSession::sharedInstance()->signIn("old", "x", {}, {});
        login.showLogin(this);
        QCOMPARE(TaeSDK::standIn()->calls().at(1).op, QString("logout"));
        QCOMPARE(TaeSDK::standIn()->calls().at(2).op, QString("showLogin"));
        QTRY_COMPARE(m_posted.size(), 1);
        QCOMPARE(m_posted[0].name, QString("LoginCallBack"));
        // The notification carries the session as a QObject pointer in a variant. It must hold the
        // new user "tb1" and not "old".
        auto *session = qobject_cast<TaeSession *>(m_posted[0].object.value<QObject *>());
        QVERIFY(session);
        QCOMPARE(session->getUserId(), QString("tb1"));
        QCOMPARE(session->getAuthorizationCode(), QString("auth1"));
    }

    void taobaoFailuresPostNothing_data() {
        QTest::addColumn<bool>("installed");
        QTest::addColumn<QString>("answer");
        // The answer is "success" on purpose: without the app it must not matter, and no reply is
        // routed at all.
        QTest::newRow("not installed") << false << "success";
        QTest::newRow("cancelled") << true << "cancel";
        QTest::newRow("failed") << true << "fail";
    }

    void taobaoFailuresPostNothing() {
        QFETCH(bool, installed);
        QFETCH(QString, answer);
        TaeSDK::standIn()->setInstalled(installed);
        TaeSDK::standIn()->setAnswer("login", answer);
        TaoBaoLogin login;
        login.showLogin(this);
        // That nothing is posted cannot be polled for, so the queued calls are run first; a late
        // post would then already be in the list.
        QVERIFY(queuedCallsRan());
        // Cancelling or failing still sends one reply back through the router; only the
        // notification is held back.
        QCOMPARE(m_routed, installed ? 1 : 0);
        QVERIFY(m_posted.isEmpty());
    }

    void wechatSignInAsksAndPostsNothing() {
        WXApi::standIn()->setInstalled(true);
        WXApi::standIn()->setAnswer("authResp", QVariantMap{{"errCode", 0}, {"code", "c"}});
        WXLogin login;
        // The app is registered when the wrapper is created, before login() is called.
        QCOMPARE(WXApi::standIn()->lastCall("registerApp").args.value("description").toString(),
                 QStringLiteral("翠羽坊"));
        login.login();
        const KitCall call = WXApi::standIn()->lastCall("sendAuthReq");
        QCOMPARE(call.args.value("scope").toString(), QString("snsapi_userinfo"));
        QCOMPARE(call.args.value("state").toString(), QString("123"));
        QVERIFY(queuedCallsRan());
        // The sign-in was answered with errCode 0 and its reply reached the app, so the empty list
        // below is not due to a lost answer.
        QCOMPARE(m_routed, 1);
        QVERIFY(m_posted.isEmpty());
    }

    // However many sign-in wrappers there are, the QQ kit has one sign-in object, made with the
    // app's QQ id, whose answers go to the one delegate.
    void qqKitDelegateIsOneInstance() {
        TencentOAuth::standIn()->setInstalled(true);
        sdkCall *kit = sdkCall::getinstance();
        TencentOAuth *oauth = kit->oauth();
        QVERIFY(oauth);
        QCOMPARE(oauth->appId(), QString(BuildSettings::qqAppId));
        QCOMPARE(oauth->sessionDelegate(), kit);
        // Making sdkCall's single instance may itself have logged an initWithAppId. Clearing the
        // log leaves only what the two wrappers cause.
        TencentOAuth::standIn()->clearCalls();
        QQLogin first;
        QQLogin second;
        first.loadData();
        second.loadData();
        first.login();
        second.login();
        QVERIFY(TencentOAuth::standIn()->calls("initWithAppId").isEmpty());
        const QList<KitCall> asked = TencentOAuth::standIn()->calls("authorize");
        // Each wrapper asks for itself, yet both requests go through the one sign-in object.
        QCOMPARE(asked.size(), 2);
        for (const KitCall &call : asked)
            QCOMPARE(call.args.value("appId").toString(), QString(BuildSettings::qqAppId));
    }

    void qqKitAnswersBecomeNotifications_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("posted");
        QTest::newRow("signed in") << "success"
                                   << "loginSuccessed";
        // A refusal and a lost network lead to the same notification, so listeners cannot tell
        // them apart by name.
        QTest::newRow("refused") << "cancel"
                                 << "loginFailed";
        QTest::newRow("no network") << "nonetwork"
                                    << "loginFailed";
    }

    void qqKitAnswersBecomeNotifications() {
        QFETCH(QString, answer);
        QFETCH(QString, posted);
        TencentOAuth::standIn()->setInstalled(true);
        TencentOAuth::standIn()->setAnswer("authorize", answer);
        // Calls the kit directly, with no QQLogin listening, so exactly one notification is
        // expected and no "LoginCallBack" follows.
        QVERIFY(sdkCall::getinstance()->oauth()->authorize({"get_user_info"}));
        QTRY_COMPARE(m_posted.size(), 1);
        QCOMPARE(m_posted[0].name, posted);
        QCOMPARE(m_posted[0].object.value<QObject *>(), sdkCall::getinstance());
    }

    void qqSignInPostsTheKitObjectOncePerLiveWrapper() {
        TencentOAuth::standIn()->setInstalled(true);
        TencentOAuth::standIn()->setAnswer("authorize", "success");
        TencentOAuth::standIn()->setAnswer("accessToken", "QQTOKEN");
        QQLogin first;
        first.loadData();
        {
            // This wrapper has started listening but is destroyed before the sign-in, and it must
            // not post anything afterwards.
            QQLogin discarded;
            discarded.loadData();
        }
        auto *second = new QQLogin;
        second->loadData();
        first.login();
        QCOMPARE(TencentOAuth::standIn()->lastCall("authorize").args.value("permissions").toStringList(),
                 QQLogin::permissions());
        QCOMPARE(QQLogin::permissions().size(), 22);
        // One "loginSuccessed" from the delegate plus one "LoginCallBack" from each of the two
        // live wrappers makes 3, although only the first called login(). The discarded one would
        // have made it 4.
        QTRY_COMPARE(m_posted.size(), 3);
        QCOMPARE(m_posted[0].name, QString("loginSuccessed"));
        QCOMPARE(m_posted[1].name, QString("LoginCallBack"));
        QCOMPARE(m_posted[2].name, QString("LoginCallBack"));
        // The wrappers pass on the kit's sign-in object, unlike "loginSuccessed", whose object is
        // the sdkCall delegate.
        auto *oauth = qobject_cast<TencentOAuth *>(m_posted[1].object.value<QObject *>());
        QVERIFY(oauth);
        QCOMPARE(oauth->accessToken(), QString("QQTOKEN"));
        delete second;
    }

    void qqRefusalShowsTheFailureAlert() {
        TencentOAuth::standIn()->setInstalled(true);
        TencentOAuth::standIn()->setAnswer("authorize", "cancel");
        QQLogin login;
        // loadData() comes before login() so that the wrapper is listening when the refusal
        // arrives and can show the alert.
        login.loadData();
        login.login();
        QTRY_VERIFY(AlertView::lastAlert());
        QCOMPARE(AlertView::lastAlert()->title(), QStringLiteral("结果"));
        QCOMPARE(AlertView::lastAlert()->message(), QStringLiteral("登录失败"));
        QCOMPARE(AlertView::lastAlert()->buttonTitles(), QStringList{QStringLiteral("好的")});
        // "loginFailed" from the delegate may be in the list; only the wrapper's success
        // notification is ruled out.
        for (const Notification &n : m_posted)
            QVERIFY(n.name != "LoginCallBack");
    }
};

SF_TEST_MAIN(TestOutsideSignIn)
#include "tst_outside_signin.moc"

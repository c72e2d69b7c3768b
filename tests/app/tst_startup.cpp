#include <QCryptographicHash>
#include <QFile>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "account/LoginViewController.h"
#include "account/MoreViewController.h"
#include "app/ADView.h"
#include "app/AppDelegate.h"
#include "app/DawnpageViewController.h"
#include "app/MainStoryboard.h"
#include "app/MainViewController.h"
#include "app/TabRootPlaceholder.h"
#include "framework/Action.h"
#include "framework/BaseRequest.h"
#include "framework/BaseViewController.h"
#include "framework/BaseViewModel.h"
#include "framework/HearReply.h"
#include "framework/Response.h"
#include "framework/UserInfo.h"
#include "goods/Banner.h"
#include "goods/BannerArray.h"
#include "goods/Cell1.h"
#include "goods/IndexViewController.h"
#include "goods/IndexViewModel.h"
#include "platform/Observe.h"
#include "platform/kits/KitStandIn.h"
#include "platform/store/ObjectCache.h"
#include "platform/store/SecureStore.h"
#include "platform/store/UserDefaults.h"
#include "platform/system/Analytics.h"
#include "platform/system/NotificationCenter.h"
#include "platform/system/Timer.h"
#include "platform/system/UrlOpener.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarButtonBadge.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/Window.h"
#include "screens/WebViewController.h"
#include "services/GetuiSDK.h"
#include "support/ApiFixture.h"
#include "support/MouseDrag.h"
#include "support/OddFigures.h"
#include "support/Screenshot.h"
#include "support/TestMain.h"
#include "widgets/ImagePlayerView.h"
#include "widgets/ImageView.h"
#include "widgets/PictureView.h"
#include "widgets/StyledButton.h"

namespace {
// A call that any screen of the app might make; the local server is scripted to refuse it.
class ProbeRequest : public BaseRequest {
    Q_OBJECT
public:
    using BaseRequest::BaseRequest;
    void loadRequest() override {
        BaseRequest::loadRequest();
        setPATH("/dt/probe/v1");
    }
    QString sign() override { return signTokenForm(); }
};

class ProbeViewModel : public BaseViewModel {
    Q_OBJECT
public:
    using BaseViewModel::BaseViewModel;
    ProbeRequest *request = nullptr;
    Response *response = nullptr;

protected:
    void loadSceneModel() override {
        BaseViewModel::loadSceneModel();
        request = Request::create<ProbeRequest>(this);
        response = Response::response(this);
        // As the app's view models hear their calls: a failure fills both and shows in the HUD.
        hearReply(request, response, this);
    }
};

class ProbeScreen : public BaseViewController {
    Q_OBJECT
public:
    ProbeViewModel *model() const { return static_cast<ProbeViewModel *>(viewModel()); }
    void send() { model()->SEND_ACTION(model()->request); }

protected:
    void createViewModel() override { setViewModel(SceneModel::create<ProbeViewModel>(this)); }
};

// Counts the sign-outs told ("logoutSuccess") while it lives.
class SignOutCount : public QObject {
public:
    int told = 0;
    SignOutCount() {
        NotificationCenter::defaultCenter()->addObserver(this, "logoutSuccess",
                                                         [this](const Notification &) { ++told; });
    }
    ~SignOutCount() override { NotificationCenter::defaultCenter()->removeObserver(this); }
};

// The token as the secure-store file holds it (the tests have no keyring).
bool tokenInFile() {
    QFile file(SecureStore::filePath());
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return !QJsonDocument::fromJson(file.readAll()).object().value("accesstoken").toString().isEmpty();
}

QString md5(const QString &text) {
    return QString::fromLatin1(
        QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex().toUpper());
}
} // namespace

// The app from its start-up on: the real app delegate, storyboard and screens against the local
// API server, offscreen.
class StartupTest : public QObject {
    Q_OBJECT

    AppDelegate *app = nullptr;

    void launch() {
        app = new AppDelegate;
        Application::sharedApplication()->setDelegate(app);
        QVERIFY(Application::sharedApplication()->finishLaunching());
        QTRY_VERIFY(app->isRootShown());
    }
    MainViewController *main() {
        return qobject_cast<MainViewController *>(app->window()->rootViewController());
    }
    TabRootPlaceholder *root(int tab) { return qobject_cast<TabRootPlaceholder *>(main()->rootOfTab(tab)); }
    ViewController *presented() { return main()->presentedViewController(); }
    // Another sign-in, told as the sign-in flow tells it, and the flow closed.
    UserInfo *signInThroughTheFlow(ApiFixture &fx) {
        UserInfo *next = fx.signIn();
        NotificationCenter::defaultCenter()->postNotificationName("loginSuccess",
                                                                  QVariant::fromValue<QObject *>(next));
        if (presented())
            presented()->dismissViewControllerAnimated(false);
        return next;
    }
    UserDefaults *defaults() { return UserDefaults::standardUserDefaults(); }
    // The app closed, with nothing of it left in memory but what is stored.
    void closeApp() {
        Application::sharedApplication()->enterBackground();
        delete app;
        app = nullptr;
        AlertView::dismissAll();
        DawnpageViewController::reset();
        MainViewController::resetCounts();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ObjectCache::reset();
        UserInfo::reset();
    }
    void restartApp() {
        closeApp();
        launch();
    }
    QString ordersBadge() { return main()->viewControllers().at(2)->tabBarItem()->badgeValue(); }
    // Launched signed in, the unread counts say 3 new orders, then `ordernum` (the tab shows
    // `badge`), then 4, then `ordernum` again, each time the app becomes active.
    void seeTheOrdersBadge(const QJsonValue &ordernum, const QString &badge) {
        ApiFixture fx;
        fx.signIn();
        defaults()->setBool(true, "everLaunched");
        const QList<QJsonValue> counts{3, ordernum, 4, ordernum};
        const QStringList badges{"3", badge, "4", badge};
        fx.api.script("/dt/getsysmsg/v1", FakeReply::ok({{"ordernum", counts.first()}, {"infonum", 0}}));
        launch();
        for (int time = 0; time < counts.size(); ++time) {
            if (time > 0) {
                fx.api.script("/dt/getsysmsg/v1",
                              FakeReply::ok({{"ordernum", counts.at(time)}, {"infonum", 0}}));
                Application::sharedApplication()->enterBackground();
                Application::sharedApplication()->becomeActive();
            }
            QTRY_COMPARE(fx.api.count("/dt/getsysmsg/v1"), time + 1);
            QTRY_COMPARE(ordersBadge(), badges.at(time));
        }
    }

    // Launched signed in, the unread counts say `infonum` notices (the home tab's bell shows
    // `bell`), then 2 (the bell lights), the second time as the app becomes active again.
    void seeTheBell(const QJsonValue &infonum, const QString &bell) {
        ApiFixture fx;
        fx.signIn();
        defaults()->setBool(true, "everLaunched");
        // The orders badge comes with the same reply, just before the bell: once it shows, the
        // bell has had its say.
        fx.api.script("/dt/getsysmsg/v1", FakeReply::ok({{"ordernum", 5}, {"infonum", infonum}}));
        launch();
        QTRY_COMPARE(fx.api.count("/dt/getsysmsg/v1"), 1);
        auto *home = qobject_cast<IndexViewController *>(main()->rootOfTab(0));
        QVERIFY(home);
        QTRY_VERIFY(home->rightBar());
        QTRY_COMPARE(ordersBadge(), QString("5"));
        QCOMPARE(BarButtonBadge::badgeValue(home->rightBar()), bell);
        QCOMPARE(MainViewController::getInfoNum() > 0, !bell.isEmpty());

        fx.api.script("/dt/getsysmsg/v1", FakeReply::ok({{"ordernum", 0}, {"infonum", 2}}));
        Application::sharedApplication()->enterBackground();
        Application::sharedApplication()->becomeActive();
        QTRY_COMPARE(fx.api.count("/dt/getsysmsg/v1"), 2);
        QTRY_COMPARE(MainViewController::getInfoNum(), 2);
        QCOMPARE(BarButtonBadge::badgeValue(home->rightBar()), QString("1"));
    }

private slots:
    void initTestCase() {
        Animation::setScale(0);
        MainStoryboard::registerAll();
    }
    void init() {
        Timer::setManualClock(true);
        Analytics::clearRecords();
        AlertView::dismissAll();
        UrlOpener::clearRecord();
        for (const char *key :
             {"everLaunched", "firstLaunch", "ADviewImgurl", "forceupdate", "SystemVersion", "version_int"})
            defaults()->removeObjectForKey(key);
    }
    void cleanup() {
        Application::sharedApplication()->enterBackground();
        delete app;
        app = nullptr;
        AlertView::dismissAll();
        DawnpageViewController::reset();
        MainViewController::resetCounts();
        UserInfo::clear();
        Timer::setManualClock(false);
    }

    // The first frame is the advert alone; the tab frame comes under it once that frame is out,
    // and the unread counts are asked once, for that tab frame.
    void firstFrameIsTheAdvertAlone() {
        ApiFixture fx;
        fx.signIn();
        defaults()->setBool(true, "everLaunched");
        app = new AppDelegate;
        Application::sharedApplication()->setDelegate(app);
        QVERIFY(Application::sharedApplication()->finishLaunching());
        QVERIFY(app->window()->isVisible());
        QVERIFY(!app->window()->rootViewController());
        QCOMPARE(app->window()->subviews(), (QList<QWidget *>{app->adView()}));
        QTRY_VERIFY(app->isRootShown());
        QVERIFY(main());
        QCOMPARE(app->window()->subviews().first(), main()->view());
        QCOMPARE(app->window()->subviews().last(), app->adView());
        QTRY_COMPARE(fx.api.count("/dt/getsysmsg/v1"), 1);
        QVERIFY(fx.probe());
        QCOMPARE(fx.api.count("/dt/getsysmsg/v1"), 1);
    }

    void firstLaunch() {
        ApiFixture fx;
        launch();
        QVERIFY(defaults()->boolForKey("everLaunched"));
        QVERIFY(defaults()->boolForKey("firstLaunch"));
        QVERIFY(app->window()->isVisible());
        QCOMPARE(app->window()->size(), QSize(375, 667));
        QVERIFY(main());
        QCOMPARE(main()->viewControllers().size(), 5);
        QCOMPARE(Analytics::records().value(0), QString("start:devanalyticskey:1:App Store"));
        QVERIFY(Analytics::records().contains("version:" + Application::shortVersion() + "." +
                                              Application::buildNumber()));

        // The advert lies over everything, the guide under it, the sign-in flow under both.
        const QList<QWidget *> layers = app->window()->subviews();
        QVERIFY(qobject_cast<ADView *>(layers.last()));
        QVERIFY(DawnpageViewController::sharedGuide()->isOnScreen());
        QVERIFY(layers.indexOf(DawnpageViewController::sharedGuide()->view()) < layers.size() - 1);
        QVERIFY(presented());
        QCOMPARE(presented()->storyboardIdentifier(), QString("LoginNavController"));
        // The sign-in flow's bar looks like every tab's bar (but the home tab's, which its list
        // makes see-through).
        NavigationBar *flowBar = qobject_cast<NavigationController *>(presented())->navigationBar();
        NavigationBar *tabBar =
            qobject_cast<NavigationController *>(main()->viewControllers().at(4))->navigationBar();
        QCOMPARE(flowBar->backgroundImage().toImage(), tabBar->backgroundImage().toImage());
        QCOMPARE(flowBar->tintColor(), QColor(Qt::white));
        QCOMPARE(flowBar->isTranslucent(), tabBar->isTranslucent());
        QVERIFY(layers.indexOf(presented()->view()) <
                layers.indexOf(DawnpageViewController::sharedGuide()->view()));
        saveScreenshot(app->window(), "startup_first_launch");

        // The update check goes out signed while nobody is signed in.
        QTRY_COMPARE(fx.api.count("/dt/checkupdate/v1"), 1);
        const FakeRequest check = fx.api.lastRequest("/dt/checkupdate/v1");
        QVERIFY(!check.has("openid"));
        QCOMPARE(check.field("curversion"), Application::shortVersion());
        QCOMPARE(check.field("sign"),
                 md5("(null)openid(null)timestamp" + check.field("timestamp") + "versionv1(null)"));
        // The advert call stores the next launch's picture; no unread counts while signed out.
        QTRY_VERIFY(defaults()->stringForKey("ADviewImgurl").endsWith("/ad/start.jpg"));
        QCOMPARE(fx.api.count("/dt/ydimg/v1"), 1);
        QVERIFY(!fx.api.lastRequest("/dt/ydimg/v1").has("sign"));
        QCOMPARE(fx.api.count("/dt/getsysmsg/v1"), 0);

        // After two seconds the advert goes and the guide shows.
        ADView *ad = app->adView();
        QVERIFY(ad);
        Timer::advance(1999);
        QVERIFY(ad->isVisible());
        Timer::advance(1);
        QTRY_VERIFY(!app->adView());
        QVERIFY(!qobject_cast<ADView *>(app->window()->subviews().last()));

        // The guide's enter area ends the first launch.
        DawnpageViewController::sharedGuide()->pageScroll()->setContentOffset(QPointF(375, 0));
        QTest::mouseClick(DawnpageViewController::sharedGuide()->enterButton(), Qt::LeftButton);
        QVERIFY(!defaults()->boolForKey("firstLaunch"));
        QVERIFY(!DawnpageViewController::sharedGuide()->isOnScreen());
        Application::sharedApplication()->enterBackground();
        Application::sharedApplication()->becomeActive();
        QVERIFY(fx.probe());
        QCOMPARE(fx.api.count("/dt/getsysmsg/v1"), 0);
    }

    void restartSignedIn() {
        ApiFixture fx;
        fx.signIn();
        defaults()->setBool(true, "everLaunched");
        defaults()->setObject("http://" + fx.api.host() + "/ad/start.jpg", "ADviewImgurl");
        fx.api.script("/dt/getsysmsg/v1", FakeReply::ok({{"ordernum", 3}, {"infonum", 2}}));
        launch();
        QVERIFY(!presented());
        QVERIFY(!DawnpageViewController::sharedGuide()->isOnScreen() ||
                !defaults()->boolForKey("firstLaunch"));

        QTRY_COMPARE(fx.api.count("/dt/getsysmsg/v1"), 1);
        QCOMPARE(fx.api.lastRequest("/dt/getsysmsg/v1").openid, fx.user->openid);
        QTRY_COMPARE(main()->viewControllers().at(2)->tabBarItem()->badgeValue(), QString("3"));
        auto *home = qobject_cast<IndexViewController *>(main()->rootOfTab(0));
        QVERIFY(home);
        QCOMPARE(BarButtonBadge::badgeValue(home->rightBar()), QString("1"));
        // The home call, asked by several at the start, goes out once.
        QTRY_VERIFY(!home->arrProduct().isEmpty());
        QVERIFY(fx.probe());
        QCOMPARE(fx.api.count("/dt/shop/indexNew/v2"), 1);
        QCOMPARE(MainViewController::getInfoNum(), 2);

        // The stored advert picture, in the variant for this screen.
        QTRY_VERIFY(!app->adView()->imgAd->pixmap().isNull());
        QCOMPARE(fx.api.count("/ad/6.png"), 1);
        saveScreenshot(app->window(), "startup_advert");
        Timer::advance(2000);
        QTRY_VERIFY(!app->adView());
        saveScreenshot(app->window(), "startup_signed_in");

        // Each time the app becomes active it asks again.
        fx.api.script("/dt/getsysmsg/v1", FakeReply::ok({{"ordernum", 0}, {"infonum", 0}}));
        Application::sharedApplication()->enterBackground();
        Application::sharedApplication()->becomeActive();
        QTRY_COMPARE(fx.api.count("/dt/getsysmsg/v1"), 2);
        QTRY_VERIFY(main()->viewControllers().at(2)->tabBarItem()->badgeValue().isNull());
    }

    // The orders tab's badge shows a whole count of new orders only: a count that is none badges
    // nothing, whatever came before it, and the next whole count badges again.
    void anOddOrderCountBadgesNothing_data() { OddFigures::addCountRows(); }
    void anOddOrderCountBadgesNothing() {
        QFETCH(QString, figure);
        QFETCH(QString, shown);
        seeTheOrdersBadge(figure, shown == "0" ? QString() : shown);
    }
    void anOrderCountNumberBadgesOnlyWhenWhole_data() {
        QTest::addColumn<double>("figure");
        QTest::addColumn<QString>("badge");
        QTest::newRow("fraction") << 2.9 << QString();
        QTest::newRow("half") << 0.5 << QString();
        QTest::newRow("negative") << -3.0 << QString();
        QTest::newRow("beyond a count") << 1e12 << QString();
        QTest::newRow("whole") << 7.0 << "7";
        QTest::newRow("zero") << 0.0 << QString();
    }
    void anOrderCountNumberBadgesOnlyWhenWhole() {
        QFETCH(double, figure);
        QFETCH(QString, badge);
        seeTheOrdersBadge(figure, badge);
    }

    // The home tab's bell reads the notice count as the orders badge reads its own: a count that
    // is none lights nothing, and a whole count above 0 lights it.
    void anOddNoticeCountLightsNoBell_data() { OddFigures::addCountRows(); }
    void anOddNoticeCountLightsNoBell() {
        QFETCH(QString, figure);
        QFETCH(QString, shown);
        seeTheBell(figure, shown.isEmpty() || shown == "0" ? QString() : QString("1"));
    }
    void aNoticeCountNumberLightsOnlyWhenWhole_data() {
        QTest::addColumn<double>("figure");
        QTest::addColumn<QString>("bell");
        QTest::newRow("fraction") << 2.9 << QString();
        QTest::newRow("half") << 0.5 << QString();
        QTest::newRow("negative") << -3.0 << QString();
        QTest::newRow("beyond a count") << 1e12 << QString();
        QTest::newRow("whole") << 7.0 << "1";
        QTest::newRow("zero") << 0.0 << QString();
    }
    void aNoticeCountNumberLightsOnlyWhenWhole() {
        QFETCH(double, figure);
        QFETCH(QString, bell);
        seeTheBell(figure, bell);
    }

    void openStoreGate() {
        ApiFixture fx;
        fx.signIn();
        fx.user->site["shopname"] = "";
        UserInfo::initModelFromDictionary(fx.api.userReply(*fx.user));
        defaults()->setBool(true, "everLaunched");
        launch();
        auto *nav = qobject_cast<NavigationController *>(presented());
        QVERIFY(nav);
        QCOMPARE(nav->storyboardIdentifier(), QString("LoginNavController"));
        QCOMPARE(nav->topViewController()->storyboardIdentifier(), QString("Register5ViewController"));
    }

    // A record an earlier run stored with an id or token no call can carry signs nobody in:
    // the sign-in screen shows, and neither the record nor the token stays behind it. So does a
    // record whose token has gone (a sign-out cut short between its two removals): no call goes
    // out signed for it, and no refusal shows.
    void aStoredRecordNoCallCanCarryIsDroppedAtStart_data() {
        QTest::addColumn<QString>("fault");
        QTest::newRow("huge openid") << "huge openid";
        QTest::newRow("huge token") << "huge token";
        QTest::newRow("token gone") << "token gone";
    }
    void aStoredRecordNoCallCanCarryIsDroppedAtStart() {
        QFETCH(QString, fault);
        ApiFixture fx;
        fx.signIn();
        const QString huge(60000, u'o');
        QJsonObject record = ObjectCache::sharedCache()->objectForKeyBlocking("UserInfo").toObject();
        QVERIFY(!record.isEmpty());
        if (fault == "huge openid") {
            QJsonObject openinfo = record.value("openinfo").toObject();
            openinfo.insert("openid", huge);
            record.insert("openinfo", openinfo);
            ObjectCache::sharedCache()->setObject(record, "UserInfo");
        } else if (fault == "huge token") {
            SecureStore::writePassword("accesstoken", huge);
        } else {
            SecureStore::deletePassword("accesstoken");
            QTRY_VERIFY(!tokenInFile());
        }
        ObjectCache::sharedCache()->waitForPendingWork();
        ObjectCache::reset();
        UserInfo::reset();
        defaults()->setBool(true, "everLaunched");
        launch();
        QVERIFY(presented());
        QCOMPARE(presented()->storyboardIdentifier(), QString("LoginNavController"));
        QVERIFY(!UserInfo::sharedInstance());
        ObjectCache::sharedCache()->waitForPendingWork();
        QVERIFY(ObjectCache::sharedCache()->objectForKeyBlocking("UserInfo").isUndefined());
        QVERIFY(!QFile::exists(ObjectCache::sharedCache()->filePathForKey("UserInfo")));
        QTRY_VERIFY(SecureStore::readPassword("accesstoken").isNull());
        QVERIFY(fx.probe());
        QCOMPARE(fx.api.count("/dt/getsysmsg/v1"), 0);
        QVERIFY(AlertView::visibleAlerts().isEmpty());

        // And the next start too.
        restartApp();
        QVERIFY(presented());
        QVERIFY(!UserInfo::sharedInstance());
        QVERIFY(fx.probe());
        QVERIFY(AlertView::visibleAlerts().isEmpty());
    }

    void errorCode1PresentsSignInOnce() {
        ApiFixture fx;
        fx.signIn();
        defaults()->setBool(true, "everLaunched");
        launch();
        QVERIFY(!presented());
        fx.api.script("/dt/probe/v1", FakeReply::refuse(1, "登录已失效"));
        auto *first = new ProbeScreen;
        auto *second = new ProbeScreen;
        auto *home = qobject_cast<NavigationController *>(main()->viewControllers().at(0));
        home->pushViewController(first, false);
        home->pushViewController(second, false);
        // Both fail before either reply is heard (the same call, it goes out once); the sign-out
        // of the first takes both screens off the stack, so each is watched through its request.
        fx.api.hold("/dt/probe/v1");
        first->send();
        second->send();
        QTRY_COMPARE(fx.api.heldCount("/dt/probe/v1"), 1);
        QVERIFY(fx.probe());
        QCOMPARE(fx.api.count("/dt/probe/v1"), 1);
        QPointer<ProbeRequest> firstCall(first->model()->request);
        QPointer<ProbeRequest> secondCall(second->model()->request);
        fx.api.release("/dt/probe/v1");
        QTRY_VERIFY(!firstCall || firstCall->failed());
        QTRY_VERIFY(!secondCall || secondCall->failed());
        // A screen of the tab under the flow fails the same way.
        auto *third = new ProbeScreen;
        home->pushViewController(third, false);
        third->send();
        QVERIFY(ApiFixture::waitForOutcome(third->model()->request));
        QCOMPARE(third->model()->errorcode().toInt(), 1);

        ViewController *login = presented();
        QVERIFY(login);
        QCOMPARE(login->storyboardIdentifier(), QString("LoginNavController"));
        QVERIFY(!login->presentedViewController());
        // No alert for an ended sign-in.
        QVERIFY(AlertView::visibleAlerts().isEmpty());
    }

    // Code 1 ends the session on the device as the sign-out does: every tab is told and goes
    // back to its root, the token and the record are gone before the sign-in flow shows, and the
    // next start signs nobody in. The same for a second account after it.
    void errorCode1EndsTheSessionOnTheDevice() {
        ApiFixture fx;
        fx.signIn();
        defaults()->setBool(true, "everLaunched");
        launch();
        QVERIFY(!presented());
        const QString record = ObjectCache::sharedCache()->filePathForKey("UserInfo");
        int told = 0;
        NotificationCenter::defaultCenter()->addObserver(this, "logoutSuccess", [&](const Notification &) {
            ++told;
            QVERIFY(!presented());
            QVERIFY(!UserInfo::sharedInstance());
            QVERIFY(!QFile::exists(record));
            QVERIFY(!tokenInFile());
        });
        const auto forget =
            qScopeGuard([this] { NotificationCenter::defaultCenter()->removeObserver(this); });

        for (int round = 0; round < 2; ++round) {
            if (round == 1) {
                // Another account signs in, as the sign-in screen does.
                UserInfo *next = fx.signIn("13911112222");
                NotificationCenter::defaultCenter()->postNotificationName(
                    "loginSuccess", QVariant::fromValue<QObject *>(next));
                presented()->dismissViewControllerAnimated(false);
                QVERIFY(!presented());
            }
            QVERIFY(tokenInFile());
            auto *home = qobject_cast<IndexViewController *>(main()->rootOfTab(0));
            QVERIFY(home);
            QTRY_VERIFY(!home->arrProduct().isEmpty());
            fx.api.script("/dt/probe/v1", FakeReply::refuse(1, "登录已失效，请重新登录"));
            auto *stack = qobject_cast<NavigationController *>(main()->viewControllers().at(0));
            auto *screen = new ProbeScreen;
            stack->pushViewController(screen, false);
            screen->send();
            QTRY_VERIFY(presented());
            QCOMPARE(presented()->storyboardIdentifier(), QString("LoginNavController"));
            QCOMPARE(told, round + 1);
            QCOMPARE(stack->viewControllers().size(), 1);
            QVERIFY(home->arrProduct().isEmpty());
            QVERIFY(AlertView::visibleAlerts().isEmpty());

            // Closed and started again: the sign-in screen, nobody signed in.
            Application::sharedApplication()->enterBackground();
            delete app;
            app = nullptr;
            AlertView::dismissAll();
            DawnpageViewController::reset();
            MainViewController::resetCounts();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            ObjectCache::reset();
            UserInfo::reset();
            launch();
            QVERIFY(presented());
            QCOMPARE(presented()->storyboardIdentifier(), QString("LoginNavController"));
            QVERIFY(!UserInfo::sharedInstance());
            QVERIFY(!tokenInFile());
        }
    }

    // "Signed in no longer" for a call sent before this sign-in (nobody was signed in, the
    // account before, or an earlier sign-in of this account, which the server handed the same
    // token) arrives once the new account is in: it ends nothing, and the new account stays
    // signed in, on the device too.
    void aRefusalForAnEndedSessionEndsNothing_data() {
        QTest::addColumn<bool>("signedInAtSend");
        QTest::addColumn<QString>("mobileAtSend");
        QTest::newRow("sent before anyone signed in") << false << QString();
        QTest::newRow("sent for the account before") << true << "13911112222";
        QTest::newRow("sent in this account's sign-in before") << true << "13800000000";
    }
    void aRefusalForAnEndedSessionEndsNothing() {
        QFETCH(bool, signedInAtSend);
        QFETCH(QString, mobileAtSend);
        ApiFixture fx;
        if (signedInAtSend)
            fx.signIn(mobileAtSend);
        const QString tokenAtSend = UserInfo::sessionToken();
        defaults()->setBool(true, "everLaunched");
        launch();
        QCOMPARE(presented() != nullptr, !signedInAtSend);
        SignOutCount signOuts;
        int &told = signOuts.told;
        fx.api.script("/dt/probe/v1", FakeReply::refuse(1, "请先登录"));
        fx.api.hold("/dt/probe/v1");
        // A screen of no tab, so that the sign-out below leaves it be.
        auto screen = std::make_unique<ProbeScreen>();
        screen->view();
        screen->send();
        QTRY_COMPARE(fx.api.heldCount("/dt/probe/v1"), 1);

        if (signedInAtSend) {
            BaseViewController::signOut(main());
            QVERIFY(presented());
            told = 0;
        }
        UserInfo *next = signInThroughTheFlow(fx);
        QVERIFY(!presented());
        if (mobileAtSend == "13800000000")
            QCOMPARE(UserInfo::sessionToken(), tokenAtSend);

        QPointer<ProbeRequest> call(screen->model()->request);
        fx.api.release("/dt/probe/v1");
        QVERIFY(ApiFixture::waitForOutcome(call));
        QVERIFY(call->failed());
        QVERIFY(fx.probe());
        QCoreApplication::processEvents();
        QVERIFY(!presented());
        QCOMPARE(told, 0);
        QCOMPARE(UserInfo::sharedInstance(), next);
        QVERIFY(tokenInFile());
        // Nor is the account just signed in told to sign in.
        QVERIFY(AlertView::visibleAlerts().isEmpty());

        // The same refusal for a call of this session does end it.
        screen->send();
        QTRY_COMPARE(told, 1);
        QVERIFY(!UserInfo::sharedInstance());
        QVERIFY(!tokenInFile());
    }

    // The update check is a call of the session like any other: "signed in no longer" for it
    // ends the session, at launch and from the 更多 tab; for a check sent before this sign-in it
    // ends nothing.
    void aCode1ForTheUpdateCheck_data() {
        QTest::addColumn<bool>("atLaunch");
        QTest::addColumn<bool>("sentBeforeThisSignIn");
        QTest::newRow("at launch") << true << false;
        QTest::newRow("from the more tab") << false << false;
        QTest::newRow("at launch, before this sign-in") << true << true;
        QTest::newRow("from the more tab, before this sign-in") << false << true;
    }
    void aCode1ForTheUpdateCheck() {
        QFETCH(bool, atLaunch);
        QFETCH(bool, sentBeforeThisSignIn);
        const QString path = "/dt/checkupdate/v1";
        ApiFixture fx;
        if (!(atLaunch && sentBeforeThisSignIn))
            fx.signIn("13911112222");
        defaults()->setBool(true, "everLaunched");
        SignOutCount signOuts;
        int &told = signOuts.told;
        const auto refuse = [&] {
            fx.api.script(path, FakeReply::refuse(1, "登录已失效，请重新登录"));
            if (sentBeforeThisSignIn)
                fx.api.hold(path);
        };
        if (atLaunch)
            refuse();
        launch();
        if (!atLaunch) {
            // The launch's own check is answered as usual first.
            QTRY_COMPARE(fx.api.count(path), 1);
            QVERIFY(fx.probe());
            QVERIFY(!presented());
            refuse();
            main()->setSelectedIndex(MainViewController::MoreTab);
            auto *more = qobject_cast<MoreViewController *>(main()->rootOfTab(MainViewController::MoreTab));
            QVERIFY(more);
            QTest::mouseClick(more->menuButton("checkUpdate"), Qt::LeftButton);
        }
        if (!sentBeforeThisSignIn) {
            QTRY_VERIFY(presented());
            QCOMPARE(presented()->storyboardIdentifier(), QString("LoginNavController"));
            QCOMPARE(told, 1);
            QVERIFY(!UserInfo::sharedInstance());
            QVERIFY(!tokenInFile());
            QVERIFY(AlertView::visibleAlerts().isEmpty());
            return;
        }

        QTRY_COMPARE(fx.api.heldCount(path), 1);
        if (!atLaunch) {
            BaseViewController::signOut(main());
            told = 0;
        }
        UserInfo *next = signInThroughTheFlow(fx);
        QVERIFY(!presented());
        fx.api.release(path);
        QVERIFY(fx.probe());
        QCoreApplication::processEvents();
        QVERIFY(!presented());
        QCOMPARE(told, 0);
        QCOMPARE(UserInfo::sharedInstance(), next);
        QVERIFY(tokenInFile());
        QVERIFY(AlertView::visibleAlerts().isEmpty());
    }

    // The unread counts are asked each time the app comes back to the front, as the window
    // system tells it: inactive (on the desktop: another window took the focus, or the window
    // was minimised or hidden), hidden or suspended, then active again; once for each return.
    // Focus moving between the window's own controls is no return. (desktop_check does the same
    // with real windows under X.)
    void theUnreadCountsAreAskedEachTimeTheAppComesBack_data() {
        QTest::addColumn<Qt::ApplicationState>("away");
        QTest::newRow("inactive") << Qt::ApplicationInactive;
        QTest::newRow("hidden") << Qt::ApplicationHidden;
        QTest::newRow("suspended") << Qt::ApplicationSuspended;
    }
    void theUnreadCountsAreAskedEachTimeTheAppComesBack() {
        QFETCH(Qt::ApplicationState, away);
        const QString path = "/dt/getsysmsg/v1";
        ApiFixture fx;
        fx.signIn();
        defaults()->setBool(true, "everLaunched");
        fx.api.script(path, FakeReply::ok({{"ordernum", 3}, {"infonum", 0}}));
        launch();
        QTRY_COMPARE(fx.api.count(path), 1);
        QTRY_COMPARE(ordersBadge(), QString("3"));
        // The window system says the app is active while it already is: no second call.
        emit qApp->applicationStateChanged(Qt::ApplicationActive);
        for (int time = 1; time <= 2; ++time) {
            fx.api.script(path, FakeReply::ok({{"ordernum", 3 + time}, {"infonum", 0}}));
            emit qApp->applicationStateChanged(away);
            QVERIFY(fx.probe());
            QCOMPARE(fx.api.count(path), time);
            emit qApp->applicationStateChanged(Qt::ApplicationActive);
            emit qApp->applicationStateChanged(Qt::ApplicationActive);
            QTRY_COMPARE(fx.api.count(path), time + 1);
            QTRY_COMPARE(ordersBadge(), QString::number(3 + time));
        }
        // Focus moving inside the window asks nothing.
        Window *window = app->window();
        QWidget *first = nullptr;
        for (QWidget *w : window->findChildren<QWidget *>())
            if (!first && w->isVisible() && (w->focusPolicy() & Qt::TabFocus))
                first = w;
        QVERIFY(first);
        first->setFocus(Qt::TabFocusReason);
        QTest::keyClick(window, Qt::Key_Tab);
        QTest::keyClick(window, Qt::Key_Tab);
        QVERIFY(fx.probe());
        QCOMPARE(fx.api.count(path), 3);
    }

    // Only a code that is 1 (the number or the text "1") ends the session; a code that merely
    // starts like 1 is a refusal like any other, which shows its reason and keeps the person
    // signed in. Through a screen's call and through 更多 → 检查更新.
    void onlyACodeThatIsOneEndsTheSession_data() {
        QTest::addColumn<QJsonValue>("errorcode");
        QTest::addColumn<bool>("ends");
        QTest::addColumn<bool>("fromTheMoreTab");
        for (const bool more : {false, true}) {
            const char *where = more ? ", update check" : ", a screen's call";
            const auto row = [&](const char *name, const QJsonValue &code, bool ends) {
                QTest::newRow(qPrintable(QString(name) + where)) << code << ends << more;
            };
            row("number 1", 1, true);
            row("text 1", "1", true);
            row("1e3", "1e3", false);
            row("1abc", "1abc", false);
            row("1,5", "1,5", false);
            row("1.9", "1.9", false);
            row("number 1.5", 1.5, false);
            row("true", true, false);
            row("2", 2, false);
            row("01", "01", false);
        }
    }
    void onlyACodeThatIsOneEndsTheSession() {
        QFETCH(QJsonValue, errorcode);
        QFETCH(bool, ends);
        QFETCH(bool, fromTheMoreTab);
        ApiFixture fx;
        fx.signIn();
        defaults()->setBool(true, "everLaunched");
        SignOutCount signOuts;
        int &told = signOuts.told;
        launch();
        const QString path = fromTheMoreTab ? "/dt/checkupdate/v1" : "/dt/probe/v1";
        if (fromTheMoreTab)
            QTRY_COMPARE(fx.api.count(path), 1);
        QVERIFY(fx.probe());
        QVERIFY(!presented());
        fx.api.script(path, FakeReply::json({{"success", 0}, {"errorcode", errorcode}, {"msg", "暂不可用"}}));
        auto screen = std::make_unique<ProbeScreen>();
        if (fromTheMoreTab) {
            main()->setSelectedIndex(MainViewController::MoreTab);
            auto *more = qobject_cast<MoreViewController *>(main()->rootOfTab(MainViewController::MoreTab));
            QVERIFY(more);
            QTest::mouseClick(more->menuButton("checkUpdate"), Qt::LeftButton);
            QTRY_COMPARE(fx.api.count(path), 2);
        } else {
            screen->view();
            screen->send();
            QVERIFY(ApiFixture::waitForOutcome(screen->model()->request));
        }
        QVERIFY(fx.probe());
        QCoreApplication::processEvents();
        if (ends) {
            QTRY_COMPARE(told, 1);
            QVERIFY(!UserInfo::sharedInstance());
            QVERIFY(!tokenInFile());
            return;
        }
        QCOMPARE(told, 0);
        QVERIFY(!presented());
        QVERIFY(UserInfo::sharedInstance());
        QVERIFY(tokenInFile());
        // Refused as any other call is, with its reason.
        if (!fromTheMoreTab)
            QCOMPARE(screen->model()->msg(), QString("暂不可用"));
    }

    // Every call made in a session ends it on code 1, also those that the app delegate or a
    // screen hears by itself, quietly, without a view model: the sign-in flow shows, the token
    // and the record are gone and the next start signs nobody in. A second account after it
    // the same.
    void everyCallOfASessionEndsItOnCode1_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("when");
        QTest::newRow("unread counts at launch") << "/dt/getsysmsg/v1"
                                                 << "launch";
        QTest::newRow("unread counts on becoming active") << "/dt/getsysmsg/v1"
                                                          << "active";
        QTest::newRow("launch advert") << "/dt/ydimg/v1"
                                       << "launch";
        QTest::newRow("push client id") << "/dt/getui/v1"
                                        << "launch";
        QTest::newRow("profile refresh of 个人资料") << "/dt/profile/get/v1"
                                                     << "shopSetting";
        QTest::newRow("profile refresh of 店铺设置") << "/dt/profile/get/v1"
                                                     << "myShopSetting";
    }
    void everyCallOfASessionEndsItOnCode1() {
        QFETCH(QString, path);
        QFETCH(QString, when);
        ApiFixture fx;
        defaults()->setBool(true, "everLaunched");
        defaults()->setObject("cid-42", "clientId");
        SignOutCount signOuts;
        int &told = signOuts.told;
        for (const QString mobile : {"13800000000", "13911112222"}) {
            told = 0;
            fx.signIn(mobile);
            const int sentBefore = fx.api.count(path);
            if (when == "launch")
                fx.api.script(path, FakeReply::refuse(1, "登录已失效，请重新登录"));
            launch();
            if (when != "launch") {
                QVERIFY(fx.probe());
                QVERIFY(!presented());
                QVERIFY(UserInfo::sharedInstance());
                fx.api.script(path, FakeReply::refuse(1, "登录已失效，请重新登录"));
            }
            if (when == "active") {
                QTRY_COMPARE(fx.api.count(path), sentBefore + 1);
                Application::sharedApplication()->enterBackground();
                Application::sharedApplication()->becomeActive();
            } else if (when != "launch") {
                main()->setSelectedIndex(MainViewController::MoreTab);
                auto *more =
                    qobject_cast<MoreViewController *>(main()->rootOfTab(MainViewController::MoreTab));
                QVERIFY(more);
                QTest::mouseClick(more->menuButton(when), Qt::LeftButton);
            }
            QTRY_VERIFY(fx.api.count(path) > sentBefore);
            QTRY_VERIFY(presented());
            QCOMPARE(presented()->storyboardIdentifier(), QString("LoginNavController"));
            QTRY_COMPARE(told, 1);
            QVERIFY(!UserInfo::sharedInstance());
            QVERIFY(!tokenInFile());
            QVERIFY(AlertView::visibleAlerts().isEmpty());

            // Closed and started again: the sign-in screen, nobody signed in, nothing refused.
            fx.api.clearScripts();
            restartApp();
            QVERIFY(presented());
            QCOMPARE(presented()->storyboardIdentifier(), QString("LoginNavController"));
            QVERIFY(!UserInfo::sharedInstance());
            QVERIFY(fx.probe());
            QVERIFY(AlertView::visibleAlerts().isEmpty());
            closeApp();
        }
    }

    // A fresh install, past the advert and the guide, signed in on the sign-in screen as a person
    // does: the home call goes out once. Signed out from the home tab and in as another account,
    // once again (with the animations as a person sees them too).
    void theHomeCallGoesOutOnceAtSignIn_data() {
        QTest::addColumn<double>("animations");
        QTest::newRow("at once") << 0.0;
        QTest::newRow("animated") << 1.0;
    }
    void theHomeCallGoesOutOnceAtSignIn() {
        QFETCH(double, animations);
        const QString home = QStringLiteral("/dt/shop/indexNew/v2");
        ApiFixture fx;
        fx.api.makeUser("13800000000", "123456");
        fx.api.makeUser("13900000001", "123456");
        launch();
        Timer::advance(2000);
        QTRY_VERIFY(!app->adView());
        DawnpageViewController::sharedGuide()->pageScroll()->setContentOffset(QPointF(375, 0));
        QTest::mouseClick(DawnpageViewController::sharedGuide()->enterButton(), Qt::LeftButton);
        Animation::setScale(animations);
        const auto restoreScale = qScopeGuard([] { Animation::setScale(0); });
        for (const QString &mobile : {QStringLiteral("13800000000"), QStringLiteral("13900000001")}) {
            auto *flow = qobject_cast<NavigationController *>(presented());
            QVERIFY(flow);
            auto *login = qobject_cast<LoginViewController *>(flow->topViewController());
            QVERIFY(login);
            QVERIFY(fx.probe());
            const int before = fx.api.count(home);
            login->userid()->setText(mobile);
            login->userpwd()->setText(QStringLiteral("123456"));
            QTest::mouseClick(login->btnLogin(), Qt::LeftButton);
            QTRY_VERIFY_WITH_TIMEOUT(!presented(), 10000);
            auto *index = qobject_cast<IndexViewController *>(main()->rootOfTab(0));
            QVERIFY(index);
            QTRY_VERIFY(!index->arrProduct().isEmpty());
            QTest::qWait(int(600 * animations));
            QVERIFY(fx.probe());
            QCOMPARE(fx.api.count(home), before + 1);
            QCOMPARE(fx.api.lastRequest(home).openid, fx.api.userByMobile(mobile)->openid);
            QVERIFY(BaseViewController::signOut(index));
            QTRY_VERIFY_WITH_TIMEOUT(presented(), 10000);
            QTest::qWait(int(600 * animations));
        }
    }

    void signInReturnsTabsToTheirRoots() {
        ApiFixture fx;
        defaults()->setBool(true, "everLaunched");
        launch();
        QVERIFY(presented());
        auto *orders = qobject_cast<NavigationController *>(main()->viewControllers().at(2));
        orders->pushViewController(new TabRootPlaceholder("detail"), false);
        main()->setSelectedIndex(2);

        // What the sign-in screen does: the record, the notification, the flow closed.
        QVERIFY(fx.probe());
        const int homeCalls = fx.api.count("/dt/shop/indexNew/v2");
        UserInfo *user = fx.signIn();
        NotificationCenter::defaultCenter()->postNotificationName("loginSuccess",
                                                                  QVariant::fromValue<QObject *>(user));
        presented()->dismissViewControllerAnimated(false);
        QVERIFY(!presented());
        // The home call, asked by several at the sign-in, goes out once.
        QVERIFY(fx.probe());
        QCOMPARE(fx.api.count("/dt/shop/indexNew/v2"), homeCalls + 1);
        QCOMPARE(main()->selectedIndex(), 0);
        QCOMPARE(orders->viewControllers().size(), 1);
        // Roots still standing in for their screens wrote the call down; the real ones are
        // tested with their own screens.
        for (int i = 0; i < 5; ++i)
            if (root(i))
                QCOMPARE(root(i)->calls().count("loginSuccess"), 1);
    }

    void redPacketOverTheWindow() {
        ApiFixture fx;
        fx.signIn();
        defaults()->setBool(true, "everLaunched");
        launch();
        Timer::advance(2000);
        NotificationCenter::defaultCenter()->postNotificationName(
            "displayHb", QVariantMap{{"hashb", true}, {"hbamount", 5}});
        QWidget *top = app->window()->subviews().last();
        QCOMPARE(QString(top->metaObject()->className()), QString("HBView"));
    }

    void updateCheck_data() {
        QTest::addColumn<QString>("version");
        QTest::addColumn<int>("forceupdate");
        QTest::addColumn<QStringList>("buttons");            // none: no alert
        const QString running = Application::shortVersion(); // "1.0.0"
        QTest::newRow("same") << running << 0 << QStringList();
        QTest::newRow("older") << "0.9.9" << 0 << QStringList();
        QTest::newRow("newer") << "1.0.1" << 0 << QStringList{"取消", "更新"};
        QTest::newRow("newer by number") << "1.0.10" << 0 << QStringList{"取消", "更新"};
        QTest::newRow("forced") << "2.0" << 1 << QStringList{"更新"};
        QTest::newRow("newer by a part beyond 64 bits")
            << "99999999999999999999.1" << 0 << QStringList{"取消", "更新"};
    }
    void updateCheck() {
        QFETCH(QString, version);
        QFETCH(int, forceupdate);
        QFETCH(QStringList, buttons);
        ApiFixture fx;
        fx.api.script("/dt/checkupdate/v1", FakeReply::ok({{"version", version},
                                                           {"changelog", "修复问题"},
                                                           {"updateurl", "http://example.test/app"},
                                                           {"forceupdate", forceupdate},
                                                           {"version_int", 7},
                                                           {"versioncode", 9}}));
        defaults()->setBool(true, "everLaunched");
        launch();
        QTRY_VERIFY(defaults()->hasKey("forceupdate"));
        QCOMPARE(defaults()->integerForKey("forceupdate"), forceupdate);
        QCOMPARE(defaults()->stringForKey("SystemVersion"), Application::shortVersion());
        QCOMPARE(defaults()->integerForKey("version_int"), 9);
        QVERIFY(fx.probe());
        if (buttons.isEmpty()) {
            QVERIFY(AlertView::visibleAlerts().isEmpty());
            return;
        }
        QCOMPARE(AlertView::visibleAlerts().size(), 1);
        AlertView *alert = AlertView::lastAlert();
        QCOMPARE(alert->title(), "发现新版本" + version);
        QCOMPARE(alert->message(), QString("修复问题"));
        QCOMPARE(alert->buttonTitles(), buttons);
        QCOMPARE(alert->tag(), forceupdate ? 2 : 1);
        if (forceupdate) {
            alert->dismissWithClickedButtonIndex(0);
            QCOMPARE(UrlOpener::openedURLs().size(), 1);
            return;
        }
        alert->dismissWithClickedButtonIndex(0);
        QVERIFY(UrlOpener::openedURLs().isEmpty());
        QCOMPARE(main()->hasUpdate(), 1);
    }

    // The local server's update check answers with this app's own version code, which the
    // start stores: the sample store activity behind its version gate then opens from its home
    // banner, each time it is tapped.
    void theSampleActivityOpensPastItsVersionGate() {
        ApiFixture fx;
        fx.api.loadSampleData();
        fx.signIn();
        defaults()->setBool(true, "everLaunched");
        defaults()->setBool(true, "IndexTips");
        defaults()->setBool(true, "HuodongTips");
        launch();
        QTRY_COMPARE(fx.api.count("/dt/checkupdate/v1"), 1);
        QTRY_COMPARE(defaults()->stringForKey("SystemVersion"), Application::shortVersion());
        QCOMPARE(defaults()->integerForKey("version_int"), Application::buildNumber().toLongLong());
        QVERIFY(AlertView::visibleAlerts().isEmpty());
        Timer::advance(2000);
        QTRY_VERIFY(!app->adView());

        auto *home = qobject_cast<IndexViewController *>(main()->rootOfTab(0));
        QVERIFY(home);
        QTRY_VERIFY(home->indexViewModel()->bannerArray() &&
                    home->indexViewModel()->bannerArray()->bannerArray().size() == 5);
        const Banner *kbh = home->indexViewModel()->bannerArray()->bannerArray().at(3);
        QCOMPARE(kbh->event(), "kbh");
        QVERIFY(kbh->fitversioncode().toLongLong() > 0);
        for (int tap = 1; tap <= 2; ++tap) {
            auto *carousel = qobject_cast<Cell1 *>(home->cv()->cellForItem({0, 0}));
            QVERIFY(carousel);
            ImagePlayerView *player = carousel->imagePlay;
            QTRY_COMPARE(player->count(), 5);
            player->scrollView()->setContentOffset(QPointF(player->slides().at(3)->geometry().x(), 0));
            MouseDrag::click(player, QPoint(player->width() / 2, player->height() / 2));

            NavigationController *nav = home->navigationController();
            QTRY_VERIFY(qobject_cast<WebViewController *>(nav->topViewController()));
            QCOMPARE(nav->topViewController()->title(), QStringLiteral("活动惠详情"));
            QVERIFY(AlertView::visibleAlerts().isEmpty());
            QVERIFY(UrlOpener::openedURLs().isEmpty());
            nav->popViewControllerAnimated(false);
            QCOMPARE(nav->topViewController(), home);
        }
    }

    void nullForceupdateStoresNothing() {
        ApiFixture fx;
        fx.api.script("/dt/checkupdate/v1", FakeReply::ok({{"version", "1.0.0"},
                                                           {"forceupdate", QJsonValue::Null},
                                                           {"versioncode", QJsonValue::Null}}));
        defaults()->setBool(true, "everLaunched");
        launch();
        QTRY_COMPARE(defaults()->stringForKey("SystemVersion"), Application::shortVersion());
        QVERIFY(!defaults()->hasKey("forceupdate"));
        QVERIFY(!defaults()->hasKey("version_int"));
    }

    void urlRouting_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("handled");
        const QByteArray weiboAuth =
            QJsonDocument(
                QJsonObject{{"type", "auth"}, {"statusCode", 0}, {"accessToken", "t0k"}, {"userID", "u1"}})
                .toJson(QJsonDocument::Compact)
                .toBase64(QByteArray::Base64UrlEncoding);
        QTest::newRow("qq") << "tencent100000000://qzapp/mqzone/0?result=cancel" << true;
        QTest::newRow("wechat") << "wxdev0000000000000://oauth?type=auth&errCode=-2" << true;
        QTest::newRow("weibo") << "wb1000000000://response?payload=" + QString::fromLatin1(weiboAuth) << true;
        QTest::newRow("taobao") << "tbopen20000000://other" << true;
        QTest::newRow("web page") << "http://example.test/a" << false;
        QTest::newRow("other weibo app") << "wb999://response" << false;
        QTest::newRow("other qq app") << "tencent1://qzapp" << false;
        QTest::newRow("unknown") << "someapp://x" << false;
    }
    void urlRouting() {
        QFETCH(QString, url);
        QFETCH(bool, handled);
        ApiFixture fx;
        defaults()->setBool(true, "everLaunched");
        launch();
        int logins = 0;
        QObject listener;
        NotificationCenter::defaultCenter()->addObserver(&listener, "LoginCallBack",
                                                         [&](const Notification &) { ++logins; });
        QCOMPARE(app->handleOpenURL(QUrl(url)), handled);
        QCOMPARE(Application::sharedApplication()->handleOpenURL(QUrl(url), "com.example.other"), handled);
        if (QTest::currentDataTag() == QByteArray("weibo")) {
            // The Weibo share wrapper got the authorisation and passed it on to the sign-in screen.
            QCOMPARE(logins, 2);
        }
    }

    void remoteNotificationsGoToThePushWrapper() {
        ApiFixture fx;
        defaults()->setBool(true, "everLaunched");
        launch();
        QVERIFY(app->getuiSDK());
        app->didRegisterForRemoteNotificationsWithDeviceToken(QByteArray::fromHex("0a1b2c3d"));
        QCOMPARE(app->getuiSDK()->deviceToken(), QString("0a1b2c3d"));
        int result = -1;
        app->didReceiveRemoteNotification(QVariantMap{{"aps", QVariantMap{}}}, [&](int r) { result = r; });
        QCOMPARE(result, AppDelegate::BackgroundFetchResultNewData);
        QVERIFY(Application::sharedApplication()->isRegisteredForRemoteNotifications());
    }
};

SF_TEST_MAIN(StartupTest)
#include "tst_startup.moc"

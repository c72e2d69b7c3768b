/*
 * Runs the app's life from launch to shutdown. Launch shows an empty window with the advert first,
 * and showRoot adds the tab frame after the first frame; work that needs the frame earlier is
 * remembered in m_noticeAfterRoot and m_signOutAfterRoot and done there. The update, notice and
 * advert calls each go through their own OneOffCall, created on first use. Incoming addresses and
 * push callbacks are passed on to the matching kit or wrapper.
 */
#include "app/AppDelegate.h"
#include "framework/FeatureContract.h"
#include "platform/ConsoleLog.h"

#include "BuildSettings.h"
#include "app/ADView.h"
#include "app/AdRequest.h"
#include "app/DawnpageViewController.h"
#include "app/MainViewController.h"
#include "app/NoticeRequest.h"
#include "framework/AppStore.h"
#include "framework/BaseViewController.h"
#include "framework/HearReply.h"
#include "framework/OneOffCall.h"
#include "framework/Response.h"
#include "framework/UpdateRequest.h"
#include "framework/UserInfo.h"
#include "framework/VersionText.h"
#include "platform/Observe.h"
#include "platform/VariantValue.h"
#include "platform/kits/TaeSDK.h"
#include "platform/kits/TencentOAuth.h"
#include "platform/kits/WXApi.h"
#include "platform/kits/WeiboSDK.h"
#include "platform/store/UserDefaults.h"
#include "platform/system/Analytics.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/Window.h"
#include "services/AppShares.h"
#include "services/GetuiSDK.h"
#include "services/QQShare.h"
#include "services/SINAShare.h"
#include "services/TaoBaoLogin.h"
#include "services/WXLogin.h"
#include "services/WXShare.h"
#include "widgets/util/UIUtil.h"

#include <QDebug>
#include <QJsonObject>

namespace {
// Set as the alert's tag in update() and read back in alertView(), where the same button index
// means different things for the two kinds.
enum UpdateTag { OptionalUpdate = 1, ForcedUpdate = 2 };
}

AppDelegate::AppDelegate(QObject *parent) : QObject(parent) {}

// The application's delegate pointer is cleared only if it still points here, so a delegate set
// later is kept. The root is read before the window is deleted, because it can't be asked for
// afterwards.
AppDelegate::~AppDelegate() {
    if (Application::sharedApplication()->delegate() == this)
        Application::sharedApplication()->setDelegate(nullptr);
    // The window's root (the tab frame) has no owner but the window's lifetime.
    ViewController *root = m_window ? m_window->rootViewController() : nullptr;
    delete m_window;
    delete root;
}

bool AppDelegate::didFinishLaunchingWithOptions(const QVariantMap &launchOptions) {
    // 1. Analytics with the version "<short>.<build>".
    Analytics::startWithAppkey(QString::fromUtf8(BuildSettings::analyticsKey), 1,
                               QStringLiteral("App Store"));
    // Short version "2.1" with build "15" is reported as "2.1.15".
    Analytics::setAppVersion(
        QStringLiteral("%1.%2").arg(Application::shortVersion(), Application::buildNumber()));
    // 2-3. The app-wide look, then the window.
    UIUtil::initUI();
    m_window = new Window;
    // 4. The first launch ever.
    UserDefaults *defaults = UserDefaults::standardUserDefaults();
    // everLaunched is written once and keeps this branch from running again. firstLaunch is a
    // separate flag, which showRoot reads to decide on the guide.
    if (!defaults->boolForKey(DefaultsKeys::everLaunched)) {
        defaults->setBool(true, DefaultsKeys::everLaunched);
        defaults->setBool(true, DefaultsKeys::firstLaunch);
    }
    // The launch advert is the first frame: the window shows now, and the tab frame (5) and the
    // guide (6) are made under the advert once that frame is on screen (showRoot).
    m_window->makeKeyAndVisible();
    // 7. Is there a newer version?
    checkUpdate();
    // 8. The outside services, kept for the app's lifetime.
    m_wxShare = new WXShare(this);
    m_wxLogin = new WXLogin(this);
    m_qqShare = new QQShare(this);
    m_sinaShare = new SINAShare(this);
    // AppShares gets the same objects this delegate owns, so they must be created before these
    // lines.
    AppShares::setWxShare(m_wxShare);
    AppShares::setQqShare(m_qqShare);
    AppShares::setSinaShare(m_sinaShare);
    m_getuiSDK = new GetuiSDK(this);
    m_getuiSDK->didFinishLaunchingWithOptions(launchOptions);
    m_taoBaoLogin = new TaoBaoLogin(this);
    // 9-11. The advert over everything for 2 seconds; its call fetches the next launch's picture.
    m_adView = ADView::initWithXib();
    getImage(m_adView);
    // This is the address kept by an earlier launch; without one the advert view stays on its
    // built-in start picture.
    const QString stored = defaults->stringForKey(DefaultsKeys::adViewImgurl);
    if (!stored.isEmpty())
        m_adView->adViewLoadImage(stored);
    m_adView->remove();
    m_window->addSubview(m_adView);
    m_window->afterFirstFrame([this] { showRoot(); });
    return true;
}

// Callers that need a screen to act on, such as the sign-out after an update check, ask this
// first.
bool AppDelegate::isRootShown() const {
    return m_window && m_window->rootViewController();
}

// Runs once the first frame is on screen. The root must be set first, since the sign-out, the
// guide and the notice reply all work on it. The advert is added again after the guide so that it
// lies on top of both, and is skipped if it has already been deleted.
void AppDelegate::showRoot() {
    // 5. The tab frame as the root.
    m_window->setRootViewController(
        Storyboard::storyboardWithName("Main")->instantiateInitialViewController());
    // The flag is cleared before the sign-out, so the postponed request is carried out once.
    if (m_signOutAfterRoot) {
        m_signOutAfterRoot = false;
        BaseViewController::signOut(m_window->rootViewController());
    }
    // 6. The guide on the first launch.
    if (UserDefaults::standardUserDefaults()->boolForKey(DefaultsKeys::firstLaunch))
        DawnpageViewController::show();
    // The advert stays over everything until its time is up.
    if (m_adView)
        m_window->addSubview(m_adView);
    if (m_noticeAfterRoot) {
        m_noticeAfterRoot = false;
        getNotice();
    }
}

// With a window but no root yet, the request is only noted and showRoot makes it later. Without
// that, a quick reply would find no tab frame and its counts would be dropped.
void AppDelegate::applicationDidBecomeActive() {
    // At launch the counts wait for the tab frame that shows them.
    if (m_window && !m_window->rootViewController())
        m_noticeAfterRoot = true;
    else
        getNotice();
    if (m_getuiSDK)
        m_getuiSDK->didBecomeActive();
}

void AppDelegate::applicationDidEnterBackground() {
    if (m_getuiSDK)
        m_getuiSDK->didEnterBackground();
}

void AppDelegate::didRegisterForRemoteNotificationsWithDeviceToken(const QByteArray &deviceToken) {
    if (m_getuiSDK)
        m_getuiSDK->didRegisterForRemoteNotificationsWithDeviceToken(deviceToken);
}

void AppDelegate::didFailToRegisterForRemoteNotificationsWithError(const QString &error) {
    if (m_getuiSDK)
        m_getuiSDK->didFailToRegisterForRemoteNotificationsWithError(error);
}

void AppDelegate::didReceiveRemoteNotification(const QVariantMap &userInfo) {
    if (m_getuiSDK)
        m_getuiSDK->didReceiveRemoteNotification(userInfo);
}

// The handler is called even when the push wrapper doesn't exist yet, so whoever passed it gets an
// answer either way.
void AppDelegate::didReceiveRemoteNotification(const QVariantMap &userInfo,
                                               const std::function<void(int)> &completionHandler) {
    if (m_getuiSDK)
        m_getuiSDK->didReceiveRemoteNotificationWithBlock(userInfo);
    if (completionHandler)
        completionHandler(BackgroundFetchResultNewData);
}

bool AppDelegate::handleOpenURL(const QUrl &url) {
    return route(url, Caller::Handle);
}

bool AppDelegate::openURL(const QUrl &url, const QString &) {
    return route(url, Caller::Open);
}

// Compares the start of the address with each kit's scheme and stops at the first match. The
// result is the kit's own answer, except that an address matching no scheme gives false.
bool AppDelegate::route(const QUrl &url, Caller caller) {
    const QString text = url.toString();
    if (text.startsWith(QStringLiteral("tencent") + QString::fromUtf8(BuildSettings::qqAppId)))
        return TencentOAuth::HandleOpenURL(url);
    // The WeChat app id is itself the scheme ("wx" and 16 characters).
    if (text.startsWith(QString::fromUtf8(BuildSettings::wechatAppId))) {
        // Without a sender, only the login wrapper sees the address. With one, login and then
        // share are both given it, and the share wrapper's answer is returned.
        if (caller == Caller::Handle)
            return WXApi::handleOpenURL(url, m_wxLogin);
        WXApi::handleOpenURL(url, m_wxLogin);
        return WXApi::handleOpenURL(url, m_wxShare);
    }
    if (text.startsWith(QStringLiteral("wb") + QString::fromUtf8(BuildSettings::weiboAppKey)))
        return WeiboSDK::handleOpenURL(url, m_sinaShare);
    if (text.startsWith(QStringLiteral("tbopen") + QString::fromUtf8(BuildSettings::taobaoAppKey)))
        return TaeSDK::sharedInstance()->handleOpenURL(url);
    // No kit owns the address: it was not handled.
    return false;
}

// Does nothing unless a user with openinfo is present, so becoming active while signed out sends
// no call.
void AppDelegate::getNotice() {
    UserInfo *user = UserInfo::sharedInstance();
    if (!user || !user->openinfo())
        return;
    if (!m_noticeCall)
        m_noticeCall = new OneOffCall(this);
    // The request is renewed for each call, so the listener below has to be attached each time,
    // before send().
    NoticeRequest *request = m_noticeCall->renew<NoticeRequest>();
    hearReply(
        request, m_noticeCall->response(), this,
        [this](const QJsonObject &reply) {
            // The root is looked up when the reply arrives, not when the call is made. If it is
            // missing or isn't the tab frame, the counts are dropped.
            if (auto *main =
                    qobject_cast<MainViewController *>(m_window ? m_window->rootViewController() : nullptr))
                main->notice(reply.value("ordernum").toVariant(), reply.value("infonum").toVariant());
        },
        ReplySteps().quiet());
    m_noticeCall->send();
}

void AppDelegate::getImage(ADView *) {
    if (!m_adCall)
        m_adCall = new OneOffCall(this);
    AdRequest *request = m_adCall->renew<AdRequest>();
    hearReply(
        request, m_adCall->response(), this,
        [](const QJsonObject &reply) {
            // The reply itself stays out of the log.
            qCInfo(lcConsole).noquote() << "adRequest.output received";
            // Anything but a non-empty string clears the stored address, so an advert that was
            // withdrawn isn't loaded at the next launch.
            const QJsonValue imgurl = reply.value("imgurl");
            UserDefaults *defaults = UserDefaults::standardUserDefaults();
            if (imgurl.isString() && !imgurl.toString().isEmpty())
                defaults->setObject(imgurl.toString(), DefaultsKeys::adViewImgurl);
            else
                defaults->removeObjectForKey(DefaultsKeys::adViewImgurl);
        },
        ReplySteps().quiet());
    m_adCall->send();
}

void AppDelegate::checkUpdate() {
    if (!m_updateCall)
        m_updateCall = new OneOffCall(this);
    UpdateRequest *request = m_updateCall->renew<UpdateRequest>();
    // The running version has to be set before sending; updateStateChanged also reads it back from
    // the request to compare with the reply.
    request->setCurversion(Application::shortVersion());
    observe(request, &Request::stateChanged, this, [this](int state) { updateStateChanged(state); });
    m_updateCall->send();
}

// Called for each state change of the update call. Sending is ignored; a failure may end the
// session; a reply with output has its values stored, and only a successful one can raise the
// alert.
void AppDelegate::updateStateChanged(int) {
    auto *request = m_updateCall ? qobject_cast<UpdateRequest *>(m_updateCall->request()) : nullptr;
    Response *response = m_updateCall ? m_updateCall->response() : nullptr;
    if (!request || !response || request->sending())
        return;
    if (request->failed()) {
        response->initModelFailed(request);
        // Signed in no longer: the session ends as for any other call of it, over the tab
        // frame, which may not be up yet at launch.
        if (Response::endsSession(response->errorcode())) {
            // Signing out needs the root screen, so before it exists the flag leaves the job to
            // showRoot. Returning here also keeps this reply from being stored or raising an
            // alert.
            if (isRootShown())
                BaseViewController::signOut(m_window->rootViewController());
            else
                m_signOutAfterRoot = true;
            return;
        }
    } else if (request->succeed()) {
        response->initModelFromDictionary(request->output());
    }
    // A failed call passes this point too if it carried output, so the force flag and version code
    // can be stored from it.
    if (!request->hasOutput())
        return;
    const QJsonObject reply = request->output();
    response->initModelFromDictionary(reply);
    UserDefaults *defaults = UserDefaults::standardUserDefaults();
    // A null is no value: the user defaults would keep it as an opaque variant.
    if (reply.contains("forceupdate") && !reply.value("forceupdate").isNull())
        defaults->setObject(reply.value("forceupdate").toVariant(), DefaultsKeys::forceupdate);
    const QString curversion = request->curversion();
    // The version code is taken only when the running version differs from the recorded one. With
    // "1.0" recorded and "1.1" running, both values are written; the next check on "1.1" leaves
    // them alone.
    if (defaults->stringForKey(DefaultsKeys::systemVersion) != curversion) {
        defaults->setObject(curversion, DefaultsKeys::systemVersion);
        if (reply.contains("versioncode") && !reply.value("versioncode").isNull())
            defaults->setObject(reply.value("versioncode").toVariant(), DefaultsKeys::versionInt);
    }
    // One alert, and only for a version that is newer number by number.
    const QString version = reply.value("version").toVariant().toString();
    if (request->succeed() && VersionText::isNewer(version, curversion))
        update(version, reply.value("changelog").toVariant().toString(),
               reply.value("updateurl").toVariant().toString(), reply.value("forceupdate").toVariant());
}

void AppDelegate::update(const QString &version, const QString &changelog, const QString &,
                         const QVariant &isforceupdate) {
    const QString title = QStringLiteral("发现新版本%1").arg(version);
    AlertView *alert = nullptr;
    // A forced update gets no cancel button, so its single button has index 0. The optional alert
    // has cancel at 0 and update at 1. alertView relies on these positions, so buttons and tags
    // must change together.
    if (integerValue(isforceupdate) == 1) {
        alert = new AlertView(title, changelog, this, QString(), {QStringLiteral("更新")});
        alert->setTag(ForcedUpdate);
    } else {
        alert = new AlertView(title, changelog, this, QStringLiteral("取消"), {QStringLiteral("更新")});
        alert->setTag(OptionalUpdate);
    }
    alert->show();
}

// Index 0 means "later" for an optional update, which only marks the tab frame as having an
// update, but "update" for a forced one, which opens the store page.
void AppDelegate::alertView(AlertView *alertView, int buttonIndex) {
    if (alertView->tag() == OptionalUpdate) {
        if (buttonIndex == 0) {
            if (auto *main =
                    qobject_cast<MainViewController *>(m_window ? m_window->rootViewController() : nullptr))
                main->setHasUpdate(1);
        } else if (buttonIndex == 1) {
            AppStore::openUpdatePage();
        }
    } else if (alertView->tag() == ForcedUpdate && buttonIndex == 0) {
        AppStore::openUpdatePage();
    }
}

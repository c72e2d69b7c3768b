#pragma once
#include "app/ADView.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"

#include <QObject>
#include <QPointer>
#include <QVariantMap>

class OneOffCall;
class AdRequest;
class GetuiSDK;
class NoticeRequest;
class QQShare;
class Response;
class SINAShare;
class TaoBaoLogin;
class UpdateRequest;
class WXLogin;
class WXShare;
class Window;

// The application's delegate: starts the app in its fixed order, keeps the outside services'
// wrappers for the app's lifetime, routes incoming URLs to the kit that owns them, forwards
// remote-notification callbacks to the push wrapper, checks for a newer version, asks for the
// unread counts whenever the app becomes active and lays the launch advert over the window.
class AppDelegate : public QObject, public ApplicationDelegate, public AlertViewDelegate {
    Q_OBJECT
public:
    explicit AppDelegate(QObject *parent = nullptr);
    ~AppDelegate() override;

    Window *window() const override { return m_window; }
    WXShare *wxShare() const { return m_wxShare; }
    WXLogin *wxLogin() const { return m_wxLogin; }
    QQShare *qqShare() const { return m_qqShare; }
    SINAShare *sinaShare() const { return m_sinaShare; }
    GetuiSDK *getuiSDK() const { return m_getuiSDK; }
    TaoBaoLogin *taoBaoLogin() const { return m_taoBaoLogin; }
    // The launch advert while it is shown.
    ADView *adView() const { return m_adView; }

    bool didFinishLaunchingWithOptions(const QVariantMap &launchOptions) override;
    void applicationDidBecomeActive() override;
    void applicationDidEnterBackground() override;

    void didRegisterForRemoteNotificationsWithDeviceToken(const QByteArray &deviceToken);
    void didFailToRegisterForRemoteNotificationsWithError(const QString &error);
    void didReceiveRemoteNotification(const QVariantMap &userInfo);
    // The handler is told that new data arrived.
    void didReceiveRemoteNotification(const QVariantMap &userInfo,
                                      const std::function<void(int)> &completionHandler);
    static constexpr int BackgroundFetchResultNewData = 0;

    // An incoming URL without and with its sender; false for an address no kit owns.
    bool handleOpenURL(const QUrl &url);
    bool openURL(const QUrl &url, const QString &sourceApplication) override;

    void checkUpdate();
    void update(const QString &version, const QString &changelog, const QString &updateurl,
                const QVariant &isforceupdate);
    void alertView(AlertView *alertView, int buttonIndex) override;
    void getNotice();
    void getImage(ADView *adView);

    // True once the tab frame is the window's root (soon after the launch's first frame).
    bool isRootShown() const;

private:
    enum class Caller { Handle, Open };
    void showRoot();
    bool route(const QUrl &url, Caller caller);
    void updateStateChanged(int state);

    Window *m_window = nullptr;
    WXShare *m_wxShare = nullptr;
    WXLogin *m_wxLogin = nullptr;
    QQShare *m_qqShare = nullptr;
    SINAShare *m_sinaShare = nullptr;
    GetuiSDK *m_getuiSDK = nullptr;
    TaoBaoLogin *m_taoBaoLogin = nullptr;
    QPointer<ADView> m_adView;
    bool m_noticeAfterRoot = false;
    // The update check ended the session before the tab frame was up.
    bool m_signOutAfterRoot = false;

    // One call of each kind at a time; a new call replaces the last one.
    OneOffCall *m_updateCall = nullptr;
    OneOffCall *m_noticeCall = nullptr;
    OneOffCall *m_adCall = nullptr;
};

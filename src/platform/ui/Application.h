#pragma once
#include <QObject>
#include <QUrl>
#include <QVariantMap>

class Window;

// What the app itself does at the platform's life-cycle events.
class ApplicationDelegate {
public:
    virtual ~ApplicationDelegate() = default;
    virtual bool didFinishLaunchingWithOptions(const QVariantMap &launchOptions) { return true; }
    virtual void applicationDidBecomeActive() {}
    virtual void applicationDidEnterBackground() {}
    // An incoming URL and the application that sent it (empty when unknown).
    virtual bool openURL(const QUrl &url, const QString &sourceApplication) { return true; }
    virtual Window *window() const { return nullptr; }
};

enum class StatusBarStyle { Default = 0, LightContent = 1 };

// The running application: its delegate, life-cycle events, incoming URLs, version texts, the
// system version (a setting, so tests can play systems below and from 8) and the status bar
// state the screens asked for (recorded only).
class Application : public QObject {
    Q_OBJECT
public:
    static Application *sharedApplication();

    void setDelegate(ApplicationDelegate *delegate) { m_delegate = delegate; }
    ApplicationDelegate *delegate() const { return m_delegate; }
    // The delegate's window, or the key window.
    Window *keyWindow() const;

    // Start-up: the delegate's launch step, then the app becomes active.
    bool finishLaunching(const QVariantMap &launchOptions = {});
    // Each time the app comes to the front, once: the delegate's step and didBecomeActive.
    void becomeActive();
    // No longer in front (without going to the background): the next becomeActive counts.
    void resignActive();
    void enterBackground();
    bool isActive() const { return m_active; }
    bool handleOpenURL(const QUrl &url, const QString &sourceApplication = {});

    static QString shortVersion();
    static QString buildNumber();
    static QString systemVersion();
    static void setSystemVersion(const QString &version);
    // The system's major version as a number (8 for "8.1").
    static double systemVersionNumber();

    void setStatusBarStyle(StatusBarStyle style) { m_statusBarStyle = style; }
    StatusBarStyle statusBarStyle() const { return m_statusBarStyle; }
    void setStatusBarHidden(bool hidden) { m_statusBarHidden = hidden; }
    bool isStatusBarHidden() const { return m_statusBarHidden; }

    void setApplicationIconBadgeNumber(int number) { m_badge = number; }
    int applicationIconBadgeNumber() const { return m_badge; }
    void registerForRemoteNotifications() { m_registeredForRemote = true; }
    bool isRegisteredForRemoteNotifications() const { return m_registeredForRemote; }
    void cancelAllLocalNotifications() {}

signals:
    void didBecomeActive();
    void didEnterBackground();

private:
    Application();

    ApplicationDelegate *m_delegate = nullptr;
    bool m_active = false;
    // Until the launch, and from entering the background until active again.
    bool m_inBackground = true;
    StatusBarStyle m_statusBarStyle = StatusBarStyle::Default;
    bool m_statusBarHidden = false;
    int m_badge = 0;
    bool m_registeredForRemote = false;
};

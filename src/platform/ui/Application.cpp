/*
 * Tracks whether the app is in front or in the background and tells the delegate first, then
 * listeners by signal. Changes come in from Qt's applicationStateChanged and from
 * finishLaunching(), and two flags keep a repeated report of the same state from being announced
 * twice. The system version is a process-wide setting, read from the environment on first use and
 * replaceable later.
 */
#include "platform/ui/Application.h"

#include "BuildSettings.h"
#include "platform/ui/Window.h"

#include <QGuiApplication>

namespace {
QString &systemVersionSetting() {
    static QString version = qEnvironmentVariable("SHOPFRONT_SYSTEM_VERSION", "8.0");
    return version;
}
} // namespace

Application::Application() {
    // The cast gives null while no QGuiApplication exists. This constructor runs once, so the
    // first sharedApplication() call has to come after the QGuiApplication is made, or state
    // changes are not followed.
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState s) {
            // On the desktop the app leaves the front as Inactive only (another window took the
            // focus, or the window was minimised or hidden): it becomes active again after it.
            if (s == Qt::ApplicationActive)
                becomeActive();
            else if (s == Qt::ApplicationInactive)
                resignActive();
            else
                enterBackground();
        });
    }
}

Application *Application::sharedApplication() {
    static Application *app = new Application;
    return app;
}

Window *Application::keyWindow() const {
    if (m_delegate && m_delegate->window())
        return m_delegate->window();
    return Window::keyWindow();
}

bool Application::finishLaunching(const QVariantMap &launchOptions) {
    const bool ok = m_delegate ? m_delegate->didFinishLaunchingWithOptions(launchOptions) : true;
    // After the launch step, so that the delegate's applicationDidBecomeActive() finds what the
    // launch set up. Does nothing if Qt has already reported the app active.
    becomeActive();
    return ok;
}

void Application::becomeActive() {
    if (m_active)
        return;
    // The flags change before the delegate is called, so a nested becomeActive() from it returns
    // at once.
    m_active = true;
    m_inBackground = false;
    if (m_delegate)
        m_delegate->applicationDidBecomeActive();
    emit didBecomeActive();
}

void Application::resignActive() {
    m_active = false;
}

void Application::enterBackground() {
    if (m_inBackground)
        return;
    m_active = false;
    m_inBackground = true;
    if (m_delegate)
        m_delegate->applicationDidEnterBackground();
    emit didEnterBackground();
}

bool Application::handleOpenURL(const QUrl &url, const QString &sourceApplication) {
    return m_delegate ? m_delegate->openURL(url, sourceApplication) : false;
}

QString Application::shortVersion() {
    return QString::fromUtf8(BuildSettings::shortVersion);
}
QString Application::buildNumber() {
    return QString::fromUtf8(BuildSettings::buildNumber);
}
QString Application::systemVersion() {
    return systemVersionSetting();
}
void Application::setSystemVersion(const QString &version) {
    systemVersionSetting() = version;
}
double Application::systemVersionNumber() {
    // The part before the first dot counts: "8.1" gives 8, "10.3.2" gives 10, and text that is no
    // number gives 0.
    return systemVersionSetting().section('.', 0, 0).toDouble();
}

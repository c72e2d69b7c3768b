#pragma once
#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMutex>
#include <QTest>

#include "app/MainStoryboard.h"
#include "app/PlaceholderScreen.h"
#include "framework/BaseViewController.h"
#include "platform/kits/KitStandIn.h"
#include "platform/kits/TaeSDK.h"
#include "platform/kits/TencentOAuth.h"
#include "platform/kits/WeiboSDK.h"
#include "platform/system/NotificationCenter.h"
#include "platform/system/Timer.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/Window.h"
#include "services/AppShares.h"
#include "services/SINAShare.h"
#include "support/TestWait.h"

// Every log line of a test run, so that none can be found to carry a secret.
class LogCapture {
public:
    static void install() { previous() = qInstallMessageHandler(record); }
    static void uninstall() { qInstallMessageHandler(previous()); }
    static QStringList linesWith(const QString &secret) {
        QMutexLocker lock(&mutex());
        QStringList found;
        for (const QString &line : lines())
            if (line.contains(secret))
                found << line;
        return found;
    }
    static int count() {
        QMutexLocker lock(&mutex());
        return int(lines().size());
    }

private:
    static QStringList &lines() {
        static QStringList all;
        return all;
    }
    static QMutex &mutex() {
        static QMutex m;
        return m;
    }
    static QtMessageHandler &previous() {
        static QtMessageHandler handler = nullptr;
        return handler;
    }
    static void record(QtMsgType type, const QMessageLogContext &context, const QString &message) {
        {
            QMutexLocker lock(&mutex());
            lines() << message;
        }
        if (previous())
            previous()(type, context, message);
    }
};

// The sign-in flow as the tab frame shows it: a window whose root screen presents
// "LoginNavController" from the storyboard "Main". The outside kits' replies are routed as the
// app delegate routes them; notifications are recorded.
class SignInFlow : public QObject {
public:
    Window *window = nullptr;
    ViewController *root = nullptr;
    QList<Notification> posted;

    static void setUpOnce() {
        Animation::setScale(0);
        MainStoryboard::registerAll();
        Storyboard *board = Storyboard::storyboardWithName("Main");
        // The open-store step belongs to the store screens; a stand-in until they are there.
        if (!board->hasViewController("Register5ViewController"))
            board->registerViewController("Register5ViewController",
                                          [] { return new PlaceholderScreen(QStringLiteral("开店")); });
        KitStandIn::setUrlRouter([](const QUrl &url, const QString &) {
            if (url.scheme() == TaeSDK::urlScheme())
                return TaeSDK::sharedInstance()->handleOpenURL(url);
            if (TencentOAuth::CanHandleOpenURL(url))
                return TencentOAuth::HandleOpenURL(url);
            return WeiboSDK::handleOpenURL(url, AppShares::sinaShare());
        });
    }

    SignInFlow() {
        Timer::setManualClock(true);
        KitStandIn::resetAll();
        AlertView::dismissAll();
        for (const char *name : {"loginSuccess", "registerSiteSuccess", "LoginCallBack"})
            NotificationCenter::defaultCenter()->addObserver(this, name,
                                                             [this](const Notification &n) { posted << n; });
        window = new Window;
        root = new ViewController;
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        QApplication::setActiveWindow(window);
    }
    ~SignInFlow() override {
        AlertView::dismissAll();
        delete root; // with the flow it presented, before the views go with the window
        delete window;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Timer::setManualClock(false);
    }

    void present() { BaseViewController::presentLoginFlow(root, false); }
    NavigationController *nav() const {
        return qobject_cast<NavigationController *>(root->presentedViewController());
    }
    ViewController *top() const { return nav() ? nav()->topViewController() : nullptr; }
    template <class T> T *topAs() const { return qobject_cast<T *>(top()); }
    template <class T> bool waitForTop(int ms = 10000) const {
        return TestWait::until([this] { return topAs<T>() != nullptr; }, ms);
    }

    QStringList postedNames() const {
        QStringList names;
        for (const Notification &n : posted)
            names << n.name;
        return names;
    }

    static QString alertText() {
        AlertView *alert = AlertView::lastAlert();
        return alert && alert->isShown() ? alert->message() : QString();
    }
    static bool waitForAlert(int ms = 10000) {
        return TestWait::until([] { return !alertText().isEmpty(); }, ms);
    }

    // Typing into a field as a finger and keyboard would: a tap to focus, then the keys.
    static void type(QLineEdit *field, const QString &text) {
        field->setFocus();
        field->selectAll();
        if (text.isEmpty())
            QTest::keyClick(field, Qt::Key_Backspace);
        else
            QTest::keyClicks(field, text);
    }
    // One tap on a button; with the keyboard up it also puts the keyboard away.
    static void press(QAbstractButton *button) { QTest::mouseClick(button, Qt::LeftButton); }
};

/*
 * Exercises the app-wide services and the screen controllers of the platform layer, from opening
 * addresses and saving pictures to presenting one screen over another. Much of the state belongs
 * to the process (records, the scripted pick, the system version, whether texts can be sent), so
 * tests clear a record before counting and set some switches back afterwards. RecordingAppDelegate
 * and PickerClient note the calls they get, and the tests compare these notes. Tests that show a
 * window take its root controller away before the local objects are destroyed.
 */
#include <QFile>
#include <QPushButton>
#include <QTest>

#include "platform/system/Analytics.h"
#include "platform/system/Pasteboard.h"
#include "platform/system/PhotoAlbum.h"
#include "platform/system/UrlOpener.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Application.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImagePickerController.h"
#include "platform/ui/MessageComposeViewController.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Nib.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "support/TestMain.h"

// A view from an interface file, which finishes its set-up once loaded.
class BadgeView : public QWidget {
    Q_OBJECT
public:
    // Invokable, so that it can be called by name through the meta-object; QWidget itself has no
    // such method.
    Q_INVOKABLE void awakeFromNib() { awoken = true; }
    bool awoken = false;
};

// Writes each call into one log, so that a single comparison checks the order as well as the
// arguments.
class RecordingAppDelegate : public ApplicationDelegate {
public:
    bool didFinishLaunchingWithOptions(const QVariantMap &options) override {
        log << "launch:" + options.value("k").toString();
        return true;
    }
    void applicationDidBecomeActive() override { log << "active"; }
    void applicationDidEnterBackground() override { log << "background"; }
    bool openURL(const QUrl &url, const QString &source) override {
        log << "url:" + url.toString() + ":" + source;
        // Only this made-up scheme is turned down, which lets the test see the answer travel back
        // to the caller.
        return url.scheme() != "refused";
    }
    QStringList log;
};

// ViewController comes first because moc needs the QObject base at the head of the list. The other
// two bases are plain delegate interfaces, so one object can serve both kinds of screen.
class PickerClient : public ViewController,
                     public ImagePickerControllerDelegate,
                     public MessageComposeViewControllerDelegate {
    Q_OBJECT
public:
    void imagePickerController(ImagePickerController *picker, const QImage &image) override {
        picked = image;
        // Closing the screen is left to the delegate, here and in the two methods below.
        picker->dismissViewControllerAnimated(false);
    }
    void imagePickerControllerDidCancel(ImagePickerController *picker) override {
        cancelled = true;
        picker->dismissViewControllerAnimated(false);
    }
    void messageComposeViewController(MessageComposeViewController *c, Result result) override {
        results << result;
        c->dismissViewControllerAnimated(false);
    }
    QImage picked;
    bool cancelled = false;
    // Kept as ints, in the order of the calls, to be compared with a list of the enum's values.
    QList<int> results;
};

class TestSystem : public QObject {
    Q_OBJECT
private slots:
    // Screens presented with animation are in place without a real delay.
    void initTestCase() { Animation::setScale(0); }

    void urlOpenerRecordsAndOpensOnlyWebAddresses() {
        UrlOpener::clearRecord();
        QVERIFY(UrlOpener::openURL(QUrl("https://example.com/a")));
        QVERIFY(!UrlOpener::openURL(QUrl("weixin://app")));
        QVERIFY(!UrlOpener::openURL(QUrl("javascript:alert(1)")));
        QVERIFY(UrlOpener::canOpenURL(QUrl("http://x")));
        // The two refused addresses are recorded as well, while canOpenURL() adds nothing: three
        // calls, three entries.
        QCOMPARE(UrlOpener::openedURLs().size(), 3);
    }

    void pasteboardKeepsTheText() {
        Pasteboard::generalPasteboard()->setString("http://web/share?id=1");
        QCOMPARE(Pasteboard::generalPasteboard()->string(), QString("http://web/share?id=1"));
    }

    void photoAlbumWritesIntoThePicturesFolder() {
        QImage picture(20, 10, QImage::Format_RGB32);
        picture.fill(Qt::red);
        const QString first = PhotoAlbum::saveImage(picture);
        // The same picture saved twice must get a new file, not replace the first.
        const QString second = PhotoAlbum::saveImage(picture);
        QVERIFY(first.startsWith(PhotoAlbum::folder()));
        QVERIFY(first != second);
        QCOMPARE(PhotoAlbum::savedImages().size(), 2);
        QCOMPARE(QImage(first).size(), QSize(20, 10));
        // A null picture can't be saved, and the empty path says so.
        QVERIFY(PhotoAlbum::saveImage(QImage()).isEmpty());
    }

    void analyticsRecordsWhatItIsTold() {
        Analytics::clearRecords();
        Analytics::startWithAppkey("k", 1, "App Store");
        Analytics::beginLogPageView("LoginViewController");
        // Each call becomes one text, its name and arguments joined by colons, in the order they
        // were made.
        QCOMPARE(Analytics::records(), (QStringList{"start:k:1:App Store", "begin:LoginViewController"}));
    }

    void picturesByNameWithOrWithoutExtension() {
        QVERIFY(!Image::imageNamed("loading_out.png").isNull());
        QCOMPARE(Image::pathFor("loading_out"), Image::pathFor("loading_out.png"));
        QVERIFY(Image::imageNamed("no_such_picture.png").isNull());
    }

    void interfaceFilesAwakeTheirViews() {
        // Here the type in the call says what to build. awakeFromNib() has run by the time load()
        // returns, and the caller deletes the view.
        auto *made = Nib::load<BadgeView>("BadgeView");
        QVERIFY(made->awoken);
        delete made;
        // Loading by name alone needs a factory registered under that name first. The result is
        // then cast to the real type.
        Nib::registerView("BadgeView", [] { return new BadgeView; });
        auto *registered = qobject_cast<BadgeView *>(Nib::load("BadgeView"));
        QVERIFY(registered && registered->awoken);
        delete registered;
        // A name with no view behind it gives null.
        QVERIFY(!Nib::load("Missing"));
    }

    void lifeCycleAndIncomingUrlsReachTheDelegate() {
        RecordingAppDelegate delegate;
        Application *app = Application::sharedApplication();
        app->setDelegate(&delegate);
        // Going to the background before the launch must not reach the delegate: the log compared
        // below starts with the launch.
        app->enterBackground();
        // Finishing the launch also makes the app active, hence two entries from one call.
        app->finishLaunching({{"k", "v"}});
        app->enterBackground();
        QVERIFY(!app->handleOpenURL(QUrl("refused://x"), "com.tencent.mqq"));
        QCOMPARE(delegate.log,
                 (QStringList{"launch:v", "active", "background", "url:refused://x:com.tencent.mqq"}));
        // The delegate is a local object and the application outlives it, so the pointer is
        // cleared before the test ends.
        app->setDelegate(nullptr);
        QVERIFY(!Application::shortVersion().isEmpty());
        QVERIFY(!Application::buildNumber().isEmpty());
        Application::setSystemVersion("7.1.2");
        // Only the first number counts: 7.1.2 gives 7.0, not 7.1.
        QCOMPARE(Application::systemVersionNumber(), 7.0);
        // The version is shared by the process, so the tests after this one see 8.0.
        Application::setSystemVersion("8.0");
    }

    void statusBarWishesAreRecorded() {
        class Light : public ViewController {
        public:
            StatusBarStyle preferredStatusBarStyle() const override { return StatusBarStyle::LightContent; }
        } light;
        // The controller's override is asked here and the answer goes to the application, even
        // though the controller is in no window.
        light.setNeedsStatusBarAppearanceUpdate();
        QCOMPARE(Application::sharedApplication()->statusBarStyle(), StatusBarStyle::LightContent);
    }

    void scriptedPickerHandsOverItsPicture() {
        Window window;
        PickerClient client;
        window.setRootViewController(&client);
        window.makeKeyAndVisible();
        QVERIFY(!ImagePickerController::isSourceTypeAvailable(ImagePickerController::Camera));
        QVERIFY(ImagePickerController::isSourceTypeAvailable(ImagePickerController::PhotoLibrary));
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        // Set before the picker is presented, which then hands over this picture without a user.
        ImagePickerController::scriptNextPick(picture);
        auto *picker = new ImagePickerController;
        picker->setDelegate(&client);
        client.presentViewController(picker, true);
        // Waits with the event loop running, since the picture need not be there when presenting
        // returns.
        QTRY_VERIFY(!client.picked.isNull());
        QCOMPARE(client.picked.size(), QSize(40, 30));
        QVERIFY(!client.presentedViewController());

        // A null picture scripted as the next pick stands for the user cancelling.
        ImagePickerController::scriptNextPick(QImage());
        auto *second = new ImagePickerController;
        second->setDelegate(&client);
        client.presentViewController(second, false);
        QTRY_VERIFY(client.cancelled);
        // The client is declared after the window and so destroyed before it; the window must let
        // go of it first.
        window.setRootViewController(nullptr);
    }

    void smsComposerRecordsTheSentBody() {
        Window window;
        PickerClient client;
        window.setRootViewController(&client);
        window.makeKeyAndVisible();
        QVERIFY(!MessageComposeViewController::canSendText());
        // Sending is off at the start; it is switched on for this test and off again at its end.
        MessageComposeViewController::setCanSendText(true);
        QVERIFY(MessageComposeViewController::canSendText());
        MessageComposeViewController::clearSent();
        auto *sms = new MessageComposeViewController;
        sms->setBody("来看看我的小店 http://web/s/1");
        sms->setMessageComposeDelegate(&client);
        client.presentViewController(sms, false);
        // The buttons are found by object name, so renaming them in the composer breaks this test.
        QTest::mouseClick(sms->view()->findChild<QPushButton *>("send"), Qt::LeftButton);
        QCOMPARE(MessageComposeViewController::sentBodies(), QStringList{"来看看我的小店 http://web/s/1"});
        auto *other = new MessageComposeViewController;
        other->setMessageComposeDelegate(&client);
        client.presentViewController(other, false);
        QTest::mouseClick(other->view()->findChild<QPushButton *>("cancel"), Qt::LeftButton);
        QCOMPARE(client.results, (QList<int>{MessageComposeViewControllerDelegate::Sent,
                                             MessageComposeViewControllerDelegate::Cancelled}));
        // The cancelled message added nothing: there is still only the one that was sent.
        QCOMPARE(MessageComposeViewController::sentBodies().size(), 1);
        MessageComposeViewController::setCanSendText(false);
        window.setRootViewController(nullptr);
    }

    void navigationBarCanBeHiddenAndMoved() {
        Window window;
        auto *root = new ViewController;
        NavigationController nav(root);
        window.setRootViewController(&nav);
        window.makeKeyAndVisible();
        // The bar is 44 high and sits below a 20 high status bar on a 375x667 screen.
        QCOMPARE(nav.navigationBar()->geometry(), QRect(0, 20, 375, 44));
        nav.setNavigationBarHidden(true);
        // With the bar hidden the screen's view takes the full height, the status bar's strip
        // included.
        QCOMPARE(root->view()->geometry(), QRect(0, 0, 375, 667));
        nav.setNavigationBarHidden(false);
        // 20 + 44 = 64 is taken from the top, which leaves 667 - 64 = 603.
        QCOMPARE(root->view()->geometry(), QRect(0, 64, 375, 603));
        nav.navigationBar()->setGeometry(0, -88, 375, 44); // a screen slides it away
        QCOMPARE(nav.navigationBar()->y(), -88);
        auto *next = new ViewController;
        // Replacing the stack must not lay the bar out anew, or it would jump back to where the
        // previous screen had moved it from.
        nav.setViewControllers({root, next}, false);
        QCOMPARE(nav.topViewController(), next);
        QCOMPARE(nav.navigationBar()->y(), -88);
        window.setRootViewController(nullptr);
    }

    void presentingOverAPresentedScreenStacksOnTop() {
        Window window;
        ViewController root;
        window.setRootViewController(&root);
        window.makeKeyAndVisible();
        auto *first = new ViewController;
        auto *second = new ViewController;
        root.presentViewController(first, false);
        // The root already presents the first screen, so the second goes on top of that one and
        // has it, not the root, as its presenter.
        root.presentViewController(second, false);
        QCOMPARE(first->presentedViewController(), second);
        QCOMPARE(second->presentingViewController(), first);
        QPointer<ViewController> a(first), b(second);
        // Dismissing from the root takes down the whole chain, not just the top screen.
        root.dismissViewControllerAnimated(false);
        QVERIFY(!root.presentedViewController());
        // The dismissed screens are deleted later through the event queue. Sending those events
        // now lets the QPointers turn null before the check.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!a && !b);
        QVERIFY(root.isAppeared());
        window.setRootViewController(nullptr);
    }
};

// Each class with Q_OBJECT here is defined in a .cpp, so the moc output has to be included below
// it.
SF_TEST_MAIN(TestSystem)
#include "tst_system.moc"

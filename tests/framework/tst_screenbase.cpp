/*
 * Exercises the behaviour that BaseViewController gives its screens, using real widgets in a shown
 * window: sign-in on an error code, keyboard and focus, page reports, web pages, bar buttons,
 * navigation bar fade and the update check. A small form screen stands in for an app screen;
 * init() builds it inside a navigation controller and a window, the test drives it by clicks or
 * direct calls, and cleanup() takes the lot down. The update tests also need an ApiFixture, with
 * sign-in and any scripted reply in place before checkUpdate() is called, and then wait for the
 * answer. The version comparison and blank-string tests check static functions and don't use the
 * screen.
 */
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "app/MainStoryboard.h"
#include "framework/BaseViewController.h"
#include "framework/BaseViewModel.h"
#include "framework/Request.h"
#include "framework/VersionText.h"
#include "platform/store/UserDefaults.h"
#include "platform/system/Analytics.h"
#include "platform/system/UrlOpener.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Animation.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/SwipeBackGesture.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Window.h"
#include "support/ApiFixture.h"
#include "support/Screenshot.h"
#include "support/TestMain.h"

// A screen with a view model, a text field and a button, as the sign-in screens have.
class FormViewController : public BaseViewController {
    Q_OBJECT
public:
    // The widgets stay null until viewDidLoad() has run, so a test may touch them only on a screen
    // whose view has been loaded, such as one already shown or pushed.
    QLineEdit *field = nullptr;
    QLineEdit *field2 = nullptr;
    QPushButton *button = nullptr;
    int presses = 0;

protected:
    // The model is created with the screen as its argument and handed over through setViewModel(),
    // which lets the tests reach it again through viewModel().
    void createViewModel() override { setViewModel(SceneModel::create<BaseViewModel>(this)); }
    // The base runs first, then the widgets are made as children of view(), so they move with it
    // when a test lifts the view. The positions matter to focusRules(): the fields cover x 20 to
    // 220 and the button starts at y 300, which leaves free background beside and between them.
    void viewDidLoad() override {
        BaseViewController::viewDidLoad();
        field = new QLineEdit(view());
        field->setGeometry(20, 20, 200, 30);
        field2 = new QLineEdit(view());
        field2->setGeometry(20, 70, 200, 30);
        button = new QPushButton("下一步", view());
        button->setGeometry(20, 300, 200, 40);
        connect(button, &QPushButton::clicked, this, [this] { ++presses; });
    }
};

// QtTest runs the private slots as tests and takes the rows for a test from the slot of the same
// name ending in _data. A failed check returns from the test at once, but cleanup() still runs, so
// whatever must be undone belongs there and not at the end of a test.
class TestScreenBase : public QObject {
    Q_OBJECT
private slots:
    // Runs once, before the first test. Many tests check navigation, keyboard or view position
    // straight after an action without waiting, so the animation scale is set to 0 for the whole
    // run.
    void initTestCase() {
        Animation::setScale(0);
        MainStoryboard::registerAll();
    }
    // Runs before every test and again for every data row, so no row sees text, focus or pushed
    // screens left by another.
    void init() {
        window = new Window;
        screen = new FormViewController;
        nav = new NavigationController(screen);
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        // QApplication::focusWidget() gives a widget only while a window of the application is
        // active, and focusRules() depends on it.
        QApplication::setActiveWindow(window);
        // The update tests expect exactly one opened URL, so records from an earlier test must not
        // count.
        UrlOpener::clearRecord();
    }
    void cleanup() {
        AlertView::dismissAll();
        // A window holds its root's view only; the screens are ours to delete.
        ViewController *root = window->rootViewController();
        // The root was read above because the window can't be asked once it is gone. Normally the
        // root is nav, and deleting both would free it twice; showUrlPushesTheWebPage() puts a tab
        // bar controller in its place, and then both need deleting.
        delete window;
        if (root != nav)
            delete root;
        delete nav;
        // Objects released with deleteLater() would otherwise wait for an event loop and live on
        // into the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // optionalUpdateAlert() changes the system version to 7.1. Restoring it here works even
        // when that test stops at a failed check.
        Application::setSystemVersion("8.0");
    }

    void blankStrings_data() {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("blank");
        QTest::newRow("none") << QVariant() << true;
        // This differs from the row above: QVariant() is invalid, while this one is a valid
        // variant that holds a null pointer. Both must count as blank.
        QTest::newRow("null object") << QVariant::fromValue(nullptr) << true;
        QTest::newRow("json null") << QVariant(QJsonValue(QJsonValue::Null)) << true;
        QTest::newRow("empty") << QVariant(QString("")) << true;
        QTest::newRow("null text") << QVariant(QString()) << true;
        QTest::newRow("spaces") << QVariant("   ") << true;
        QTest::newRow("tabs") << QVariant("\t\t") << true;
        QTest::newRow("ideographic space") << QVariant("\u3000") << true;
        QTest::newRow("letter in spaces") << QVariant(" a ") << false;
        QTest::newRow("chinese") << QVariant("店") << false;
        // QString::trimmed() would strip the newline and make this blank, so it can't simply
        // replace the trimming that isBlankString() does.
        QTest::newRow("newline is not trimmed") << QVariant("\n") << false;
    }
    void blankStrings() {
        QFETCH(QVariant, value);
        QFETCH(bool, blank);
        QCOMPARE(BaseViewController::isBlankString(value), blank);
    }

    void errorCodeOnePresentsSignInOnce() {
        BaseViewModel *vm = screen->viewModel();
        QVERIFY(vm);
        // Only code 1 asks for sign-in. Neither 0 nor another error such as 2 may present
        // anything.
        vm->setErrorcode(0);
        vm->setErrorcode(2);
        QVERIFY(!nav->presentedViewController());
        vm->setErrorcode(1);
        ViewController *login = nav->presentedViewController();
        QVERIFY(login);
        QCOMPARE(login->storyboardIdentifier(), QString("LoginNavController"));
        // The code may arrive as text as well as a number. Here it repeats the failure while
        // sign-in is already up, so the same controller must stay and nothing may be stacked on
        // top of it.
        vm->setErrorcode("1");
        QCOMPARE(nav->presentedViewController(), login);
        QVERIFY(!login->presentedViewController());
        QVERIFY(!saveScreenshot(window, "signin_presented").isEmpty());

        // A second screen failing while the flow is up presents nothing either.
        auto *other = new FormViewController;
        nav->pushViewController(other, false);
        other->viewModel()->setErrorcode(1);
        QVERIFY(!login->presentedViewController());
    }

    void errorCodeAlreadyOneWhenTheWatchStarts() {
        // The view model exists before the view loads; the watch reads its current value.
        class Early : public FormViewController {
        protected:
            void createViewModel() override {
                auto *vm = SceneModel::create<BaseViewModel>(this);
                // The code is set before setViewModel(), so no later change will announce it. It
                // is a double here, which must count as 1 just as the integer and the text do.
                vm->setErrorcode(1.0);
                setViewModel(vm);
            }
        };
        auto *early = new Early;
        nav->pushViewController(early, false);
        QVERIFY(nav->presentedViewController());
    }

    // Real clicks, then typing into whatever holds the focus, as a person with a mouse does.
    void focusRules_data() {
        QTest::addColumn<QString>("first"); // clicked before, "" for nothing
        QTest::addColumn<QString>("click"); // the click under test
        QTest::addColumn<QString>("typedInto");
        QTest::addColumn<int>("presses");
        QTest::newRow("click into a field, type") << ""
                                                  << "field"
                                                  << "field" << 0;
        QTest::newRow("click into the field that edits") << "field"
                                                         << "field"
                                                         << "field" << 0;
        QTest::newRow("click from one field into another") << "field"
                                                           << "field2"
                                                           << "field2" << 0;
        // The single click must do two things: end editing and reach the button. If the first
        // click were spent on hiding the keyboard, presses would be 0.
        QTest::newRow("one click on a button while a field edits") << "field"
                                                                   << "button"
                                                                   << "" << 1;
        QTest::newRow("a tap on the background ends editing") << "field"
                                                              << "background"
                                                              << "" << 0;
        QTest::newRow("a button without a keyboard") << ""
                                                     << "button"
                                                     << "" << 1;
    }
    void focusRules() {
        QFETCH(QString, first);
        QFETCH(QString, click);
        QFETCH(QString, typedInto);
        QFETCH(int, presses);
        // Any name but the three widgets clicks the background. The point (260, 200) is right of
        // the fields, which end at x 220, and above the button, which starts at y 300.
        auto clickOn = [this](const QString &name) {
            if (name == "field")
                QTest::mouseClick(screen->field, Qt::LeftButton, {}, QPoint(30, 15));
            else if (name == "field2")
                QTest::mouseClick(screen->field2, Qt::LeftButton, {}, QPoint(30, 15));
            else if (name == "button")
                QTest::mouseClick(screen->button, Qt::LeftButton);
            else
                QTest::mouseClick(screen->view(), Qt::LeftButton, {}, QPoint(260, 200));
        };
        if (!first.isEmpty()) {
            clickOn(first);
            // Makes sure the field really is editing before the click under test; otherwise the
            // rows that end editing would pass without having tested it.
            QVERIFY(Keyboard::isVisible());
        }
        clickOn(click);
        QWidget *focus = QApplication::focusWidget();
        // With no focus widget the keys go to the window, since keyClicks() needs a widget. They
        // must then turn up in neither field, which the two comparisons below check.
        QTest::keyClicks(focus ? focus : window, "138");
        QCOMPARE(screen->field->text(), typedInto == "field" ? QString("138") : QString());
        QCOMPARE(screen->field2->text(), typedInto == "field2" ? QString("138") : QString());
        QCOMPARE(screen->presses, presses);
        // The keyboard must be up exactly when the typing landed in a field, so an empty typedInto
        // also means a hidden keyboard.
        QCOMPARE(Keyboard::isVisible(), !typedInto.isEmpty());
    }

    void buttonClickPutsALiftedViewBack() {
        QTest::mouseClick(screen->field, Qt::LeftButton);
        QVERIFY(Keyboard::isVisible());
        // The screen lifts itself above the keyboard...
        screen->view()->move(0, -100);
        // mouseClick() sends the event to the button itself, at its centre, so the lifted view
        // doesn't make the click miss.
        QTest::mouseClick(screen->button, Qt::LeftButton);
        QCOMPARE(screen->presses, 1);
        QVERIFY(!Keyboard::isVisible());
        // ...and the base puts it back once the keyboard has gone.
        QCOMPARE(screen->view()->geometry(), screen->viewFrame());
        // Pins the frame itself, so that the comparison above can't pass merely because the view
        // and viewFrame() share a wrong position.
        QCOMPARE(screen->viewFrame().y(), 64);
    }

    // The covered screen is moved to -100 by hand, then the keyboard comes and goes on the screen
    // above it. If the covered one still reacted, its view would be put back and y would no longer
    // be -100.
    void keyboardIsIgnoredWhileTheScreenIsAway() {
        auto *next = new FormViewController;
        nav->pushViewController(next, false);
        screen->view()->move(0, -100);
        next->field->setFocus();
        QVERIFY(Keyboard::isVisible());
        QTest::mouseClick(next->view(), Qt::LeftButton, {}, QPoint(260, 200));
        QVERIFY(!Keyboard::isVisible());
        QCOMPARE(screen->view()->y(), -100);
    }

    void pagesAreReportedUnderTheClassName() {
        // Drops whatever was recorded while init() showed the first screen. The list below then
        // holds the push and the pop alone: in both, the page being left ends before the other
        // begins.
        Analytics::clearRecords();
        auto *next = new FormViewController;
        nav->pushViewController(next, false);
        nav->popViewControllerAnimated(false);
        QCOMPARE(Analytics::records(), (QStringList{"end:FormViewController", "begin:FormViewController",
                                                    "end:FormViewController", "begin:FormViewController"}));
    }

    void showUrlPushesTheWebPage() {
        auto *tabs = new TabBarController;
        auto *tabNav = new NavigationController(new FormViewController);
        tabs->setViewControllers({tabNav});
        // Replaces nav as the window's root, the case for which cleanup() compares the two. The
        // page must be pushed on the navigation controller inside the tab, and the tab bar must be
        // hidden while it shows.
        window->setRootViewController(tabs);
        auto *root = qobject_cast<BaseViewController *>(tabNav->topViewController());
        root->showUrl("http://127.0.0.1/dt/help/v1", "新手帮助");
        ViewController *web = tabNav->topViewController();
        QCOMPARE(web->storyboardIdentifier(), QString("WebViewController"));
        QCOMPARE(web->property("strUrl").toString(), QString("http://127.0.0.1/dt/help/v1"));
        QCOMPARE(web->title(), QString("新手帮助"));
        QVERIFY(!tabs->isTabBarShown());
    }

    void barButtonsAndTitle() {
        auto *next = new FormViewController;
        nav->pushViewController(next, false);
        // Position 0 is the left button and 1 the right. The left one gets an image name and the
        // right one a text with a colour.
        next->showBarButton(0, "loading_in.png");
        QVERIFY(next->navigationItem()->leftBarButtonItem());
        QVERIFY(!nav->interactivePopGestureRecognizer()->delegate());
        auto *left =
            qobject_cast<QAbstractButton *>(next->navigationItem()->leftBarButtonItem()->customView());
        QCOMPARE(left->size(), QSize(37, 40));
        next->showBarButton(1, "保存", Qt::white);
        QCOMPARE(next->navigationItem()->rightBarButtonItem()->customView()->height(), 44);
        next->showBarButton(2, "保存", Qt::white); // no such position
        next->setTitleText("我的店铺");
        auto *label = next->navigationItem()->titleView()->findChild<QLabel *>();
        QCOMPARE(label->property("tag").toInt(), 100);
        QCOMPARE(label->text(), QString("我的店铺"));
        QCOMPARE(label->height(), 44);
        // After an empty title is set, the same setTitleText() call that produced a label above
        // must leave no title view.
        next->setTitle("");
        next->setTitleText("我的店铺");
        QVERIFY(!next->navigationItem()->titleView());
        // The pointer was taken before the later calls, so this also relies on the right button
        // and the title leaving the left button in place. Clicking it pops back to the first
        // screen.
        QTest::mouseClick(left, Qt::LeftButton);
        QCOMPARE(nav->topViewController(), screen);
    }

    // The fade isn't a steady climb with y. The bar is clear at -80, -60 and -54, half opaque at
    // -90 and again from 0 to 50, and opaque at 51, the only row where it stops being translucent.
    void navigationBarFade_data() {
        QTest::addColumn<double>("y");
        QTest::addColumn<int>("alpha");
        QTest::addColumn<bool>("translucent");
        QTest::newRow("-60 clear") << -60.0 << 0 << true;
        QTest::newRow("-80 clear") << -80.0 << 0 << true;
        QTest::newRow("-54 clear") << -54.0 << 0 << true;
        QTest::newRow("-90 half") << -90.0 << 128 << true;
        QTest::newRow("0 half") << 0.0 << 128 << true;
        QTest::newRow("50 half") << 50.0 << 128 << true;
        QTest::newRow("51 opaque") << 51.0 << 255 << false;
    }
    void navigationBarFade() {
        QFETCH(double, y);
        QFETCH(int, alpha);
        QFETCH(bool, translucent);
        screen->delegateScrollViewDidScroll(y);
        NavigationBar *bar = nav->navigationBar();
        const QColor c = bar->backgroundImage().toImage().pixelColor(0, 0);
        // Half of 255 is 127.5, so 127 and 128 are both fair results, hence the tolerance of 1. At
        // alpha 0 a premultiplied pixel keeps no colour, so the colour is checked only for the
        // other rows.
        QVERIFY(qAbs(c.alpha() - alpha) <= 1);
        if (alpha) // within the rounding of a premultiplied picture
            QVERIFY(qAbs(c.red() - 255) <= 1 && qAbs(c.green() - 136) <= 1 && qAbs(c.blue() - 102) <= 1);
        QCOMPARE(bar->isTranslucent(), translucent);
    }

    void versionsCompareNumberByNumber_data() {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("order");
        // As decimal fractions 1.10 would be less than 1.9; compared part by part, 10 is greater
        // than 9.
        QTest::newRow("1.10 > 1.9") << "1.10"
                                    << "1.9" << 1;
        // A part that one side lacks counts as 0, so 2 compares like 2.0, while 1.0.1 still beats
        // 1.0.
        QTest::newRow("2.0 = 2") << "2.0"
                                 << "2" << 0;
        QTest::newRow("1.0.1 > 1.0") << "1.0.1"
                                     << "1.0" << 1;
        QTest::newRow("1.2 < 1.10") << "1.2"
                                    << "1.10" << -1;
        QTest::newRow("empty < 1") << ""
                                   << "1" << -1;
        // Parts longer than any integer compare by their digits, never through an overflow.
        QTest::newRow("20-digit part > 1") << "99999999999999999999.1"
                                           << "1.0" << 1;
        QTest::newRow("20-digit parts, last digit") << "1.99999999999999999998"
                                                    << "1.99999999999999999999" << -1;
        QTest::newRow("long part = itself") << "123456789012345678901234.5"
                                            << "123456789012345678901234.5" << 0;
        QTest::newRow("leading zeros = none") << "1.007"
                                              << "1.7" << 0;
        QTest::newRow("3beta = 3") << "3beta"
                                   << "3" << 0;
        // 2^64 doesn't fit in an unsigned 64-bit integer and would wrap to 0, turning the order
        // round. The digits must decide instead.
        QTest::newRow("2^64 > 2^64-1") << "18446744073709551616"
                                       << "18446744073709551615" << 1;
    }
    void versionsCompareNumberByNumber() {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, order);
        // The result must be exactly -1, 0 or 1, not just any number with the right sign.
        QCOMPARE(VersionText::compare(a, b), order);
    }

    void optionalUpdateAlert() {
        ApiFixture fx;
        fx.signIn();
        const QString newer = bumped();
        // Here forceupdate is the number 0; the forced test sends the text "1", so both forms have
        // to be understood.
        fx.api.script("/dt/checkupdate/v1", FakeReply::ok({{"version", newer},
                                                           {"changelog", "修复了一些问题"},
                                                           {"updateurl", "x"},
                                                           {"forceupdate", 0},
                                                           {"version_int", 20},
                                                           {"versioncode", 20}}));
        screen->checkUpdate();
        QVERIFY(TestWait::until([] { return AlertView::lastAlert() != nullptr; }, 10000));
        AlertView *alert = AlertView::lastAlert();
        QCOMPARE(alert->title(), "发现新版本" + newer);
        QCOMPARE(alert->message(), QString("修复了一些问题"));
        // The order matters to the clicks below: index 0 cancels and index 1 updates. Tag 1 marks
        // this alert, while the forced one carries tag 2.
        QCOMPARE(alert->buttonTitles(), (QStringList{"取消", "更新"}));
        QCOMPARE(alert->tag(), 1);
        QCOMPARE(AlertView::visibleAlerts().size(), 1);
        QCOMPARE(fx.api.lastRequest("/dt/checkupdate/v1").field("curversion"), Application::shortVersion());
        // The check also stores version_int from the reply in the user defaults, not only shows
        // the alert.
        QCOMPARE(UserDefaults::standardUserDefaults()->integerForKey("version_int"), 20);
        QVERIFY(!saveScreenshot(window, "update_alert").isEmpty());
        QTest::mouseClick(alert->buttonAtIndex(0), Qt::LeftButton);
        QVERIFY(UrlOpener::openedURLs().isEmpty());

        // Under 7.1 the update button must open an address containing /app/id. The forced test
        // sets no version and expects the reviews address instead. No reply is scripted again, so
        // the second check relies on the one above.
        Application::setSystemVersion("7.1");
        screen->checkUpdate();
        QVERIFY(TestWait::until([] { return AlertView::lastAlert() != nullptr; }, 10000));
        QTest::mouseClick(AlertView::lastAlert()->buttonAtIndex(1), Qt::LeftButton);
        QCOMPARE(UrlOpener::openedURLs().size(), 1);
        QVERIFY(UrlOpener::openedURLs().first().toString().contains("/app/id"));
    }

    void forcedUpdateAlertOpensTheReviewsPage() {
        ApiFixture fx;
        fx.signIn();
        fx.api.script(
            "/dt/checkupdate/v1",
            FakeReply::ok({{"version", bumped()}, {"changelog", "必须更新"}, {"forceupdate", "1"}}));
        screen->checkUpdate();
        QVERIFY(TestWait::until([] { return AlertView::lastAlert() != nullptr; }, 10000));
        AlertView *alert = AlertView::lastAlert();
        // A forced update can't be declined: there is no cancel button, and index 0, which cancels
        // the optional alert, is the update button here.
        QCOMPARE(alert->buttonTitles(), QStringList{"更新"});
        QCOMPARE(alert->tag(), 2);
        QTest::mouseClick(alert->buttonAtIndex(0), Qt::LeftButton);
        QCOMPARE(UrlOpener::openedURLs().size(), 1);
        QVERIFY(UrlOpener::openedURLs().first().toString().contains("viewContentsUserReviews"));
    }

    void sameVersionOffersNothing() {
        ApiFixture fx;
        fx.signIn();
        fx.api.script("/dt/checkupdate/v1", FakeReply::ok({{"version", Application::shortVersion()}}));
        screen->checkUpdate();
        auto *request = screen->findChild<Request *>();
        QVERIFY(request);
        // The absence of an alert can't be waited for, and checking before the reply arrives would
        // prove nothing. So the test finds the request among the screen's children and waits until
        // it has finished.
        QVERIFY(ApiFixture::waitForOutcome(request));
        QVERIFY(AlertView::visibleAlerts().isEmpty());
    }

    void refusedCheckShowsItsMessageOrChangelog() {
        ApiFixture fx;
        fx.signIn();
        screen->checkUpdate(); // the server's own answer: already the newest
        QVERIFY(TestWait::until([] { return AlertView::lastAlert() != nullptr; }, 10000));
        QCOMPARE(AlertView::lastAlert()->title(), QString("提示"));
        QCOMPARE(AlertView::lastAlert()->message(), QString("当前已是最新版本"));
        // The wait below asks only whether an alert exists, so the first one has to go before the
        // second check.
        AlertView::dismissAll();
        fx.api.script(
            "/dt/checkupdate/v1",
            FakeReply::json({{"success", 0}, {"errorcode", 0}, {"msg", "x"}, {"changelog", "新功能"}}));
        screen->checkUpdate();
        QVERIFY(TestWait::until([] { return AlertView::lastAlert() != nullptr; }, 10000));
        // When a refusal carries a changelog, that text is shown after a line break, and the "x"
        // in msg doesn't appear.
        QCOMPARE(AlertView::lastAlert()->message(), QString("\n新功能"));
    }

private:
    // A version one above the running one in its last number.
    static QString bumped() {
        // Adds to the last part as a number, without carrying: 1.2.9 would become 1.2.10, which is
        // newer when versions are compared part by part. Being derived from the running version,
        // it stays newer whatever that version is.
        QStringList parts = Application::shortVersion().split('.');
        parts.last() = QString::number(parts.last().toInt() + 1);
        return parts.join('.');
    }

    // Set anew by init() and valid only until cleanup(), so a test must not keep these pointers
    // for a later one.
    Window *window = nullptr;
    FormViewController *screen = nullptr;
    NavigationController *nav = nullptr;
};

// The moc include has to follow because the classes with Q_OBJECT are declared in this source file
// and not in a header.
SF_TEST_MAIN(TestScreenBase)
#include "tst_screenbase.moc"

/*
 * Drives navigation stacks, modal screens, tabs, segues, alerts, the keyboard and timers inside
 * one real window and checks what the user and the screens would notice. Screens and a recording
 * delegate append to a shared log, and a test usually sets up its screens, clears the log,
 * performs one step and compares the exact order of entries. Animations run at scale 0 except in
 * one test, so the outcome of an animated call can be read on the next line. A new window is made
 * before each test and torn down after it.
 */
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "platform/system/NotificationCenter.h"
#include "platform/system/Timer.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Animation.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/SwipeBackGesture.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Window.h"
#include "support/TestMain.h"

namespace {
// Screens and delegate write to the same list, so a comparison also fixes how their calls
// interleave. init() empties it for each test, and tests empty it again once their set-up has made
// its own entries.
QStringList events;
}

// A screen that writes down every hook it hears.
class LoggingScreen : public ViewController {
    Q_OBJECT
    Q_PROPERTY(QString goods READ goods WRITE setGoods)
public:
    // The name is also the object name, because RecordingDelegate knows a screen only through
    // objectName().
    explicit LoggingScreen(const QString &name = "S") : m_name(name) { setObjectName(name); }
    QString goods() const { return m_goods; }
    void setGoods(const QString &goods) { m_goods = goods; }
    // These two copies of goods are taken at different hooks, which shows whether the value was
    // already there when the view loaded and not just by the time it appeared.
    QString goodsWhenLoaded;
    QString goodsWhenAppeared;

    // Runs on the source screen while the destination is still unseen. With sender "42" the
    // destination receives "item-42"; a destination of another class fails the cast and is left
    // untouched.
    void prepareForSegue(StoryboardSegue *segue, const QVariant &sender) override {
        events << m_name + ":prepare:" + segue->identifier() + ":" + sender.toString();
        if (auto *dest = qobject_cast<LoggingScreen *>(segue->destinationViewController()))
            dest->setGoods("item-" + sender.toString());
    }

protected:
    void viewDidLoad() override {
        goodsWhenLoaded = m_goods;
        events << m_name + ":load";
    }
    void viewWillAppear(bool) override { events << m_name + ":willAppear"; }
    void viewDidAppear(bool) override {
        goodsWhenAppeared = m_goods;
        events << m_name + ":didAppear";
    }
    void viewWillDisappear(bool) override { events << m_name + ":willDisappear"; }
    void viewDidDisappear(bool) override { events << m_name + ":didDisappear"; }

private:
    QString m_name;
    QString m_goods;
};

// One object serves as delegate for stacks, alerts and tabs. Navigation and tab calls go into the
// shared log, where order matters, while alert presses are kept apart as pairs of alert tag and
// button index.
class RecordingDelegate : public NavigationControllerDelegate,
                          public AlertViewDelegate,
                          public TabBarControllerDelegate {
public:
    void willShowViewController(NavigationController *, ViewController *c, bool) override {
        events << "nav:willShow:" + c->objectName();
    }
    void didShowViewController(NavigationController *, ViewController *c, bool) override {
        events << "nav:didShow:" + c->objectName();
    }
    void alertView(AlertView *alert, int index) override { pressed << qMakePair(alert->tag(), index); }
    bool shouldSelectViewController(TabBarController *, ViewController *c) override {
        events << "tab:should:" + c->objectName();
        // A controller named "locked" is refused, which gives the tab test a case where the
        // question is asked but no selection follows.
        return c->objectName() != "locked";
    }
    void didSelectViewController(TabBarController *, ViewController *c) override {
        events << "tab:did:" + c->objectName();
    }
    QList<QPair<int, int>> pressed;
};

// Counts the paint events a widget gets.
class PaintCounter : public QObject {
public:
    // The counter is written through the pointer for as long as the filter exists, so the int has
    // to outlive this object.
    PaintCounter(QWidget *widget, int *count) : m_count(count) { widget->installEventFilter(this); }

protected:
    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() == QEvent::Paint)
            ++*m_count;
        // Returning false passes the event on, so the widget still paints as it would without the
        // counter.
        return false;
    }

private:
    int *m_count;
};

class TestScreens : public QObject {
    Q_OBJECT
private slots:
    // At scale 0 a transition has ended by the time the call that started it returns. The tests
    // that pass true for animated and compare the log straight away depend on this.
    void initTestCase() { Animation::setScale(0); }
    void init() {
        events.clear();
        window = new Window;
    }
    // Alerts are dismissed while their window still exists, then the window goes. The last call
    // destroys objects waiting on deleteLater(), which would otherwise linger into the next test
    // because no event loop has run to collect them.
    void cleanup() {
        AlertView::dismissAll();
        delete window;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void pushAndPopCallTheHooksInOrder() {
        auto *a = new LoggingScreen("A");
        auto *nav = new NavigationController(a);
        RecordingDelegate d;
        nav->setDelegate(&d);
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        // Showing the window loads the root and makes it appear. The delegate is already set, yet
        // the first screen brings no "nav:" entry.
        QCOMPARE(events, (QStringList{"A:load", "A:willAppear", "A:didAppear"}));

        events.clear();
        auto *b = new LoggingScreen("B");
        nav->pushViewController(b, true);
        // The new view is loaded before the old screen hears that it is leaving. Then come the
        // "will" calls followed by the "did" calls, and in each half the delegate is told after
        // the screens.
        QCOMPARE(events, (QStringList{"B:load", "A:willDisappear", "B:willAppear", "nav:willShow:B",
                                      "A:didDisappear", "B:didAppear", "nav:didShow:B"}));
        QCOMPARE(nav->topViewController(), b);
        QCOMPARE(b->navigationController(), nav);
        QVERIFY(nav->navigationBar()->backButton()->isVisible());
        // The bar's area takes the top 64 of 667, which leaves a view 603 high.
        QCOMPARE(b->view()->geometry(), QRect(0, 64, 375, 667 - 64));

        events.clear();
        // The popped screen is handed back still alive, so it can be compared with b. Its deletion
        // is only posted, and the guarded pointer turns null once the deferred deletes are sent.
        QCOMPARE(nav->popViewControllerAnimated(true), b);
        QCOMPARE(events, (QStringList{"B:willDisappear", "A:willAppear", "nav:willShow:A", "B:didDisappear",
                                      "A:didAppear", "nav:didShow:A"}));
        QPointer<ViewController> gone(b);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY2(!gone, "a popped screen owned by the stack is deleted");
        // A is the last screen left, and the root cannot be popped: the call returns null and
        // leaves the stack as it is.
        QVERIFY(!nav->popViewControllerAnimated(true));
    }

    // A screen under a see-through bar: its view starts at the top, the bar's picture shows
    // what the view draws there while it is transparent, and the next screen is laid out below.
    void seeThroughNavigationBar() {
        auto *a = new LoggingScreen("A");
        a->setExtendsUnderTopBar(true);
        auto *nav = new NavigationController(a);
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        QCOMPARE(a->view()->geometry(), QRect(0, 0, 375, 667));
        // A plain widget does not fill its own background, so both the fill flag and the palette
        // colour are needed before there is green to find in the grabbed picture.
        a->view()->setAutoFillBackground(true);
        QPalette green = a->view()->palette();
        green.setColor(QPalette::Window, QColor(0, 200, 0));
        a->view()->setPalette(green);
        NavigationBar *bar = nav->navigationBar();
        // Alpha is 0, so the other three colour values do not show. The rows sampled at 10 and 40
        // both lie in the bar's 64 and must come out as the view's green.
        QImage clear(1, 1, QImage::Format_ARGB32);
        clear.fill(QColor(225, 136, 102, 0));
        bar->setBackgroundImage(QPixmap::fromImage(clear));
        bar->setTranslucent(true);
        // Each call renders the whole stack afresh, so the same helper sees the bar before and
        // after its picture changes.
        auto pixel = [nav](int y) { return nav->view()->grab().toImage().pixelColor(200, y); };
        QCOMPARE(pixel(10), QColor(0, 200, 0));
        QCOMPARE(pixel(40), QColor(0, 200, 0));
        QImage orange(1, 1, QImage::Format_ARGB32);
        orange.fill(QColor(255, 136, 102));
        bar->setBackgroundImage(QPixmap::fromImage(orange));
        bar->setTranslucent(false);
        // Making the bar opaque hides the view's top but does not move it. Where the view starts
        // depends on the screen's own flag, not on whether the bar is translucent.
        QCOMPARE(a->view()->geometry(), QRect(0, 0, 375, 667));
        QCOMPARE(pixel(10), QColor(255, 136, 102));
        QCOMPARE(pixel(40), QColor(255, 136, 102));

        auto *b = new LoggingScreen("B");
        nav->pushViewController(b, true);
        QCOMPARE(b->view()->geometry(), QRect(0, 64, 375, 667 - 64));
        nav->popViewControllerAnimated(true);
        QCOMPARE(a->view()->geometry(), QRect(0, 0, 375, 667));
        // Changing the flag on the screen now showing lays it out again at once, with no push or
        // pop in between.
        a->setExtendsUnderTopBar(false);
        QCOMPARE(a->view()->geometry(), QRect(0, 64, 375, 667 - 64));
    }

    void popToRootSkipsTheScreensInBetween() {
        auto *nav = new NavigationController(new LoggingScreen("A"));
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        nav->pushViewController(new LoggingScreen("B"), false);
        nav->pushViewController(new LoggingScreen("C"), false);
        events.clear();
        // The returned list holds the two removed screens, B and C. B was already covered, so it
        // gets no hooks at all: the log goes straight from C leaving to A appearing.
        QCOMPARE(nav->popToRootViewControllerAnimated(false).size(), 2);
        QCOMPARE(events, (QStringList{"C:willDisappear", "A:willAppear", "C:didDisappear", "A:didAppear"}));
        QCOMPARE(nav->viewControllers().size(), 1);
    }

    void backButtonAndSwipePop() {
        auto *nav = new NavigationController(new LoggingScreen("A"));
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        nav->pushViewController(new LoggingScreen("B"), false);
        QTest::mouseClick(nav->navigationBar()->backButton(), Qt::LeftButton);
        QCOMPARE(nav->viewControllers().size(), 1);

        // A custom left item blocks the swipe until the gesture's delegate is cleared.
        auto *c = new LoggingScreen("C");
        nav->pushViewController(c, false);
        c->navigationItem()->setLeftBarButtonItem(new BarButtonItem(QString("back")));
        // Drags from x 5 near the left edge in steps of 40 and lets go at the given distance.
        // swipe(60) moves to 5 and 45 and releases at 60; swipe(300) moves up to 285 and releases
        // at 300. The view is looked up on each call, so c has to be alive and on top.
        auto swipe = [&](int distance) {
            QWidget *v = c->view();
            QTest::mousePress(v, Qt::LeftButton, {}, QPoint(5, 200));
            for (int x = 5; x <= distance; x += 40)
                QTest::mouseMove(v, QPoint(x, 200));
            QTest::mouseRelease(v, Qt::LeftButton, {}, QPoint(distance, 200));
        };
        swipe(300);
        QCOMPARE(nav->topViewController(), c);
        nav->interactivePopGestureRecognizer()->setDelegate(nullptr);
        QList<bool> ended;
        // The flag tells a swipe that was given up from one that popped the screen, so the two
        // swipes below must leave true and then false.
        connect(nav, &NavigationController::interactivePopEnded, this,
                [&](bool cancelled) { ended << cancelled; });
        events.clear();
        swipe(60); // given up
        QCOMPARE(nav->topViewController(), c);
        // Starting the drag already tells C that it is leaving and A that it is coming. Giving up
        // sends the opposite "will" calls first and the "did" calls after them, so a screen can
        // see willDisappear followed by willAppear without ever having disappeared.
        QCOMPARE(events, (QStringList{"C:willDisappear", "A:willAppear", "C:willAppear", "A:willDisappear",
                                      "A:didDisappear", "C:didAppear"}));
        // This drag covers 300 of the 375 wide window, or 80 percent, and completes the pop; the
        // 60 before it was 16 percent and did not.
        swipe(300);
        QCOMPARE(nav->viewControllers().size(), 1);
        QCOMPARE(ended, (QList<bool>{true, false}));
    }

    void presentAndDismissCallTheHooksInOrder() {
        auto *a = new LoggingScreen("A");
        auto *nav = new NavigationController(a);
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        events.clear();
        auto *m = new LoggingScreen("M");
        auto *modalNav = new NavigationController(m);
        a->presentViewController(modalNav, true);
        // Both sides are wrapped in navigation controllers, yet the hooks arrive at the screens
        // inside them, A and M, in the same order as for a push.
        QCOMPARE(events,
                 (QStringList{"M:load", "A:willDisappear", "M:willAppear", "A:didDisappear", "M:didAppear"}));
        QCOMPARE(a->presentedViewController(), modalNav);
        // Although A made the call, the presenter reported to M is the stack around A. A can still
        // ask for the presented controller itself, and M, which sits inside it, can ask for the
        // presenter.
        QCOMPARE(m->presentingViewController(), nav);
        QCOMPARE(window->subviews().last(), modalNav->view());

        events.clear();
        bool completed = false;
        // The request comes from M inside modalNav and closes the whole modal stack. The
        // completion runs before the call returns because the animation scale is 0.
        m->dismissViewControllerAnimated(true, [&] { completed = true; });
        QVERIFY(completed);
        QCOMPARE(events, (QStringList{"M:willDisappear", "A:willAppear", "M:didDisappear", "A:didAppear"}));
        QVERIFY(!a->presentedViewController());
    }

    void tabSwitchCallsTheHooksAndAsksTheDelegate() {
        auto *tabs = new TabBarController;
        RecordingDelegate d;
        tabs->setDelegate(&d);
        QList<ViewController *> roots;
        for (const QString name : {"t0", "t1", "locked", "t3", "t4"}) {
            auto *root = new LoggingScreen(name);
            auto *nav = new NavigationController(root);
            // The tab delegate is given the stacks, not the screens inside them, so each stack
            // needs the name too; without it the log entries would be blank and "locked" would
            // never match.
            nav->setObjectName(name);
            nav->tabBarItem()->setTitle(name);
            roots << nav;
        }
        tabs->setViewControllers(roots);
        window->setRootViewController(tabs);
        window->makeKeyAndVisible();
        // Five tabs are handed over but only the first is loaded; the others wait until they are
        // selected.
        QCOMPARE(events, (QStringList{"t0:load", "t0:willAppear", "t0:didAppear"}));
        events.clear();
        TabBar *bar = tabs->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->itemRect(1).center());
        // The delegate is asked before anything is loaded and told only after the new screen has
        // appeared.
        QCOMPARE(events, (QStringList{"tab:should:t1", "t1:load", "t0:willDisappear", "t1:willAppear",
                                      "t0:didDisappear", "t1:didAppear", "tab:did:t1"}));
        events.clear();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->itemRect(2).center());
        // A refusal stops everything that would follow: the locked screen is not loaded, no hook
        // runs and tab 1 stays selected.
        QCOMPARE(events, QStringList{"tab:should:locked"});
        QCOMPARE(tabs->selectedIndex(), 1);

        // A pushed screen that hides the bar gives its room to the stack.
        auto *nav = qobject_cast<NavigationController *>(tabs->selectedViewController());
        auto *detail = new LoggingScreen("detail");
        detail->setHidesBottomBarWhenPushed(true);
        nav->pushViewController(detail, false);
        QVERIFY(!bar->isVisible());
        QCOMPARE(nav->view()->height(), 667);
        nav->popViewControllerAnimated(false);
        QVERIFY(bar->isVisible());
        // Once the pushed screen is gone the tab bar takes back its 49, leaving the stack 618
        // high.
        QCOMPARE(nav->view()->height(), 667 - 49);

        // The badge is set on the stack's own item and read back through the bar, so the bar has
        // to reflect changes made after the tabs were handed over.
        roots.at(3)->tabBarItem()->setBadgeValue("3");
        QCOMPARE(bar->items().at(3)->badgeValue(), QString("3"));
    }

    void segueHandsOverBeforeTheTargetIsShown() {
        Storyboard *board = Storyboard::storyboardWithName("Test");
        board->registerViewController("Source", [] { return new LoggingScreen("Source"); });
        board->registerViewController("Target", [] { return new LoggingScreen("Target"); });
        // Segues are looked up by the class name of the source screen. Both screens here are
        // LoggingScreen, which is why the one just pushed can perform "TargetModal" itself.
        board->registerSegue("LoggingScreen", "Target", "Target", StoryboardSegue::Push);
        board->registerSegue("LoggingScreen", "TargetModal", "Target", StoryboardSegue::Modal);
        board->setInitialViewController("Source");
        ViewController *source = board->instantiateInitialViewController();
        QCOMPARE(source->storyboardIdentifier(), QString("Source"));
        auto *nav = new NavigationController(source);
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        events.clear();
        source->performSegueWithIdentifier("Target", QVariant("42"));
        auto *target = qobject_cast<LoggingScreen *>(nav->topViewController());
        QVERIFY(target && target != source);
        QCOMPARE(events.first(), QString("Source:prepare:Target:42"));
        // The value has to be there already in viewDidLoad(), so the source prepares the target
        // before the target's view is loaded.
        QCOMPARE(target->goodsWhenLoaded, QString("item-42"));
        QCOMPARE(target->goodsWhenAppeared, QString("item-42"));

        target->performSegueWithIdentifier("TargetModal", QVariant("7"));
        auto *modal = qobject_cast<LoggingScreen *>(target->presentedViewController());
        QVERIFY(modal);
        QCOMPARE(modal->goods(), QString("item-7"));
        // A segue name that was not registered is answered with false.
        QVERIFY(!board->performSegue(target, "Nowhere", {}));
    }

    void animatedTransitionsFinishBeforeTheNextOne() {
        // Real durations, shortened: the animated road the app takes.
        Animation::setScale(0.05);
        auto *nav = new NavigationController(new LoggingScreen("A"));
        RecordingDelegate d;
        nav->setDelegate(&d);
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        events.clear();
        auto *b = new LoggingScreen("B");
        nav->pushViewController(b, true);
        // With real durations the push returns halfway: the "will" calls are out and the "did"
        // calls wait for the animation to end.
        QVERIFY(nav->isTransitioning());
        QVERIFY(!events.contains("B:didAppear"));
        // A second push while the first still runs ends the first at once.
        auto *c = new LoggingScreen("C");
        nav->pushViewController(c, true);
        // The second push first completes the earlier one, down to B's didAppear and the delegate
        // call. Entries for C can start only after these seven, so hooks of two transitions do not
        // mix.
        QCOMPARE(events.mid(0, 7), (QStringList{"B:load", "A:willDisappear", "B:willAppear", "nav:willShow:B",
                                                "A:didDisappear", "B:didAppear", "nav:didShow:B"}));
        QTRY_VERIFY(!nav->isTransitioning());
        QCOMPARE(events.last(), QString("nav:didShow:C"));
        QCOMPARE(c->view()->geometry(), QRect(0, 64, 375, 603));
        // B is hidden but stays in the stack; the later pop brings it back, and its frame is
        // checked again then.
        QVERIFY(!b->view()->isVisible());

        events.clear();
        auto *m = new LoggingScreen("M");
        c->presentViewController(m, true);
        QTRY_COMPARE(events.last(), QString("M:didAppear"));
        // Without a navigation controller around it, a presented screen fills the whole window,
        // including the 64 that a bar would take.
        QCOMPARE(m->view()->geometry(), window->rect());
        QPointer<ViewController> presented(m);
        m->dismissViewControllerAnimated(true);
        QTRY_COMPARE(events.last(), QString("C:didAppear"));
        QTRY_VERIFY(!presented); // the presentation owned it
        nav->popViewControllerAnimated(true);
        QTRY_VERIFY(!nav->isTransitioning());
        QCOMPARE(nav->topViewController(), b);
        QCOMPARE(b->view()->geometry(), QRect(0, 64, 375, 603));
        // The scale is a static setting shared by all tests, and the ones after this need
        // transitions that end at once again.
        Animation::setScale(0);
    }

    void customSegueRunsItsOwnStep() {
        Storyboard *board = Storyboard::storyboardWithName("Custom");
        board->registerViewController("Target", [] { return new LoggingScreen("Target"); });
        ViewController *shown = nullptr;
        board->registerSegue("LoggingScreen", "Show", "Target", StoryboardSegue::Custom,
                             [&](StoryboardSegue *segue) {
                                 shown = segue->destinationViewController();
                                 segue->sourceViewController()->presentViewController(shown, false);
                             });
        auto *source = new LoggingScreen("Source");
        // This screen is made by hand and not by the board, so it has to be told its board and
        // identifier before it can perform a segue by name.
        source->setStoryboard(board, "Source");
        window->setRootViewController(source);
        window->makeKeyAndVisible();
        source->performSegueWithIdentifier("Show", QVariant("9"));
        QVERIFY(shown);
        // For a custom segue the registered step does the showing. It receives a destination that
        // has been created and is reached through the segue, and the "item-9" below shows that the
        // usual hand-over took place as well.
        QCOMPARE(source->presentedViewController(), shown);
        QCOMPARE(qobject_cast<LoggingScreen *>(shown)->goods(), QString("item-9"));
        // The root is taken out first, so the window is not left holding a screen that is about to
        // be deleted.
        window->setRootViewController(nullptr);
        delete source;
    }

    // An alert identical to one on screen is not stacked on it: one press closes it and tells
    // every asker; a different text, title or button stacks as before.
    void anAlertLikeTheOneShownIsNotStacked_data() {
        // The last column is the number of alerts on screen after four have been shown. The first
        // row matches the first alert in full and gives 1; each other row changes a single text
        // and gives 2, the first alert below and the three joined ones above.
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("stacked");
        QTest::newRow("the same") << "提示"
                                  << "请求失败（HTTP 429）。"
                                  << "确定" << 1;
        QTest::newRow("another text") << "提示"
                                      << "请求失败（HTTP 502）。"
                                      << "确定" << 2;
        QTest::newRow("another title") << "注意"
                                       << "请求失败（HTTP 429）。"
                                       << "确定" << 2;
        QTest::newRow("another button") << "提示"
                                        << "请求失败（HTTP 429）。"
                                        << "好" << 2;
    }
    void anAlertLikeTheOneShownIsNotStacked() {
        QFETCH(QString, title);
        QFETCH(QString, message);
        QFETCH(QString, button);
        QFETCH(int, stacked);
        window->makeKeyAndVisible();
        RecordingDelegate d;
        auto *first = new AlertView("提示", "请求失败（HTTP 429）。", &d, "确定");
        first->setTag(1);
        first->show();
        QList<int> handled;
        for (int tag : {2, 3, 4}) {
            auto *again = new AlertView(title, message, &d, button);
            again->setTag(tag);
            // The tag is captured by value because the loop variable is gone when the handlers run
            // after the press.
            again->setHandler([&handled, tag](int) { handled << tag; });
            again->show();
        }
        // The three alike join one another; the first stays below them unless they are its like.
        QCOMPARE(AlertView::visibleAlerts().size(), stacked);
        QTest::mouseClick(AlertView::lastAlert()->buttonAtIndex(0), Qt::LeftButton);
        // One press answers every alert it stood for.
        QCOMPARE(AlertView::visibleAlerts().size(), stacked - 1);
        // Joined alerts each report to the delegate under their own tag: four reports when the
        // first alert is among them, otherwise three. The first has no handler, so the handler
        // list is 2, 3, 4 in both cases, in the order the alerts were shown.
        QCOMPARE(d.pressed.size(), stacked == 1 ? 4 : 3);
        QCOMPARE(handled, (QList<int>{2, 3, 4}));
    }

    void alertIsPressedByIndexAndTellsItsDelegate() {
        window->makeKeyAndVisible();
        RecordingDelegate d;
        auto *alert = new AlertView("发现新版本2.0", "修复问题", &d, "取消", {"更新"});
        alert->setTag(1);
        alert->show();
        QCOMPARE(AlertView::visibleAlerts().size(), 1);
        // The cancel title takes index 0 and the other titles follow it, so pressing index 1 means
        // the update button, and the delegate gets the pair of tag 1 and index 1.
        QCOMPARE(AlertView::lastAlert()->buttonTitles(), (QStringList{"取消", "更新"}));
        QCOMPARE(window->subviews().last(), alert);
        QTest::mouseClick(alert->buttonAtIndex(1), Qt::LeftButton);
        QCOMPARE(d.pressed, (QList<QPair<int, int>>{{1, 1}}));
        QVERIFY(AlertView::visibleAlerts().isEmpty());

        // Without a cancel button the first other button is index 0.
        auto *forced = new AlertView("发现新版本2.0", "", &d, "", {"更新"});
        forced->setTag(2);
        forced->show();
        // An alert stays above what is added to the window after it.
        window->addSubview(new QWidget);
        QCOMPARE(window->subviews().last(), forced);
        // Dismissing from code reports to the delegate just as a press does, here with tag 2 and
        // index 0.
        forced->dismissWithClickedButtonIndex(0);
        QCOMPARE(d.pressed.last(), qMakePair(2, 0));
    }

    // A refusal's text can be as long as the server likes: the card stays inside the window,
    // the text scrolls, and the button can still be pressed.
    void aLongAlertStaysInsideTheWindow_data() {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("scrolls");
        // Two characters repeated 1500 times make 3000, far more than either screen can show at
        // once. The title row uses the same text, so a long title has to scroll too.
        const QString longText = QString("提示").repeated(1500);
        QTest::newRow("long message") << QSize(375, 667) << "提示" << longText << true;
        QTest::newRow("long message, small screen") << QSize(320, 480) << "提示" << longText << true;
        QTest::newRow("long title") << QSize(375, 667) << longText << "" << true;
        QTest::newRow("short message") << QSize(375, 667) << "提示"
                                       << "修复问题" << false;
    }
    void aLongAlertStaysInsideTheWindow() {
        QFETCH(QSize, screen);
        QFETCH(QString, title);
        QFETCH(QString, message);
        QFETCH(bool, scrolls);
        window->setFixedSize(screen);
        window->makeKeyAndVisible();
        RecordingDelegate d;
        auto *alert = new AlertView(title, message, &d, "确定");
        alert->show();
        // Pending layout and show events are handled first, so the geometry read below is the
        // final one.
        QCoreApplication::processEvents();
        const QRect card = alert->card()->geometry();
        QVERIFY2(alert->rect().contains(card), qPrintable(QString("card %1 px high").arg(card.height())));
        QPushButton *button = alert->buttonAtIndex(0);
        // A button's own position is relative to its parent, so it is mapped into the alert before
        // being compared with the alert's rectangle.
        const QRect buttonInAlert(button->mapTo(alert, QPoint(0, 0)), button->size());
        QVERIFY(alert->rect().contains(buttonInAlert));
        QVERIFY(button->isVisible());
        // A scroll bar's maximum stays 0 while the content fits, so anything above that means
        // there is text to scroll to.
        QCOMPARE(alert->textArea()->verticalScrollBar()->maximum() > 0, scrolls);
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(d.pressed.size(), 1);
        QVERIFY(AlertView::visibleAlerts().isEmpty());
    }

    // Title, message and the strips around them are one white panel down to the buttons' line,
    // on the narrowest screen and the widest.
    void anAlertIsOneWhitePanel_data() {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QString>("message");
        QTest::newRow("320x480") << QSize(320, 480) << "请检查网络后再试";
        QTest::newRow("414x736") << QSize(414, 736) << "请检查网络后再试";
        QTest::newRow("title only") << QSize(320, 480) << "";
    }
    void anAlertIsOneWhitePanel() {
        QFETCH(QSize, screen);
        QFETCH(QString, message);
        window->setFixedSize(screen);
        window->makeKeyAndVisible();
        // The second round repeats the check in the same window, after the first alert has been
        // dismissed and the deferred deletes sent.
        for (int shown = 1; shown <= 2; ++shown) {
            auto *alert = new AlertView("网络不给力", message, nullptr, "确定");
            alert->show();
            QCoreApplication::processEvents();
            const QImage shot = window->grab().toImage();
            // Card positions are relative to the alert while the picture is of the window. Using
            // one to read the other works as long as the alert starts at the window's top left
            // corner.
            const QRect card = alert->card()->geometry();
            const int buttonsTop = alert->buttonAtIndex(0)->mapTo(alert, QPoint(0, 0)).y();
            // Down the card's left margin, clear of its rounded corners and of the texts.
            for (int y = card.top() + 14; y < buttonsTop; ++y)
                QVERIFY2(shot.pixelColor(card.left() + 8, y) == QColor(Qt::white),
                         qPrintable(QString("row %1 of the card is %2")
                                        .arg(y - card.top())
                                        .arg(shot.pixelColor(card.left() + 8, y).name())));
            alert->dismissWithClickedButtonIndex(0);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    void insertedOverlayGoesAboveTheRoot() {
        auto *root = new LoggingScreen("root");
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        auto *top = new QWidget;
        window->addSubview(top);
        auto *tip = new QWidget;
        // Positions count from the bottom: the root view is 0, so the tip takes 1 and the widget
        // added earlier moves up to 2.
        window->insertSubview(tip, 1);
        QCOMPARE(window->subviews(), (QList<QWidget *>{root->view(), tip, top}));
    }

    // The call comes once, after a frame of the window has been painted.
    void afterFirstFrameFollowsAPaintedFrame() {
        auto *painted = new QWidget;
        int paints = 0;
        PaintCounter counter(painted, &paints);
        window->addSubview(painted);
        int calls = 0;
        // Starts at -1 so that a callback which never ran cannot be mistaken for one that ran
        // before any paint.
        int paintsAtCall = -1;
        window->makeKeyAndVisible();
        window->afterFirstFrame([&] {
            ++calls;
            paintsAtCall = paints;
        });
        // Registering must not run the callback on the spot; it has to wait until events are
        // processed.
        QCOMPARE(calls, 0);
        QTRY_COMPARE(calls, 1);
        QVERIFY(paintsAtCall >= 1);
        // Another paint is forced and waited for, since only a later frame can show that the
        // callback is not run again.
        window->update();
        QVERIFY(TestWait::until([&] { return paints > paintsAtCall; }));
        QCOMPARE(calls, 1);
    }

    void keyboardEventsFollowTextFocus() {
        auto *root = new LoggingScreen("root");
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        auto *field = new QLineEdit(root->view());
        auto *other = new QLineEdit(root->view());
        field->show();
        other->show();
        QStringList seen;
        QObject receiver;
        for (const char *name : {Keyboard::WillShowNotification, Keyboard::DidHideNotification})
            NotificationCenter::defaultCenter()->addObserver(&receiver, name, [&](const Notification &n) {
                seen << n.name + ":" + QString::number(n.object.toMap().value("height").toInt());
            });
        // A widget gets keyboard focus only in the active window, so without this the setFocus()
        // calls would bring no focus events.
        QApplication::setActiveWindow(window);
        field->setFocus();
        // Moving from one field to the other keeps the keyboard up. The final list therefore has a
        // single show and a single hide, not a pair for each field.
        other->setFocus();
        QVERIFY(Keyboard::isVisible());
        Keyboard::endEditing(root->view());
        QCOMPARE(seen, (QStringList{"KeyboardWillShow:216", "KeyboardDidHide:216"}));
    }

    void tapRecogniserSwallowsOnlyWhileAsked() {
        auto *root = new LoggingScreen("root");
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        auto *button = new QPushButton("x", root->view());
        button->setGeometry(10, 100, 100, 40);
        button->show();
        int clicks = 0, taps = 0;
        connect(button, &QPushButton::clicked, this, [&] { ++clicks; });
        // The recogniser is attached to the root view but also notices clicks on the button inside
        // it. While it does not cancel touches, one click counts for both; once it does, the tap
        // count goes to 2 and the button stays at 1.
        auto *tap = new TapGestureRecognizer(root->view(), [&] { ++taps; });
        tap->setCancelsTouchesInView(false);
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(clicks, 1);
        QCOMPARE(taps, 1);
        tap->setCancelsTouchesInView(true);
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(clicks, 1);
        QCOMPARE(taps, 2);
    }

    void manualClockFiresTimersInOrder() {
        // From here on time moves only through advance(), so the test does not depend on how fast
        // the machine runs.
        Timer::setManualClock(true);
        QStringList fired;
        QObject context;
        Timer repeating;
        connect(&repeating, &Timer::timeout, this, [&] { fired << "tick"; });
        repeating.start(1000, true);
        Timer::singleShot(1500, &context, [&] { fired << "once"; });
        Timer::advance(999);
        QVERIFY(fired.isEmpty());
        // This moves the clock from 999 to 3000 in one step. What falls due is fired by due time:
        // tick at 1000, once at 1500, tick at 2000 and tick at exactly 3000. A repeating timer
        // thus fires for each period passed, not once per advance.
        Timer::advance(2001);
        QCOMPARE(fired, (QStringList{"tick", "once", "tick", "tick"}));
        repeating.stop();
        Timer::advance(5000);
        QCOMPARE(fired.size(), 4);
        // The clock mode is static, so real time has to be switched back on for whatever runs
        // next.
        Timer::setManualClock(false);
    }

private:
    // Made in init() and deleted in cleanup(), so tests share the pointer but not the window.
    Window *window = nullptr;
};

// The moc output is included below because classes with Q_OBJECT are defined in this source file
// and not in a header.
SF_TEST_MAIN(TestScreens)
#include "tst_screens.moc"

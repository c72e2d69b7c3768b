/*
 * Drives a navigation controller in a shown window and checks when its stack changes and in what
 * order. Each test gets a fresh controller holding one root screen. The queue tests make several
 * requests in a row, read the stack at once to see what has already taken effect, then run the
 * event loop until idle() holds and read the final stack.
 */
#include <QTest>

#include "app/BaseNavigationController.h"
#include "app/TabRootPlaceholder.h"
#include "platform/ui/Animation.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/Window.h"
#include "support/MouseDrag.h"
#include "support/TestMain.h"

// Navigation requests that arrive while a transition runs wait for it, one after each finished
// transition, in arrival order. Transitions here are animated (the scale stays at 1).
class NavigationQueueTest : public QObject {
    Q_OBJECT

    Window *window = nullptr;
    BaseNavigationController *nav = nullptr;
    QStringList shown;

    ViewController *screen(const QString &name) { return new TabRootPlaceholder(name); }
    // Bottom to top, so the root comes first.
    QStringList stack() const {
        QStringList names;
        for (ViewController *c : nav->viewControllers())
            names << c->objectName();
        return names;
    }
    // Both parts matter: the last transition still runs after the queue has emptied.
    bool idle() const { return !nav->transitioning() && nav->queuedBlocks() == 0; }

private slots:
    void init() {
        Animation::setScale(1);
        window = new Window;
        nav = new BaseNavigationController(screen("root"));
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        shown.clear();
        // Connected after the window is shown, so the root's first appearance stays out of the
        // list.
        connect(nav, &NavigationController::didShowViewController, this,
                [this](ViewController *c) { shown << c->objectName(); });
    }
    void cleanup() {
        delete window;
        delete nav;
        Animation::setScale(0);
    }

    void requestsDuringATransitionWaitTheirTurn() {
        nav->pushViewController(screen("A"), true);
        QVERIFY(nav->transitioning());
        nav->pushViewController(screen("B"), true);
        // A queued pop has removed nothing yet, so it returns null, and the pop to root returns an
        // empty list.
        QCOMPARE(nav->popViewControllerAnimated(true), nullptr);
        QVERIFY(nav->popToRootViewControllerAnimated(true).isEmpty());
        QCOMPARE(stack(), (QStringList{"root", "A"}));
        // B's push and the two pops; the running push of A is not counted.
        QCOMPARE(nav->queuedBlocks(), 3);

        QTRY_VERIFY_WITH_TIMEOUT(idle(), 10000);
        // Pushing A then B shows each, the single pop uncovers A, and the pop to root uncovers
        // root.
        QCOMPARE(shown, (QStringList{"A", "B", "A", "root"}));
        QCOMPARE(stack(), QStringList{"root"});
    }

    // A screen deleted while it is being pushed never finishes its transition; the stack goes on.
    void destinationDeletedMidPush() {
        ViewController *doomed = screen("A");
        nav->pushViewController(doomed, true);
        QVERIFY(nav->transitioning());
        nav->pushViewController(screen("B"), true);
        delete doomed;
        QTRY_VERIFY_WITH_TIMEOUT(idle(), 10000);
        QCOMPARE(stack(), (QStringList{"root", "B"}));
        // One more pop shows that the controller still takes requests after the lost screen.
        nav->popViewControllerAnimated(true);
        QTRY_VERIFY_WITH_TIMEOUT(idle(), 10000);
        QCOMPARE(stack(), QStringList{"root"});
    }

    void setViewControllersAndCodeBlocksQueueToo() {
        nav->pushViewController(screen("A"), true);
        QStringList ran;
        // The block reads the stack when it runs, not when it is queued: after A has arrived and
        // before X and Y replace everything.
        nav->pushCodeBlock([&] { ran << QString("block:%1").arg(stack().join(',')); });
        nav->setViewControllers({screen("X"), screen("Y")}, true);
        QVERIFY(ran.isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(idle(), 10000);
        QCOMPARE(ran, QStringList{"block:root,A"});
        QCOMPARE(stack(), (QStringList{"X", "Y"}));
    }

    void idleRequestsRunAtOnce() {
        QStringList ran;
        nav->pushCodeBlock([&] { ran << "now"; });
        QCOMPARE(ran, QStringList{"now"});
        nav->pushViewController(screen("A"), false);
        QCOMPARE(stack(), (QStringList{"root", "A"}));
        QVERIFY(!nav->transitioning());
        // A pop with nothing to pop starts no transition and does not hold up what follows.
        nav->pushViewController(screen("B"), true);
        // This pop already leaves only the root, so the next one is the empty pop: root,A,B
        // becomes root, stays root, then becomes root,C.
        nav->popToViewController(nav->viewControllers().first(), true);
        nav->popToRootViewControllerAnimated(true);
        nav->pushViewController(screen("C"), true);
        QTRY_VERIFY_WITH_TIMEOUT(idle(), 10000);
        QCOMPARE(stack(), (QStringList{"root", "C"}));
    }

    void aSwipeBackGivenUpDoesNotBlockLaterPushes() {
        nav->pushViewController(screen("A"), false);
        QWidget *container = nav->view();
        const int y = NavigationBar::StatusBarHeight + NavigationBar::Height + 200;
        // The drag starts 5 pixels from the left edge, below the bars; moving to 60 begins the
        // pop, and letting go there abandons it.
        MouseDrag::press(container, QPoint(5, y));
        MouseDrag::moveTo(container, QPoint(60, y));
        QVERIFY(nav->transitioning());
        MouseDrag::release(container, QPoint(60, y));
        QCOMPARE(stack(), (QStringList{"root", "A"}));
        QVERIFY(!nav->transitioning());

        nav->pushViewController(screen("B"), true);
        // B is on the stack at once, which shows that the push started instead of being queued.
        QCOMPARE(stack(), (QStringList{"root", "A", "B"}));
        QTRY_VERIFY_WITH_TIMEOUT(idle(), 10000);
    }

    void barLook() {
        NavigationBar *bar = nav->navigationBar();
        QVERIFY(!bar->backgroundImage().isNull());
        QVERIFY(!bar->isTranslucent());
        QCOMPARE(bar->tintColor(), QColor(Qt::white));
        // A null image would have size 0x0, so this also proves that one is set.
        QCOMPARE(bar->shadowImage().size(), QSize(1, 1));
        QCOMPARE(nav->preferredStatusBarStyle(), StatusBarStyle::LightContent);
        QVERIFY(nav->prefersStatusBarHidden());
    }
};

SF_TEST_MAIN(NavigationQueueTest)
#include "tst_navigationqueue.moc"

/*
 * Keeps navigation requests from overlapping. While m_transitioning is set, each push, pop or
 * stack change is stored as a block in m_stack, and the blocks run first in, first out. The class
 * is its own delegate: willShowViewController sets the flag, and didShowViewController clears it
 * and runs what waits. Replacing the delegate would therefore break the queue.
 */
#include "app/BufferedNavigationController.h"

#include <QPointer>

BufferedNavigationController::BufferedNavigationController(ViewController *root, QObject *parent)
    : NavigationController(root, parent) {
    setDelegate(this);
    // A swipe back that is given up leaves the current screen in place, so the flag its start had
    // set is cleared here.
    connect(this, &NavigationController::interactivePopEnded, this, [this](bool cancelled) {
        if (cancelled)
            m_transitioning = false;
    });
}

// A postponed push holds the screen weakly: if it is deleted while waiting, the block does
// nothing.
void BufferedNavigationController::pushViewController(ViewController *controller, bool animated) {
    if (m_transitioning) {
        QPointer<ViewController> guard(controller);
        m_stack << [this, guard, animated] {
            if (guard)
                NavigationController::pushViewController(guard, animated);
        };
        return;
    }
    NavigationController::pushViewController(controller, animated);
}

// Null can also mean that the pop was queued, so callers can't take it as "nothing to pop". The
// two pop-to methods return an empty list in the same case.
ViewController *BufferedNavigationController::popViewControllerAnimated(bool animated) {
    if (m_transitioning) {
        m_stack << [this, animated] { NavigationController::popViewControllerAnimated(animated); };
        return nullptr;
    }
    return NavigationController::popViewControllerAnimated(animated);
}

QList<ViewController *> BufferedNavigationController::popToRootViewControllerAnimated(bool animated) {
    if (m_transitioning) {
        m_stack << [this, animated] { NavigationController::popToRootViewControllerAnimated(animated); };
        return {};
    }
    return NavigationController::popToRootViewControllerAnimated(animated);
}

QList<ViewController *> BufferedNavigationController::popToViewController(ViewController *controller,
                                                                          bool animated) {
    if (m_transitioning) {
        QPointer<ViewController> guard(controller);
        m_stack << [this, guard, animated] {
            if (guard)
                NavigationController::popToViewController(guard, animated);
        };
        return {};
    }
    return NavigationController::popToViewController(controller, animated);
}

void BufferedNavigationController::setViewControllers(const QList<ViewController *> &controllers,
                                                      bool animated) {
    if (m_transitioning) {
        // Screens deleted while waiting are left out: A, B, C with B gone sets A, C.
        QList<QPointer<ViewController>> guards(controllers.begin(), controllers.end());
        m_stack << [this, guards, animated] {
            QList<ViewController *> list;
            for (const auto &c : guards)
                if (c)
                    list << c;
            NavigationController::setViewControllers(list, animated);
        };
        return;
    }
    NavigationController::setViewControllers(controllers, animated);
}

// Puts the caller's own block in the same queue, behind earlier requests; with no transition
// running it starts at once.
void BufferedNavigationController::pushCodeBlock(std::function<void()> block) {
    m_stack << std::move(block);
    if (!m_transitioning)
        runNextBlock();
}

void BufferedNavigationController::runNextBlock() {
    // Taken off before it runs: a transition without animation ends inside the block and asks
    // for the next one itself. A request that started no transition (a pop at the root) lets
    // the next one run at once instead of stalling the queue.
    while (!m_stack.isEmpty() && !m_transitioning) {
        std::function<void()> block = m_stack.takeFirst();
        block();
    }
}

void BufferedNavigationController::willShowViewController(NavigationController *, ViewController *controller,
                                                          bool) {
    m_transitioning = true;
    // Only the newest destination is watched, so the end of an earlier one can't unlock this
    // transition.
    disconnect(m_destinationGone);
    if (controller)
        m_destinationGone = connect(controller, &QObject::destroyed, this, [this] {
            // Queued: the stack is still tidying up after the screen that went.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    // The transition may have ended between the screen's destruction and this
                    // queued call, in which case there is nothing left to unlock. Otherwise the
                    // destination went before it was shown, and the flag is cleared here so that
                    // waiting requests aren't held up.
                    if (!m_transitioning)
                        return;
                    m_transitioning = false;
                    runNextBlock();
                },
                Qt::QueuedConnection);
        });
}

// The watch is dropped first, because a screen that has been shown may be destroyed later without
// affecting a transition.
void BufferedNavigationController::didShowViewController(NavigationController *, ViewController *, bool) {
    disconnect(m_destinationGone);
    m_transitioning = false;
    runNextBlock();
}

#pragma once
#include "platform/ui/NavigationController.h"

#include <QList>
#include <functional>

// A navigation stack that never starts a transition while another one runs: a push, pop or
// stack change that arrives during a transition waits in a queue (the pops then answer none)
// and the queued requests run one after each finished transition, in arrival order. An
// interactive swipe back that is given up ends the transition too, and so does the deletion of
// the screen being shown. The stack is its own
// delegate.
class BufferedNavigationController : public NavigationController, public NavigationControllerDelegate {
    Q_OBJECT
public:
    explicit BufferedNavigationController(ViewController *root = nullptr, QObject *parent = nullptr);

    void pushViewController(ViewController *controller, bool animated) override;
    ViewController *popViewControllerAnimated(bool animated) override;
    QList<ViewController *> popToRootViewControllerAnimated(bool animated) override;
    QList<ViewController *> popToViewController(ViewController *controller, bool animated) override;
    void setViewControllers(const QList<ViewController *> &controllers, bool animated) override;

    // Queues any block; it runs at once when no transition runs.
    void pushCodeBlock(std::function<void()> block);
    void runNextBlock();

    bool transitioning() const { return m_transitioning; }
    int queuedBlocks() const { return int(m_stack.size()); }

    void willShowViewController(NavigationController *nav, ViewController *controller,
                                bool animated) override;
    void didShowViewController(NavigationController *nav, ViewController *controller, bool animated) override;

private:
    // Everything here runs on the main thread, so the queue needs no lock.
    QList<std::function<void()>> m_stack;
    bool m_transitioning = false;
    // The screen being shown: deleted mid-transition, it never reports its end, so its end does.
    QMetaObject::Connection m_destinationGone;
};

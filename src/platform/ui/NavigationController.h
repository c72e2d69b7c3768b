#pragma once
#include "platform/ui/ContainerView.h"
#include "platform/ui/ViewController.h"

#include <QList>
#include <QPoint>
#include <QPointer>
#include <functional>

class NavigationBar;
class NavigationController;
#include <QAbstractAnimation>
class SwipeBackGesture;

// Told when a navigation stack starts and ends showing a screen.
class NavigationControllerDelegate {
public:
    virtual ~NavigationControllerDelegate() = default;
    virtual void willShowViewController(NavigationController *nav, ViewController *controller,
                                        bool animated) {}
    virtual void didShowViewController(NavigationController *nav, ViewController *controller, bool animated) {
    }
};

// A stack of screens under a navigation bar. The stack owns the screens pushed into it that
// have no other owner; a popped screen is deleted after the current event. Animated transitions
// take Animation::duration(350).
class NavigationController : public ViewController {
    Q_OBJECT
public:
    explicit NavigationController(ViewController *root = nullptr, QObject *parent = nullptr);
    ~NavigationController() override;

    virtual void pushViewController(ViewController *controller, bool animated);
    virtual ViewController *popViewControllerAnimated(bool animated);
    virtual QList<ViewController *> popToRootViewControllerAnimated(bool animated);
    virtual QList<ViewController *> popToViewController(ViewController *controller, bool animated);
    virtual void setViewControllers(const QList<ViewController *> &controllers, bool animated);

    QList<ViewController *> viewControllers() const;
    ViewController *topViewController() const;
    // The top screen, or what the stack presented over it.
    ViewController *visibleViewController() const;
    bool isTransitioning() const { return m_transition != nullptr; }

    NavigationBar *navigationBar();
    bool isNavigationBarHidden() const { return m_barHidden; }
    void setNavigationBarHidden(bool hidden, bool animated = false);
    SwipeBackGesture *interactivePopGestureRecognizer() const { return m_swipe; }

    void setDelegate(NavigationControllerDelegate *delegate) { m_delegate = delegate; }
    NavigationControllerDelegate *delegate() const { return m_delegate; }

    // The frame a stacked screen's view gets: below the bar unless it is hidden.
    QRect contentFrame() const;
    // The frame of this screen's view: the whole area, bar included, for a screen that extends
    // under the bar (see-through navigation bar), else contentFrame().
    QRect contentFrame(const ViewController *controller) const;
    // Lays the screen's view out again (its wish to lie under the bar changed).
    void layoutViewController(ViewController *controller);

signals:
    void willShowViewController(ViewController *controller, bool animated);
    void didShowViewController(ViewController *controller, bool animated);
    // An interactive swipe back ended; cancelled when it was given up.
    void interactivePopEnded(bool cancelled);

protected:
    QWidget *loadView() override;
    void viewDidLoad() override;
    ViewController *childForAppearance() const override { return topViewController(); }
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void transition(ViewController *from, ViewController *to, bool forward, bool animated,
                    const QList<ViewController *> &removed);
    void finishTransition();
    void adopt(ViewController *controller);
    void release(const QList<ViewController *> &controllers);
    void updateBar();
    void relayoutTop();
    void updateStatusStrip();
    bool swipeAllowed() const;
    void beginSwipe();
    void endSwipe(bool commit);

    QList<QPointer<ViewController>> m_stack;
    QPointer<ContainerView> m_container;
    NavigationBar *m_bar = nullptr;
    ContainerView *m_statusStrip = nullptr;
    bool m_barHidden = false;
    SwipeBackGesture *m_swipe;
    NavigationControllerDelegate *m_delegate = nullptr;
    QPointer<QAbstractAnimation> m_transition;
    std::function<void()> m_transitionDone;
    enum SwipeState { SwipeIdle, SwipePressed, SwipeDragging } m_swipeState = SwipeIdle;
    QPoint m_swipeStart;
    int m_swipeOffset = 0;
};

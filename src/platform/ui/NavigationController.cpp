/*
 * Keeps a stack of screens and shows the top one under a navigation bar. Push, pop and
 * setViewControllers change the stack first and then go through transition, which sends the
 * will-show notices, slides the views and leaves the closing work in m_transitionDone for
 * finishTransition to run. The edge swipe takes a separate path through eventFilter, beginSwipe
 * and endSwipe, and changes the stack only when the finger lifts. Each push or pop first completes
 * a slide still running, so two never overlap.
 */
#include "platform/ui/NavigationController.h"

#include "platform/ui/Animation.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/ContainerView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/SwipeBackGesture.h"
#include "platform/ui/TabBarController.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QShortcut>

NavigationController::NavigationController(ViewController *root, QObject *parent)
    : ViewController(parent), m_swipe(new SwipeBackGesture(this)) {
    if (root) {
        // The container does not exist yet, so adopt only sets up the parent links here;
        // viewDidLoad adopts the top screen again to place its view.
        m_stack << root;
        adopt(root);
    }
    qApp->installEventFilter(this);
}

NavigationController::~NavigationController() {
    qApp->removeEventFilter(this);
    // The pending closing work is dropped before the animation is deleted, so destruction in the
    // middle of a slide sends no did-show notices and touches no screens.
    m_transitionDone = {};
    delete m_transition.data();
}

QWidget *NavigationController::loadView() {
    m_container = new ContainerView;
    m_container->resize(Screen::size());
    m_container->setAutoFillBackground(true);
    m_bar = new NavigationBar(m_container);
    m_bar->setGeometry(0, NavigationBar::StatusBarHeight, m_container->width(), NavigationBar::Height);
    connect(m_bar, &NavigationBar::backPressed, this, [this] { popViewControllerAnimated(true); });
    // Escape on a pushed screen goes back as its back button does; one that shows no way back
    // on the bar (its bar hidden) goes back all the same.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), m_container);
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, [this] {
        // Ignoring Escape during a slide keeps a quickly repeated key from popping a second
        // screen.
        if (m_stack.size() < 2 || m_transition)
            return;
        if (!m_barHidden && m_bar->hasBack())
            m_bar->pressBack();
        else
            popViewControllerAnimated(true);
    });
    m_container->onResize = [this] {
        m_bar->resize(m_container->width(), m_bar->height());
        relayoutTop();
    };
    // Continues the bar's background over the space above it, normally 20 points high. Nothing is
    // painted when the bar is hidden or has been moved above the container's top.
    m_container->onPaint = [this](QPainter &p) {
        if (!m_barHidden && m_bar->isVisible() && m_bar->y() >= 0)
            m_bar->paintBackground(p, QRect(0, 0, m_container->width(), m_bar->y()));
    };
    // Over a screen that lies under the bar, the strip above the bar is drawn on top of it.
    m_statusStrip = new ContainerView(m_container);
    // The strip lies over the screen's own content, so mouse events have to pass through it.
    m_statusStrip->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_statusStrip->onPaint = [this](QPainter &p) {
        m_bar->paintBackground(p, QRect(0, 0, m_statusStrip->width(), m_statusStrip->height()));
    };
    m_statusStrip->hide();
    return m_container;
}

void NavigationController::viewDidLoad() {
    ViewController::viewDidLoad();
    if (ViewController *top = topViewController()) {
        adopt(top);
        top->view()->show();
    }
    updateBar();
}

NavigationBar *NavigationController::navigationBar() {
    // Asking for the view first makes sure loadView has created the bar.
    view();
    return m_bar;
}

QList<ViewController *> NavigationController::viewControllers() const {
    // The stack holds guarded pointers; a screen destroyed elsewhere leaves a null entry, which is
    // skipped here and in topViewController.
    QList<ViewController *> list;
    for (const auto &c : m_stack)
        if (c)
            list << c;
    return list;
}

ViewController *NavigationController::topViewController() const {
    for (auto it = m_stack.crbegin(); it != m_stack.crend(); ++it)
        if (*it)
            return *it;
    return nullptr;
}

ViewController *NavigationController::visibleViewController() const {
    if (ViewController *presented = presentedViewController())
        return presented;
    return topViewController();
}

QRect NavigationController::contentFrame() const {
    // Before the view is loaded the screen size stands in for the container's. For a 375 by 667
    // container the result is y = 64 and height 603 with the bar shown, or the full area with it
    // hidden.
    const QSize size = m_container ? m_container->size() : Screen::size();
    const int top = m_barHidden ? 0 : NavigationBar::StatusBarHeight + NavigationBar::Height;
    return QRect(0, top, size.width(), qMax(0, size.height() - top));
}

QRect NavigationController::contentFrame(const ViewController *controller) const {
    if (!controller || !controller->extendsUnderTopBar())
        return contentFrame();
    const QSize size = m_container ? m_container->size() : Screen::size();
    return QRect(QPoint(0, 0), size);
}

void NavigationController::layoutViewController(ViewController *controller) {
    if (controller && controller == topViewController())
        relayoutTop();
}

void NavigationController::updateStatusStrip() {
    if (!m_statusStrip)
        return;
    ViewController *top = topViewController();
    const bool under = !m_barHidden && top && top->extendsUnderTopBar();
    m_statusStrip->setGeometry(0, 0, m_container->width(), NavigationBar::StatusBarHeight);
    m_statusStrip->setVisible(under);
    if (under)
        m_statusStrip->raise();
    // The bar goes above both the strip and the screen's view, whatever was raised before.
    m_bar->raise();
}

void NavigationController::setNavigationBarHidden(bool hidden, bool animated) {
    view();
    m_barHidden = hidden;
    m_bar->setVisible(!hidden);
    // A screen may have moved the bar, so showing it also puts it back in its normal place.
    if (!hidden)
        m_bar->setGeometry(0, NavigationBar::StatusBarHeight, m_container->width(), NavigationBar::Height);
    relayoutTop();
    m_container->update();
}

void NavigationController::adopt(ViewController *controller) {
    controller->setParentViewController(this);
    // Ownership is taken only of a controller that has no parent. release relies on this: it
    // deletes those parented here and leaves the others to their owners.
    if (!controller->parent())
        controller->setParent(this);
    if (!m_container)
        return;
    QWidget *v = controller->view();
    // Makes repeated calls harmless: a view already in the container keeps its geometry, which
    // matters when adopt is called for a screen that is already placed.
    if (v->parentWidget() != m_container) {
        v->setParent(m_container);
        v->setGeometry(contentFrame(controller));
    }
    m_bar->raise();
    updateStatusStrip();
}

void NavigationController::release(const QList<ViewController *> &controllers) {
    for (ViewController *c : controllers) {
        if (!c || m_stack.contains(c))
            continue;
        c->setParentViewController(nullptr);
        if (c->isViewLoaded() && c->view()->parentWidget() == m_container)
            c->view()->hide();
        // Deferred deletion keeps the pointers returned by the pop methods usable until control is
        // back in the event loop.
        if (c->parent() == this)
            c->deleteLater();
    }
}

void NavigationController::updateBar() {
    if (!m_bar)
        return;
    ViewController *top = topViewController();
    m_bar->setTopItem(top ? top->navigationItem() : nullptr, m_stack.size() > 1);
    updateStatusStrip();
}

void NavigationController::relayoutTop() {
    // While a slide or a drag is moving the views, setting the geometry would make them jump. Both
    // end by applying contentFrame, so a resize in between is caught up then.
    if (m_transition || m_swipeState == SwipeDragging)
        return;
    if (ViewController *top = topViewController();
        top && top->isViewLoaded() && m_container && top->view()->parentWidget() == m_container)
        top->view()->setGeometry(contentFrame(top));
    updateStatusStrip();
}

void NavigationController::pushViewController(ViewController *controller, bool animated) {
    // Completed before the stack is examined, since the closing work of the previous change may
    // release screens or call handlers that navigate.
    finishTransition();
    if (!controller || m_stack.contains(controller))
        return;
    ViewController *from = topViewController();
    m_stack << controller;
    adopt(controller);
    transition(from, controller, true, animated, {});
}

ViewController *NavigationController::popViewControllerAnimated(bool animated) {
    finishTransition();
    if (m_stack.size() < 2)
        return nullptr;
    ViewController *from = topViewController();
    m_stack.removeLast();
    transition(from, topViewController(), false, animated, {from});
    return from;
}

QList<ViewController *> NavigationController::popToRootViewControllerAnimated(bool animated) {
    if (m_stack.isEmpty())
        return {};
    return popToViewController(m_stack.first(), animated);
}

QList<ViewController *> NavigationController::popToViewController(ViewController *controller, bool animated) {
    finishTransition();
    const int index = m_stack.indexOf(controller);
    // Gives an empty list for a controller that is not on the stack or is already on top. With A,
    // B, C, D and a target of B, the index is 1, C and D are removed, and the slide goes straight
    // from D to B.
    if (index < 0 || index == m_stack.size() - 1)
        return {};
    ViewController *from = topViewController();
    QList<ViewController *> removed;
    for (int i = index + 1; i < m_stack.size(); ++i)
        removed << m_stack.at(i);
    m_stack.resize(index + 1);
    transition(from, controller, false, animated, removed);
    return removed;
}

void NavigationController::setViewControllers(const QList<ViewController *> &controllers, bool animated) {
    finishTransition();
    const QList<ViewController *> old = viewControllers();
    ViewController *from = topViewController();
    m_stack.clear();
    for (ViewController *c : controllers)
        if (c && !m_stack.contains(c))
            m_stack << c;
    QList<ViewController *> removed;
    for (ViewController *c : old)
        if (!m_stack.contains(c))
            removed << c;
    for (const auto &c : m_stack) {
        c->setParentViewController(this);
        if (!c->parent())
            c->setParent(this);
    }
    ViewController *to = topViewController();
    if (!to) {
        // With an empty stack there is nothing to slide to, so the old top is told at once that it
        // has disappeared.
        if (from && isAppearing()) {
            from->beginAppearanceTransition(false, false);
            from->endAppearanceTransition();
        }
        release(removed);
        updateBar();
        return;
    }
    adopt(to);
    // The same screen stays on top, so there is no slide and no show notices; only the bar and the
    // removed screens are dealt with.
    if (to == from) {
        updateBar();
        release(removed);
        return;
    }
    // A top that was not on the old stack slides in as a push, one that was slides in as a pop: A,
    // B replaced by A, C moves forward to C, while A, B replaced by A moves back.
    transition(from, to, !old.contains(to), animated, removed);
}

void NavigationController::transition(ViewController *from, ViewController *to, bool forward, bool animated,
                                      const QList<ViewController *> &removed) {
    // Read once and kept for the closing work, so that each begun appearance transition is also
    // ended even if this controller's own visibility changes during the slide.
    const bool onScreen = isAppearing();
    if (m_container) {
        adopt(to);
        to->view()->setGeometry(contentFrame(to));
        to->view()->show();
        if (from && from->isViewLoaded()) {
            Keyboard::endEditing(from->view());
            // A pushed screen slides in over the old one; on a pop the old one stays in front and
            // uncovers the screen beneath.
            if (forward)
                to->view()->raise();
            else
                to->view()->stackUnder(from->view());
        }
        m_bar->raise();
    }
    if (onScreen) {
        if (from)
            from->beginAppearanceTransition(false, animated);
        to->beginAppearanceTransition(true, animated);
    }
    updateBar();
    if (TabBarController *tabs = tabBarController())
        tabs->updateTabBarVisibility();
    if (m_delegate)
        m_delegate->willShowViewController(this, to, animated);
    emit willShowViewController(to, animated);

    // Either screen may be destroyed before the slide ends, so the closing work holds guarded
    // pointers and checks each before use.
    QPointer<ViewController> fromGuard(from), toGuard(to);
    QList<QPointer<ViewController>> removedGuard(removed.begin(), removed.end());
    m_transitionDone = [this, fromGuard, toGuard, removedGuard, onScreen, animated] {
        if (fromGuard && fromGuard->isViewLoaded() && fromGuard->view()->parentWidget() == m_container) {
            fromGuard->view()->hide();
            // The slide leaves this view off to one side; its position is restored while it is
            // hidden, ready for the next time it is shown.
            fromGuard->view()->setGeometry(contentFrame(fromGuard));
        }
        if (toGuard && toGuard->isViewLoaded())
            toGuard->view()->setGeometry(contentFrame(toGuard));
        if (onScreen) {
            if (fromGuard)
                fromGuard->endAppearanceTransition();
            if (toGuard)
                toGuard->endAppearanceTransition();
        }
        QList<ViewController *> gone;
        for (const auto &c : removedGuard)
            if (c)
                gone << c;
        release(gone);
        if (toGuard) {
            if (m_delegate)
                m_delegate->didShowViewController(this, toGuard, animated);
            emit didShowViewController(toGuard, animated);
        }
    };

    const int ms = (animated && from && m_container && onScreen) ? Animation::duration(350) : 0;
    // Without an animation the closing work runs straight away, so the did-show notices arrive
    // before the push or pop returns.
    if (ms <= 0) {
        finishTransition();
        return;
    }
    const QRect frame = contentFrame();
    const int w = frame.width();
    auto *group = new QParallelAnimationGroup(this);
    auto slide = [&](QWidget *v, int fromX, int toX) {
        auto *a = new QPropertyAnimation(v, "pos", group);
        a->setDuration(ms);
        a->setStartValue(QPoint(fromX, v->y()));
        a->setEndValue(QPoint(toX, v->y()));
        a->setEasingCurve(QEasingCurve::OutCubic);
        group->addAnimation(a);
    };
    // The screen beneath moves a third as far as the one in front. At width 375 a push moves the
    // new view from 375 to 0 and the old from 0 to -125; a pop moves them the opposite way.
    if (forward) {
        slide(to->view(), w, 0);
        slide(from->view(), 0, -w / 3);
    } else {
        slide(to->view(), -w / 3, 0);
        slide(from->view(), 0, w);
    }
    m_transition = group;
    connect(group, &QAbstractAnimation::finished, this, &NavigationController::finishTransition);
    group->start();
}

void NavigationController::finishTransition() {
    if (QAbstractAnimation *a = m_transition) {
        // Both members are emptied before the closing work runs, so a handler that navigates from
        // a did-show notice starts a new transition instead of finishing this one twice.
        m_transition = nullptr;
        a->stop();
        a->deleteLater();
    }
    if (m_transitionDone) {
        auto done = std::move(m_transitionDone);
        m_transitionDone = {};
        done();
    }
}

bool NavigationController::swipeAllowed() const {
    if (!m_swipe->isEnabled() || m_stack.size() < 2 || m_transition)
        return false;
    ViewController *top = topViewController();
    const bool customLeft = top && top->navigationItem()->leftBarButtonItem();
    // A screen with its own left item can be swiped away only while the gesture has no delegate.
    return !customLeft || !m_swipe->delegate();
}

bool NavigationController::eventFilter(QObject *watched, QEvent *event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return false;
    if (!m_container || !m_container->isVisible())
        return false;
    auto *w = qobject_cast<QWidget *>(watched);
    auto *e = static_cast<QMouseEvent *>(event);
    const QPoint global = e->globalPosition().toPoint();
    switch (type) {
    case QEvent::MouseButtonPress:
        // The press is only noted and still reaches the control under it, because it may turn out
        // to be an ordinary tap. It must land on the container or inside it, near the left edge.
        if (w && (w == m_container || m_container->isAncestorOf(w)) && m_swipeState == SwipeIdle &&
            m_container->mapFromGlobal(global).x() < SwipeBackGesture::EdgeWidth && swipeAllowed()) {
            m_swipeState = SwipePressed;
            m_swipeStart = global;
        }
        return false;
    case QEvent::MouseMove: {
        if (m_swipeState == SwipeIdle)
            return false;
        const QPoint d = global - m_swipeStart;
        if (m_swipeState == SwipePressed) {
            // The drag starts once the finger has moved more than 10 to the right and more
            // sideways than up or down: (12, 5) starts it, (12, 12) and (10, 0) do not.
            if (d.x() > 10 && qAbs(d.y()) < d.x()) {
                m_swipeState = SwipeDragging;
                beginSwipe();
            } else {
                return false;
            }
        }
        // Leftward movement is held at 0. At width 375 an offset of 120 puts the top view at x =
        // 120 and the one beneath at -125 + 40 = -85.
        m_swipeOffset = qMax(0, d.x());
        const QRect frame = contentFrame();
        if (ViewController *top = topViewController())
            top->view()->move(m_swipeOffset, top->view()->y());
        if (m_stack.size() > 1)
            m_stack.at(m_stack.size() - 2)
                ->view()
                ->move(-frame.width() / 3 + m_swipeOffset / 3, m_stack.at(m_stack.size() - 2)->view()->y());
        return true;
    }
    case QEvent::MouseButtonRelease:
        if (m_swipeState == SwipeDragging) {
            m_swipeState = SwipeIdle;
            // The swipe goes through past a third of the width: at 375, an offset of 126 pops the
            // screen and 125 does not.
            endSwipe(m_swipeOffset > m_container->width() / 3);
            return true;
        }
        m_swipeState = SwipeIdle;
        return false;
    default:
        return false;
    }
}

void NavigationController::beginSwipe() {
    ViewController *from = topViewController();
    ViewController *to = m_stack.at(m_stack.size() - 2);
    // The screen beneath may never have been placed in the container, for instance after
    // setViewControllers, so it is adopted before being shown.
    adopt(to);
    to->view()->show();
    to->view()->stackUnder(from->view());
    Keyboard::endEditing(from->view());
    if (isAppearing()) {
        from->beginAppearanceTransition(false, true);
        to->beginAppearanceTransition(true, true);
    }
    if (m_delegate)
        m_delegate->willShowViewController(this, to, true);
    // Sent when the drag starts, before the outcome is known; a matching did-show notice follows
    // only if the swipe goes through.
    emit willShowViewController(to, true);
}

void NavigationController::endSwipe(bool commit) {
    ViewController *from = topViewController();
    ViewController *to = m_stack.at(m_stack.size() - 2);
    const bool onScreen = isAppearing();
    if (commit) {
        // Shortened before the bar and tab bar are updated, as both depend on which screen is on
        // top.
        m_stack.removeLast();
        updateBar();
        if (TabBarController *tabs = tabBarController())
            tabs->updateTabBarVisibility();
        from->view()->hide();
        from->view()->setGeometry(contentFrame(from));
        to->view()->setGeometry(contentFrame(to));
        if (onScreen) {
            from->endAppearanceTransition();
            to->endAppearanceTransition();
        }
        release({from});
        if (m_delegate)
            m_delegate->didShowViewController(this, to, true);
        emit didShowViewController(to, true);
        // The argument tells whether the swipe was cancelled: false here, true at the end of the
        // other path.
        emit interactivePopEnded(false);
        return;
    }
    from->view()->setGeometry(contentFrame(from));
    to->view()->hide();
    to->view()->setGeometry(contentFrame(to));
    if (onScreen) {
        // The transitions begun in beginSwipe are turned round before being ended, so the top
        // screen finishes as appearing and the one beneath as disappearing.
        from->beginAppearanceTransition(true, true);
        to->beginAppearanceTransition(false, true);
        to->endAppearanceTransition();
        from->endAppearanceTransition();
    }
    emit interactivePopEnded(true);
}

/*
 * Keeps a list of child controllers and shows the selected one's view in a container, with the tab
 * bar along the lower edge. Children may be set before the view exists: the list and selection are
 * stored at once, and viewDidLoad() hands them to the bar later. Taps and shortcuts go through
 * tapped(), which consults the delegate; setSelectedIndex() called from code does not. A switch on
 * screen puts show() between the begin and end appearance calls, and show() ends in layout().
 */
#include "platform/ui/TabBarController.h"

#include "platform/ui/ContainerView.h"
#include "platform/ui/Covering.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarItem.h"

#include <QShortcut>

TabBarController::TabBarController(QObject *parent) : ViewController(parent) {}

QWidget *TabBarController::loadView() {
    m_container = new ContainerView;
    m_container->resize(Screen::size());
    m_container->setAutoFillBackground(true);
    m_bar = new TabBar(m_container);
    connect(m_bar, &TabBar::itemTapped, this, &TabBarController::tapped);
    // Ctrl+1 to Ctrl+9 press the tabs wherever the window's focus is (also nowhere, after an
    // overlay closed), while the frame shows and nothing covers it.
    for (int i = 0; i < 9; ++i) {
        // Key_1 + i runs from Key_1 to Key_9. With five tabs, Ctrl+6 gives index 5, which tapped()
        // turns away.
        auto *key = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_1 + i)), m_container);
        key->setContext(Qt::WindowShortcut);
        connect(key, &QShortcut::activated, this, [this, i] {
            if (m_container->isVisible() && !Covering::isCovered(m_container))
                tapped(i);
        });
    }
    m_container->onResize = [this] { layout(); };
    return m_container;
}

void TabBarController::viewDidLoad() {
    ViewController::viewDidLoad();
    QList<TabBarItem *> items;
    for (const auto &c : m_controllers)
        items << c->tabBarItem();
    m_bar->setItems(items);
    m_bar->setSelectedIndex(m_selected);
    if (m_selected >= 0)
        show(m_selected);
    layout();
}

TabBar *TabBarController::tabBar() {
    // The bar is made in loadView(), so the view has to be loaded before the pointer is returned.
    view();
    return m_bar;
}

void TabBarController::setViewControllers(const QList<ViewController *> &controllers) {
    // Taken before the list changes, since m_selected is an index into the old list.
    ViewController *old = selectedViewController();
    const bool onScreen = isAppearing();
    for (const auto &c : m_controllers)
        if (c && !controllers.contains(c)) {
            c->setParentViewController(nullptr);
            if (c->isViewLoaded())
                c->view()->hide();
        }
    m_controllers.clear();
    QList<TabBarItem *> items;
    for (ViewController *c : controllers) {
        // Null entries are dropped and indexes count the rest: {A, null, B} puts B at 1.
        if (!c)
            continue;
        c->setParentViewController(this);
        // A controller without an owner becomes the frame's child; one that has an owner keeps it.
        if (!c->parent())
            c->setParent(this);
        m_controllers << c;
        items << c->tabBarItem();
    }
    // The selection follows the controller, not its position: with C selected in {A, B, C}, a new
    // list {C, D} selects 0. If C is gone the first tab is selected, or -1 stands for an empty
    // list.
    m_selected = m_controllers.isEmpty() ? -1 : 0;
    if (old && m_controllers.contains(old))
        m_selected = m_controllers.indexOf(old);
    // Before the view is loaded there is no bar to fill; viewDidLoad() does the rest from the
    // stored list.
    if (!m_container)
        return;
    m_bar->setItems(items);
    m_bar->setSelectedIndex(m_selected);
    ViewController *now = selectedViewController();
    if (onScreen && old != now) {
        if (old)
            old->beginAppearanceTransition(false, false);
        if (now)
            now->beginAppearanceTransition(true, false);
    }
    if (m_selected >= 0)
        show(m_selected);
    if (onScreen && old != now) {
        if (old)
            old->endAppearanceTransition();
        if (now)
            now->endAppearanceTransition();
    }
}

QList<ViewController *> TabBarController::viewControllers() const {
    QList<ViewController *> list;
    for (const auto &c : m_controllers)
        if (c)
            list << c;
    return list;
}

ViewController *TabBarController::selectedViewController() const {
    return m_selected >= 0 && m_selected < m_controllers.size() ? m_controllers.at(m_selected).data()
                                                                : nullptr;
}

void TabBarController::setSelectedViewController(ViewController *controller) {
    const int index = m_controllers.indexOf(controller);
    if (index >= 0)
        setSelectedIndex(index);
}

void TabBarController::setSelectedIndex(int index) {
    if (index < 0 || index >= m_controllers.size() || index == m_selected)
        return;
    ViewController *old = selectedViewController();
    ViewController *now = m_controllers.at(index);
    const bool onScreen = isAppearing() && m_container;
    // Loads the new view before the appearance calls begin, so that they find it in place.
    if (m_container)
        now->view();
    if (onScreen) {
        if (old)
            old->beginAppearanceTransition(false, false);
        now->beginAppearanceTransition(true, false);
    }
    m_selected = index;
    if (m_container) {
        m_bar->setSelectedIndex(index);
        show(index);
    }
    if (onScreen) {
        if (old)
            old->endAppearanceTransition();
        now->endAppearanceTransition();
    }
}

// Takes a view into the container when its tab is first shown and leaves it there, hidden, when
// another tab is selected. Tabs not yet visited are not loaded.
void TabBarController::show(int index) {
    for (int i = 0; i < m_controllers.size(); ++i) {
        ViewController *c = m_controllers.at(i);
        if (!c)
            continue;
        if (i == index) {
            QWidget *v = c->view();
            if (v->parentWidget() != m_container)
                v->setParent(m_container);
            // Qt hides a widget when its parent changes, so show() has to come after setParent().
            v->show();
        } else if (c->isViewLoaded() && c->view()->parentWidget() == m_container) {
            c->view()->hide();
        }
    }
    // A view just put into the container lies above its siblings and would cover the bar.
    m_bar->raise();
    layout();
}

void TabBarController::tapped(int index) {
    if (index < 0 || index >= m_controllers.size())
        return;
    ViewController *c = m_controllers.at(index);
    if (m_delegate && !m_delegate->shouldSelectViewController(this, c))
        return;
    // A press on the tab already selected changes nothing here, yet the delegate is still told.
    setSelectedIndex(index);
    if (m_delegate)
        m_delegate->didSelectViewController(this, c);
}

void TabBarController::setTabBarHidden(bool hidden) {
    m_barHidden = hidden;
    layout();
}

bool TabBarController::isTabBarShown() const {
    if (m_barHidden)
        return false;
    if (auto *nav = qobject_cast<NavigationController *>(selectedViewController())) {
        const QList<ViewController *> stack = nav->viewControllers();
        // Starts above the stack's root and looks at each pushed screen, not just the top one, so
        // a screen that hides the bar keeps it hidden under further pushes.
        for (int i = 1; i < stack.size(); ++i)
            if (stack.at(i)->hidesBottomBarWhenPushed())
                return false;
    }
    return true;
}

void TabBarController::updateTabBarVisibility() {
    layout();
}

void TabBarController::layout() {
    if (!m_container)
        return;
    const QSize size = m_container->size();
    const bool shown = isTabBarShown();
    // In a container 667 high the bar sits at 618 and the view is 618 high, or 667 with the bar
    // hidden. Just the selected view is sized; another one catches up when show() brings it in.
    m_bar->setGeometry(0, size.height() - TabBar::Height, size.width(), TabBar::Height);
    m_bar->setVisible(shown);
    if (ViewController *c = selectedViewController(); c && c->isViewLoaded())
        c->view()->setGeometry(0, 0, size.width(), size.height() - (shown ? TabBar::Height : 0));
}

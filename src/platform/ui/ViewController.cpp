/*
 * Gives a screen its view on first use, its place among container controllers, its modal
 * presentation and its appearance callbacks. Presentations form a stack: m_presented leads to the
 * screen above, m_presenting back to the one below, and the outermost container holds these links
 * for everything inside it. Presenting and dismissing both work in two halves, the begin calls
 * before the slide and a done callback after it. A screen settles as Appeared or Disappeared only
 * when endAppearanceTransition follows its begin, and containers pass both calls on to the child
 * that childForAppearance names.
 */
#include "platform/ui/ViewController.h"

#include "platform/ui/Animation.h"
#include "platform/ui/Covering.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/OverlayKeys.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/ViewAnimation.h"
#include "platform/ui/Window.h"

#include <QApplication>
#include <QWidget>

namespace {
// The property under which view() stores the controller on its widget and forView reads it back.
const char *controllerProperty = "sf_viewController";
}

ViewController::ViewController(QObject *parent) : QObject(parent) {
    // A screen pushed over a tab's root covers the tab bar unless it says otherwise.
    m_hidesBottomBar = true;
}

ViewController::~ViewController() {
    // A presented screen that is a child object is deleted with this one, after this body; its
    // view leaves the window first.
    if (m_presented && m_presented->parent() == this)
        m_presented->detachFromWindow();
    delete m_view.data();
}

// Builds the view on the first call. While loadView runs, a nested call returns null instead of
// loading again. viewDidLoad comes after the view is stored and the flag cleared, so it can use
// view() freely. loadView has to return a widget, since the property is set on it straight away.
QWidget *ViewController::view() {
    if (!m_view && !m_loadingView) {
        m_loadingView = true;
        m_view = loadView();
        m_view->setProperty(controllerProperty, QVariant::fromValue<QObject *>(this));
        m_loadingView = false;
        viewDidLoad();
    }
    return m_view;
}

QWidget *ViewController::loadView() {
    auto *v = new QWidget;
    v->setAutoFillBackground(true);
    v->resize(Screen::size());
    return v;
}

// Only the widget that view() returned carries the property; a plain subview gives null, and no
// parents are searched.
ViewController *ViewController::forView(const QWidget *view) {
    return view ? qobject_cast<ViewController *>(view->property(controllerProperty).value<QObject *>())
                : nullptr;
}

void ViewController::setTitle(const QString &title) {
    m_title = title;
    navigationItem()->setTitle(title);
    // The tab keeps the first title it got: after "Home", setting "Details" changes the navigation
    // item and leaves the tab at "Home". A tab item made later starts with the current title.
    if (m_tabBarItem && m_tabBarItem->title().isEmpty())
        m_tabBarItem->setTitle(title);
}

NavigationItem *ViewController::navigationItem() {
    if (!m_navigationItem)
        m_navigationItem = new NavigationItem(this);
    return m_navigationItem;
}

TabBarItem *ViewController::tabBarItem() {
    if (!m_tabBarItem) {
        m_tabBarItem = new TabBarItem(this);
        m_tabBarItem->setTitle(m_title);
    }
    return m_tabBarItem;
}

void ViewController::setExtendsUnderTopBar(bool extends) {
    if (m_extendsUnderTopBar == extends)
        return;
    m_extendsUnderTopBar = extends;
    // Only a navigation controller directly above lays the screen out again; otherwise the flag is
    // just stored.
    if (auto *nav = qobject_cast<NavigationController *>(m_parentController.data()))
        nav->layoutViewController(this);
}

// The search starts at the parent, so a navigation controller does not find itself, and the
// nearest one wins when they are nested.
NavigationController *ViewController::navigationController() const {
    for (ViewController *c = m_parentController; c; c = c->m_parentController)
        if (auto *nav = qobject_cast<NavigationController *>(c))
            return nav;
    return nullptr;
}

TabBarController *ViewController::tabBarController() const {
    for (ViewController *c = m_parentController; c; c = c->m_parentController)
        if (auto *tabs = qobject_cast<TabBarController *>(c))
            return tabs;
    return nullptr;
}

ViewController *ViewController::rootAncestor() const {
    const ViewController *c = this;
    while (c->m_parentController)
        c = c->m_parentController;
    return const_cast<ViewController *>(c);
}

// Asked of the outermost container, so a screen deep inside tabs gives the same answer as the tabs
// themselves.
ViewController *ViewController::presentedViewController() const {
    return rootAncestor()->m_presented;
}

ViewController *ViewController::presentingViewController() const {
    return rootAncestor()->m_presenting;
}

// Links the controller on top of the stack, puts its view in the window and slides it up. With
// nothing to present or no window to present in, it returns without running the completion.
void ViewController::presentViewController(ViewController *controller, bool animated,
                                           std::function<void()> completion) {
    if (!controller || controller == this)
        return;
    // Presentation belongs to the outermost container; over a presented screen it goes on top.
    ViewController *presenter = rootAncestor();
    // If A already presents B, presenting C from A puts C over B.
    while (presenter->m_presented)
        presenter = presenter->m_presented;
    Window *window = Application::sharedApplication()->keyWindow();
    // The window the presenter is shown in goes before the key window, so the new screen opens
    // over its presenter.
    if (presenter->isViewLoaded() && presenter->view()->window())
        window = qobject_cast<Window *>(presenter->view()->window());
    if (!window)
        return;
    // A controller without a parent becomes the presenter's, and finishDismissal later deletes it
    // by that sign; one with another parent outlives its dismissal.
    if (!controller->parent())
        controller->setParent(presenter);
    presenter->m_presented = controller;
    controller->m_presenting = presenter;

    QWidget *v = controller->view();
    const QRect full = window->rect();
    v->setGeometry(full);
    window->addSubview(v);
    // The keys and the screen reader leave what lies under at once; it hides once covered.
    Covering::cover(v);
    // Read before the begin call changes the state, and kept for done, so the presenter gets its
    // end call only if it got a begin.
    const bool onScreen = presenter->isAppearing();
    if (onScreen)
        presenter->beginAppearanceTransition(false, animated);
    controller->beginAppearanceTransition(true, animated);
    auto done = [presenter = QPointer<ViewController>(presenter),
                 controller = QPointer<ViewController>(controller), onScreen, completion] {
        // The presenter stays visible until the slide has covered it, and is hidden only if the
        // two are still linked. The result is remembered so that dismissal shows again only what
        // was hidden here.
        if (presenter && controller && controller->m_presenting == presenter)
            controller->m_presenterHidden = presenter->hideUnderPresentation();
        if (presenter && onScreen)
            presenter->endAppearanceTransition();
        if (controller)
            controller->endAppearanceTransition();
        if (completion)
            completion();
    };
    if (animated && Animation::duration(300) > 0) {
        // Starts one window height down: in a window 640 high the top goes from 640 to 0.
        v->move(0, full.height());
        ViewAnimation::animateFrame(v, full, 300, done);
    } else {
        done();
    }
}

// Works from either side. With A presenting B and B presenting C, a call on A removes B and C,
// while a call on B or on C removes only C.
void ViewController::dismissViewControllerAnimated(bool animated, std::function<void()> completion) {
    ViewController *root = rootAncestor();
    ViewController *presenter = nullptr;
    ViewController *presented = nullptr;
    if (root->m_presented) {
        presenter = root;
        presented = root->m_presented;
    } else if (root->m_presenting) {
        presenter = root->m_presenting;
        presented = root;
    }
    if (!presenter || !presented)
        return;
    finishDismissal(presenter, presented, animated, std::move(completion));
}

void ViewController::finishDismissal(ViewController *presenter, ViewController *presented, bool animated,
                                     std::function<void()> completion) {
    // Whatever the dismissed screen presented leaves with it.
    QList<ViewController *> chain;
    // Ordered from the lowest to the topmost, so removing B with C over it gives B, C. Only the
    // last one was in view, so it alone gets the disappearance calls.
    for (ViewController *c = presented; c; c = c->m_presented)
        chain << c;
    ViewController *top = chain.last();
    const bool onScreen = top->isAppearing();
    Keyboard::endEditing(top->view());
    if (onScreen)
        top->beginAppearanceTransition(false, animated);
    if (onScreen)
        presenter->beginAppearanceTransition(true, animated);
    // Cut before the slide, so that a presentation started meanwhile goes on the presenter and not
    // on the screen that is leaving.
    presenter->m_presented = nullptr;
    // What lies under shows again as the presented screen leaves, and takes the keys back.
    if (presented->m_presenterHidden && presenter->isViewLoaded()) {
        // Unless the window has put another root in its place meanwhile.
        auto *window = qobject_cast<Window *>(presenter->view()->parentWidget());
        // The second test lets in a presenter that is itself presented and so is not the window's
        // root.
        if (window && (window->rootViewController() == presenter || presenter->m_presenting))
            presenter->view()->show();
    }
    presented->m_presenterHidden = false;
    for (ViewController *c : chain)
        if (c->isViewLoaded())
            Covering::uncover(c->view());

    // Screens may be deleted while the slide runs, so each is checked again in done.
    QList<QPointer<ViewController>> guarded(chain.begin(), chain.end());
    auto done = [presenter = QPointer<ViewController>(presenter), guarded, onScreen, completion] {
        for (int i = 0; i < guarded.size(); ++i) {
            ViewController *c = guarded.at(i);
            if (!c)
                continue;
            if (i == guarded.size() - 1 && onScreen)
                c->endAppearanceTransition();
            // With its links cleared and its view out of the window, a controller that someone
            // else owns can be presented again.
            c->m_presenting = nullptr;
            c->m_presented = nullptr;
            c->view()->hide();
            c->view()->setParent(nullptr);
            // A presentation owns what it presented unless someone else claimed it.
            QObject *owner = i == 0 ? static_cast<QObject *>(presenter.data()) : guarded.at(i - 1).data();
            // The lowest screen is owned by the presenter, each higher one by the screen beneath
            // it. Deletion waits for the event loop, as the dismissal may have been called from
            // that very screen.
            if (owner && c->parent() == owner)
                c->deleteLater();
        }
        if (presenter && onScreen)
            presenter->endAppearanceTransition();
        if (completion)
            completion();
    };
    QWidget *v = presented->view();
    // A stack that was not on screen leaves without a slide or appearance calls.
    if (animated && onScreen && Animation::duration(300) > 0) {
        QRect below = v->geometry();
        below.moveTop(v->geometry().height());
        ViewAnimation::animateFrame(v, below, 300, done);
    } else {
        done();
    }
}

// Returns true only if this call did the hiding; a view already hidden gives false, so dismissal
// will not show it.
bool ViewController::hideUnderPresentation() {
    // Only a screen the window shows as a whole: the root or a presented screen, as the phone
    // takes a fully covered screen off.
    if (!isViewLoaded() || !qobject_cast<Window *>(m_view->parentWidget()) || m_view->isHidden())
        return false;
    m_view->hide();
    return true;
}

Storyboard *ViewController::storyboard() const {
    return m_storyboard ? m_storyboard : Storyboard::storyboardWithName("Main");
}

void ViewController::setStoryboard(Storyboard *storyboard, const QString &identifier) {
    m_storyboard = storyboard;
    m_storyboardIdentifier = identifier;
}

void ViewController::performSegueWithIdentifier(const QString &identifier, const QVariant &sender) {
    storyboard()->performSegue(this, identifier, sender);
}

void ViewController::performSegueWithIdentifier(const QString &identifier, QObject *sender) {
    performSegueWithIdentifier(identifier, QVariant::fromValue(sender));
}

void ViewController::setNeedsStatusBarAppearanceUpdate() {
    Application::sharedApplication()->setStatusBarStyle(preferredStatusBarStyle());
    Application::sharedApplication()->setStatusBarHidden(prefersStatusBarHidden());
}

// Moves Disappeared to Appearing, or Appeared to Disappearing. A repeat in the same direction is
// ignored, for the child too, but turning round halfway is allowed: Appearing can go straight to
// Disappearing, and the end call then finishes the disappearance.
void ViewController::beginAppearanceTransition(bool appearing, bool animated) {
    if (appearing) {
        if (m_appearance == Appearing || m_appearance == Appeared)
            return;
        m_appearance = Appearing;
        m_appearanceAnimated = animated;
        // Loads the view if needed, so viewDidLoad comes before viewWillAppear.
        view();
        viewWillAppear(animated);
    } else {
        if (m_appearance == Disappeared || m_appearance == Disappearing)
            return;
        m_appearance = Disappearing;
        // Where the keyboard was, to come back to when this screen shows again; while an
        // overlay holds it (an alert the press opened), where it goes back to.
        QWidget *focus = QApplication::focusWidget();
        if (!m_view || !m_view->isAncestorOf(focus))
            focus = OverlayKeys::focusToReturnTo();
        // Noted before viewWillDisappear, which may move the focus. If neither candidate lies in
        // this view, the control remembered earlier stays.
        if (m_view && m_view->isAncestorOf(focus))
            m_focusBeforeLeaving = focus;
        m_appearanceAnimated = animated;
        viewWillDisappear(animated);
    }
    if (ViewController *child = childForAppearance())
        child->beginAppearanceTransition(appearing, animated);
}

// The state left by the begin call decides which callback runs; without a begin, or called twice,
// it does nothing.
void ViewController::endAppearanceTransition() {
    if (m_appearance == Appearing) {
        m_appearance = Appeared;
        // A container leaves the focus to its child, so only the innermost screen takes it.
        if (!childForAppearance())
            takeFocusIfLost();
        viewDidAppear(m_appearanceAnimated);
    } else if (m_appearance == Disappearing) {
        m_appearance = Disappeared;
        viewDidDisappear(m_appearanceAnimated);
    } else {
        return;
    }
    if (ViewController *child = childForAppearance())
        child->endAppearanceTransition();
}

void ViewController::takeFocusIfLost() {
    QWidget *v = view();
    QWidget *window = v->window();
    // A view that stands alone as its own window, is hidden within its window or lies under a
    // covering must not pull the focus.
    if (window == v || !v->isVisibleTo(window) || Covering::isCovered(v))
        return;
    // The focus comes into the screen shown unless it is there already or on a control still
    // shown (a tab pressed): a screen that went (hidden or covered) or a view that only held it
    // (the bar whose back button went) gives it up.
    QWidget *focus = window->focusWidget();
    const bool control = focus && (focus->focusPolicy() & Qt::TabFocus) && focus->isEnabled();
    if (control && focus->isVisibleTo(window) && !Covering::isCovered(focus) && !v->isAncestorOf(focus) &&
        focus != v)
        return;
    if (focus && (focus == v || v->isAncestorOf(focus)) && focus->isVisibleTo(window))
        return;
    // Back on the control it was left from (the button that opened the screen gone; not a field,
    // which would bring the keyboard up), else the screen itself, from where Tab goes on.
    QWidget *back = m_focusBeforeLeaving;
    // The remembered control serves for one return, and is forgotten even when it turns out
    // unusable.
    m_focusBeforeLeaving = nullptr;
    if (back && v->isAncestorOf(back) && back->isVisibleTo(window) && back->isEnabled() &&
        !Keyboard::isTextInput(back))
        back->setFocus(Qt::OtherFocusReason);
    else
        v->setFocus(Qt::OtherFocusReason);
}

// Only a view placed directly in a Window is taken out; one nested in a container's view stays
// where it is.
void ViewController::detachFromWindow() {
    if (m_view && m_view->parentWidget() && qobject_cast<Window *>(m_view->parentWidget())) {
        m_view->hide();
        m_view->setParent(nullptr);
    }
}

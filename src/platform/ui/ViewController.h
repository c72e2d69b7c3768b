#pragma once
#include "platform/ui/Application.h"

#include <QObject>
#include <QPointer>
#include <QVariant>
#include <functional>

class NavigationController;
class NavigationItem;
#include <QWidget>
class Storyboard;
class StoryboardSegue;
class TabBarController;
class TabBarItem;

// A screen: it owns its view (made on first use by loadView, then viewDidLoad runs) and hears
// the appearance hooks in this order whenever it comes into or leaves view (push, pop, present,
// dismiss, tab switch): the leaving screen's viewWillDisappear, the coming screen's
// viewWillAppear, then the leaving one's viewDidDisappear and the coming one's viewDidAppear.
// Overrides call the base first.
class ViewController : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString title READ title WRITE setTitle)
public:
    explicit ViewController(QObject *parent = nullptr);
    ~ViewController() override;

    QWidget *view();
    bool isViewLoaded() const { return m_view != nullptr; }

    QString title() const { return m_title; }
    virtual void setTitle(const QString &title);
    NavigationItem *navigationItem();
    TabBarItem *tabBarItem();

    bool hidesBottomBarWhenPushed() const { return m_hidesBottomBar; }
    void setHidesBottomBarWhenPushed(bool hides) { m_hidesBottomBar = hides; }
    // The view lies under a navigation bar (translucent or opaque) instead of below it, so a
    // picture at its top shows through a see-through bar.
    bool extendsUnderTopBar() const { return m_extendsUnderTopBar; }
    void setExtendsUnderTopBar(bool extends);

    // The screen's containers and presentations.
    ViewController *parentViewController() const { return m_parentController; }
    NavigationController *navigationController() const;
    TabBarController *tabBarController() const;
    // The screen this one (or its container) presented, and the one that presented it.
    ViewController *presentedViewController() const;
    ViewController *presentingViewController() const;

    void presentViewController(ViewController *controller, bool animated,
                               std::function<void()> completion = {});
    // Dismisses what this screen presented, or, when it presents nothing, this screen itself.
    void dismissViewControllerAnimated(bool animated, std::function<void()> completion = {});

    // The storyboard that made this screen and the identifier it was made under.
    Storyboard *storyboard() const;
    QString storyboardIdentifier() const { return m_storyboardIdentifier; }
    void performSegueWithIdentifier(const QString &identifier, const QVariant &sender = {});
    void performSegueWithIdentifier(const QString &identifier, QObject *sender);
    // Called before a segue's destination is shown; set its hand-over fields here.
    virtual void prepareForSegue(StoryboardSegue *segue, const QVariant &sender) {}

    virtual StatusBarStyle preferredStatusBarStyle() const { return StatusBarStyle::Default; }
    virtual bool prefersStatusBarHidden() const { return false; }
    // Records this screen's status bar wishes with the application.
    void setNeedsStatusBarAppearanceUpdate();

    // Whether the screen is between viewWillAppear and viewDidDisappear.
    bool isAppearing() const { return m_appearance == Appearing || m_appearance == Appeared; }
    bool isAppeared() const { return m_appearance == Appeared; }

    // The screen whose view this is, if any.
    static ViewController *forView(const QWidget *view);

    // Appearance plumbing for containers and the window.
    void beginAppearanceTransition(bool appearing, bool animated);
    void endAppearanceTransition();
    void setParentViewController(ViewController *parent) { m_parentController = parent; }
    void setStoryboard(Storyboard *storyboard, const QString &identifier);
    void detachFromWindow();

protected:
    virtual QWidget *loadView();
    virtual void viewDidLoad() {}
    virtual void viewWillAppear(bool animated) {}
    virtual void viewDidAppear(bool animated) {}
    virtual void viewWillDisappear(bool animated) {}
    virtual void viewDidDisappear(bool animated) {}
    // The child that shares this container's appearance (the top of a stack, the selected tab).
    virtual ViewController *childForAppearance() const { return nullptr; }

private:
    enum AppearanceState { Disappeared, Appearing, Appeared, Disappearing };
    ViewController *rootAncestor() const;
    // The focus comes into the screen that appears unless a shown control keeps it.
    void takeFocusIfLost();
    // Hides the view under a screen presented over it; false when it stays as it is.
    bool hideUnderPresentation();
    void finishDismissal(ViewController *presenter, ViewController *presented, bool animated,
                         std::function<void()> completion);

    QPointer<QWidget> m_view;
    QString m_title;
    NavigationItem *m_navigationItem = nullptr;
    TabBarItem *m_tabBarItem = nullptr;
    bool m_hidesBottomBar = false;
    bool m_extendsUnderTopBar = false;
    QPointer<ViewController> m_parentController;
    QPointer<ViewController> m_presented;
    QPointer<ViewController> m_presenting;
    Storyboard *m_storyboard = nullptr;
    QString m_storyboardIdentifier;
    AppearanceState m_appearance = Disappeared;
    bool m_appearanceAnimated = false;
    bool m_loadingView = false;
    bool m_presenterHidden = false;
    QPointer<QWidget> m_focusBeforeLeaving;
};

Q_DECLARE_METATYPE(ViewController *)

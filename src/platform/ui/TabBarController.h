#pragma once
#include "platform/ui/ContainerView.h"
#include "platform/ui/ViewController.h"

class TabBar;
class TabBarController;

// Asked before a tab the user pressed is selected, and told after.
class TabBarControllerDelegate {
public:
    virtual ~TabBarControllerDelegate() = default;
    virtual bool shouldSelectViewController(TabBarController *tabs, ViewController *controller) {
        return true;
    }
    virtual void didSelectViewController(TabBarController *tabs, ViewController *controller) {}
};

// A frame of tabs (as a rule five navigation stacks) over a tab bar. The bar hides while the
// selected stack holds a screen that hides it, or when hidden outright.
class TabBarController : public ViewController {
    Q_OBJECT
public:
    explicit TabBarController(QObject *parent = nullptr);

    void setViewControllers(const QList<ViewController *> &controllers);
    QList<ViewController *> viewControllers() const;
    int selectedIndex() const { return m_selected; }
    void setSelectedIndex(int index);
    ViewController *selectedViewController() const;
    void setSelectedViewController(ViewController *controller);

    TabBar *tabBar();
    // Hides or shows the bar whatever the screens want.
    void setTabBarHidden(bool hidden);
    bool isTabBarHidden() const { return m_barHidden; }
    bool isTabBarShown() const;
    void setDelegate(TabBarControllerDelegate *delegate) { m_delegate = delegate; }
    TabBarControllerDelegate *delegate() const { return m_delegate; }

    // Re-reads whether the selected stack wants the bar hidden.
    void updateTabBarVisibility();

protected:
    QWidget *loadView() override;
    void viewDidLoad() override;
    ViewController *childForAppearance() const override { return selectedViewController(); }

private:
    void tapped(int index);
    void layout();
    void show(int index);

    QList<QPointer<ViewController>> m_controllers;
    int m_selected = -1;
    QPointer<ContainerView> m_container;
    TabBar *m_bar = nullptr;
    bool m_barHidden = false;
    TabBarControllerDelegate *m_delegate = nullptr;
};

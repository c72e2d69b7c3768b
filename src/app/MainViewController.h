#pragma once
#include "framework/FeatureContract.h"
#include "platform/ui/TabBarController.h"

#include <QPointer>
#include <QVariant>

struct Notification;

// The tab frame, the window's root for the app's life: 0 home, 1 store, 2 orders ("订单明细"),
// 3 income, 4 "更多", each a BaseNavigationController whose root comes from the storyboard.
// It keeps the counts of new orders and unread notices with their badges, gates the app behind
// the sign-in flow and the open-store step whenever it comes into view, returns every tab to
// its root after "loginSuccess" and shows the red-packet pop-up on "displayHb".
// It tells the tab roots the framework's RootOperations by name (TabRoots), so a root declares
// those it answers as Q_INVOKABLE (a root without one is skipped).
class MainViewController : public TabBarController, public TabBarControllerDelegate {
    Q_OBJECT
public:
    enum Tab {
        HomeTab = Tabs::Home,
        StoreTab = Tabs::Store,
        OrdersTab = Tabs::Orders,
        IncomeTab = Tabs::Income,
        MoreTab = Tabs::More
    };

    explicit MainViewController(QObject *parent = nullptr);
    ~MainViewController() override;

    // The one tab frame (set when its view loads) and the counts of the last unread-counts reply
    // (kept in the framework's UnreadCounts, where the feature screens reach them).
    static MainViewController *sharedInstance();
    static int getOrderNum();
    static int getInfoNum();
    static void clearInfoNum();
    // Back to the counts of a fresh start (tests).
    static void resetCounts();

    int hasUpdate() const { return m_hasUpdate; }
    void setHasUpdate(int hasUpdate) { m_hasUpdate = hasUpdate; }

    // The unread-counts reply's "ordernum" and "infonum".
    void notice(const QVariant &ordernum, const QVariant &infonum);
    void hiddenInfoNum();
    // "loginSuccess": every tab back to its root, each root refreshed, the home tab selected.
    void loginSuccess(const Notification &notification);
    // "logoutSuccess": every tab back to its root, each root and badge emptied of the account.
    void logoutSuccess();
    // The frame's own argument-less loginSuccess does nothing.
    Q_INVOKABLE void loginSuccess() {}
    // "displayHb": the red-packet pop-up for {"hashb", "hbamount"} (and "balance" when given).
    void displayHb(const Notification &notification);

    void didSelectViewController(TabBarController *tabs, ViewController *controller) override;

    StatusBarStyle preferredStatusBarStyle() const override { return StatusBarStyle::LightContent; }
    bool prefersStatusBarHidden() const override { return false; }

    // TabRoots on this frame: the root screen of a tab's stack (none for an empty stack), and an
    // operation told to it.
    ViewController *rootOfTab(int index) const;
    bool tellRoot(int index, const char *operation) const;
    // Every tab back to its root, then the operation on each root.
    void tellEveryRoot(const char *operation);

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    void gate();

    int m_hasUpdate = 0;
};

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QTest>

#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/Window.h"
#include "support/TestMain.h"

// What a screen reader reads of the platform's own controls.
class AccessibleTest : public QObject {
    Q_OBJECT

    Window *window = nullptr;

    // A shown tab frame of five stacks titled as the app's tabs.
    TabBarController *tabFrame() {
        auto *tabs = new TabBarController(window);
        QList<ViewController *> stacks;
        for (const char *title : {"首页", "店铺", "订单明细", "收入", "更多"}) {
            auto *nav = new NavigationController(new ViewController);
            nav->tabBarItem()->setTitle(QString::fromUtf8(title));
            stacks << nav;
        }
        tabs->setViewControllers(stacks);
        window->setRootViewController(tabs);
        window->makeKeyAndVisible();
        return tabs;
    }

private slots:
    void init() { window = new Window; }
    void cleanup() {
        delete window;
        window = nullptr;
    }

    // The bar paints its items itself; each is a page tab of its own, found from the window down.
    void tabBarGivesItsTabsAsPageTabs() {
        TabBarController *tabs = tabFrame();
        tabs->viewControllers().at(2)->tabBarItem()->setBadgeValue("3");
        QAccessibleInterface *bar = QAccessible::queryAccessibleInterface(tabs->tabBar());
        QVERIFY(bar);
        QCOMPARE(bar->role(), QAccessible::PageTabList);
        QAccessibleInterface *root = QAccessible::queryAccessibleInterface(window);
        QVERIFY(root);
        bool reached = false;
        for (QAccessibleInterface *up = bar->parent(); up; up = up->parent())
            reached = reached || up == root;
        QVERIFY(reached);

        QCOMPARE(bar->childCount(), 5);
        const QStringList titles{"首页", "店铺", "订单明细", "收入", "更多"};
        for (int i = 0; i < 5; ++i) {
            QAccessibleInterface *tab = bar->child(i);
            QVERIFY(tab && tab->isValid());
            QCOMPARE(tab->role(), QAccessible::PageTab);
            QCOMPARE(tab->text(QAccessible::Name), titles.at(i));
            QCOMPARE(tab->parent(), bar);
            QCOMPARE(bar->indexOfChild(tab), i);
            QCOMPARE(tab->state().selected, i == 0);
            QVERIFY(!tab->state().invisible);
            QCOMPARE(tab->text(QAccessible::Description), i == 2 ? QString("3") : QString());
            const QRect at = tab->rect();
            QVERIFY(at.isValid());
            QCOMPARE(bar->childAt(at.center().x(), at.center().y()), tab);
            // The same interface each time it is asked.
            QCOMPARE(bar->child(i), tab);
        }

        // A press through the interface is a tap: the tab is selected and says so.
        QAccessibleActionInterface *press = bar->child(3)->actionInterface();
        QVERIFY(press);
        QVERIFY(press->actionNames().contains(QAccessibleActionInterface::pressAction()));
        press->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(tabs->selectedIndex(), 3);
        QVERIFY(bar->child(3)->state().selected);
        QVERIFY(!bar->child(0)->state().selected);

        // A badge taken away leaves the description; a bar hidden hides its tabs.
        tabs->viewControllers().at(2)->tabBarItem()->setBadgeValue(QString());
        QCOMPARE(bar->child(2)->text(QAccessible::Description), QString());
        tabs->setTabBarHidden(true);
        QVERIFY(bar->child(0)->state().invisible);
    }

    // An item taken off the bar is no tab of it any more.
    void tabsFollowTheBarsItems() {
        TabBarController *tabs = tabFrame();
        TabBar *bar = tabs->tabBar();
        QAccessibleInterface *list = QAccessible::queryAccessibleInterface(bar);
        QAccessibleInterface *last = list->child(4);
        QVERIFY(last);
        QList<TabBarItem *> items = bar->items();
        items.removeLast();
        bar->setItems(items);
        QCOMPARE(list->childCount(), 4);
        QVERIFY(!last->isValid());
        QCOMPARE(list->child(4), nullptr);
    }
};

SF_TEST_MAIN(AccessibleTest)
#include "tst_accessible.moc"

#include "app/ShellScreens.h"

#include "app/BaseNavigationController.h"
#include "app/MainViewController.h"
#include "app/TabRootPlaceholder.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TabBarItem.h"

const QStringList &ShellScreens::tabRootIdentifiers() {
    static const QStringList ids{"IndexViewController", "KestrelhubViewController", "OrderViewController",
                                 "IncomeViewController", "MoreViewController"};
    return ids;
}

const QStringList &ShellScreens::tabTitles() {
    static const QStringList titles{"首页", "店铺", "订单明细", "收入", "更多"};
    return titles;
}

void ShellScreens::registerScreens(Storyboard *board) {
    const QStringList stubs = tabRootIdentifiers() + QStringList{"Register5ViewController"};
    for (const QString &id : stubs)
        if (!board->hasViewController(id))
            board->registerViewController(id, [id] { return new TabRootPlaceholder(id); });

    board->registerViewController("MainViewController", [board] {
        auto *main = new MainViewController;
        QList<ViewController *> stacks;
        for (int i = 0; i < tabRootIdentifiers().size(); ++i) {
            ViewController *root = board->instantiateViewControllerWithIdentifier(tabRootIdentifiers().at(i));
            if (qobject_cast<TabRootPlaceholder *>(root))
                root->setTitle(tabTitles().at(i));
            auto *nav = new BaseNavigationController(root, main);
            nav->tabBarItem()->setTitle(tabTitles().at(i));
            stacks << nav;
        }
        main->setViewControllers(stacks);
        return main;
    });
    board->setInitialViewController("MainViewController");
}

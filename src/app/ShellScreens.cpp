/*
 * Registers the tab frame and fallbacks for its roots, and installs the handler that opens the
 * activity share sheet. Identifiers and titles are two parallel lists joined by index: position 2
 * gives OrderViewController and "订单明细". The frame's factory asks the storyboard for each root, so
 * it gets either a feature's screen or the placeholder registered here.
 */
#include "app/ShellScreens.h"

#include "app/BaseNavigationController.h"
#include "app/MainViewController.h"
#include "app/PlaceholderScreen.h"
#include "app/TabRootPlaceholder.h"
#include "framework/BaseViewController.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TabBarItem.h"
#include "services/HDShareActionView.h"
#include "services/Huodong.h"
#include "widgets/ActionView.h"

const QStringList &ShellScreens::tabRootIdentifiers() {
    // The order must match MainViewController::Tab, which addresses the stacks by index.
    static const QStringList ids{"IndexViewController", "KestrelhubViewController", "OrderViewController",
                                 "IncomeViewController", "MoreViewController"};
    return ids;
}

const QStringList &ShellScreens::tabTitles() {
    static const QStringList titles{"首页", "店铺", "订单明细", "收入", "更多"};
    return titles;
}

void ShellScreens::registerScreens(Storyboard *board) {
    // Only identifiers still free get a placeholder, so features have to register their roots
    // before this runs.
    for (const QString &id : tabRootIdentifiers())
        if (!board->hasViewController(id))
            board->registerViewController(id, [id] { return new TabRootPlaceholder(id); });
    if (!board->hasViewController("Register5ViewController"))
        board->registerViewController("Register5ViewController",
                                      [] { return new PlaceholderScreen(QStringLiteral("开店")); });

    // The factory keeps the bare board pointer, so the storyboard must outlive it.
    board->registerViewController("MainViewController", [board] {
        auto *main = new MainViewController;
        QList<ViewController *> stacks;
        for (int i = 0; i < tabRootIdentifiers().size(); ++i) {
            ViewController *root = board->instantiateViewControllerWithIdentifier(tabRootIdentifiers().at(i));
            // Only a placeholder is titled here; a real root keeps its own title. It has to happen
            // before the view loads, since the placeholder reads its title then.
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

    // The activity page's share button opens the activity share sheet with the opening screen.
    BaseViewController::setActivityShareSheet([](BaseViewController *opener, QObject *huodong) {
        HDShareActionView *content = HDShareActionView::instanceHDShareActionView();
        // The cast yields null when the object handed over is not a Huodong.
        content->setHuodong(qobject_cast<Huodong *>(huodong));
        content->setVc(opener);
        auto *sheet = new ActionView(content);
        sheet->setTag(1);
        // Content and sheet refer to each other, so this link can only be set once the sheet
        // exists.
        content->actionView = sheet;
        sheet->show();
    });
}

/*
 * Fills the storyboard in three steps: the notice, more and about screens with their own classes,
 * then placeholders for screens still without one, then the segues that push them. Each segue
 * carries its destination's identifier, so the same string must be used in the registrations and
 * in the segue lists.
 */
#include "app/MessagesScreens.h"

#include "account/AboutViewController.h"
#include "account/MoreViewController.h"
#include "account/NotifyViewController.h"
#include "app/DawnpageViewController.h"
#include "app/PlaceholderScreen.h"
#include "platform/ui/Storyboard.h"

void MessagesScreens::registerScreens(Storyboard *board) {
    board->registerViewController<NotifyViewController>("NotifyViewController");
    board->registerViewController<MoreViewController>("MoreViewController");
    board->registerViewController<AboutViewController>("AboutViewController");
    AboutViewController::setGuidePages([] { DawnpageViewController::show(); });

    const struct {
        const char *id;
        const char *title;
    } later[] = {{"MyViewController", "个人资料"},
                 {"AuthViewController", "实名认证"},
                 {"ChangepwdViewController", "修改密码"},
                 {"HongBaoViewController", "红包"},
                 {"CollaborationViewController", "合作商家"},
                 {"ShopSettingViewController", "店铺设置"}};
    for (const auto &screen : later) {
        const QString title = QString::fromUtf8(screen.title);
        // A screen that its own feature registered earlier is left alone, so the order of
        // registration matters. The lambda keeps its own copy of the title because it outlives
        // this loop pass.
        if (!board->hasViewController(screen.id))
            board->registerViewController(screen.id, [title] { return new PlaceholderScreen(title); });
    }

    board->registerSegue("IndexViewController", "NotifyViewController", "NotifyViewController",
                         StoryboardSegue::Push);
    // AboutViewController is here but not among the placeholders, having its real class above.
    for (const char *id :
         {"MyViewController", "AuthViewController", "ChangepwdViewController", "AboutViewController",
          "HongBaoViewController", "CollaborationViewController", "ShopSettingViewController"})
        board->registerSegue("MoreViewController", id, id, StoryboardSegue::Push);
}

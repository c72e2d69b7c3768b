#include "goods/GoodsScreens.h"

#include "goods/CollaborationDetailViewController.h"
#include "goods/CollaborationViewController.h"
#include "goods/HuodongViewController.h"
#include "platform/ui/Storyboard.h"

void GoodsScreens::registerScreens(Storyboard *board) {
    board->registerViewController<CollaborationViewController>("CollaborationViewController");
    board->registerViewController<CollaborationDetailViewController>("CollaborationDetailViewController");
    board->registerViewController<HuodongViewController>("HuodongViewController");
    board->registerSegue("IndexViewController", "HuodongViewController", "HuodongViewController",
                         StoryboardSegue::Push);
    board->registerSegue("CollaborationViewController", "CollaborationDetailViewController",
                         "CollaborationDetailViewController", StoryboardSegue::Push);
}

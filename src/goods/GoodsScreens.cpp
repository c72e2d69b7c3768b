#include "goods/GoodsScreens.h"

#include "goods/CollaborationDetailViewController.h"
#include "goods/CollaborationViewController.h"
#include "goods/HuodongViewController.h"
#include "goods/ProductIndexViewController.h"
#include "goods/ProductViewController.h"
#include "platform/ui/Storyboard.h"

void GoodsScreens::registerScreens(Storyboard *board) {
    board->registerViewController<CollaborationViewController>("CollaborationViewController");
    board->registerViewController<CollaborationDetailViewController>("CollaborationDetailViewController");
    board->registerViewController<HuodongViewController>("HuodongViewController");
    board->registerViewController<ProductViewController>("ProductViewController");
    board->registerViewController<ProductIndexViewController>("ProductIndexViewController");
    board->registerSegue("ProductIndexViewController", "ProductSearchViewController",
                         "ProductSearchViewController", StoryboardSegue::Push);
    board->registerSegue("IndexViewController", "HuodongViewController", "HuodongViewController",
                         StoryboardSegue::Push);
    board->registerSegue("CollaborationViewController", "CollaborationDetailViewController",
                         "CollaborationDetailViewController", StoryboardSegue::Push);
}

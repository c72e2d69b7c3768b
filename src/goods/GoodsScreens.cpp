/*
 * Fills the storyboard with the goods screens and the ways between them. A registerViewController
 * call ties a class to an identifier; a registerSegue call names the source, the segue, the target
 * and the kind of transition, here Push throughout. Screens and segues are linked by text alone,
 * so the compiler does not notice an identifier that is misspelt or renamed in one place only.
 */
#include "goods/GoodsScreens.h"

#include "goods/CollaborationDetailViewController.h"
#include "goods/CollaborationViewController.h"
#include "goods/HuodongViewController.h"
#include "goods/IndexViewController.h"
#include "goods/ProductIndexViewController.h"
#include "goods/ProductSearchViewController.h"
#include "goods/ProductViewController.h"
#include "goods/taobao/ALCollectListViewController.h"
#include "goods/taobao/ALGoodsDetailsViewController.h"
#include "goods/taobao/ALProductSearchViewController.h"
#include "goods/taobao/ALProductViewController.h"
#include "platform/ui/Storyboard.h"

void GoodsScreens::registerScreens(Storyboard *board) {
    board->registerViewController<CollaborationViewController>("CollaborationViewController");
    board->registerViewController<CollaborationDetailViewController>("CollaborationDetailViewController");
    board->registerViewController<HuodongViewController>("HuodongViewController");
    board->registerViewController<ProductViewController>("ProductViewController");
    board->registerViewController<ProductIndexViewController>("ProductIndexViewController");
    board->registerViewController<ProductSearchViewController>("ProductSearchViewController");
    // The segue's identifier repeats the target's, so the source screen performs it by the name of
    // the screen it wants.
    board->registerSegue("ProductIndexViewController", "ProductSearchViewController",
                         "ProductSearchViewController", StoryboardSegue::Push);
    board->registerViewController<ALGoodsDetailsViewController>("ALGoodsDetailsViewController");
    board->registerViewController<ALCollectListViewController>("ALCollectListViewController");
    board->registerViewController<ALProductViewController>("ALProductViewController");
    board->registerViewController<ALProductSearchViewController>("ALProductSearchViewController");
    board->registerSegue("ALProductViewController", "ALCollectListViewController",
                         "ALCollectListViewController", StoryboardSegue::Push);
    board->registerSegue("ALProductViewController", "ALProductSearchViewController",
                         "ALProductSearchViewController", StoryboardSegue::Push);
    // Renaming this identifier means changing the source name in the loop and in the segue after
    // it too.
    board->registerViewController<IndexViewController>("IndexViewController");
    // Where the home tab leads (each segue named after its target, but the withdrawal records).
    for (const char *target :
         {"HuodongViewController", "ALProductViewController", "ProductIndexViewController",
          "ProductViewController", "ProductSearchViewController", "VisitRecordViewController",
          "MyShareViewController", "ShopSettingViewController", "NotifyViewController", "CashViewController",
          "BankAddViewController"})
        board->registerSegue("IndexViewController", target, target, StoryboardSegue::Push);
    // This identifier is not the target's name, so it stays outside the loop, which passes one
    // string for both.
    board->registerSegue("IndexViewController", "IndexToCashRecordSegue", "CashRecordViewController",
                         StoryboardSegue::Push);
    // The way from the merchant list to a merchant's terms; the list must perform it by the
    // target's name.
    board->registerSegue("CollaborationViewController", "CollaborationDetailViewController",
                         "CollaborationDetailViewController", StoryboardSegue::Push);
    // The Taobao item page, from the screenshot button of the list, the search and the favourites.
    board->registerSegue("ALProductViewController", "ProductToDetails", "ALGoodsDetailsViewController",
                         StoryboardSegue::Push);
    // The three item-page segues share their target but not their identifier: a screen performs
    // ProductToDetails, SearchToDetails or CollectToDetails according to which list it is.
    board->registerSegue("ALProductSearchViewController", "SearchToDetails", "ALGoodsDetailsViewController",
                         StoryboardSegue::Push);
    board->registerSegue("ALCollectListViewController", "CollectToDetails", "ALGoodsDetailsViewController",
                         StoryboardSegue::Push);
}

#include "store/StoreScreens.h"

#include "platform/ui/Storyboard.h"
#include "store/BgEditViewController.h"
#include "store/KSHEditViewController.h"
#include "store/Register5ViewController.h"
#include "store/ShareGoodsViewController.h"
#include "store/ShareShopViewController.h"
#include "store/ShopSettingViewController.h"

void StoreScreens::registerScreens(Storyboard *board) {
    board->registerViewController<Register5ViewController>("Register5ViewController");
    board->registerViewController<ShopSettingViewController>("ShopSettingViewController");
    board->registerViewController<BgEditViewController>("BgEditViewController");
    board->registerViewController<KSHEditViewController>("KSHEditViewController");
    board->registerViewController<ShareShopViewController>("ShareShopViewController");
    board->registerViewController<ShareGoodsViewController>("ShareGoodsViewController");

    board->registerSegue("ShopSettingViewController", "BgEditViewController", "BgEditViewController",
                         StoryboardSegue::Push);
}

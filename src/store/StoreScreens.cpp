/*
 * Binds the names used by the storyboard and layout files to the store's classes. Views get a
 * factory each, screens are registered by class and identifier, and segues then connect the
 * screens by those identifiers. The names are plain text, so the compiler does not notice one that
 * differs between here and the place that uses it.
 */
#include "store/StoreScreens.h"

#include "platform/ui/Nib.h"
#include "platform/ui/Storyboard.h"
#include "store/BgEditViewController.h"
#include "store/GoodsCell.h"
#include "store/KSHEditViewController.h"
#include "store/KSHHeadView.h"
#include "store/KestrelhubViewController.h"
#include "store/KshActionView.h"
#include "store/KshItemActionView.h"
#include "store/MyShareViewController.h"
#include "store/MyShopHead.h"
#include "store/MyShopProductCell.h"
#include "store/Register5ViewController.h"
#include "store/ShareGoodsViewController.h"
#include "store/ShareShopViewController.h"
#include "store/ShopSettingViewController.h"
#include "store/VisitRecordViewController.h"

void StoreScreens::registerScreens(Storyboard *board) {
    // Views of the store's layout files.
    Nib::registerView("MyShopHead", [] { return new MyShopHead; });
    // Each factory returns a new view without a parent on every call, so one name can supply
    // several instances.
    Nib::registerView("KSHHeadView", [] { return new KSHHeadView; });
    Nib::registerView("KshActionView", [] { return new KshActionView; });
    Nib::registerView("KshItemActionView", [] { return new KshItemActionView; });
    Nib::registerView("MyShopProductCell", [] { return new MyShopProductCell; });
    Nib::registerView("GoodsCell", [] { return new GoodsCell; });

    // The class and its identifier are given separately. Renaming a class therefore leaves the
    // text, and the segues that refer to it, unchanged.
    board->registerViewController<Register5ViewController>("Register5ViewController");
    board->registerViewController<ShopSettingViewController>("ShopSettingViewController");
    board->registerViewController<BgEditViewController>("BgEditViewController");
    board->registerViewController<KSHEditViewController>("KSHEditViewController");
    board->registerViewController<KestrelhubViewController>("KestrelhubViewController");
    board->registerViewController<ShareShopViewController>("ShareShopViewController");
    board->registerViewController<ShareGoodsViewController>("ShareGoodsViewController");
    board->registerViewController<MyShareViewController>("MyShareViewController");
    board->registerViewController<VisitRecordViewController>("VisitRecordViewController");

    // SitePictureEditor performs this segue by name when the user picks the covers entry, so the
    // identifier has to match the one used there.
    board->registerSegue("ShopSettingViewController", "BgEditViewController", "BgEditViewController",
                         StoryboardSegue::Push);
    // Each name serves as both segue identifier and destination. ProductIndexViewController is a
    // destination only and is not among the screens registered above.
    for (const char *id : {"ShareShopViewController", "ShareGoodsViewController", "KSHEditViewController",
                           "ProductIndexViewController", "BgEditViewController"})
        board->registerSegue("KestrelhubViewController", id, id, StoryboardSegue::Push);
}

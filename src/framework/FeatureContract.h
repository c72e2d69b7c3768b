#pragma once

// Where the features meet without including each other: every notification they post and hear
// (poster -> listeners, a line each), every user-defaults key that more than one file reads or
// writes, and the tab frame's tabs with the operations it tells their roots (TabRoots).
// The texts are stored on disk, posted between features and sent nowhere else: never change one.

namespace Notifications {
// Signing in and out, opening and editing the store.
// account/LoginViewController -> app/MainViewController
inline constexpr char loginSuccess[] = "loginSuccess";
// account/MoreViewController -> app/MainViewController
inline constexpr char logoutSuccess[] = "logoutSuccess";
// account/Binding2ViewController, store/Register5ViewController -> app/MainViewController,
// goods/IndexViewController
inline constexpr char registerSiteSuccess[] = "registerSiteSuccess";
// store/ShopSettingViewController, store/KestrelhubViewController, store/SitePictureEditor
//   -> goods/IndexViewController, store/KestrelhubViewController
inline constexpr char editSiteSuccess[] = "editSiteSuccess";
// account/AuthViewController -> account/MyViewController, account/MoreViewController
inline constexpr char authSuccess[] = "authSuccess";
// Goods in the store. One add is posted under both names: the home tab badges the store tab on
// the first, the store tab reloads its list on the second.
// goods/GoodsAddSteps (an add succeeded), goods/IndexViewController (the store opens) ->
// goods/IndexViewController
inline constexpr char addProductSuccess[] = "addProductSuccess";
// goods/IndexViewController, goods/CatalogueGridViewController, goods/GoodsSearchViewController
//   -> store/KestrelhubViewController
inline constexpr char addGoodsSuccess[] = "addGoodsSuccess";
// store/KSHEditViewController -> store/KestrelhubViewController
inline constexpr char editGoodsSuccess[] = "editGoodsSuccess";
// store/BgEditViewController -> store/SitePictureEditor
inline constexpr char selectUrlSuccess[] = "selectUrlSuccess";
// Money.
// goods/IndexViewController -> app/MainViewController
inline constexpr char displayHb[] = "displayHb";
// money/BankAddViewController -> money/IncomeViewController, money/BankListViewController
inline constexpr char bankAddSuccess[] = "bankAddSuccess";
// money/BankEditViewController -> money/IncomeViewController, money/BankListViewController
inline constexpr char bankEditSuccess[] = "bankEditSuccess";
// money/BankSelViewController -> money/CashViewController
inline constexpr char bankSelSuccess[] = "bankSelSuccess";
// Outside kits.
// services/GetuiSDK -> goods/IndexViewController
inline constexpr char receivePushMessage[] = "receivePushMessage";
// services/QQLogin, services/TaoBaoLogin, services/SINAShare -> account/LoginViewController
inline constexpr char loginCallBack[] = "LoginCallBack";
// services/sdkCall -> services/QQLogin
inline constexpr char loginSuccessed[] = "loginSuccessed";
// services/sdkCall -> services/QQLogin
inline constexpr char loginFailed[] = "loginFailed";
// services/sdkCall -> nobody yet
inline constexpr char getUserInfoResponse[] = "getUserInfoResponse";
// services/sdkCall -> nobody yet
inline constexpr char closeWnd[] = "kCloseWnd";
} // namespace Notifications

namespace DefaultsKeys {
// Goods added since the store tab was last seen (the store tab's badge): raised by
// goods/GoodsAddSteps, zeroed by goods/IndexViewController, store/KestrelhubViewController and
// app/MainViewController (sign-out), read by goods/IndexViewController and app/MainViewController.
inline constexpr char addNum[] = "addNum";
// "1" when another screen asks the store tab for the store share (goods/IndexViewController);
// store/KestrelhubViewController shares and sets "0".
inline constexpr char shareShop[] = "shareShop";
// The push client's id: services/GetuiSDK writes it, goods/IndexViewController reports it.
inline constexpr char clientId[] = "clientId";
// The last update check's reply: app/AppDelegate and framework/BaseViewController write them,
// goods/IndexViewController compares a banner's version with them.
inline constexpr char versionInt[] = "version_int";
inline constexpr char forceupdate[] = "forceupdate";
// Start-up, in app/: the first start's pages (AppDelegate, DawnpageViewController), the version
// last started and the start-up advert's picture (AppDelegate).
inline constexpr char everLaunched[] = "everLaunched";
inline constexpr char firstLaunch[] = "firstLaunch";
inline constexpr char systemVersion[] = "SystemVersion";
inline constexpr char adViewImgurl[] = "ADviewImgurl";
// The one-time tips: widgets/TipsView sets the key once a tip was shown; the screen names it.
// goods/IndexViewController
inline constexpr char indexTips[] = "IndexTips";
// goods/ProductIndexViewController
inline constexpr char productTips[] = "ProductTips";
// goods/taobao/ALGoodsDetailsViewController
inline constexpr char screenTips[] = "ScreenTips";
// framework/BaseViewController
inline constexpr char huodongTips[] = "HuodongTips";
// store/KestrelhubViewController, which also reads it
inline constexpr char kshTips[] = "KSHTips";
// store/ShareShopViewController
inline constexpr char shareTips[] = "ShareTips";
// store/ShareGoodsViewController
inline constexpr char shareGoodsTips[] = "ShareGoodsTips";
// money/IncomeViewController
inline constexpr char incomeTips[] = "IncomeTips";
} // namespace DefaultsKeys

// The tab frame's tabs, in order; each a navigation stack whose root comes from the storyboard.
namespace Tabs {
enum Tab { Home = 0, Store = 1, Orders = 2, Income = 3, More = 4 };
} // namespace Tabs

// What the tab frame tells a tab's root by name (TabRoots::tell); a root answers those it
// declares as Q_INVOKABLE and is skipped for the others.
namespace RootOperations {
inline constexpr char loginSuccess[] = "loginSuccess";
inline constexpr char logoutSuccess[] = "logoutSuccess";
inline constexpr char displayNotice[] = "displayNotice";
inline constexpr char hideNotice[] = "hideNotice";
inline constexpr char displayUpdate[] = "displayUpdate";
// The orders tab's badge of new orders was taken away by a tap on the tab: its root shows them.
inline constexpr char showNewOrders[] = "showNewOrders";
} // namespace RootOperations

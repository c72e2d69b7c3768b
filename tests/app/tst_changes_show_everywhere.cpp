#include <QApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "account/AuthViewController.h"
#include "account/MoreViewController.h"
#include "account/MyViewController.h"
#include "app/MainStoryboard.h"
#include "app/MainViewController.h"
#include "fakeapi/routes/GoodsRoutes.h"
#include "fakeapi/routes/IncomeRoutes.h"
#include "fakeapi/routes/OrdersRoutes.h"
#include "fakeapi/routes/StoreRoutes.h"
#include "framework/PageBinding.h"
#include "framework/RequestClasses.h"
#include "framework/SceneTableView.h"
#include "framework/SessionChanges.h"
#include "framework/UserInfo.h"
#include "framework/UserInfoRequest.h"
#include "goods/Cell5.h"
#include "goods/GoodsAddSteps.h"
#include "goods/GoodsSearchViewController.h"
#include "goods/IndexViewController.h"
#include "goods/ProductActionView.h"
#include "goods/ProductIndexViewController.h"
#include "goods/ProductSearchHeadView.h"
#include "goods/ProductSearchViewController.h"
#include "goods/ProductViewModel.h"
#include "goods/SearchBar1.h"
#include "goods/SearchHistory.h"
#include "goods/taobao/ALCollectListViewController.h"
#include "goods/taobao/ALCollectListViewModel.h"
#include "goods/taobao/ALDelCollectRequest.h"
#include "goods/taobao/ALGoodsCollectRequest.h"
#include "goods/taobao/ALProductCVCell.h"
#include "goods/taobao/ALProductCell.h"
#include "goods/taobao/ALProductSearchViewController.h"
#include "goods/taobao/ALProductViewController.h"
#include "goods/taobao/ALProductViewModel.h"
#include "goods/taobao/DataBaseSimple.h"
#include "money/Bank.h"
#include "money/BankAddViewController.h"
#include "money/BankAddViewModel.h"
#include "money/BankCell.h"
#include "money/BankEditViewController.h"
#include "money/BankListViewController.h"
#include "money/BankRequest.h"
#include "money/BankViewModel.h"
#include "money/CashRecordCell.h"
#include "money/CashRecordViewController.h"
#include "money/CashViewController.h"
#include "money/CashViewModel.h"
#include "money/HongBaoViewController.h"
#include "money/HongBaoViewModel.h"
#include "money/IncomeBankCell.h"
#include "money/IncomeHead.h"
#include "money/IncomeRequest.h"
#include "money/IncomeViewController.h"
#include "money/IncomeViewModel.h"
#include "platform/image/ImageLoader.h"
#include "platform/store/ObjectCache.h"
#include "platform/store/UserDefaults.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Animation.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "services/Product.h"
#include "store/Goods.h"
#include "store/KSHEditViewController.h"
#include "store/KestrelhubViewController.h"
#include "store/KestrelhubViewModel.h"
#include "store/MyShopGoodsCell.h"
#include "store/MyShopHead.h"
#include "store/ShopSettingViewController.h"
#include "store/SiteEditViewModel.h"
#include "support/ApiFixture.h"
#include "support/TestMain.h"
#include "support/TestWait.h"
#include "widgets/ActionView.h"
#include "widgets/PictureView.h"
#include "widgets/RButton1.h"
#include "widgets/RLoginButton.h"

namespace {
const QString kChangesIndex = "/dt/shop/indexNew/v2";
const QString kChangesGoodsList = "/dt/sys/item/list/v1";
const QString kChangesStoreList = "/dt/shop/item/list/v1";
const QString kChangesTaobaoList = "/dt/sys/item/bclist/v1";
const QString kChangesFavourites = "/dt/sys/item/bccollectlist/v1";
const QString kChangesKeyword = QStringLiteral("精选");
// The home tab's section of goods tiles.
constexpr int kChangesHomeGoodsSection = 4;

// Text as an input method commits it, one character a time.
void changesTypeText(QWidget *field, const QString &text) {
    for (const QChar c : text) {
        QInputMethodEvent commit;
        commit.setCommitString(QString(c));
        QApplication::sendEvent(field, &commit);
    }
}

// Every change request of the app, found by what it is: each request class the code makes
// (RequestClasses) whose changesWhatTheServerHolds() is true, said outright or by a POST.
QStringList changeRequestsInTheCode() {
    QStringList all;
    for (const RequestClasses::Entry &c : RequestClasses::all()) {
        QObject owner;
        if (c.make(&owner)->changesWhatTheServerHolds())
            all << QString::fromLatin1(c.meta->className());
    }
    all.sort();
    return all;
}

// The change requests whose change no screen shows (a code sent, a password, a new account):
// each named here with why.
const QHash<QString, QString> &changesShownNowhere() {
    static const QHash<QString, QString> all{
        {"SmsRequest", "a code sent by SMS"},
        {"SmspRequest", "a code sent by SMS"},
        {"ChangepwdRequest", "the password, which no screen shows"},
        {"FindPasswordRequest", "the password, which no screen shows"},
        {"RegisterRequest", "a new account: its sign-in fills every screen anew"},
        {"BindingRequest", "a new binding: its sign-in fills every screen anew"},
        {"PushRequest", "the push id, which no screen shows"},
    };
    return all;
}

// The change requests no screen sends (a share is reported by the outside kits' wrappers):
// the guard checks that the code makes none.
const QSet<QString> &changesNoScreenSends() {
    static const QSet<QString> all{"ShareRequest"};
    return all;
}
// A change × a screen that shows it, and what the screen shows of the item before and after.
struct ChangeRow {
    const char *request;
    const char *screen;
    QString before;
    QString after;
};
const QList<ChangeRow> &goodsRows() {
    static const QString added = QStringLiteral("已添加, disabled");
    static const QString addable = QStringLiteral("添至店铺");
    static const QString collected = QStringLiteral("已收藏, disabled");
    static const QString collectable = QStringLiteral("收藏");
    static const QList<ChangeRow> rows{
        {"GoodsAddRequest", "home tile", addable, added},
        {"GoodsAddRequest", "goods index tile", addable, added},
        {"GoodsAddRequest", "goods search tile", addable, added},
        {"GoodsAddRequest", "goods sheet", addable, added},
        {"GoodsAddRequest", "store tab", "absent", "shown"},
        {"GoodsDelRequest", "home tile", added, addable},
        {"GoodsDelRequest", "goods index tile", added, addable},
        {"GoodsDelRequest", "goods search tile", added, addable},
        {"GoodsDelRequest", "goods sheet", added, addable},
        {"GoodsDelRequest", "store tab", "shown", "absent"},
        {"ALGoodsCollectRequest", "Taobao list", collectable, collected},
        {"ALGoodsCollectRequest", "Taobao search", collectable, collected},
        {"ALDelCollectRequest", "Taobao list", collected, collectable},
        {"ALDelCollectRequest", "Taobao search", collected, collectable},
        {"ALDelCollectRequest", "favourites", "shown", "absent"},
    };
    return rows;
}
// The store's and the profile's fields × the headers and screens that show them.
struct ProfileRow {
    const char *request;
    const char *screen;
};
const QList<ProfileRow> &profileRows() {
    static const QList<ProfileRow> rows{
        {"SiteEditRequest", "更多 header"},    {"SiteEditRequest", "store tab header"},
        {"SiteEditRequest", "我的资料"},       {"AvatarRequest", "更多 header"},
        {"AvatarRequest", "store tab header"}, {"AvatarRequest", "我的资料"},
        {"AvatarRequest", "店铺设置"},         {"BgUploadRequest", "store tab header"},
        {"BgUploadRequest", "店铺设置"},       {"BgEditRequest", "store tab header"},
        {"BgEditRequest", "店铺设置"},         {"AuthRequest", "更多 header"},
        {"AuthRequest", "我的资料"},
    };
    return rows;
}
// The pictures the changes upload: one colour each, told apart on any screen.
const QColor kChangesAvatarColour(20, 40, 230);
const QColor kChangesBgColour(30, 200, 60);
QImage changesPicture(const QSize &size, const QColor &colour) {
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
}
// Whether a picture view shows (about) the colour, left of the middle, clear of a cover's
// number.
bool changesShowsColour(QLabel *view, const QColor &colour) {
    const QImage shown = view->pixmap().toImage();
    if (shown.isNull())
        return false;
    const QColor c = shown.pixelColor(shown.width() / 5, shown.height() / 2);
    return qAbs(c.red() - colour.red()) < 24 && qAbs(c.green() - colour.green()) < 24 &&
           qAbs(c.blue() - colour.blue()) < 24;
}
// The cards, the money and a goods' own title × the screens that show them.
struct ListRow {
    const char *request;
    const char *screen;
    // What the screen shows after the change among its texts ("not " a text it no longer shows).
    const char *after;
};
const QList<ListRow> &moneyRows() {
    static const QList<ListRow> rows{
        {"BankAddRequest", "card list", "尾号0099"},       {"BankAddRequest", "card choice", "尾号0099"},
        {"BankAddRequest", "income cards", "尾号0099"},    {"BankDelRequest", "card list", "not 尾号0001"},
        {"BankDelRequest", "card choice", "not 尾号0001"}, {"BankDelRequest", "income cards", "not 尾号0001"},
        {"CashRequest", "income balance", "90.00"},        {"CashRequest", "withdrawal records", "10.00"},
        {"HongBaoRequest", "income balance", "108.88"},    {"GoodsEditRequest", "store tab", "改后的标题"},
    };
    return rows;
}
} // namespace

// Every change of goods in the store and of collected Taobao goods × every screen that shows
// it, against the local server, each two ways: the screen seen again after the change, and a
// page of that screen asked before the change and answered after it.
class TestChangesShowEverywhere : public QObject {
    Q_OBJECT

    std::unique_ptr<ApiFixture> fx;
    Window *window = nullptr;
    MainViewController *main = nullptr;
    // The screen that makes the change, in a window of its own.
    Window *otherWindow = nullptr;
    NavigationController *otherNav = nullptr;
    QPointer<ViewController> changing;

    FakeCatalogue *catalogue() const { return FakeCatalogue::of(fx->api); }
    IndexViewController *home() const { return qobject_cast<IndexViewController *>(main->rootOfTab(0)); }
    KestrelhubViewController *storeTab() const {
        return qobject_cast<KestrelhubViewController *>(main->rootOfTab(1));
    }

    void openFrame() {
        window = new Window;
        main = qobject_cast<MainViewController *>(
            Storyboard::storyboardWithName("Main")->instantiateInitialViewController());
        QVERIFY(main);
        window->setRootViewController(main);
        window->makeKeyAndVisible();
        QVERIFY(home());
        QVERIFY(TestWait::until([&] { return settledRows(home()) > 0; }, 10000));
    }
    // The frame over a store with goods (so that its tab's list settles), the store tab's and
    // 更多's headers seen once, the home tab shown.
    void openFrameWithBothHeadersSeen() {
        for (const char *goods : {"2", "3"})
            catalogue()->storeOf(fx->user->openid).insert(goods);
        openFrame();
        main->setSelectedIndex(1);
        QVERIFY(settle(storeTab()));
        main->setSelectedIndex(4);
        QVERIFY(TestWait::until([&] { return main->rootOfTab(4)->isViewLoaded(); }));
        main->setSelectedIndex(0);
    }
    // The list's page binding: the screen's own, or its table's.
    static PageBinding *pagesOf(ViewController *screen) {
        if (auto *store = qobject_cast<KestrelhubViewController *>(screen))
            return store->tableView()->pages();
        return screen->findChild<PageBinding *>(QString(), Qt::FindDirectChildrenOnly);
    }
    // The rows shown once nothing is on its way (0 while a page is).
    static int settledRows(ViewController *screen) {
        PageBinding *pages = pagesOf(screen);
        return pages && pages->waiting() == 0 ? pages->count() : 0;
    }
    bool settle(ViewController *screen) {
        return TestWait::until([&] { return settledRows(screen) > 0; }, 10000) && fx->probe();
    }

    // Pushes a storyboard screen over the home tab (or in the other window) and waits for its rows.
    ViewController *push(const QString &identifier, NavigationController *nav) {
        ViewController *screen =
            Storyboard::storyboardWithName("Main")->instantiateViewControllerWithIdentifier(identifier);
        if (!screen)
            return nullptr;
        nav->pushViewController(screen, false);
        if (auto *search = qobject_cast<GoodsSearchViewController *>(screen)) {
            if (!TestWait::until([&] { return search->isAppeared() && search->searchHistory()->isLoaded(); }))
                return nullptr;
            QLineEdit *field = search->productSearchHeadView()->sb()->tf();
            field->setFocus();
            changesTypeText(field, kChangesKeyword);
            QTest::keyClick(field, Qt::Key_Return);
        }
        return settle(screen) ? screen : nullptr;
    }
    NavigationController *makeOtherWindow() {
        if (!otherNav) {
            otherWindow = new Window;
            otherNav = new NavigationController(new ViewController);
            otherWindow->setRootViewController(otherNav);
            otherWindow->makeKeyAndVisible();
        }
        return otherNav;
    }

    // The screen that shows the change, opened as the person would.
    ViewController *openShowing(const QString &screen) {
        NavigationController *homeNav = home()->navigationController();
        if (screen == "home tile" || screen == "goods sheet")
            return home();
        if (screen == "store tab") {
            main->setSelectedIndex(1);
            return settle(storeTab()) ? storeTab() : nullptr;
        }
        if (screen == "goods index tile")
            return push("ProductIndexViewController", homeNav);
        if (screen == "goods search tile")
            return push("ProductSearchViewController", homeNav);
        if (screen == "Taobao list")
            return push("ALProductViewController", homeNav);
        if (screen == "Taobao search")
            return push("ALProductSearchViewController", homeNav);
        if (screen == "favourites")
            return push("ALCollectListViewController", homeNav);
        return nullptr;
    }
    static QString listPathOf(const QString &screen) {
        if (screen == "home tile" || screen == "goods sheet")
            return kChangesIndex;
        if (screen == "store tab")
            return kChangesStoreList;
        if (screen == "goods index tile" || screen == "goods search tile")
            return kChangesGoodsList;
        if (screen == "favourites")
            return kChangesFavourites;
        return kChangesTaobaoList;
    }

    // The item the row changes: the first one the screen shows (of those with an open id).
    static QString firstItemOf(ViewController *screen, bool taobao) {
        for (const QVariant &row : pagesOf(screen)->rows()) {
            const QString id = row.value<QObject *>()->property(taobao ? "openiid" : "itemid").toString();
            if (!id.isEmpty())
                return id;
        }
        return {};
    }

    // The screen that makes the change (the goods index, the Taobao list, the favourites),
    // opened before any page is held; the store tab's removal is made on the tab itself.
    bool openChanging(const QString &request) {
        const QString identifier =
            request == "GoodsAddRequest"         ? QStringLiteral("ProductIndexViewController")
            : request == "ALGoodsCollectRequest" ? QStringLiteral("ALProductViewController")
            : request == "ALDelCollectRequest"   ? QStringLiteral("ALCollectListViewController")
                                                 : QString();
        if (identifier.isEmpty())
            return storeTab()->isViewLoaded();
        changing = push(identifier, makeOtherWindow());
        return changing;
    }
    // The change, as the screen that makes it sends it. `closeFirst`: the screen is closed while
    // the change is on its way, so that nobody hears its answer.
    bool change(const QString &request, const QString &id, bool closeFirst = false) {
        const QString openid = fx->user->openid;
        const QString changePath = request == "GoodsAddRequest" ? QStringLiteral("/dt/shop/item/add/v1")
                                   : request == "ALGoodsCollectRequest"
                                       ? QStringLiteral("/dt/sys/item/addbccollect/v1")
                                       : QStringLiteral("/dt/sys/item/cancelbccollect/v1");
        if (closeFirst)
            fx->api.hold(changePath);
        bool sent = false;
        if (auto *index = qobject_cast<ProductIndexViewController *>(changing);
            index && request == "GoodsAddRequest")
            sent = index->productViewModel()->goodsAddSteps()->add(id);
        if (request == "GoodsDelRequest")
            sent = storeTab()->kestrelhubViewModel()->deleteGoods(id);
        if (auto *list = qobject_cast<ALProductViewController *>(changing);
            list && request == "ALGoodsCollectRequest") {
            list->alProductViewModel()->alGoodsCollectRequest()->setOpeniid(id);
            sent = true;
        }
        if (auto *favourites = qobject_cast<ALCollectListViewController *>(changing);
            favourites && request == "ALDelCollectRequest") {
            favourites->collectViewModel()->alDelCollectRequest()->setOpeniid(id);
            sent = true;
        }
        if (closeFirst) {
            if (!sent || !TestWait::until([&] { return fx->api.heldCount(changePath) == 1; }))
                return false;
            otherNav->popToRootViewControllerAnimated(false);
            if (!TestWait::until([&] { return !changing; }))
                return false;
            fx->api.release(changePath);
        }
        // Done once the app has heard the answer, not only once the server holds the change:
        // under load the answer may reach the app after a later call's.
        const bool on = request == "GoodsAddRequest" || request == "ALGoodsCollectRequest";
        const auto kind =
            request.startsWith("AL") ? SessionChanges::CollectedGoods : SessionChanges::StoreGoods;
        return sent && TestWait::until([&] {
                   const bool onServer = kind == SessionChanges::StoreGoods
                                             ? catalogue()->storeOf(openid).contains(id)
                                             : catalogue()->collectedOf(openid).contains(id);
                   return onServer == on &&
                          SessionChanges::shared()->since(kind, id) == std::optional<bool>(on);
               }) &&
               fx->probe();
    }

    // What the screen shows of the item, read off its widgets: a tile's add button ("已添加"
    // disabled, "添至店铺" enabled), a Taobao row's mark ("已收藏" / "收藏"), the goods sheet's
    // button, or whether a row shows at all ("shown" / "absent").
    QString shownOf(ViewController *screen, const QString &kind, const QString &id) {
        if (kind == "goods sheet") {
            // The sheet of the home tab's tile, as a tap opens it.
            PageBinding *pages = pagesOf(home());
            for (int row = 0; row < pages->count(); ++row) {
                if (pages->rowAt<Product>(row)->itemid() != id)
                    continue;
                home()->didSelectItem(home()->cv(), {kChangesHomeGoodsSection, row});
                ActionView *sheet = home()->actionView();
                ProductActionView *content = sheet ? sheet->findChild<ProductActionView *>() : nullptr;
                const QString shown = content ? buttonText(content->b1) : QStringLiteral("no sheet");
                if (sheet)
                    sheet->hide();
                return shown;
            }
            return "absent";
        }
        if (auto *store = qobject_cast<KestrelhubViewController *>(screen)) {
            // The table's rows as drawn, against the list's.
            const bool listed =
                std::any_of(store->tableView()->pages()->rows().cbegin(),
                            store->tableView()->pages()->rows().cend(), [&](const QVariant &row) {
                                return row.value<QObject *>()->property("itemid").toString() == id;
                            });
            if (store->tableView()->numberOfRows(0) != store->tableView()->pages()->count())
                return "not redrawn";
            return listed ? "shown" : "absent";
        }
        if (auto *list = qobject_cast<ALProductViewController *>(screen)) {
            TableView *table = list->tbv();
            for (int row = 0; row < table->numberOfRows(0); ++row) {
                table->scrollToRow({0, row}, TableView::ScrollPosition::None, false);
                auto *cell = qobject_cast<ALProductCell *>(table->cellForRow({0, row}));
                if (cell && cell->product && cell->product->openiid() == id)
                    return buttonText(cell->btnCollect);
            }
            return "absent";
        }
        CollectionView *grid = nullptr;
        if (auto *index = qobject_cast<IndexViewController *>(screen))
            grid = index->cv();
        else if (auto *catalogueGrid = qobject_cast<CatalogueGridViewController *>(screen))
            grid = catalogueGrid->cv();
        else if (auto *search = qobject_cast<GoodsSearchViewController *>(screen))
            grid = search->cv();
        else if (auto *favourites = qobject_cast<ALCollectListViewController *>(screen))
            grid = favourites->cv();
        if (!grid)
            return "no grid";
        for (int section = 0; section < grid->numberOfSections(); ++section) {
            for (int item = 0; item < grid->numberOfItems(section); ++item) {
                grid->scrollToItem({section, item}, false);
                for (CollectionCell *c : grid->visibleCells()) {
                    if (auto *tile = qobject_cast<Cell5 *>(c);
                        tile && tile->product && tile->product->itemid() == id)
                        return buttonText(tile->btnAdd);
                    if (auto *cell = qobject_cast<ALProductCVCell *>(c);
                        cell && cell->product && cell->product->openiid() == id)
                        return kind == "favourites" ? QStringLiteral("shown") : buttonText(cell->btnCollect);
                }
            }
        }
        return "absent";
    }
    static QString buttonText(QAbstractButton *button) {
        return button->text() + (button->isEnabled() ? QString() : QStringLiteral(", disabled"));
    }

    // The change, made as its screen makes it: 店铺设置's fields typed and saved, a picture
    // uploaded or a cover chosen through its view model, the authentication typed and sent.
    bool changeProfile(const QString &request, ShopSettingViewController *settings) {
        const QJsonObject account = fx->user->account;
        const QJsonObject site = fx->user->site;
        if (request == "SiteEditRequest") {
            for (QLineEdit *field : {settings->shopnameView(), settings->weixinView()}) {
                field->setFocus();
                field->selectAll();
                QTest::keyClick(field, Qt::Key_Delete);
            }
            changesTypeText(settings->shopnameView(), QStringLiteral("改后的店"));
            changesTypeText(settings->weixinView(), QStringLiteral("wx2after"));
            QTest::mouseClick(settings->submitButton(), Qt::LeftButton);
            return TestWait::until(
                [&] { return fx->user->site.value("shopname").toString() == QStringLiteral("改后的店"); });
        }
        if (request == "AvatarRequest")
            return settings->siteEditViewModel()->uploadAvatar(
                       changesPicture({200, 200}, kChangesAvatarColour)) &&
                   TestWait::until(
                       [&] { return fx->user->account.value("avatar") != account.value("avatar"); });
        if (request == "BgUploadRequest")
            return settings->siteEditViewModel()->uploadBg(changesPicture({600, 315}, kChangesBgColour)) &&
                   TestWait::until([&] { return fx->user->site.value("bgurl") != site.value("bgurl"); });
        if (request == "BgEditRequest") {
            const QString cover = FakeStore::of(fx->api)->coverUrls().first();
            settings->siteEditViewModel()->editBg(cover);
            return TestWait::until([&] { return fx->user->site.value("bgurl").toString() == cover; });
        }
        if (request == "AuthRequest") {
            auto *auth = qobject_cast<AuthViewController *>(
                Storyboard::storyboardWithName("Main")->instantiateViewControllerWithIdentifier(
                    "AuthViewController"));
            if (!auth)
                return false;
            settings->navigationController()->pushViewController(auth, false);
            if (!TestWait::until([&] { return auth->isAppeared(); }))
                return false;
            changesTypeText(auth->nameView(), QStringLiteral("李四"));
            changesTypeText(auth->cardidView(), QStringLiteral("11010519491231002X"));
            auth->cardidView()->setFocus();
            QTest::keyClick(auth->cardidView(), Qt::Key_Return);
            return TestWait::until(
                [&] { return fx->user->account.value("realname").toString() == QStringLiteral("李四"); });
        }
        return false;
    }
    // Whether the screen shows the change, read off its widgets; the screen is opened (or its
    // tab chosen) as the person would.
    bool profileShows(const QString &request, const QString &screen) {
        const QColor cover = QColor::fromHsv(45, 120, 220);
        const QColor picture = request == "AvatarRequest"     ? kChangesAvatarColour
                               : request == "BgUploadRequest" ? kChangesBgColour
                                                              : cover;
        if (screen == QString::fromUtf8("更多 header")) {
            main->setSelectedIndex(4);
            auto *more = qobject_cast<MoreViewController *>(main->rootOfTab(4));
            if (!more || !more->isViewLoaded())
                return false;
            if (request == "SiteEditRequest")
                return more->shopnameView()->text() == QStringLiteral("改后的店");
            if (request == "AuthRequest")
                return more->realnameView()->text().contains(QStringLiteral("李四"));
            return changesShowsColour(more->avatarView(), picture);
        }
        if (screen == "store tab header") {
            main->setSelectedIndex(1);
            MyShopHead *head = storeTab()->kshHeadView();
            if (request == "SiteEditRequest")
                return head->lbShopTitle->text() == QStringLiteral("改后的店") &&
                       head->lbWechat->text() == QStringLiteral("wx2after");
            return changesShowsColour(request == "AvatarRequest" ? head->imgIcon : head->img, picture);
        }
        main->setSelectedIndex(0);
        NavigationController *nav = home()->navigationController();
        const bool profile = screen == QString::fromUtf8("我的资料");
        if (nav->topViewController() == home()) {
            ViewController *opened =
                Storyboard::storyboardWithName("Main")->instantiateViewControllerWithIdentifier(
                    profile ? "MyViewController" : "ShopSettingViewController");
            if (!opened)
                return false;
            nav->pushViewController(opened, false);
        }
        if (auto *my = qobject_cast<MyViewController *>(nav->topViewController())) {
            if (request == "SiteEditRequest")
                return my->shopnameView()->text().contains(QStringLiteral("改后的店")) &&
                       my->weixinView()->text().contains(QStringLiteral("wx2after"));
            if (request == "AuthRequest")
                return my->realnameView()->text().contains(QStringLiteral("李四"));
            return changesShowsColour(my->avatarView(), picture);
        }
        if (auto *settings = qobject_cast<ShopSettingViewController *>(nav->topViewController()))
            return changesShowsColour(
                request == "AvatarRequest" ? settings->avatarView() : settings->bgView(), picture);
        return false;
    }

    // The money screen that shows the change, opened over the income tab (or the store tab).
    ViewController *openMoneyScreen(const QString &screen) {
        if (screen == "store tab") {
            main->setSelectedIndex(1);
            return settle(storeTab()) ? storeTab() : nullptr;
        }
        main->setSelectedIndex(3);
        auto *income = qobject_cast<IncomeViewController *>(main->rootOfTab(3));
        if (!income || !TestWait::until([&] { return moneySettled(income); }))
            return nullptr;
        if (screen == "income cards" || screen == "income balance")
            return income;
        const QString identifier = screen == "card list"     ? QStringLiteral("BankViewController")
                                   : screen == "card choice" ? QStringLiteral("BankSelViewController")
                                                             : QStringLiteral("CashRecordViewController");
        ViewController *pushed =
            Storyboard::storyboardWithName("Main")->instantiateViewControllerWithIdentifier(identifier);
        if (!pushed)
            return nullptr;
        income->navigationController()->pushViewController(pushed, false);
        return TestWait::until([&] { return moneySettled(pushed); }) ? pushed : nullptr;
    }
    // Nothing of the screen on its way, its rows drawn.
    bool moneySettled(ViewController *screen) {
        if (auto *income = qobject_cast<IncomeViewController *>(screen))
            return !income->incomeViewModel()->incomeRequest()->sending() &&
                   !income->bankViewModel()->bankRequest()->sending() && income->incomeViewModel()->income();
        if (auto *cards = qobject_cast<BankListViewController *>(screen))
            return !cards->bankViewModel()->bankRequest()->sending() && cards->tableInit();
        if (auto *records = qobject_cast<CashRecordViewController *>(screen))
            return records->tableInit() && records->tableView()->pages()->waiting() == 0;
        return settledRows(screen) > 0;
    }
    // What the screen shows of the change, read off its widgets: the cards' numbers, the
    // balance, the withdrawals' amounts, the goods' titles.
    static QString moneyShown(ViewController *screen) {
        QStringList shown;
        if (auto *income = qobject_cast<IncomeViewController *>(screen)) {
            shown << income->incomeHead()->lbIncome->text();
            TableView *table = income->tbv();
            for (int row = 0; row < table->numberOfRows(0); ++row)
                if (auto *cell = qobject_cast<IncomeBankCell *>(table->cellForRow({0, row})))
                    shown << cell->lbNo->text();
            return shown.join(" | ");
        }
        TableView *table = nullptr;
        if (auto *cards = qobject_cast<BankListViewController *>(screen))
            table = cards->tableView();
        else if (auto *records = qobject_cast<CashRecordViewController *>(screen))
            table = records->tableView();
        else if (auto *store = qobject_cast<KestrelhubViewController *>(screen))
            table = store->tableView();
        if (!table)
            return "no table";
        for (int section = 0; section < table->numberOfSections(); ++section) {
            for (int row = 0; row < table->numberOfRows(section); ++row) {
                table->scrollToRow({section, row}, TableView::ScrollPosition::None, false);
                TableCell *cell = table->cellForRow({section, row});
                if (auto *card = qobject_cast<BankCell *>(cell))
                    shown << card->cardnoLabel->text();
                else if (auto *record = qobject_cast<CashRecordCell *>(cell))
                    shown << record->applypaymentLabel->text();
                else if (auto *goods = qobject_cast<MyShopGoodsCell *>(cell))
                    shown << goods->lbTitle->text();
            }
        }
        return shown.join(" | ");
    }
    // The screen asks its list again (a pull-down, or shown again where it asks then).
    void askMoneyAgain(ViewController *screen) {
        if (auto *cards = qobject_cast<BankListViewController *>(screen))
            cards->handlePullLoader(cards->tableView()->header(), 0);
        else if (auto *records = qobject_cast<CashRecordViewController *>(screen))
            records->handlePullLoader(records->tableView()->header(), 0);
        else if (auto *store = qobject_cast<KestrelhubViewController *>(screen))
            store->tableView()->pages()->reload();
        else {
            screen->navigationController()->pushViewController(new ViewController, false);
            screen->navigationController()->popViewControllerAnimated(false);
        }
    }
    static QString moneyListPath(const QString &screen) {
        if (screen == "store tab")
            return kChangesStoreList;
        if (screen == "income balance")
            return QStringLiteral("/dt/shop/finance/total/v1");
        if (screen == "withdrawal records")
            return QStringLiteral("/dt/shop/finance/payapply/list/v1");
        return QStringLiteral("/dt/shop/finance/bank/list/v1");
    }
    // The change, made on its own screen in the other window as the person makes it.
    bool changeMoney(const QString &request) {
        NavigationController *nav = makeOtherWindow();
        FakeFinance &money = FakeMoney::of(fx->api)->finance(fx->user->openid);
        auto make = [&](const char *identifier) {
            ViewController *screen =
                Storyboard::storyboardWithName("Main")->instantiateViewControllerWithIdentifier(identifier);
            return screen;
        };
        auto shownIn = [&](ViewController *screen) {
            nav->pushViewController(screen, false);
            return TestWait::until([&] { return screen->isAppeared(); });
        };
        const qsizetype cards = money.cards.size();
        if (request == "BankAddRequest") {
            auto *add = qobject_cast<BankAddViewController *>(make("BankAddViewController"));
            return add && shownIn(add) && add->model()->save(QStringLiteral("6222000000000099"), "icbc") &&
                   TestWait::until([&] { return money.cards.size() == cards + 1; });
        }
        if (request == "BankDelRequest") {
            auto *edit = qobject_cast<BankEditViewController *>(make("BankEditViewController"));
            Bank card;
            card.setUuid(money.cards.first().uuid);
            card.setCardno(money.cards.first().cardno);
            card.setBankname(money.cards.first().bankname);
            if (!edit)
                return false;
            edit->setBank(&card);
            if (!shownIn(edit))
                return false;
            QTest::mouseClick(edit->delButton(), Qt::LeftButton);
            return TestWait::until([&] { return money.cards.size() == cards - 1; });
        }
        if (request == "CashRequest") {
            auto *cash = qobject_cast<CashViewController *>(make("CashViewController"));
            const qsizetype applications = money.applications.size();
            return cash && shownIn(cash) && cash->model()->apply(money.cards.first().uuid, "10.00") &&
                   TestWait::until([&] { return money.applications.size() == applications + 1; });
        }
        if (request == "HongBaoRequest") {
            auto *hongBao = qobject_cast<HongBaoViewController *>(make("HongBaoViewController"));
            return hongBao && shownIn(hongBao) &&
                   hongBao->hongBaoViewModel()->guess(QString::fromLatin1(FakeOrders::WinningCode)) &&
                   TestWait::until(
                       [&] { return FakeOrders::of(fx->api)->winners.contains(fx->user->openid); });
        }
        if (request == "GoodsEditRequest") {
            auto *edit = qobject_cast<KSHEditViewController *>(make("KSHEditViewController"));
            Goods *goods = storeTab()->tableView()->pages()->rowAt<Goods>(0);
            if (!edit || !goods)
                return false;
            edit->setGoods(goods);
            if (!shownIn(edit))
                return false;
            edit->titleView()->setFocus();
            edit->titleView()->selectAll();
            changesTypeText(edit->titleView(), QStringLiteral("改后的标题"));
            QTest::mouseClick(edit->submitButton(), Qt::LeftButton);
            const QString id = goods->itemid();
            return TestWait::until([&] {
                return FakeStore::of(fx->api)->changes.value(fx->user->openid).value(id).value("title") ==
                       QStringLiteral("改后的标题");
            });
        }
        return false;
    }

private slots:
    void initTestCase() {
        Animation::setScale(0);
        MainStoryboard::registerAll();
    }
    void init() {
        Screen::setSize(QSize(320, 568));
        UserDefaults::standardUserDefaults()->setObject(true, "IndexTips");
        UserDefaults::standardUserDefaults()->setObject(true, "ProductTips");
        UserDefaults::standardUserDefaults()->setObject(true, "KSHTips");
        ObjectCache::sharedCache()->removeAllObjects();
        ObjectCache::sharedCache()->waitForPendingWork();
        fx = std::make_unique<ApiFixture>();
        FakeCatalogue::of(fx->api)->addAllCategory();
        fx->signIn();
        DataBaseSimple::shareInstance()->cleanDB();
    }
    void cleanup() {
        AlertView::dismissAll();
        delete otherWindow;
        delete otherNav;
        delete window;
        delete main;
        otherWindow = nullptr;
        otherNav = nullptr;
        window = nullptr;
        main = nullptr;
        MainViewController::resetCounts();
        ImageLoader::shared()->clearMemory();
        UserInfo::clear();
        DataBaseSimple::reset();
        fx.reset();
    }

    // Every change × every screen that shows it, two ways. `before` and `after` are what the
    // screen shows of the changed item.
    // A third way: the screen that made the change closed before its answer (the store tab's
    // removal is made on the tab, which stays).
    void aChangeShowsOnEveryScreen_data() {
        QTest::addColumn<QString>("request");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<bool>("heldPage");
        QTest::addColumn<bool>("closedFirst");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        for (const ChangeRow &row : goodsRows()) {
            for (bool held : {false, true})
                QTest::addRow("%s × %s, %s", row.request, row.screen,
                              held ? "a page asked before, answered after" : "seen again")
                    << row.request << row.screen << held << false << row.before << row.after;
            if (QLatin1String(row.request) != QLatin1String("GoodsDelRequest"))
                QTest::addRow("%s × %s, its screen closed before the answer", row.request, row.screen)
                    << row.request << row.screen << false << true << row.before << row.after;
        }
    }
    void aChangeShowsOnEveryScreen() {
        QFETCH(QString, request);
        QFETCH(QString, screen);
        QFETCH(bool, heldPage);
        QFETCH(bool, closedFirst);
        QFETCH(QString, before);
        QFETCH(QString, after);
        // The store holds every goods for a removal, the favourites every Taobao goods for an
        // un-collect.
        const QString openid = fx->user->openid;
        if (request == "GoodsDelRequest")
            for (const QJsonObject &g : catalogue()->goods)
                catalogue()->storeOf(openid).insert(g.value("itemid").toString());
        if (request == "ALDelCollectRequest")
            for (const QJsonObject &g : catalogue()->taobao)
                if (!g.value("openiid").toString().isEmpty())
                    catalogue()->collect(openid, g.value("openiid").toString());
        // A store with goods of its own, none the one added.
        const bool addToStoreList = request == "GoodsAddRequest" && screen == "store tab";
        if (addToStoreList)
            for (const char *other : {"2", "3", "4", "5"})
                catalogue()->storeOf(openid).insert(other);
        openFrame();
        if (request == "GoodsDelRequest" && screen != "store tab") {
            // The store tab, where the removal is made, has been seen once.
            main->setSelectedIndex(1);
            QVERIFY(settle(storeTab()));
            main->setSelectedIndex(0);
        }
        ViewController *shown = openShowing(screen);
        QVERIFY(shown);
        const bool taobao = request.startsWith("AL");
        const QString id = addToStoreList ? QStringLiteral("1") : firstItemOf(shown, taobao);
        QVERIFY(!id.isEmpty());
        QCOMPARE(shownOf(shown, screen, id), before);
        AlertView::dismissAll();
        QVERIFY(openChanging(request));

        const QString listPath = listPathOf(screen);
        if (heldPage) {
            // A pull-down whose page the server holds until after the change.
            fx->api.hold(listPath);
            pagesOf(shown)->reload();
            QVERIFY(TestWait::until([&] { return fx->api.heldCount(listPath) >= 1; }));
        }
        // The person goes elsewhere, makes the change and comes back.
        NavigationController *nav = shown->navigationController();
        nav->pushViewController(new ViewController, false);
        QVERIFY(change(request, id, closedFirst));
        nav->popViewControllerAnimated(false);
        if (heldPage) {
            fx->api.release(listPath);
            QVERIFY(TestWait::until([&] { return pagesOf(shown)->waiting() == 0; }, 10000));
            QVERIFY(fx->probe());
        }
        QVERIFY(TestWait::until([&] { return pagesOf(shown)->waiting() == 0; }, 10000));
        // A page or a picture may still land and redraw the tiles: what counts is what shows.
        TestWait::until([&] { return shownOf(shown, screen, id) == after; }, 5000);
        QCOMPARE(shownOf(shown, screen, id), after);
    }

    // The store's and the profile's fields changed (in 店铺设置, or by the authentication) ×
    // every header and screen that shows them, two ways: seen again after the change, and with
    // the profile call 店铺设置 asks on opening answered only after the change.
    void aProfileChangeShowsOnEveryHeader_data() {
        QTest::addColumn<QString>("request");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<bool>("heldPage");
        for (const ProfileRow &row : profileRows())
            for (bool held : {false, true})
                QTest::addRow("%s × %s, %s", row.request, row.screen,
                              held ? "a profile asked before, answered after" : "seen again")
                    << QString::fromLatin1(row.request) << QString::fromUtf8(row.screen) << held;
    }
    void aProfileChangeShowsOnEveryHeader() {
        QFETCH(QString, request);
        QFETCH(QString, screen);
        QFETCH(bool, heldPage);
        openFrameWithBothHeadersSeen();
        QVERIFY2(!profileShows(request, screen), "the change shows before it is made");
        main->setSelectedIndex(0);
        home()->navigationController()->popToRootViewControllerAnimated(false);

        const QString profilePath = QStringLiteral("/dt/profile/get/v1");
        if (heldPage)
            fx->api.hold(profilePath);
        NavigationController *nav = home()->navigationController();
        auto *settings = qobject_cast<ShopSettingViewController *>(
            Storyboard::storyboardWithName("Main")->instantiateViewControllerWithIdentifier(
                "ShopSettingViewController"));
        QVERIFY(settings);
        nav->pushViewController(settings, false);
        QVERIFY(TestWait::until([&] { return settings->isAppeared(); }));
        if (heldPage)
            QVERIFY(TestWait::until([&] { return fx->api.heldCount(profilePath) >= 1; }));
        QVERIFY(changeProfile(request, settings));
        QVERIFY(fx->probe());
        if (heldPage) {
            fx->api.release(profilePath);
            QVERIFY(fx->probe());
        }
        AlertView::dismissAll();
        nav->popToRootViewControllerAnimated(false);
        QVERIFY(TestWait::until([&] { return profileShows(request, screen); }, 5000));
    }

    // A picture changed from the store tab's header while 店铺设置 is open on the home tab, whose
    // profile call was asked before the change; then 我的资料 asks the profile after it. Whichever
    // reply lands last, the record keeps the new picture, and every screen shows it, 店铺设置 too.
    void aProfileAskedBeforeAChangeNeverUndoesIt_data() {
        QTest::addColumn<QString>("request");
        QTest::addColumn<QString>("order");
        for (const char *request : {"AvatarRequest", "BgUploadRequest"})
            for (const char *order : {"none on its way", "the later reply first", "in the order asked"})
                QTest::addRow("%s, %s", request, order)
                    << QString::fromLatin1(request) << QString::fromLatin1(order);
    }
    void aProfileAskedBeforeAChangeNeverUndoesIt() {
        QFETCH(QString, request);
        QFETCH(QString, order);
        const bool avatar = request == "AvatarRequest";
        openFrameWithBothHeadersSeen();

        // 店铺设置's call, asked before the change, answers with the record of before.
        const QString profilePath = QStringLiteral("/dt/profile/get/v1");
        if (order == "the later reply first")
            fx->api.scriptOnce(profilePath, FakeReply::json(fx->api.userReply(*fx->user)).held());
        else if (order == "in the order asked")
            fx->api.hold(profilePath);
        auto *settings = qobject_cast<ShopSettingViewController *>(
            Storyboard::storyboardWithName("Main")->instantiateViewControllerWithIdentifier(
                "ShopSettingViewController"));
        QVERIFY(settings);
        home()->navigationController()->pushViewController(settings, false);
        QVERIFY(TestWait::until([&] { return settings->isAppeared() && settings->userInfoRequest(); }));
        const auto answered = [](const Request *r) { return r && r->hasOutput() && !r->sending(); };
        if (order == "none on its way")
            QVERIFY(TestWait::until([&] { return answered(settings->userInfoRequest()); }));
        else
            QVERIFY(TestWait::until([&] { return fx->api.heldCount(profilePath) == 1; }));

        // The change, from the store tab's header.
        main->setSelectedIndex(1);
        SiteEditViewModel *vm = storeTab()->siteEditViewModel();
        QVERIFY(avatar ? vm->uploadAvatar(changesPicture({200, 200}, kChangesAvatarColour))
                       : vm->uploadBg(changesPicture({600, 315}, kChangesBgColour)));
        const auto heldNow = [&] {
            const UserInfo *user = UserInfo::sharedInstance();
            if (!user)
                return QString();
            return avatar ? (user->account() ? user->account()->avatar() : QString())
                          : (user->site() ? user->site()->bgurl() : QString());
        };
        const auto onServer = [&] {
            return (avatar ? fx->user->account.value("avatar") : fx->user->site.value("bgurl")).toString();
        };
        QVERIFY(TestWait::until([&] { return !onServer().isEmpty() && heldNow() == onServer(); }));
        const QString url = onServer();

        // 我的资料 asks the profile after the change.
        main->setSelectedIndex(4);
        auto *my = qobject_cast<MyViewController *>(
            Storyboard::storyboardWithName("Main")->instantiateViewControllerWithIdentifier(
                "MyViewController"));
        QVERIFY(my);
        main->rootOfTab(4)->navigationController()->pushViewController(my, false);
        QVERIFY(TestWait::until([&] { return my->isAppeared() && my->userInfoRequest(); }));
        if (order == "the later reply first") {
            QVERIFY(TestWait::until([&] { return answered(my->userInfoRequest()); }));
            fx->api.release(profilePath);
        } else if (order == "in the order asked") {
            QVERIFY(TestWait::until([&] { return fx->api.heldCount(profilePath) == 2; }));
            fx->api.release(profilePath);
        }
        QVERIFY(TestWait::until(
            [&] { return answered(settings->userInfoRequest()) && answered(my->userInfoRequest()); }));
        QVERIFY(fx->probe());
        QCOMPARE(heldNow(), url);
        QVERIFY(TestWait::until([&] { return profileShows(request, "store tab header"); }, 5000));
        if (avatar)
            QVERIFY(TestWait::until(
                [&] { return changesShowsColour(my->avatarView(), kChangesAvatarColour); }, 5000));
        // Back to 店铺设置, still open on the home tab.
        main->setSelectedIndex(0);
        QCOMPARE(home()->navigationController()->topViewController(), settings);
        QVERIFY(TestWait::until(
            [&] {
                return changesShowsColour(avatar ? settings->avatarView() : settings->bgView(),
                                          avatar ? kChangesAvatarColour : kChangesBgColour);
            },
            5000));
        // Stored so: a restart shows it as well.
        ObjectCache::sharedCache()->waitForPendingWork();
        const QJsonObject stored = ObjectCache::sharedCache()->objectForKeyNow("UserInfo").toObject();
        QCOMPARE(stored.value(avatar ? "account" : "site")
                     .toObject()
                     .value(avatar ? "avatar" : "bgurl")
                     .toString(),
                 url);
    }

    // Every change of cards, money and a goods' title × every screen that shows it, two ways:
    // the screen seen again, and a list of it asked before the change and answered after it.
    void aMoneyChangeShowsOnEveryScreen_data() {
        QTest::addColumn<QString>("request");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<bool>("heldPage");
        QTest::addColumn<QString>("after");
        for (const ListRow &row : moneyRows())
            for (bool held : {false, true})
                QTest::addRow("%s × %s, %s", row.request, row.screen,
                              held ? "a list asked before, answered after" : "seen again")
                    << QString::fromLatin1(row.request) << QString::fromUtf8(row.screen) << held
                    << QString::fromUtf8(row.after);
    }
    void aMoneyChangeShowsOnEveryScreen() {
        QFETCH(QString, request);
        QFETCH(QString, screen);
        QFETCH(bool, heldPage);
        QFETCH(QString, after);
        const bool gone = after.startsWith("not ");
        const QString text = gone ? after.mid(4) : after;
        // An authenticated user with a card and a balance, a store with goods.
        fx->user->account.insert("realname", "张三");
        FakeFinance &money = FakeMoney::of(fx->api)->finance(fx->user->openid);
        money.balance = QStringLiteral("100.00");
        for (int n = 1; n <= 2; ++n)
            money.cards << FakeCard{QStringLiteral("card%1").arg(n), "icbc", "工商银行",
                                    QStringLiteral("622200000000000%1").arg(n), "张三"};
        for (const char *goods : {"2", "3"})
            catalogue()->storeOf(fx->user->openid).insert(goods);
        openFrame();
        UserInfo::sharedInstance()->account()->setRealname("张三");
        if (request == "GoodsEditRequest") {
            main->setSelectedIndex(1);
            QVERIFY(settle(storeTab()));
        }
        ViewController *shown = openMoneyScreen(screen);
        QVERIFY(shown);
        QVERIFY2(moneyShown(shown).contains(text) == gone, qPrintable(moneyShown(shown)));

        const QString listPath = moneyListPath(screen);
        if (heldPage) {
            fx->api.hold(listPath);
            askMoneyAgain(shown);
            QVERIFY(TestWait::until([&] { return fx->api.heldCount(listPath) >= 1; }));
        }
        // The person goes elsewhere, makes the change and comes back.
        NavigationController *nav = shown->navigationController();
        nav->pushViewController(new ViewController, false);
        QVERIFY(changeMoney(request));
        QVERIFY(fx->probe());
        AlertView::dismissAll();
        nav->popViewControllerAnimated(false);
        if (heldPage) {
            fx->api.release(listPath);
            QVERIFY(fx->probe());
        }
        // Under load the screen's own call may start after a first probe: wait for what it shows.
        TestWait::until(
            [&] { return moneySettled(shown) && fx->probe() && moneyShown(shown).contains(text) != gone; },
            10000);
        QVERIFY2(moneyShown(shown).contains(text) != gone, qPrintable(moneyShown(shown)));
    }

    // The record is the session's: a sign-out empties it, and so does a sign-in (another account
    // or the same one again), so no screen of the next session takes a mark from it.
    void theRecordEndsWithTheSession_data() {
        QTest::addColumn<bool>("signOut");
        QTest::newRow("sign-out") << true;
        QTest::newRow("a sign-in of another account") << false;
    }
    void theRecordEndsWithTheSession() {
        QFETCH(bool, signOut);
        SessionChanges *changes = SessionChanges::shared();
        changes->note(SessionChanges::StoreGoods, "1", true);
        changes->note(SessionChanges::CollectedGoods, "AL0001", false);
        QCOMPARE(changes->since(SessionChanges::StoreGoods, "1"), std::optional<bool>(true));
        if (signOut) {
            UserInfo::clear();
        } else {
            bool done = false;
            UserInfo::signIn(fx->api.userReply(fx->api.makeUser("13900000009")), this,
                             [&](UserInfo *, const QString &) { done = true; });
            QVERIFY(TestWait::until([&] { return done; }));
        }
        QVERIFY(!changes->since(SessionChanges::StoreGoods, "1"));
        QVERIFY(!changes->since(SessionChanges::CollectedGoods, "AL0001"));
    }

    // Every change request in the code has a row: one of the table above, a list's table, or
    // one saying that no screen shows its change.
    void everyChangeRequestHasARow() {
        QSet<QString> tabled;
        for (const ChangeRow &row : goodsRows())
            tabled.insert(QString::fromLatin1(row.request));
        for (const ProfileRow &row : profileRows())
            tabled.insert(QString::fromLatin1(row.request));
        for (const ListRow &row : moneyRows())
            tabled.insert(QString::fromLatin1(row.request));
        const QStringList inCode = changeRequestsInTheCode();
        QVERIFY(inCode.size() > 10);
        QStringList untabled;
        for (const QString &request : inCode)
            if (!tabled.contains(request) && !changesShownNowhere().contains(request) &&
                !changesNoScreenSends().contains(request))
                untabled << request;
        QVERIFY2(untabled.isEmpty(), qPrintable("change requests no row names: " + untabled.join(", ")));
        for (const QString &request : changesNoScreenSends())
            QVERIFY2(!inCode.contains(request), qPrintable(request + " is sent now: it needs its rows"));
        for (const QString &request : tabled)
            QVERIFY2(inCode.contains(request), qPrintable(request + " is no change request of the code"));
        for (auto it = changesShownNowhere().cbegin(); it != changesShownNowhere().cend(); ++it)
            QVERIFY2(inCode.contains(it.key()), qPrintable(it.key() + " is no change request of the code"));
    }
};

SF_TEST_MAIN(TestChangesShowEverywhere)
#include "tst_changes_show_everywhere.moc"

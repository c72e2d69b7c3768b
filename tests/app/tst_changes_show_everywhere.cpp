#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <functional>

#include "account/MoreViewController.h"
#include "app/MainStoryboard.h"
#include "app/MainViewController.h"
#include "fakeapi/routes/GoodsRoutes.h"
#include "framework/PageBinding.h"
#include "framework/SceneTableView.h"
#include "framework/SessionChanges.h"
#include "framework/UserInfo.h"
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
#include "store/KestrelhubViewController.h"
#include "store/KestrelhubViewModel.h"
#include "store/MyShopHead.h"
#include "store/ShopSettingViewController.h"
#include "support/ApiFixture.h"
#include "support/TestMain.h"
#include "support/TestWait.h"
#include "widgets/ActionView.h"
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

// Every change request of the app: the classes under src/ whose changesWhatTheServerHolds() is
// true, said outright or by a POST (an upload), and those derived from one.
QStringList changeRequestsInTheCode() {
    const QDir src(QFileInfo(QStringLiteral(__FILE__)).absoluteDir().filePath(QStringLiteral("../../src")));
    static const QRegularExpression declared(QStringLiteral("class\\s+(\\w+)\\s*:\\s*public\\s+(\\w+)"));
    QHash<QString, QString> baseOf;
    QSet<QString> changes;
    QDirIterator files(src.absolutePath(), {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(file.readAll());
        const QString stem = QFileInfo(file.fileName()).completeBaseName();
        for (auto m = declared.globalMatch(text); m.hasNext();) {
            const auto found = m.next();
            baseOf.insert(found.captured(1), found.captured(2));
        }
        if (text.contains(QStringLiteral("changesWhatTheServerHolds() const override { return true; }")) ||
            text.contains(QStringLiteral("setMETHOD(QStringLiteral(\"POST\"))")))
            changes.insert(stem);
    }
    QStringList all;
    for (auto it = baseOf.cbegin(); it != baseOf.cend(); ++it) {
        for (QString c = it.key(); !c.isEmpty(); c = baseOf.value(c)) {
            if (changes.contains(c) && it.key().endsWith(QLatin1String("Request"))) {
                all << it.key();
                break;
            }
        }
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
    };
    return all;
}

// The change requests whose screens this table does not drive yet, with the table that checks
// them over the lists they change (tests/app/tst_changes_reach_lists): a list asked after the
// change holds it.
const QHash<QString, QString> &changesShownByTheirLists() {
    static const QHash<QString, QString> all{
        {"GoodsEditRequest", "the store tab's list"},
        {"BankAddRequest", "the cards, the income"},
        {"BankDelRequest", "the cards, the income"},
        {"CashRequest", "the withdrawal records, the income"},
        {"HongBaoRequest", "the income"},
        {"ShareRequest", "the share records"},
    };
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
// The store's and the profile's fields × the headers that show them.
struct ProfileRow {
    const char *request;
    const char *screen;
};
const QList<ProfileRow> &profileRows() {
    static const QList<ProfileRow> rows{
        {"SiteEditRequest", "更多 header"},
        {"SiteEditRequest", "store tab header"},
    };
    return rows;
}
// The pictures and the identity, whose headers show them too; their rows are still to come.
const QHash<QString, QString> &picturesUntabled() {
    static const QHash<QString, QString> all{
        {"AvatarRequest", "更多's and the store tab's avatar"},
        {"BgUploadRequest", "the store tab's background"},
        {"BgEditRequest", "the store tab's background"},
        {"PictureUploadRequest", "the base of the two uploads"},
        {"AuthRequest", "更多's identity line"},
    };
    return all;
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
    // The change, as the screen that makes it sends it.
    bool change(const QString &request, const QString &id) {
        const QString openid = fx->user->openid;
        if (auto *index = qobject_cast<ProductIndexViewController *>(changing);
            index && request == "GoodsAddRequest")
            return index->productViewModel()->goodsAddSteps()->add(id) &&
                   TestWait::until([&] { return catalogue()->storeOf(openid).contains(id); }) && fx->probe();
        if (request == "GoodsDelRequest")
            return storeTab()->kestrelhubViewModel()->deleteGoods(id) &&
                   TestWait::until([&] { return !catalogue()->storeOf(openid).contains(id); }) && fx->probe();
        if (auto *list = qobject_cast<ALProductViewController *>(changing);
            list && request == "ALGoodsCollectRequest") {
            list->alProductViewModel()->alGoodsCollectRequest()->setOpeniid(id);
            return TestWait::until([&] { return catalogue()->collectedOf(openid).contains(id); }) &&
                   fx->probe();
        }
        if (auto *favourites = qobject_cast<ALCollectListViewController *>(changing);
            favourites && request == "ALDelCollectRequest") {
            favourites->collectViewModel()->alDelCollectRequest()->setOpeniid(id);
            return TestWait::until([&] { return !catalogue()->collectedOf(openid).contains(id); }) &&
                   fx->probe();
        }
        return false;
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
    void aChangeShowsOnEveryScreen_data() {
        QTest::addColumn<QString>("request");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<bool>("heldPage");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        for (const ChangeRow &row : goodsRows())
            for (bool held : {false, true})
                QTest::addRow("%s × %s, %s", row.request, row.screen,
                              held ? "a page asked before, answered after" : "seen again")
                    << row.request << row.screen << held << row.before << row.after;
    }
    void aChangeShowsOnEveryScreen() {
        QFETCH(QString, request);
        QFETCH(QString, screen);
        QFETCH(bool, heldPage);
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
        QVERIFY(change(request, id));
        nav->popViewControllerAnimated(false);
        if (heldPage) {
            fx->api.release(listPath);
            QVERIFY(TestWait::until([&] { return pagesOf(shown)->waiting() == 0; }, 10000));
            QVERIFY(fx->probe());
        }
        QVERIFY(TestWait::until([&] { return pagesOf(shown)->waiting() == 0; }, 10000));
        QCOMPARE(shownOf(shown, screen, id), after);
    }

    // The store's fields saved in 店铺设置 × every header that shows them, two ways: the header
    // seen again, and with the profile call 店铺设置 asks on opening answered only after the save.
    void aStoreSaveShowsOnEveryHeader_data() {
        QTest::addColumn<QString>("request");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<bool>("heldPage");
        for (const ProfileRow &row : profileRows())
            for (bool held : {false, true})
                QTest::addRow("%s × %s, %s", row.request, row.screen,
                              held ? "a profile asked before, answered after" : "seen again")
                    << QString::fromLatin1(row.request) << QString::fromUtf8(row.screen) << held;
    }
    void aStoreSaveShowsOnEveryHeader() {
        QFETCH(QString, request);
        QFETCH(QString, screen);
        QFETCH(bool, heldPage);
        QCOMPARE(request, QString("SiteEditRequest"));
        // A store with goods, so that its tab's list settles.
        for (const char *goods : {"2", "3"})
            catalogue()->storeOf(fx->user->openid).insert(goods);
        openFrame();
        // Both headers have been seen once.
        const int tab = screen == QString::fromUtf8("更多 header") ? 4 : 1;
        main->setSelectedIndex(1);
        QVERIFY(settle(storeTab()));
        main->setSelectedIndex(4);
        QVERIFY(TestWait::until([&] { return main->rootOfTab(4)->isViewLoaded(); }));
        main->setSelectedIndex(0);

        const QString profilePath = QStringLiteral("/dt/profile/get/v1");
        if (heldPage)
            fx->api.hold(profilePath);
        auto *settings = qobject_cast<ShopSettingViewController *>(
            Storyboard::storyboardWithName("Main")->instantiateViewControllerWithIdentifier(
                "ShopSettingViewController"));
        QVERIFY(settings);
        home()->navigationController()->pushViewController(settings, false);
        QVERIFY(TestWait::until([&] { return settings->isAppeared(); }));
        if (heldPage)
            QVERIFY(TestWait::until([&] { return fx->api.heldCount(profilePath) >= 1; }));
        for (QLineEdit *field : {settings->shopnameView(), settings->weixinView()}) {
            field->setFocus();
            field->selectAll();
            QTest::keyClick(field, Qt::Key_Delete);
        }
        changesTypeText(settings->shopnameView(), QStringLiteral("改后的店"));
        changesTypeText(settings->weixinView(), QStringLiteral("wx2after"));
        QTest::mouseClick(settings->submitButton(), Qt::LeftButton);
        QVERIFY(TestWait::until(
            [&] { return fx->user->site.value("shopname").toString() == QStringLiteral("改后的店"); }));
        QVERIFY(fx->probe());
        if (heldPage) {
            fx->api.release(profilePath);
            QVERIFY(fx->probe());
        }
        AlertView::dismissAll();
        if (home()->navigationController()->topViewController() != home())
            home()->navigationController()->popToRootViewControllerAnimated(false);
        main->setSelectedIndex(tab);
        if (tab == 4) {
            auto *more = qobject_cast<MoreViewController *>(main->rootOfTab(4));
            QVERIFY(more);
            QCOMPARE(more->shopnameView()->text(), QStringLiteral("改后的店"));
        } else {
            QCOMPARE(storeTab()->kshHeadView()->lbShopTitle->text(), QStringLiteral("改后的店"));
            QCOMPARE(storeTab()->kshHeadView()->lbWechat->text(), QStringLiteral("wx2after"));
        }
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
        QSet<QString> profileTabled;
        for (const ProfileRow &row : profileRows())
            profileTabled.insert(QString::fromLatin1(row.request));
        const QStringList inCode = changeRequestsInTheCode();
        QVERIFY(inCode.size() > 10);
        QStringList untabled;
        for (const QString &request : inCode)
            if (!tabled.contains(request) && !changesShownNowhere().contains(request) &&
                !changesShownByTheirLists().contains(request) && !profileTabled.contains(request) &&
                !picturesUntabled().contains(request))
                untabled << request;
        QVERIFY2(untabled.isEmpty(), qPrintable("change requests no row names: " + untabled.join(", ")));
    }
};

SF_TEST_MAIN(TestChangesShowEverywhere)
#include "tst_changes_show_everywhere.moc"

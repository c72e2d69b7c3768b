#include <QAbstractButton>
#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "app/MainStoryboard.h"
#include "app/MainViewController.h"
#include "fakeapi/routes/ActivitiesRoutes.h"
#include "fakeapi/routes/GoodsRoutes.h"
#include "fakeapi/routes/IncomeRoutes.h"
#include "fakeapi/routes/MessagesRoutes.h"
#include "fakeapi/routes/OrdersRoutes.h"
#include "fakeapi/routes/SharingRoutes.h"
#include "fakeapi/routes/StoreRoutes.h"
#include "framework/FeatureContract.h"
#include "framework/PageBinding.h"
#include "framework/ScenePagedList.h"
#include "framework/SceneTableView.h"
#include "framework/UserInfo.h"
#include "goods/Banner.h"
#include "goods/BtnSv.h"
#include "goods/GoodsSearchViewController.h"
#include "goods/KindView.h"
#include "goods/NavigationBarSlide.h"
#include "goods/ProductIndexViewController.h"
#include "goods/ProductSearchHeadView.h"
#include "goods/SearchHistory.h"
#include "goods/SelConditionCell.h"
#include "goods/SelSortfieldCell.h"
#include "goods/SideKindView.h"
#include "goods/taobao/ALCollectListViewController.h"
#include "goods/taobao/ALProductCVCell.h"
#include "goods/taobao/ALProductViewController.h"
#include "goods/taobao/DataBaseSimple.h"
#include "money/OrderFilterButton.h"
#include "money/OrderHeadView.h"
#include "money/OrderViewController.h"
#include "platform/image/ImageLoader.h"
#include "platform/store/ObjectCache.h"
#include "platform/store/UserDefaults.h"
#include "platform/system/Clock.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Animation.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TableView.h"
#include "store/KestrelhubViewController.h"
#include "store/MyShareHeadView.h"
#include "store/MyShareViewController.h"
#include "store/MyShopHead.h"
#include "support/ApiFixture.h"
#include "support/DropChoice.h"
#include "support/MouseDrag.h"
#include "support/ShownScreen.h"
#include "support/TestMain.h"
#include "widgets/ButtonTitle.h"
#include "widgets/DropButton.h"
#include "widgets/DropCell.h"
#include "widgets/NavSearchBar.h"
#include "widgets/Palette.h"
#include "widgets/Pickfold.h"
#include "widgets/ScrollBtn.h"
#include "widgets/SwellpullFooterView.h"
#include "widgets/SwellpullHeaderView.h"
#include "widgets/UIGridView.h"

namespace {
// Every paged list of the app: how it is opened, the path of its pages and how many rows the
// server holds for the query it shows (enough for two pages at least).
struct PagedList {
    QString identifier;
    QString path;
    int rows;
    QJsonObject banner; // handed to the screen before its view loads
    QString search;     // typed into its search field once it shows
};

const QList<QPair<QString, PagedList>> &pagedLists() {
    static const QList<QPair<QString, PagedList>> lists{
        {"withdrawal records", {"CashRecordViewController", "/dt/shop/finance/payapply/list/v1", 25, {}, {}}},
        {"income details", {"IncomeDetailViewController", "/dt/shop/balance/list/v1", 25, {}, {}}},
        {"share records", {"MyShareViewController", "/dt/share/item/hislist/v1", 25, {}, {}}},
        {"orders", {"OrderViewController", "/dt/shop/order/cps/list/v1", 25, {}, {}}},
        {"activities", {"HuodongViewController", "/dt/shop/huodong/list/v2", 25, {}, {}}},
        {"Taobao list", {"ALProductViewController", "/dt/sys/item/bclist/v1", 100, {}, {}}},
        {"Taobao search", {"ALProductSearchViewController", "/dt/sys/item/bclist/v1", 100, {}, "淘宝"}},
        {"favourites", {"ALCollectListViewController", "/dt/sys/item/bccollectlist/v1", 25, {}, {}}},
        {"goods search", {"ProductSearchViewController", "/dt/sys/item/list/v1", 30, {}, "精选"}},
        {"home", {"IndexViewController", "/dt/shop/recommend/item/list/v1", 80, {}, {}}},
        {"goods index", {"ProductIndexViewController", "/dt/sys/item/list/v1", 240, {{"name", "全部"}}, {}}},
        // Without a banner: the goods of the bars' first category and platform.
        {"goods index browsed", {"ProductIndexViewController", "/dt/sys/item/list/v1", 45, {}, {}}},
        {"zone list", {"ProductViewController", "/dt/sys/item/list/v1", 240, {{"name", "女装专区"}}, {}}},
        {"notices", {"NotifyViewController", "/dt/announce/v1", 45, {}, {}}},
        {"store tab", {"KestrelhubViewController", "/dt/shop/item/list/v1", 45, {}, {}}},
        {"store tab search", {"KestrelhubViewController", "/dt/shop/item/list/v1", 45, {}, "号"}},
    };
    return lists;
}

// The lists with a back-to-top button, and those among them whose bars slide away while they
// scroll down (their sort bar stays on screen).
const QStringList &backToTopLists() {
    static const QStringList lists{"Taobao list", "Taobao search",   "favourites", "goods search",
                                   "home",        "goods index",     "zone list",  "goods index browsed",
                                   "store tab",   "store tab search"};
    return lists;
}
const QStringList &slidingBarLists() {
    static const QStringList lists{"Taobao list", "goods index browsed"};
    return lists;
}

PagedList listNamed(const QString &name) {
    for (const auto &[listName, list] : pagedLists())
        if (listName == name)
            return list;
    return {};
}

// Every query control of a list, by list: what it chooses (the call's field).
const QList<QPair<QString, QString>> &queryControls() {
    static const QList<QPair<QString, QString>> controls{
        {"orders", "status"},
        {"share records", "channel"},
        {"Taobao list", "sort"},
        {"Taobao list", "category"},
        {"Taobao search", "sort"},
        {"Taobao search", "search"},
        {"Taobao search", "merchant"},
        {"Taobao search", "side category"},
        {"favourites", "sort"},
        {"goods search", "sort"},
        {"goods search", "search"},
        {"goods search", "merchant"},
        {"goods search", "side category"},
        {"goods index", "sort"},
        {"goods index browsed", "sort"},
        {"goods index browsed", "category"},
        {"goods index browsed", "platform"},
        {"zone list", "sort"},
        {"store tab", "sort"},
        {"store tab", "search"},
        {"store tab search", "sort"},
        {"store tab search", "search"},
        {"store tab search", "pull-down"},
    };
    return controls;
}

// The field of the list call that each control sets.
QString fieldOfControl(const QString &control) {
    static const QHash<QString, QString> fields{
        {"status", "status"},       {"channel", "shareto"},          {"sort", "sortfield"},
        {"category", "categoryid"}, {"side category", "categoryid"}, {"search", "keyword"},
        {"pull-down", "keyword"},   {"platform", "advuid"},          {"merchant", "advuid"}};
    return fields.value(control);
}

int pageIndexOf(const FakeRequest &r) {
    return r.has("pageindex") ? r.field("pageindex").toInt() : 1;
}
} // namespace

// Every paged list of the app, opened as the person does against the local API server.
class TestPagedLists : public QObject {
    Q_OBJECT

    ShownScreen ui;
    Window *frameWindow = nullptr;
    MainViewController *frame = nullptr;
    QPointer<ViewController> screen;
    QString path; // of the list's pages

    // Gives the signed-in user `list.rows` rows where the server holds none of its own.
    static void seed(ApiFixture &fx, const PagedList &list) {
        const QString openid = fx.user->openid;
        const int n = list.rows;
        if (list.identifier == "CashRecordViewController") {
            for (int i = 1; i <= n; ++i)
                FakeMoney::of(fx.api)->finance(openid).applications
                    << FakeCashApplication{QStringLiteral("apply%1").arg(i),
                                           "cmbchina-card1",
                                           "招商银行",
                                           "6225880212345678",
                                           "张小店",
                                           "10.00",
                                           "2026-11-20 15:30:00",
                                           "1"};
        } else if (list.identifier == "IncomeDetailViewController") {
            for (int i = 1; i <= n; ++i)
                FakeMoney::of(fx.api)->finance(openid).incomes << FakeMoney::income(i);
        } else if (list.identifier == "MyShareViewController") {
            for (int i = 1; i <= n; ++i)
                FakeSharing::of(fx.api)->add(openid, QString::number(i), QStringLiteral("分享 %1").arg(i), "",
                                             "msm");
        } else if (list.identifier == "OrderViewController") {
            FakeOrders::of(fx.api)->ordersOf(openid) = FakeOrders::sampleOrders(n);
        } else if (list.identifier == "HuodongViewController") {
            FakeActivities::of(fx.api)->activities = FakeActivities::sampleActivities(fx.api, n);
        } else if (list.identifier == "ALCollectListViewController") {
            for (int i = 1; i <= n; ++i)
                FakeCatalogue::of(fx.api)->collect(openid, QStringLiteral("AL%1").arg(i, 4, 10, QChar('0')));
        } else if (list.identifier == "KestrelhubViewController") {
            FakeStore::of(fx.api)->fillStore(openid, n);
        } else if (list.identifier == "ProductIndexViewController" && list.banner.isEmpty()) {
            // The bars choose the first category and platform: `n` goods are theirs.
            FakeCatalogue *catalogue = FakeCatalogue::of(fx.api);
            const QString platform = catalogue->platforms.first().value("id").toString();
            for (int i = 0; i < catalogue->goods.size(); ++i) {
                catalogue->goods[i]["categoryid"] = i < n ? "1" : "2";
                catalogue->goods[i]["advuid"] = platform;
            }
        } else if (list.identifier == "ProductSearchViewController") {
            // The search takes the first category of its bar: one that means all of them.
            FakeCatalogue::of(fx.api)->addAllCategory();
        }
    }

    // The server holds `rows` rows for the list: the seeded lists and the catalogue's alike.
    static void holdOnly(ApiFixture &fx, PagedList &list, int rows) {
        list.rows = rows;
        FakeCatalogue *cat = FakeCatalogue::of(fx.api);
        // A search's catalogue: goods it finds.
        if (list.identifier == "ProductSearchViewController") {
            QList<QJsonObject> found;
            for (const QJsonObject &g : std::as_const(cat->goods))
                if (g.value("title").toString().contains(list.search))
                    found << g;
            cat->goods = found;
        }
        cat->goods = cat->goods.mid(0, rows);
        FakeNotices::of(fx.api)->notices = FakeNotices::of(fx.api)->notices.mid(0, rows);
        cat->recommended = cat->recommended.mid(0, rows);
        cat->taobao = cat->taobao.mid(0, rows);
    }

    // The list's screen shown (the home tab in the app's frame, any other at the root of a
    // navigation stack), searched when the list is a search's.
    void open(const PagedList &list) {
        path = list.path;
        if (list.identifier == "IndexViewController") {
            frameWindow = new Window;
            frame = qobject_cast<MainViewController *>(
                Storyboard::storyboardWithName("Main")->instantiateInitialViewController());
            QVERIFY(frame);
            frameWindow->setRootViewController(frame);
            frameWindow->makeKeyAndVisible();
            screen = frame->rootOfTab(0);
            QVERIFY(screen && screen->isViewLoaded());
            return;
        }
        makeScreen(list);
        QVERIFY(screen);
        push();
        if (QTest::currentTestFailed() || list.search.isEmpty())
            return;
        QLineEdit *field = nullptr;
        if (auto *search = qobject_cast<GoodsSearchViewController *>(screen)) {
            QVERIFY(TestWait::until([&] { return search->searchHistory()->isLoaded(); }));
            field = search->productSearchHeadView()->sb()->tf();
        } else {
            field = qobject_cast<KestrelhubViewController *>(screen)->navSearchBar()->tf();
            QVERIFY(TestWait::until([&] { return pages() && pages()->page() > 0; }));
        }
        type(field, list.search);
    }
    static void type(QLineEdit *field, const QString &text) {
        field->setFocus();
        field->clear();
        for (const QChar c : text) {
            QInputMethodEvent commit;
            commit.setCommitString(QString(c));
            QApplication::sendEvent(field, &commit);
        }
        QTest::keyClick(field, Qt::Key_Return);
    }
    void close() {
        AlertView::dismissAll();
        ui.close();
        delete frameWindow;
        delete frame;
        frameWindow = nullptr;
        frame = nullptr;
        screen = nullptr;
    }

    // The list's paging: the screen's own binding, or its table's.
    PageBinding *pages() const {
        if (!screen)
            return nullptr;
        if (auto *own = screen->findChild<PageBinding *>())
            return own;
        auto *table = screen->view()->findChild<SceneTableView *>();
        return table ? table->pages() : nullptr;
    }
    // The footer of the list shown; with the list covered (a search's history over its
    // results), the footer of the list under it.
    SwellpullFooterView *footer() const {
        SwellpullFooterView *under = nullptr;
        for (SwellpullFooterView *f : screen->view()->findChildren<SwellpullFooterView *>()) {
            if (f->scrollView() && f->scrollView()->isVisible())
                return f;
            if (f->scrollView() && !under)
                under = f;
        }
        return under;
    }
    // Every call made has been answered, the footer is at rest and no answer asked for another
    // call (a search asks its page 1 again with the category its first reply brings).
    bool settled(ApiFixture &fx) {
        for (int calls = -1; calls != fx.api.count(path);) {
            calls = fx.api.count(path);
            if (!fx.probe() ||
                !TestWait::until([&] { return !footer()->isRefreshing() && pages()->waiting() == 0; }))
                return false;
        }
        return true;
    }
    bool wheelDown(ApiFixture &fx) {
        ScrollView *list = footer()->scrollView();
        MouseDrag::wheel(list, list->rect().center(), 8);
        return settled(fx);
    }
    // A list key pressed as the window system sends it, with the focus in the list.
    bool keyDown(ApiFixture &fx, Qt::Key key) {
        ScrollView *list = footer()->scrollView();
        if (!list->isAncestorOf(QApplication::focusWidget()))
            list->setFocus();
        QTest::keyClick(list->window()->windowHandle(), key);
        return settled(fx);
    }
    bool pullUp(ApiFixture &fx) {
        MouseDrag::pullUpPastEnd(footer()->scrollView());
        return settled(fx);
    }
    // The pages asked beyond `lastPage`.
    static int askedPast(ApiFixture &fx, const QString &path, int lastPage) {
        int past = 0;
        for (const FakeRequest &r : fx.api.requestsTo(path))
            past += pageIndexOf(r) > lastPage ? 1 : 0;
        return past;
    }
    static int pageSizeOf(ApiFixture &fx, const QString &path) {
        const FakeRequest r = fx.api.lastRequest(path);
        return r.has("pagesize") ? r.field("pagesize").toInt() : 20;
    }

    // The sort bar shown (the goods lists' and the store header's are told apart by the caller).
    SelSortfieldCell *sortBar() const {
        for (SelSortfieldCell *b : screen->view()->findChildren<SelSortfieldCell *>())
            if (b->isVisible() && b->selBtn3 && b->selBtn3->isVisible())
                return b;
        return nullptr;
    }
    QLineEdit *searchField() const {
        if (auto *search = qobject_cast<GoodsSearchViewController *>(screen))
            return search->productSearchHeadView()->sb()->tf();
        if (auto *store = qobject_cast<KestrelhubViewController *>(screen))
            return store->navSearchBar()->tf();
        return nullptr;
    }
    KindView *categoryBar() const {
        KindView *bar = screen->view()->findChild<KindView *>();
        return bar && bar->isVisible() ? bar : nullptr;
    }
    SideKindView *platformList() const {
        auto *index = qobject_cast<ProductIndexViewController *>(screen);
        return index ? index->sideKindView() : nullptr;
    }
    // The widgets of the screen a person can press or type into, in its view and over it (a
    // drop-down, a side list), but for the list's own rows (the cells its view repeats), the bars
    // (the tab bar, the navigation bar's buttons) and what is hidden or disabled.
    QList<QWidget *> pressables() const {
        QWidget *top = screen->view()->window();
        ScrollView *list = footer() ? footer()->scrollView() : nullptr;
        QHash<QByteArray, int> cellsOfAKind;
        if (list)
            for (QWidget *w : list->findChildren<QWidget *>())
                if (w->isVisible() && (w->inherits("TableCell") || w->inherits("CollectionCell")))
                    ++cellsOfAKind[w->metaObject()->className()];
        QWidget *titleView = screen->navigationItem() ? screen->navigationItem()->titleView() : nullptr;
        QList<QWidget *> found;
        for (QWidget *w : top->findChildren<QWidget *>()) {
            // Hidden, disabled, or laid out beyond the screen (a side list before it slides in).
            if (!w->isVisible() || !w->isEnabled() || w->visibleRegion().isEmpty())
                continue;
            const bool field = qobject_cast<QLineEdit *>(w) != nullptr;
            const bool pressable = qobject_cast<QAbstractButton *>(w) || w->inherits("TableCell") ||
                                   w->inherits("CollectionCell") || w->inherits("DropCell");
            if (!field && !pressable)
                continue;
            bool skip = false;
            for (QWidget *up = w; up && up != top && !skip; up = up->parentWidget()) {
                if (up == titleView)
                    break;
                skip = up->inherits("TabBar") || up->inherits("NavigationBar") ||
                       (list && list->isAncestorOf(up) &&
                        cellsOfAKind.value(up->metaObject()->className()) > 1 &&
                        (up->inherits("TableCell") || up->inherits("CollectionCell")));
            }
            if (!skip)
                found << w;
        }
        return found;
    }
    // Every call made has been answered and no answer asked for another, whatever shows.
    bool calm(ApiFixture &fx) {
        for (int calls = -1; calls != fx.api.count(path);) {
            calls = fx.api.count(path);
            if (!fx.probe() ||
                !TestWait::until([&] { return !screen || !pages() || pages()->waiting() == 0; }))
                return false;
        }
        return true;
    }
    // What a list call asks, but for its page and signature.
    static QMap<QString, QString> queryOf(const FakeRequest &r) {
        QMap<QString, QString> query;
        for (auto it = r.fields.constBegin(); it != r.fields.constEnd(); ++it)
            // "loadcategory" asks for the categories along with the rows: not which rows.
            if (!QStringList{"pageindex", "pagesize", "timestamp", "sign", "loadcategory"}.contains(it.key()))
                query.insert(it.key(), it.value());
        return query;
    }
    // Back to the list after a press that opened something else.
    void backToTheList() {
        AlertView::dismissAll();
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->inherits("ActionView"))
                w->hide();
        if (screen->presentedViewController())
            screen->dismissViewControllerAnimated(false);
        if (NavigationController *nav = screen->navigationController()) {
            const QList<ViewController *> stack = nav->viewControllers();
            const qsizetype at = stack.indexOf(screen);
            if (at >= 0 && at < stack.size() - 1)
                nav->setViewControllers(stack.mid(0, at + 1), false);
        }
    }

    // A search's side list of categories, once it holds some.
    SideKindView *sideCategories() const {
        auto *search = qobject_cast<GoodsSearchViewController *>(screen);
        SideKindView *side = search ? search->skvSel() : nullptr;
        return side && !side->mArrData.isEmpty() ? side : nullptr;
    }
    // The query controls the screen shows, found by their kinds.
    QStringList controlsShown() const {
        QStringList found;
        if (screen->view()->findChild<OrderHeadView *>())
            found << "status";
        if (screen->view()->findChild<MyShareHeadView *>())
            found << "channel";
        if (sortBar() || screen->view()->findChild<MyShopHead *>())
            found << "sort";
        if (categoryBar())
            found << "category";
        if (platformList())
            found << "platform";
        if (searchField())
            found << "search";
        if (screen->view()->findChild<ProductSearchHeadView *>())
            found << "merchant";
        if (sideCategories())
            found << "side category";
        return found;
    }
    // What a control reads now.
    QString controlReads(const QString &control) const {
        if (control == "status") {
            for (OrderFilterButton *b :
                 screen->view()->findChild<OrderHeadView *>()->findChildren<OrderFilterButton *>())
                if (b->isChecked())
                    return b->text();
            return {};
        }
        if (control == "channel")
            return screen->view()->findChild<MyShareHeadView *>()->btn->title();
        if (control == "merchant") {
            auto *head = screen->view()->findChild<ProductSearchHeadView *>();
            return head->b2()->title() + "/" + head->selectKey();
        }
        if (control == "side category") {
            QStringList marked;
            for (QObject *entry : sideCategories()->mArrData)
                if (entry->property("isSel").toBool())
                    marked << entry->property("id").toString();
            return sideCategories()->selectKey() + "/" + marked.join('|');
        }
        if (control == "sort") {
            if (auto *head = screen->view()->findChild<MyShopHead *>())
                return head->btnNew->isChecked() ? head->btnNew->text() : head->btnPrice->text();
            footer()->scrollView()->setContentOffset({0, 0});
            SelSortfieldCell *bar = nullptr;
            TestWait::until([&] { return (bar = sortBar()) != nullptr; });
            QStringList chosen;
            for (QPushButton *b : bar ? bar->arrBtn : QList<QPushButton *>())
                if (SelSortfieldCell::isSelected(b))
                    chosen << b->text();
            return chosen.join('|');
        }
        if (control == "category") {
            QStringList chosen;
            for (BtnSv *b : categoryBar()->mBtnArray)
                if (b->isSelected())
                    chosen << b->text();
            return chosen.join('|') + "/" + categoryBar()->selectKey();
        }
        if (control == "platform")
            return ButtonTitle::of(
                       qobject_cast<ProductIndexViewController *>(screen)->selConditionView()->selBtn6) +
                   "/" + platformList()->selectKey();
        return searchField()->text(); // search, pull-down
    }
    // Chooses another query with the control, as the person does.
    void choose(const QString &control) {
        if (control == "status") {
            QTest::mouseClick(qobject_cast<OrderViewController *>(screen)->orderHeadView()->btn4(),
                              Qt::LeftButton);
        } else if (control == "channel") {
            MyShareHeadView *head = screen->view()->findChild<MyShareHeadView *>();
            QTest::mouseClick(head->btn, Qt::LeftButton);
            QVERIFY(TestWait::until([&] { return head->dropDown() != nullptr; }));
            UIGridViewRow *row = head->dropDown()->grid()->rowView(0);
            QVERIFY(row);
            DropCell *cell =
                row->contentView()->findChildren<DropCell *>(Qt::FindDirectChildrenOnly).value(1);
            QVERIFY(cell);
            MouseDrag::click(cell, cell->rect().center());
        } else if (control == "merchant") {
            auto *head = screen->view()->findChild<ProductSearchHeadView *>();
            QTest::mouseClick(head->b2(), Qt::LeftButton);
            QVERIFY(TestWait::until([&] { return head->dropDown() != nullptr; }));
            const QString chosen = head->selectKey();
            DropCell *other = nullptr;
            for (int i = 0; !other && i < head->dropDown()->list().size(); ++i) {
                if (head->dropDown()->list().at(i)->getKey() == chosen)
                    continue;
                other = dropChoice(head->dropDown(), i);
            }
            QVERIFY(other);
            MouseDrag::click(other, other->rect().center());
            QVERIFY(TestWait::until([&] { return head->selectKey() != chosen; }));
        } else if (control == "side category") {
            SideKindView *side = sideCategories();
            QVERIFY(side);
            const QString chosen = side->selectKey();
            int other = -1;
            for (int row = 0; other < 0 && row < side->mArrData.size(); ++row)
                if (side->mArrData.at(row)->property("id").toString() != chosen)
                    other = row;
            QVERIFY(other >= 0);
            side->show();
            QVERIFY(TestWait::until([&] { return side->isShow; }));
            side->tbv->scrollToRow({0, other}, TableView::ScrollPosition::None, false);
            TableCell *cell = side->tbv->cellForRow({0, other});
            QVERIFY(cell);
            MouseDrag::click(cell, cell->rect().center());
            QVERIFY(TestWait::until([&] { return side->selectKey() != chosen; }));
        } else if (control == "sort") {
            if (auto *head = screen->view()->findChild<MyShopHead *>()) {
                QTest::mouseClick(head->btnPrice, Qt::LeftButton);
                return;
            }
            footer()->scrollView()->setContentOffset({0, 0});
            SelSortfieldCell *bar = nullptr;
            QVERIFY(TestWait::until([&] { return (bar = sortBar()) != nullptr; }));
            QTest::mouseClick(SelSortfieldCell::isSelected(bar->selBtn3) ? bar->selBtn4 : bar->selBtn3,
                              Qt::LeftButton);
        } else if (control == "category") {
            BtnSv *other = nullptr;
            for (BtnSv *b : categoryBar()->mBtnArray)
                if (!other && !b->isSelected())
                    other = b;
            QVERIFY(other);
            QTest::mouseClick(other, Qt::LeftButton);
        } else if (control == "platform") {
            auto *index = qobject_cast<ProductIndexViewController *>(screen);
            QTest::mouseClick(index->selConditionView()->selBtn6, Qt::LeftButton);
            QVERIFY(TestWait::until([&] { return index->sideKindView()->isShow; }));
            TableCell *other = nullptr;
            const QString chosen = index->sideKindView()->selectKey();
            QVERIFY(TestWait::until([&] {
                const QList<TableCell *> cells = index->sideKindView()->tbv->visibleCells();
                other = cells.size() > 1 ? cells.at(1) : nullptr;
                return other != nullptr;
            }));
            MouseDrag::click(other, other->rect().center());
            QVERIFY(TestWait::until([&] { return index->sideKindView()->selectKey() != chosen; }));
        } else if (control == "pull-down") {
            // What the header's let-go reports (the table lies under the bar's inset).
            auto *store = qobject_cast<KestrelhubViewController *>(screen);
            store->handlePullLoader(store->tableView()->header(), 0);
        } else {
            type(searchField(), "2");
        }
    }

    // The back-to-top button of the list shown, if it has one.
    ScrollBtn *backToTopButton() const {
        ScrollView *sv = footer() ? footer()->scrollView() : nullptr;
        for (QWidget *w : QApplication::allWidgets())
            if (auto *button = qobject_cast<ScrollBtn *>(w); button && sv && button->tbvOrCv() == sv)
                return button;
        return nullptr;
    }
    // The first row or item of the list, in the list's content, and its cell in the window.
    static QRectF firstRowInContent(ScrollView *sv) {
        if (auto *table = qobject_cast<TableView *>(sv))
            return table->rectForRow({0, 0});
        return qobject_cast<CollectionView *>(sv)->frameForItem({0, 0});
    }
    static QRect firstCellInWindow(ScrollView *sv) {
        QWidget *cell = nullptr;
        if (auto *table = qobject_cast<TableView *>(sv))
            cell = table->cellForRow({0, 0});
        else
            cell = qobject_cast<CollectionView *>(sv)->cellForItem({0, 0});
        if (!cell || !cell->isVisible())
            return {};
        return QRect(cell->mapTo(sv->window(), QPoint(0, 0)), cell->size());
    }
    // Where the list begins to show in the window at x, below whatever lies over its top (the
    // bars): the first point down from the window's top that a tap would hand to the list.
    static int listShowsFrom(ScrollView *sv, int x) {
        QWidget *window = sv->window();
        for (int y = 0; y < window->height(); ++y) {
            QWidget *under = window->childAt(x, y);
            if (under && (under == sv || sv->isAncestorOf(under)))
                return y;
        }
        return window->height();
    }
    // The screen's sliding bars have slid back, or it has none.
    bool barsBack() const {
        auto *slide = screen->findChild<NavigationBarSlide *>();
        if (!slide)
            return true;
        NavigationController *nav = screen->navigationController();
        return !slide->ishidden() && nav->navigationBar()->y() == NavigationBar::StatusBarHeight &&
               screen->view()->geometry() == nav->contentFrame();
    }

    // The ids of the rows shown, as the store's goods name them.
    QStringList shownIds() const {
        QStringList ids;
        for (QObject *goods : pages()->rowsOf<QObject>())
            ids << goods->property("itemid").toString();
        return ids;
    }
    // As open(), but the screen's view is loaded and its first calls answered before it shows,
    // as while a push is still animating.
    void openLoadedFirst(ApiFixture &fx, const PagedList &list) {
        if (list.identifier == "IndexViewController" || !list.search.isEmpty()) {
            open(list);
            return;
        }
        path = list.path;
        makeScreen(list);
        QVERIFY(screen);
        screen->view();
        QVERIFY(fx.probe());
        QVERIFY(TestWait::until([&] { return !pages() || pages()->waiting() == 0; }, 10000));
        push();
    }
    // The list's screen made from the storyboard, with what it is handed before its view loads.
    void makeScreen(const PagedList &list) {
        screen = ui.make<ViewController>(list.identifier);
        if (!screen)
            return;
        if (!list.banner.isEmpty())
            screen->setProperty("banner", QVariant::fromValue<QObject *>(
                                              Model::initModelFromDictionary<Banner>(list.banner, screen)));
        if (list.identifier == "ALCollectListViewController")
            screen->setProperty("btnType", 0);
    }
    // The screen pushed over a root screen, shown.
    void push() {
        ui.show(new ViewController);
        ui.nav->pushViewController(screen, false);
        QVERIFY(TestWait::until([&] { return screen->isAppeared(); }));
    }

    // The pull-down header of the list shown.
    SwellpullHeaderView *header() const {
        ScrollView *sv = footer() ? footer()->scrollView() : nullptr;
        for (SwellpullHeaderView *h : screen->view()->findChildren<SwellpullHeaderView *>())
            if (sv && h->scrollView() == sv)
                return h;
        return nullptr;
    }
    // The list pressed in its middle at rest at its top and pulled `drag` points down, held: where
    // the pointer is.
    static QPoint holdPulledDown(ScrollView *sv, int drag) {
        sv->setContentOffset(sv->minimumContentOffset());
        const QPoint from(sv->width() / 2, sv->height() / 2);
        const QPoint at = MouseDrag::begin(sv, from, from + QPoint(0, drag));
        MouseDrag::moveTo(sv, at + QPoint(0, drag));
        return at + QPoint(0, drag);
    }
    static void pullDown(ScrollView *sv, int drag = 140) { MouseDrag::release(sv, holdPulledDown(sv, drag)); }
    // The call that brings a list's page 1 (the home tab's is the home call).
    static QString firstPagePath(const PagedList &list) {
        return list.identifier == "IndexViewController" ? "/dt/shop/indexNew/v2" : list.path;
    }

    // The list seeded, opened and shown with its first page, nothing more on its way.
    bool openSettled(ApiFixture &fx, const PagedList &list) {
        seed(fx, list);
        open(list);
        return TestWait::until([&] { return pages() && pages()->page() > 0 && footer(); }, 10000) &&
               settled(fx);
    }
    // A `name` row for each paged list.
    static void addListRows() {
        QTest::addColumn<QString>("name");
        for (const auto &[name, list] : pagedLists())
            QTest::newRow(qPrintable(name)) << name;
    }
    // A `name` row for each paged list and each variant, in the column `column`.
    template <typename T>
    static void addListRows(const char *column, const QList<QPair<const char *, T>> &variants) {
        QTest::addColumn<QString>("name");
        QTest::addColumn<T>(column);
        for (const auto &[name, list] : pagedLists())
            for (const auto &[label, value] : variants)
                QTest::addRow("%s, %s", qPrintable(name), label) << name << value;
    }
    // A list opened over a server that holds 5 rows: it holds them all and has ended.
    bool openCompleteList(ApiFixture &fx, PagedList &list) {
        holdOnly(fx, list, 5);
        return openSettled(fx, list) && pages()->count() > 0 && footer()->isEnd();
    }
    // The wheel and pull-ups past the end, twice over, ask nothing, and the footer says so.
    bool asksNothingPastTheEnd(ApiFixture &fx, const PagedList &list) {
        const int calls = fx.api.count(list.path);
        for (int round = 0; round < 2; ++round)
            if (!wheelDown(fx) || !pullUp(fx))
                return false;
        return fx.api.count(list.path) == calls && footer()->isEnd() &&
               footer()->statusLabel()->text() == QString("没有更多了");
    }

private slots:
    void initTestCase() {
        Animation::setScale(0);
        MainStoryboard::registerAll();
    }
    void init() {
        // The rows of a data table share a process: no row finds another's stored lists.
        ObjectCache::sharedCache()->removeAllObjects();
        ObjectCache::sharedCache()->waitForPendingWork();
        Screen::setSize(QSize(375, 667));
        // Past every one-time tip: a tip lies over the list.
        for (const char *tip : {DefaultsKeys::indexTips, DefaultsKeys::productTips, DefaultsKeys::screenTips,
                                DefaultsKeys::huodongTips, DefaultsKeys::kshTips, DefaultsKeys::shareTips,
                                DefaultsKeys::shareGoodsTips, DefaultsKeys::incomeTips})
            UserDefaults::standardUserDefaults()->setBool(true, tip);
        DataBaseSimple::shareInstance()->cleanDB();
    }
    void cleanup() {
        close();
        DataBaseSimple::reset();
        ImageLoader::shared()->clearMemory();
        UserInfo::clear();
    }

    // Wheeled to its end and far past it, then dragged up past it again and again: every list
    // asks each page once and at most one empty page after the last page with rows, then
    // nothing more, and its footer says so.
    void everyListEnds_data() { addListRows(); }
    void everyListEnds() {
        QFETCH(QString, name);
        const PagedList list = listNamed(name);
        ApiFixture fx;
        fx.signIn();
        QVERIFY(openSettled(fx, list));
        const int pageSize = pageSizeOf(fx, list.path);
        const int lastPage = (list.rows + pageSize - 1) / pageSize;
        QVERIFY2(lastPage >= 2, "the sample data fill two pages at least");

        for (int i = 0; i < 80 && !footer()->isEnd(); ++i)
            QVERIFY(wheelDown(fx));
        QCOMPARE(pages()->count(), list.rows);
        QVERIFY(footer()->isEnd());
        QCOMPARE(footer()->statusLabel()->text(), QString("没有更多了"));
        for (int page = 2; page <= lastPage; ++page) {
            int asked = 0;
            for (const FakeRequest &r : fx.api.requestsTo(list.path))
                asked += pageIndexOf(r) == page ? 1 : 0;
            QCOMPARE(asked, 1);
        }
        const int calls = fx.api.count(list.path);
        QVERIFY(askedPast(fx, list.path, lastPage) <= 1);

        // Far past the end, by the wheel and by drags, again and again.
        for (int round = 0; round < 3; ++round) {
            for (int i = 0; i < 10; ++i)
                QVERIFY(wheelDown(fx));
            QVERIFY(pullUp(fx));
            QVERIFY(pullUp(fx));
        }
        QCOMPARE(fx.api.count(list.path), calls);
        QCOMPARE(pages()->count(), list.rows);
        QCOMPARE(footer()->statusLabel()->text(), QString("没有更多了"));

        if (list.identifier != "HuodongViewController")
            return;
        // The copy the next opening shows until its page 1 comes is page 1, never a page past the
        // end.
        close();
        fx.api.hold(list.path);
        open(list);
        QTRY_COMPARE(pages() ? pages()->count() : -1, pageSize);
        fx.api.release(list.path);
    }

    // The list keys page as the wheel does: End asks the next page of the local server, and
    // End after End reaches the last page; then End, Page Down and the down arrow ask nothing
    // more, again and again, and Home goes back to the top.
    void everyListPagesWithTheKeys_data() { addListRows(); }
    void everyListPagesWithTheKeys() {
        QFETCH(QString, name);
        const PagedList list = listNamed(name);
        ApiFixture fx;
        fx.signIn();
        QVERIFY(openSettled(fx, list));
        const int pageSize = pageSizeOf(fx, list.path);
        const int lastPage = (list.rows + pageSize - 1) / pageSize;
        QVERIFY(lastPage >= 2);
        QCOMPARE(askedPast(fx, list.path, 1), 0);
        QVERIFY(keyDown(fx, Qt::Key_End));
        QCOMPARE(askedPast(fx, list.path, 1), 1);
        QCOMPARE(pageIndexOf(fx.api.lastRequest(list.path)), 2);
        for (int i = 0; i < 40 && !footer()->isEnd(); ++i)
            QVERIFY(keyDown(fx, Qt::Key_End));
        QCOMPARE(pages()->count(), list.rows);
        QVERIFY(askedPast(fx, list.path, lastPage) <= 1);
        const int calls = fx.api.count(list.path);
        for (int round = 0; round < 2; ++round)
            for (Qt::Key key : {Qt::Key_End, Qt::Key_PageDown, Qt::Key_Down})
                QVERIFY(keyDown(fx, key));
        QCOMPARE(fx.api.count(list.path), calls);
        QCOMPARE(footer()->statusLabel()->text(), QString("没有更多了"));
        QVERIFY(keyDown(fx, Qt::Key_Home));
        ScrollView *rows = footer()->scrollView();
        QTRY_COMPARE(rows->contentOffset().y(), rows->minimumContentOffset().y());
        QCOMPARE(fx.api.count(list.path), calls);
    }

    // A list that keys its rows is shown again in place (PageBinding::refresh), which checks the
    // rows kept below page 1 against the server; tst_orders_tab drives that through the orders
    // tab. A list that keys its rows and is not named here has no such test yet.
    void everyListShownAgainInPlaceIsTested_data() { addListRows(); }
    void everyListShownAgainInPlaceIsTested() {
        QFETCH(QString, name);
        const QStringList tested{"orders"};
        const PagedList list = listNamed(name);
        ApiFixture fx;
        fx.signIn();
        seed(fx, list);
        open(list);
        QVERIFY(TestWait::until([&] { return pages() && pages()->page() > 0; }, 10000));
        QCOMPARE(pages()->hasRowKey(), tested.contains(name));
    }

    // A new query chosen with each control of each list, whose page 1 fails: the control reads
    // the query of the rows shown again, the rows stay, and the next page goes on with that
    // query.
    void aFailedQueryPutsItsControlBack_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("control");
        for (const auto &[name, control] : queryControls())
            QTest::newRow(qPrintable(name + " " + control)) << name << control;
    }
    void aFailedQueryPutsItsControlBack() {
        QFETCH(QString, name);
        QFETCH(QString, control);
        const PagedList list = listNamed(name);
        ApiFixture fx;
        fx.signIn();
        QVERIFY(openSettled(fx, list));
        const QString field = fieldOfControl(control);
        const FakeRequest shown = fx.api.lastRequest(list.path);
        const QString reads = controlReads(control);
        const QVariantList rows = pages()->rows();
        QVERIFY(!rows.isEmpty());

        fx.api.scriptOnce(list.path, FakeReply::status(500));
        const int calls = fx.api.count(list.path);
        choose(control);
        QVERIFY(settled(fx));
        QCOMPARE(fx.api.count(list.path), calls + 1);
        QVERIFY(fx.api.lastRequest(list.path).field(field) != shown.field(field) ||
                fx.api.lastRequest(list.path).has(field) != shown.has(field));
        AlertView::dismissAll();
        QCOMPARE(controlReads(control), reads);
        QCOMPARE(pages()->rows(), rows);

        // The next page is the rows' query's.
        QVERIFY(pullUp(fx));
        const FakeRequest next = fx.api.lastRequest(list.path);
        QCOMPARE(pageIndexOf(next), 2);
        QCOMPARE(next.has(field), shown.has(field));
        QCOMPARE(next.field(field), shown.field(field));
        QCOMPARE(controlReads(control), reads);
    }

    // A new query chosen over a list that holds all the server has, whose page 1 fails: the
    // rows are that list's again, so the footer still says "没有更多了" and a pull-up asks
    // nothing, by the wheel or by drags.
    void aFailedQueryOverACompleteListKeepsItsEnd_data() { aFailedQueryPutsItsControlBack_data(); }
    void aFailedQueryOverACompleteListKeepsItsEnd() {
        QFETCH(QString, name);
        QFETCH(QString, control);
        PagedList list = listNamed(name);
        ApiFixture fx;
        fx.signIn();
        QVERIFY(openCompleteList(fx, list));
        const QString reads = controlReads(control);
        const QVariantList rows = pages()->rows();

        fx.api.scriptOnce(list.path, FakeReply::status(500));
        choose(control);
        QVERIFY(settled(fx));
        AlertView::dismissAll();
        QCOMPARE(controlReads(control), reads);
        QCOMPARE(pages()->rows(), rows);
        QVERIFY(asksNothingPastTheEnd(fx, list));
    }

    // A pull-down over a list that holds all the server has, whose page 1 fails: the rows stay,
    // and so does their end.
    void aFailedPullDownOverACompleteListKeepsItsEnd_data() { addListRows(); }
    void aFailedPullDownOverACompleteListKeepsItsEnd() {
        QFETCH(QString, name);
        PagedList list = listNamed(name);
        ApiFixture fx;
        fx.signIn();
        QVERIFY(openCompleteList(fx, list));
        const QVariantList rows = pages()->rows();

        const QString first = firstPagePath(list);
        fx.api.scriptOnce(first, FakeReply::status(500));
        const int firstCalls = fx.api.count(first);
        pullDown(footer()->scrollView());
        QVERIFY(settled(fx));
        QCOMPARE(fx.api.count(first), firstCalls + 1);
        AlertView::dismissAll();
        QCOMPARE(pages()->rows(), rows);
        QVERIFY(asksNothingPastTheEnd(fx, list));
    }

    // Every screen of the storyboard that owns a paged list has its row in pagedLists(), so that
    // its query controls are looked for below.
    void everyPagedListHasARow() {
        ApiFixture fx;
        fx.signIn();
        QStringList listed, missing;
        for (const auto &[name, list] : pagedLists())
            listed << list.identifier;
        for (const QString &id : Storyboard::storyboardWithName("Main")->identifiers()) {
            ViewController *made =
                Storyboard::storyboardWithName("Main")->instantiateViewControllerWithIdentifier(id);
            // The tab frame holds the tabs' screens, which have their own rows.
            if (!made || qobject_cast<TabBarController *>(made)) {
                delete made;
                continue;
            }
            QWidget *shown = made->view();
            bool paged = false;
            for (PageBinding *pages : made->findChildren<PageBinding *>())
                paged = paged || pages->asksPages();
            for (QWidget *w : shown->findChildren<QWidget *>())
                if (auto *list = dynamic_cast<ScenePagedList *>(w))
                    paged = paged || list->pages()->asksPages();
            if (paged && !listed.contains(id))
                missing << id;
            AlertView::dismissAll();
            delete made;
        }
        QVERIFY2(missing.isEmpty(), qPrintable("paged lists without a row: " + missing.join(", ")));
    }

    // Every control that sets a list's query, found by what it does: each widget of the screen a
    // person can press or type into (and what a press opens) is used once, and a list call that
    // asks for other rows after it names the field it set. Each such field has a row above.
    void everyControlThatSetsAQueryHasARow_data() { addListRows(); }
    void everyControlThatSetsAQueryHasARow() {
        QFETCH(QString, name);
        const PagedList list = listNamed(name);
        ApiFixture fx;
        fx.signIn();
        QVERIFY(openSettled(fx, list));
        QSet<QString> rowFields;
        for (const auto &[listName, control] : queryControls())
            if (listName == name)
                rowFields.insert(fieldOfControl(control));
        QMap<QString, QString> shown = queryOf(fx.api.lastRequest(list.path));
        // A widget by its place: what it is, its name and text, and its siblings of the kind
        // before it, up to the window, so that it is known again on the list opened anew.
        const auto placeOf = [](QWidget *w) {
            QString place;
            for (QWidget *up = w; up; up = up->parentWidget()) {
                const auto *button = qobject_cast<QAbstractButton *>(up);
                int before = 0;
                if (up->parentWidget())
                    for (QObject *sibling : up->parentWidget()->children()) {
                        if (sibling == up)
                            break;
                        before += sibling->metaObject() == up->metaObject();
                    }
                place += QString::fromLatin1(up->metaObject()->className()) + ":" + up->objectName() + ":" +
                         (button ? button->text() : QString()) + ":" + QString::number(before) + "/";
            }
            return place;
        };
        QSet<QString> used, seen;
        QStringList unnamed;
        for (int presses = 0; presses < 150; ++presses) {
            // What the last press opened goes first (a side list's rows before the next button).
            QWidget *next = nullptr;
            bool opened = false;
            for (QWidget *w : pressables()) {
                const QString place = placeOf(w);
                const bool isNew = !seen.contains(place);
                seen << place;
                if (!used.contains(place) && (!next || (isNew && !opened))) {
                    next = w;
                    opened = isNew;
                }
            }
            if (!next)
                break;
            used << placeOf(next);
            const QString what =
                QString::fromLatin1(next->metaObject()->className()) + " " +
                (qobject_cast<QAbstractButton *>(next) ? qobject_cast<QAbstractButton *>(next)->text()
                                                       : next->objectName());
            const int calls = fx.api.count(list.path);
            if (auto *field = qobject_cast<QLineEdit *>(next))
                type(field, "2");
            else if (qobject_cast<QAbstractButton *>(next))
                QTest::mouseClick(next, Qt::LeftButton);
            else
                MouseDrag::click(next, next->rect().center());
            QVERIFY2(calm(fx), qPrintable(what));
            const QList<FakeRequest> sent = fx.api.requestsTo(list.path);
            for (qsizetype i = calls; i < sent.size(); ++i) {
                const QMap<QString, QString> asked = queryOf(sent.at(i));
                QSet<QString> fields;
                for (const QString &key : asked.keys() + shown.keys())
                    if (asked.value(key) != shown.value(key) || asked.contains(key) != shown.contains(key))
                        fields.insert(key);
                for (const QString &field : std::as_const(fields))
                    if (!rowFields.contains(field))
                        unnamed << field + " (" + what + ")";
                shown = asked;
            }
            if (!screen || !footer()) {
                // The press closed the list or hid it (a cancel): it is opened again.
                close();
                open(list);
                QVERIFY(TestWait::until([&] { return pages() && pages()->page() > 0 && footer(); }, 10000));
                QVERIFY(settled(fx));
                shown = queryOf(fx.api.lastRequest(list.path));
                continue;
            }
            backToTheList();
            QVERIFY2(calm(fx), qPrintable(what));
        }
        QVERIFY2(unnamed.isEmpty(),
                 qPrintable(name + ": controls that set its query without a row: " + unnamed.join(", ")));
    }

    // A list that holds all the server has, whether it fits one page or ends at its total with
    // a full page, says "没有更多了" at rest below its last row, in view, and asks no page past it,
    // by the wheel or by drags, again and again.
    void aCompleteListSaysSoAtRest_data() {
        // rows 0: the list's own, which end with a full page or not
        addListRows<int>("rows", {{"one page", 5}, {"many pages", 0}});
    }
    void aCompleteListSaysSoAtRest() {
        QFETCH(QString, name);
        QFETCH(int, rows);
        PagedList list = listNamed(name);
        ApiFixture fx;
        fx.signIn();
        if (rows > 0)
            holdOnly(fx, list, rows);
        QVERIFY(openSettled(fx, list));
        for (int i = 0; i < 80 && !footer()->isEnd(); ++i)
            QVERIFY(wheelDown(fx));
        const int shown = pages()->count();
        QVERIFY(shown > 0);
        const int pageSize = pageSizeOf(fx, list.path);
        const int lastPage = qMax(1, (shown + pageSize - 1) / pageSize);
        if (rows > 0)
            QCOMPARE(lastPage, 1);
        QCOMPARE(askedPast(fx, list.path, lastPage), 0);
        const int calls = fx.api.count(list.path);
        for (int round = 0; round < 3; ++round) {
            for (int i = 0; i < 5; ++i)
                QVERIFY(wheelDown(fx));
            QVERIFY(pullUp(fx));
            QVERIFY(pullUp(fx));
            QCOMPARE(fx.api.count(list.path), calls);
            QCOMPARE(pages()->count(), shown);
            // At rest at the end: the footer's words show whole below the last row.
            ScrollView *sv = footer()->scrollView();
            QVERIFY(TestWait::until(
                [&] { return !sv->isDragging() && sv->targetContentOffset() == sv->contentOffset(); }));
            QCOMPARE(footer()->statusLabel()->text(), QString("没有更多了"));
            QVERIFY(footer()->isVisible() && footer()->statusLabel()->isVisible());
            const QRect words = footer()->statusLabel()->geometry();
            const QRegion inView = footer()->visibleRegion();
            QVERIFY2(inView.contains(words.topLeft()) && inView.contains(words.bottomRight()),
                     qPrintable(QString("round %1: the footer shows %2 of its words at %3")
                                    .arg(round + 1)
                                    .arg(QString::number(inView.boundingRect().height()))
                                    .arg(QString::number(words.top()))));
            QVERIFY(footer()->frame().top() >= sv->contentSize().height() - 1);
        }
    }

    // The same pull refreshes every list: from rest, a drag of 140 points (the list follows 70
    // past its top) asks page 1 anew, one of 120 (60 past) asks nothing; and while held past it
    // the header's words show whole, clear of the bars.
    void theSamePullRefreshesEveryList_data() { addListRows<int>("drag", {{"120", 120}, {"140", 140}}); }
    void theSamePullRefreshesEveryList() {
        QFETCH(QString, name);
        QFETCH(int, drag);
        const PagedList list = listNamed(name);
        ApiFixture fx;
        fx.signIn();
        QVERIFY(openSettled(fx, list));
        ScrollView *sv = footer()->scrollView();
        SwellpullHeaderView *header = this->header();
        QVERIFY(header);
        const QString first = firstPagePath(list);
        const int calls = fx.api.count(first);
        const QPoint at = holdPulledDown(sv, drag);
        const bool refreshes = drag > 128;
        QCOMPARE(header->state(),
                 refreshes ? int(SwellpullBaseView::Pulling) : int(SwellpullBaseView::Normal));
        if (refreshes) {
            // The words lie in the window below every bar over the list.
            QWidget *window = sv->window();
            const QRect words(header->statusLabel()->mapTo(window, QPoint(0, 0)),
                              header->statusLabel()->size());
            const QRect time(header->lastUpdateTimeLabel()->mapTo(window, QPoint(0, 0)),
                             header->lastUpdateTimeLabel()->size());
            const QRegion shown = header->visibleRegion().translated(header->mapTo(window, QPoint(0, 0)));
            QVERIFY2(shown.contains(words.topLeft()) && shown.contains(time.bottomRight()),
                     qPrintable(
                         QString("the header shows %1 points of its 64").arg(shown.boundingRect().height())));
            QVERIFY(words.top() >= NavigationBar::StatusBarHeight + NavigationBar::Height);
            // The first pull already says when the list was last refreshed (its first load).
            QVERIFY(header->lastUpdateTimeLabel()->text().startsWith(QString("最后更新：")));
            // Beside the words the list's ground, whatever rows lie under the header.
            const QImage drawn = window->grab().toImage();
            const QPoint beside(words.left() + 4, words.center().y());
            QCOMPARE(drawn.pixelColor(beside * drawn.devicePixelRatio()), QColor(Palette::background));
        }
        MouseDrag::release(sv, at);
        QVERIFY(settled(fx));
        QVERIFY(TestWait::until([&] { return !header->isRefreshing(); }));
        QCOMPARE(fx.api.count(first) > calls, refreshes);
    }

    // A pull-down while the one before is on its way: the header stays until the call it shows
    // ends, and the rows are refreshed when it does; a pull-down after that asks anew.
    void aPullDownOverOneOnItsWayKeepsItsHeader_data() { addListRows(); }
    void aPullDownOverOneOnItsWayKeepsItsHeader() {
        QFETCH(QString, name);
        const PagedList list = listNamed(name);
        ApiFixture fx;
        fx.signIn();
        QVERIFY(openSettled(fx, list));
        ScrollView *sv = footer()->scrollView();
        SwellpullHeaderView *header = this->header();
        QVERIFY(header);
        const QString first = firstPagePath(list);
        fx.api.hold(first);
        const int calls = fx.api.count(first);
        pullDown(sv);
        QVERIFY(TestWait::until([&] { return fx.api.heldCount(first) >= 1; }, 10000));
        QVERIFY(fx.probe());
        QVERIFY(header->isRefreshing());
        pullDown(sv);
        QVERIFY(fx.probe());
        QVERIFY2(header->isRefreshing(), "the header closed over the call on its way");
        const int asked = fx.api.count(first) - calls;
        QVERIFY(asked >= 1);
        fx.api.release(first);
        QVERIFY(settled(fx));
        QVERIFY(TestWait::until([&] { return !header->isRefreshing(); }));
        QCOMPARE(pages()->waiting(), 0);
        pullDown(sv);
        QVERIFY(settled(fx));
        QCOMPARE(fx.api.count(first), calls + asked + 1);
    }

    // A first page that hangs, or that failed, is asked again by a pull-down, whatever shows
    // over the empty list meanwhile (a loading overlay); its rows then show. Twice over.
    void aFirstPageThatHangsOrFailedIsAskedAgain_data() {
        addListRows<bool>("hangs", {{"hangs", true}, {"failed", false}});
    }
    void aFirstPageThatHangsOrFailedIsAskedAgain() {
        QFETCH(QString, name);
        QFETCH(bool, hangs);
        const PagedList list = listNamed(name);
        if (!list.search.isEmpty())
            QSKIP("a search's first page is asked by its Return, after the screen shows");
        ApiFixture fx;
        fx.signIn();
        seed(fx, list);
        const QString first = firstPagePath(list);
        if (hangs)
            fx.api.hold(first);
        else
            fx.api.script(first, FakeReply::status(500));
        open(list);
        QVERIFY(TestWait::until([&] { return pages() && footer() && fx.api.count(first) > 0; }, 10000));
        if (hangs)
            QVERIFY(TestWait::until([&] { return fx.api.heldCount(first) > 0; }, 10000));
        else
            QVERIFY(TestWait::until([&] { return pages()->lastFailed(); }, 10000));
        QVERIFY(fx.probe());
        AlertView::dismissAll();
        ScrollView *sv = footer()->scrollView();
        const auto refreshing = [&] { return header() && header()->isRefreshing(); };
        for (int round = 1; round <= 2; ++round) {
            const int calls = fx.api.count(first);
            pullDown(sv);
            // The first pull asks anew; one over the pull on its way keeps that one's header.
            QVERIFY2(TestWait::until(
                         [&] { return fx.api.count(first) > calls || (round > 1 && refreshing()); }, 10000),
                     qPrintable(QString("round %1: the pull-down asked nothing").arg(round)));
            QVERIFY(fx.probe());
            if (round > 1 && fx.api.count(first) == calls)
                QVERIFY(refreshing());
            QVERIFY(fx.probe());
            AlertView::dismissAll();
        }
        fx.api.clearScripts();
        fx.api.release(first);
        QVERIFY(TestWait::until([&] { return fx.api.heldCount(first) == 0; }));
        if (!hangs) {
            const int calls = fx.api.count(first);
            pullDown(sv);
            QVERIFY(TestWait::until([&] { return fx.api.count(first) > calls; }, 10000));
        }
        QVERIFY(settled(fx));
        QVERIFY(TestWait::until([&] { return pages()->count() > 0; }, 10000));
    }

    // Every query control of every list has its row above.
    void everyQueryControlHasARow_data() { addListRows(); }
    void everyQueryControlHasARow() {
        QFETCH(QString, name);
        const PagedList list = listNamed(name);
        ApiFixture fx;
        fx.signIn();
        QVERIFY(openSettled(fx, list));
        QStringList listed;
        for (const auto &[listName, control] : queryControls())
            if (listName == name)
                listed << control;
        for (const QString &control : controlsShown())
            QVERIFY2(listed.contains(control), qPrintable(name + ": no row for its " + control));
    }

    // The store's stored page shows, after a restart, under the sort it was stored with, whether
    // its page 1 fails, finds the server down or is slow (meanwhile too), every launch: a pull-up
    // goes on with that sort.
    void aStoredPageShowsUnderItsQuery_data() {
        QTest::addColumn<QString>("server");
        for (const char *server : {"failing", "down", "slow"})
            QTest::newRow(server) << QString(server);
    }
    void aStoredPageShowsUnderItsQuery() {
        QFETCH(QString, server);
        const PagedList list = listNamed("store tab");
        ApiFixture fx;
        fx.signIn();
        seed(fx, list);
        open(list);
        QVERIFY(TestWait::until([&] { return pages() && pages()->page() > 0 && footer(); }, 10000));
        auto *head = screen->view()->findChild<MyShopHead *>();
        QTest::mouseClick(head->btnPrice, Qt::LeftButton);
        QVERIFY(settled(fx));
        QTest::mouseClick(head->btnPrice, Qt::LeftButton);
        QVERIFY(settled(fx));
        QCOMPARE(fx.api.lastRequest(list.path).field("sortfield"), QString("pricedesc"));
        QCOMPARE(head->btnPrice->text(), QString("价格↓"));
        const QStringList stored = shownIds();
        close();
        ObjectCache::sharedCache()->waitForPendingWork();

        const auto showsPriceDesc = [&] {
            auto *shownHead = screen->view()->findChild<MyShopHead *>();
            return shownHead->btnPrice->isChecked() && !shownHead->btnNew->isChecked() &&
                   shownHead->btnPrice->text() == QString("价格↓");
        };
        for (int launch = 1; launch <= 2; ++launch) {
            const QString where = QString("launch %1").arg(launch);
            if (server == "failing")
                fx.api.script(list.path, FakeReply::status(500));
            else if (server == "down")
                fx.api.script(list.path, FakeReply::drop());
            else
                fx.api.hold(list.path);
            open(list);
            QVERIFY2(TestWait::until([&] { return pages() && pages()->count() > 0; }, 10000),
                     qPrintable(where));
            if (server == "slow") {
                // While the call is on its way: the stored rows under their sort, which is asked.
                QVERIFY(TestWait::until([&] {
                    return fx.api.heldCount(list.path) > 0 &&
                           fx.api.lastRequest(list.path).field("sortfield") == "pricedesc";
                }));
                QCOMPARE(shownIds(), stored);
                QVERIFY2(showsPriceDesc(), qPrintable(where));
                fx.api.release(list.path);
                QVERIFY(TestWait::until([&] { return pages()->page() > 0; }, 10000));
            } else {
                QVERIFY(TestWait::until([&] { return pages()->lastFailed(); }, 10000));
            }
            QVERIFY(settled(fx));
            AlertView::dismissAll();
            QCOMPARE(shownIds(), stored);
            QVERIFY2(showsPriceDesc(), qPrintable(where));
            // A pull-up asks the stored page's query.
            fx.api.clearScripts();
            QVERIFY(pullUp(fx));
            QCOMPARE(fx.api.lastRequest(list.path).field("sortfield"), QString("pricedesc"));
            close();
            ObjectCache::sharedCache()->waitForPendingWork();
        }
    }

    // A search field's ⊗ leaves no search in force that the field does not show: on the store tab
    // it ends the search (the whole store is asked, its count shows); on the goods and the Taobao
    // search, back at the results, the field shows their term again. The next sort asks what
    // the field shows, also when the query ⊗ asked failed.
    void clearingASearchLeavesNoHiddenSearch_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("fails");
        for (const char *name : {"store tab search", "goods search", "Taobao search"}) {
            QTest::addRow("%s", name) << QString(name) << false;
            QTest::addRow("%s, failing", name) << QString(name) << true;
        }
    }
    void clearingASearchLeavesNoHiddenSearch() {
        QFETCH(QString, name);
        QFETCH(bool, fails);
        const PagedList list = listNamed(name);
        ApiFixture fx;
        fx.signIn();
        QVERIFY(openSettled(fx, list));
        QCOMPARE(fx.api.lastRequest(list.path).field("keyword"), list.search);
        QLineEdit *field = searchField();
        QToolButton *clear = nullptr;
        for (QToolButton *b : field->findChildren<QToolButton *>())
            if (b->isVisible())
                clear = b;
        QVERIFY(clear);
        if (fails)
            fx.api.scriptOnce(list.path, FakeReply::status(500));
        MouseDrag::click(clear, clear->rect().center());
        QVERIFY(settled(fx));
        AlertView::dismissAll();
        if (auto *search = qobject_cast<GoodsSearchViewController *>(screen)) {
            QTest::mouseClick(search->productSearchHeadView()->cancel(), Qt::LeftButton);
            QCOMPARE(field->text(), list.search);
        } else if (fails) {
            QCOMPARE(field->text(), list.search);
        } else {
            QVERIFY(!fx.api.lastRequest(list.path).has("keyword"));
            QVERIFY(field->text().isEmpty());
            const int whole = listNamed("store tab").rows;
            QCOMPARE(screen->view()->findChild<MyShopHead *>()->lbNum->text(), QString::number(whole));
        }
        const QString shows = field->text();
        choose("sort");
        QVERIFY(settled(fx));
        const FakeRequest sorted = fx.api.lastRequest(list.path);
        QCOMPARE(sorted.has("keyword"), !shows.isEmpty());
        QCOMPARE(sorted.field("keyword"), shows);
        QCOMPARE(field->text(), shows);
    }

    // A choice put back after its query failed shows in its row, wherever the person had
    // scrolled the row to make it: the category bars of the Taobao list and of the goods index.
    void aPutBackChoiceShowsInItsRow_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("Taobao list") << "Taobao list";
        QTest::newRow("goods index browsed") << "goods index browsed";
    }
    void aPutBackChoiceShowsInItsRow() {
        QFETCH(QString, name);
        const PagedList list = listNamed(name);
        ApiFixture fx;
        fx.signIn();
        QVERIFY(openSettled(fx, list));
        KindView *bar = categoryBar();
        QVERIFY(bar && bar->mBtnArray.size() > 3);
        const auto chosenInView = [&] {
            for (BtnSv *b : bar->mBtnArray) {
                if (!b->isSelected())
                    continue;
                const QRect inBar(b->mapTo(bar->sv, QPoint(0, 0)), b->size());
                return bar->sv->rect().contains(inBar.center());
            }
            return false;
        };
        QVERIFY(chosenInView());
        for (int round = 1; round <= 2; ++round) {
            fx.api.scriptOnce(list.path, FakeReply::status(500));
            BtnSv *last = bar->mBtnArray.last();
            QTest::mouseClick(last, Qt::LeftButton);
            QVERIFY(settled(fx));
            AlertView::dismissAll();
            QVERIFY(!last->isSelected());
            QVERIFY2(chosenInView(), qPrintable(QString("round %1").arg(round)));
        }
    }

    // A list that holds all the server has in its first page, one row, says "没有更多了" at rest
    // without a pull, also when that page came before the list was in view; an empty list has
    // no end to say (its empty row is all it shows), and asks nothing past it either.
    void theEndShowsOnlyUnderRows_data() { addListRows<int>("rows", {{"one row", 1}, {"none", 0}}); }
    void theEndShowsOnlyUnderRows() {
        QFETCH(QString, name);
        QFETCH(int, rows);
        PagedList list = listNamed(name);
        if (list.identifier == "IndexViewController" && rows == 0)
            QSKIP("the home tab's first page is the home call, whose goods are not its rows");
        ApiFixture fx;
        fx.signIn();
        holdOnly(fx, list, rows);
        seed(fx, list);
        openLoadedFirst(fx, list);
        QVERIFY(TestWait::until([&] { return pages() && pages()->page() > 0 && footer(); }, 10000));
        QVERIFY(settled(fx));
        QCOMPARE(pages()->count(), rows);
        const int calls = fx.api.count(list.path);
        for (int round = 0; round < 2; ++round) {
            QVERIFY(wheelDown(fx));
            QVERIFY(pullUp(fx));
            ScrollView *sv = footer()->scrollView();
            QVERIFY(TestWait::until(
                [&] { return !sv->isDragging() && sv->targetContentOffset() == sv->contentOffset(); }));
            if (rows > 0) {
                QCOMPARE(footer()->statusLabel()->text(), QString("没有更多了"));
                QVERIFY(footer()->statusLabel()->isVisible());
            } else {
                QVERIFY(!footer()->statusLabel()->isVisible() ||
                        footer()->statusLabel()->text() != QString("没有更多了"));
                QVERIFY(!footer()->arrowImage()->isVisible());
            }
        }
        QCOMPARE(fx.api.count(list.path), calls);
    }
    // Two taps on the first favourite's 删除 a moment apart: the first removes it; the second,
    // on the row that the list moved under the pointer, does nothing. A tap there a moment later
    // removes the row now shown. Twice over.
    void aTapOnARowThatJustMovedDoesNothing() {
        const PagedList list = listNamed("favourites");
        ApiFixture fx;
        fx.signIn();
        QVERIFY(openSettled(fx, list));
        qint64 ms = 1'700'000'000'000;
        Clock::setSource([&ms] { return QDateTime::fromMSecsSinceEpoch(ms); });
        auto restoreClock = qScopeGuard([] { Clock::setSource({}); });
        const QString cancelPath = QStringLiteral("/dt/sys/item/cancelbccollect/v1");
        auto *cv = qobject_cast<CollectionView *>(footer()->scrollView());
        QVERIFY(cv);
        cv->setContentOffset({0, 0});
        const auto firstButton = [&]() -> QPushButton * {
            auto *cell = qobject_cast<ALProductCVCell *>(cv->cellForItem({1, 0}));
            return cell ? cell->btnCollect : nullptr;
        };
        for (int round = 1; round <= 2; ++round) {
            const QString where = QString("round %1").arg(round);
            ms += 1000;
            QPushButton *del = firstButton();
            QVERIFY2(del && del->text() == QString("删除"), qPrintable(where));
            QWidget *window = del->window();
            const QPoint at = del->mapTo(window, del->rect().center());
            const int cancels = fx.api.count(cancelPath);
            const int shown = pages()->count();
            MouseDrag::click(window, at);
            QVERIFY(TestWait::until([&] { return pages()->count() == shown - 1; }, 10000));
            QVERIFY(settled(fx));
            QCOMPARE(fx.api.count(cancelPath), cancels + 1);

            // As quick as that, the window system hands the second press over as a double click.
            ms += 250;
            QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, {}, at);
            QVERIFY(fx.probe());
            QCOMPARE(fx.api.count(cancelPath), cancels + 1);
            QCOMPARE(pages()->count(), shown - 1);

            ms += ScrollView::movedRowSettleMs;
            MouseDrag::click(window, at);
            QVERIFY(TestWait::until([&] { return pages()->count() == shown - 2; }, 10000));
            QCOMPARE(fx.api.count(cancelPath), cancels + 2);
            QVERIFY(settled(fx));
        }
    }

    // The goods index opened again asks the platform its bars chose from the stored lists: its
    // platform button names that platform while the call is on its way and after it failed.
    void theGoodsIndexOpenedAgainNamesItsPlatform() {
        const PagedList list = listNamed("goods index browsed");
        ApiFixture fx;
        fx.signIn();
        open(list);
        QVERIFY(TestWait::until([&] { return pages() && pages()->page() > 0 && footer(); }, 10000));
        QVERIFY(settled(fx));
        const QString advuid = fx.api.lastRequest(list.path).field("advuid");
        QVERIFY(!advuid.isEmpty());
        const QString name = platformList()->selectKeyName();
        QVERIFY(!name.isEmpty());
        close();
        ObjectCache::sharedCache()->waitForPendingWork();

        fx.api.script(list.path, FakeReply::status(500));
        fx.api.hold(list.path);
        open(list);
        QVERIFY(TestWait::until([&] { return fx.api.heldCount(list.path) == 1; }, 10000));
        QCOMPARE(fx.api.lastRequest(list.path).field("advuid"), advuid);
        auto *index = qobject_cast<ProductIndexViewController *>(screen);
        QTRY_COMPARE(ButtonTitle::of(index->selConditionView()->selBtn6), name);
        fx.api.release(list.path);
        QVERIFY(TestWait::until([&] { return pages()->lastFailed(); }));
        AlertView::dismissAll();
        QCOMPARE(pages()->count(), 0);
        QCOMPARE(ButtonTitle::of(index->selConditionView()->selBtn6), name);
        QCOMPARE(platformList()->selectKey(), advuid);
    }

    // A new query (another sort, a search, or a pull-down that drops the store's search) under
    // two pages of the old one: its page 1 fails, and the list is the old query's again, so a
    // pull-up goes on with its page 3 (or, when the two pages hold it all, asks nothing). Asked again, the
    // new query's page 1 replaces the rows, and its next page follows under them.
    void aNewQueryStartsAListOfItsOwn_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("query");
        for (const char *name :
             {"goods index", "zone list", "goods search", "Taobao list", "Taobao search", "favourites"})
            QTest::newRow(name) << QString(name) << "sort";
        QTest::newRow("store tab search") << "store tab search"
                                          << "search";
        QTest::newRow("store tab pull-down under a search") << "store tab search"
                                                            << "pull-down";
    }
    void aNewQueryStartsAListOfItsOwn() {
        QFETCH(QString, name);
        QFETCH(QString, query);
        const PagedList list = listNamed(name);
        ApiFixture fx;
        fx.signIn();
        seed(fx, list);
        // The store tab is searched below, once two pages of the whole store show.
        PagedList shown = list;
        if (query == "search")
            shown.search.clear();
        open(shown);
        QVERIFY(TestWait::until([&] { return pages() && pages()->page() > 0 && footer(); }, 10000));
        QVERIFY(settled(fx));
        const int pageSize = pageSizeOf(fx, list.path);
        const int onePage = qMin(pageSize, list.rows), twoPages = qMin(2 * pageSize, list.rows);
        QVERIFY(pullUp(fx));
        QCOMPARE(pages()->page(), 2);
        QCOMPARE(pages()->count(), twoPages);

        QString field, value;
        const QString oldValue =
            fx.api.lastRequest(list.path).field(query == "sort" ? "sortfield" : "keyword");
        const bool oldHas = fx.api.lastRequest(list.path).has(query == "sort" ? "sortfield" : "keyword");
        const auto ask = [&] {
            if (query == "search") {
                field = "keyword";
                value = list.search;
                type(qobject_cast<KestrelhubViewController *>(screen)->navSearchBar()->tf(), value);
            } else if (query == "pull-down") {
                field = "keyword"; // not sent: the whole store
                // What the header's let-go reports (the table lies under the bar's inset).
                auto *store = qobject_cast<KestrelhubViewController *>(screen);
                store->handlePullLoader(store->tableView()->header(), 0);
            } else {
                // Back to the top, where the sort bar is, and 价格 (ascending).
                footer()->scrollView()->setContentOffset({0, 0});
                SelSortfieldCell *bar = nullptr;
                QVERIFY(TestWait::until([&] {
                    for (SelSortfieldCell *b : screen->view()->findChildren<SelSortfieldCell *>())
                        if (b->isVisible() && b->selBtn3 && b->selBtn3->isVisible())
                            bar = b;
                    return bar != nullptr;
                }));
                field = "sortfield";
                value = "priceasc";
                QTest::mouseClick(bar->selBtn3, Qt::LeftButton);
            }
        };
        fx.api.scriptOnce(list.path, FakeReply::status(500));
        const int calls = fx.api.count(list.path);
        ask();
        QVERIFY(settled(fx));
        AlertView::dismissAll(); // the failure's message, taken away as the person does
        QCOMPARE(fx.api.count(list.path), calls + 1);
        QCOMPARE(fx.api.lastRequest(list.path).field(field), value);
        QCOMPARE(pages()->count(), twoPages); // the old query's rows stay

        QVERIFY(pullUp(fx));
        if (twoPages == list.rows) {
            // The two pages are the whole list: nothing past its end is asked.
            QCOMPARE(fx.api.count(list.path), calls + 1);
            QVERIFY(footer()->isEnd());
        } else {
            QCOMPARE(fx.api.count(list.path), calls + 2);
            const FakeRequest asked = fx.api.lastRequest(list.path);
            QCOMPARE(pageIndexOf(asked), 3);
            QCOMPARE(asked.field(field), oldValue);
            QCOMPARE(asked.has(field), oldHas);
            QCOMPARE(pages()->page(), 3);
        }

        // Asked again, the new query starts its own rows.
        ask();
        QVERIFY(settled(fx));
        const FakeRequest again = fx.api.lastRequest(list.path);
        QCOMPARE(pageIndexOf(again), 1);
        QCOMPARE(again.field(field), value);
        QCOMPARE(again.has(field), !value.isEmpty());
        QCOMPARE(pages()->page(), 1);
        QCOMPARE(pages()->count(), onePage);

        // Then its next page, under its own rows.
        QVERIFY(pullUp(fx));
        QCOMPARE(pageIndexOf(fx.api.lastRequest(list.path)), 2);
        QCOMPARE(fx.api.lastRequest(list.path).field(field), value);
        QCOMPARE(pages()->count(), twoPages);
    }
    // Back to the top by the button, or a new sort's page 1 replacing the rows down the list:
    // once the list and its bars are at rest, the first row shows whole below the bars, with
    // the gap its section leaves above it, and the bars that slid away are back in place (with
    // the animations as a person sees them).
    void theFirstRowShowsWholeBelowTheBars_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("bySort");
        QTest::addColumn<QSize>("screenSize");
        for (const QSize size : {QSize(320, 480), QSize(375, 667)})
            for (const QString &name : backToTopLists()) {
                QTest::addRow("%s, back to top, %dx%d", qPrintable(name), size.width(), size.height())
                    << name << false << size;
                if (slidingBarLists().contains(name))
                    QTest::addRow("%s, new sort, %dx%d", qPrintable(name), size.width(), size.height())
                        << name << true << size;
            }
    }
    void theFirstRowShowsWholeBelowTheBars() {
        QFETCH(QString, name);
        QFETCH(bool, bySort);
        QFETCH(QSize, screenSize);
        Screen::setSize(screenSize);
        const PagedList list = listNamed(name);
        ApiFixture fx;
        fx.signIn();
        QVERIFY(openSettled(fx, list));
        Animation::setScale(1);
        auto restoreScale = qScopeGuard([] { Animation::setScale(0); });
        ScrollView *sv = footer()->scrollView();
        ScrollBtn *button = backToTopButton();
        QVERIFY(button);
        for (int i = 0; i < 3; ++i)
            QVERIFY(wheelDown(fx));
        QVERIFY(TestWait::until([&] { return button->isVisible(); }));
        if (bySort) {
            MouseDrag::wheel(sv, sv->rect().center(), -2); // a little back up, for the bars
            QVERIFY(TestWait::until([&] { return barsBack(); }));
            SelSortfieldCell *bar = sortBar();
            QPushButton *other =
                bar ? (SelSortfieldCell::isSelected(bar->selBtn3) ? bar->selBtn4 : bar->selBtn3) : nullptr;
            QVERIFY(other);
            QCOMPARE(sv->window()->childAt(other->mapTo(sv->window(), other->rect().center())),
                     static_cast<QWidget *>(other));
            const int calls = fx.api.count(list.path);
            MouseDrag::click(other, other->rect().center());
            QVERIFY(TestWait::until([&] { return fx.api.count(list.path) > calls; }));
            QVERIFY(settled(fx));
        } else {
            MouseDrag::click(button, button->rect().center());
        }
        QVERIFY(TestWait::until([&] {
            return !sv->isDragging() && sv->targetContentOffset() == sv->contentOffset() && barsBack() &&
                   !firstCellInWindow(sv).isEmpty();
        }));
        const QRect row = firstCellInWindow(sv);
        const int gap = qobject_cast<CollectionView *>(sv) ? int(firstRowInContent(sv).top()) : 0;
        const int showsFrom = listShowsFrom(sv, row.center().x());
        QVERIFY2(row.top() >= showsFrom + gap,
                 qPrintable(QString("the first row at %1, the list shows from %2, its gap %3")
                                .arg(row.top())
                                .arg(showsFrom)
                                .arg(gap)));
    }
    // Every screen with a back-to-top button over its list, or with bars that slide away, has
    // its row above: its identifier is a list of backToTopLists(), or of slidingBarLists().
    void everyListWithTheButtonHasARow() {
        ApiFixture fx;
        fx.signIn();
        QStringList withButton, withSlide;
        for (const auto &[name, list] : pagedLists()) {
            if (backToTopLists().contains(name))
                withButton << list.identifier;
            if (slidingBarLists().contains(name))
                withSlide << list.identifier;
        }
        QStringList missing;
        for (const QString &id : Storyboard::storyboardWithName("Main")->identifiers()) {
            ViewController *made =
                Storyboard::storyboardWithName("Main")->instantiateViewControllerWithIdentifier(id);
            if (!made || qobject_cast<TabBarController *>(made)) {
                delete made;
                continue;
            }
            QWidget *shown = made->view();
            bool button = false;
            for (QWidget *w : QApplication::allWidgets())
                if (auto *b = qobject_cast<ScrollBtn *>(w);
                    b && b->tbvOrCv() && shown->isAncestorOf(b->tbvOrCv()))
                    button = true;
            if (button && !withButton.contains(id))
                missing << id + " (back-to-top button)";
            if (made->findChild<NavigationBarSlide *>() && !withSlide.contains(id))
                missing << id + " (sliding bars)";
            AlertView::dismissAll();
            delete made;
        }
        QVERIFY2(missing.isEmpty(), qPrintable("lists without a row: " + missing.join(", ")));
    }
};

SF_TEST_MAIN(TestPagedLists)
#include "tst_paged_lists.moc"

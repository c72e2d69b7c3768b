/*
 * Runs one long scenario in the tab frame: a first account fills every tab, signs out, and a
 * second one registers in the same running app. Each tab is first waited on until it shows the
 * first account's data, since a later check for absence proves nothing about a tab that was never
 * filled. showsNothingOfTheFirstAccount() is then applied twice, right after sign-out and again
 * once the new account has visited the tabs. Between the two, the openid on the server's last
 * requests shows which account the tabs ask for.
 */
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "account/LoginViewController.h"
#include "account/MoreViewController.h"
#include "account/Register1ViewController.h"
#include "account/Register4ViewController.h"
#include "app/MainViewController.h"
#include "framework/SceneTableView.h"
#include "framework/UserInfo.h"
#include "goods/Cell5.h"
#include "goods/IndexRequest.h"
#include "goods/IndexViewController.h"
#include "money/Bank.h"
#include "money/IncomeHead.h"
#include "money/IncomeViewController.h"
#include "money/IncomeViewModel.h"
#include "money/Order.h"
#include "money/OrderViewController.h"
#include "platform/image/ImageLoader.h"
#include "platform/store/UserDefaults.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Image.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarItem.h"
#include "services/Product.h"
#include "store/Goods.h"
#include "store/KestrelhubViewController.h"
#include "store/MyShopHead.h"
#include "store/Register5ViewController.h"
#include "support/ApiFixture.h"
#include "support/ShownScreen.h"
#include "support/TestMain.h"
#include "widgets/PictureView.h"
#include "widgets/RLoginButton.h"
#include "widgets/StyledButton.h"

#include "SignInFlow.h"

// One account after another in the app's own tab frame: the sample account signs in and every
// tab is visited, it signs out from "更多", a new number registers and opens its store, and no
// tab shows anything of the first account.
class TestAccountSwitchScenario : public QObject {
    Q_OBJECT
    ShownScreen ui;
    // Owned by the test: set once the frame is shown, deleted and nulled in cleanup(). The
    // accessors below use it unchecked.
    MainViewController *main = nullptr;

    NavigationController *flow() const {
        return qobject_cast<NavigationController *>(main->presentedViewController());
    }
    // Polls until the top screen of the presented flow is a T. The lambda copes with a flow that
    // is not there yet, and null comes back if the time runs out.
    template <class T> T *inFlow() {
        auto top = [this] { return flow() ? qobject_cast<T *>(flow()->topViewController()) : nullptr; };
        return TestWait::until([&] { return top() != nullptr; }, 10000) ? top() : nullptr;
    }
    // Null if the tab's root screen is of another class than T.
    template <class T> T *root(int tab) const { return qobject_cast<T *>(main->rootOfTab(tab)); }
    // Clicks the middle of the item in the bar's own coordinates, so the switch goes through the
    // bar's mouse handling and not through a setter.
    void tapTab(int index) {
        TabBar *bar = main->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->itemRect(index).center());
    }
    // What a picture view shows for no picture at all.
    static QImage placeholder(const char *name) {
        // Loads an empty address into a fresh view with the named image as its fallback. The
        // result is a QImage because images compare by content, while QPixmap has no comparison of
        // its own.
        PictureView view;
        ImageLoader::shared()->setImage(&view, QString(), Image::imageNamed(QString::fromLatin1(name)));
        return view.pixmap().toImage();
    }
    static QStringList titles(const QList<Goods *> &goods) {
        QStringList all;
        for (const Goods *g : goods)
            all << g->title();
        return all;
    }
    KestrelhubViewController *store() const {
        return root<KestrelhubViewController>(MainViewController::StoreTab);
    }
    IndexViewController *home() const { return root<IndexViewController>(MainViewController::HomeTab); }
    // The home grid's tiles in view, its first row scrolled into view.
    QList<Cell5 *> homeTiles() const {
        // Scrolling needs an existing item, so an empty section is left alone. Cells of other
        // classes and hidden ones are dropped, because the callers click the tiles and read their
        // buttons.
        CollectionView *cv = home()->cv();
        if (cv->numberOfItems(kGoodsSection) > 0)
            cv->scrollToItem({kGoodsSection, 0}, false);
        QList<Cell5 *> tiles;
        for (CollectionCell *cell : cv->visibleCells())
            if (auto *tile = qobject_cast<Cell5 *>(cell); tile && tile->isVisible())
                tiles << tile;
        return tiles;
    }
    // Section of the goods grid within the home collection view; both the scrolling and the
    // emptiness check depend on it.
    static constexpr int kGoodsSection = 4;
    OrderViewController *orders() const { return root<OrderViewController>(MainViewController::OrdersTab); }
    IncomeViewController *income() const { return root<IncomeViewController>(MainViewController::IncomeTab); }
    MoreViewController *more() const { return root<MoreViewController>(MainViewController::MoreTab); }
    // Rows that hold no Goods are skipped, so the result can be shorter than dataArray(). The
    // emptiness check below therefore asks dataArray() itself.
    QList<Goods *> storeRows() const {
        QList<Goods *> rows;
        for (const QVariant &item : store()->tableView()->dataArray())
            if (auto *goods = qobject_cast<Goods *>(item.value<QObject *>()))
                rows << goods;
        return rows;
    }

    // Nothing of the sample account on any tab.
    void showsNothingOfTheFirstAccount(const QStringList &firstGoods) {
        // A QVERIFY that fails in here leaves just this helper, so a caller that goes on
        // afterwards has to ask QTest::currentTestFailed().
        MyShopHead *head = store()->kshHeadView();
        QVERIFY(head->lbShopTitle->text() != "小店1");
        // Comparing with the placeholder proves that the picture went back to the default, not
        // merely that it changed.
        QCOMPARE(head->imgIcon->pixmap().toImage(), placeholder("default_avatar.png"));
        QCOMPARE(head->img->pixmap().toImage(), placeholder("default_bg.png"));
        // Runs before the size check so that a leftover row is reported by its title.
        for (const QString &title : titles(storeRows()))
            QVERIFY2(!firstGoods.contains(title), qPrintable(title));
        QCOMPARE(store()->tableView()->dataArray().size(), 0);
        QVERIFY(income()->cards().isEmpty());
        QVERIFY(income()->incomeHead()->lbIncome->text() != "1234.56");
        QVERIFY(more()->shopnameView()->text() != "小店1");
        QVERIFY(!more()->realnameView()->text().contains("张小店"));
        // The home grid: no tile of the first account, none with its marks.
        QVERIFY(home()->arrProduct().isEmpty());
        QCOMPARE(home()->cv()->numberOfItems(kGoodsSection), 0);
        // Looks at the tiles on screen as well as the model, since a cell could keep its old
        // button text after the data is gone.
        for (Cell5 *tile : homeTiles())
            QVERIFY2(tile->btnAdd->text() != "已添加", qPrintable(tile->lbGoodsTitle->text()));
    }

private slots:
    void initTestCase() { SignInFlow::setUpOnce(); }
    void init() {
        // Past the one-time tips, which lie over the whole window until tapped away.
        for (const char *tip :
             {"IndexTips", "HuodongTips", "KSHTips", "IncomeTips", "ProductTips", "ScreenTips"})
            UserDefaults::standardUserDefaults()->setBool(true, QString::fromLatin1(tip));
    }
    void cleanup() {
        AlertView::dismissAll();
        // The frame goes before the window closes and before the user is cleared, so no tab is
        // left to react to either.
        delete main;
        ui.close();
        main = nullptr;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MainViewController::resetCounts();
        // Pictures held in memory would otherwise be served to a later test without a request.
        ImageLoader::shared()->clearMemory();
        UserInfo::clear();
    }

    void aNewAccountSeesNothingOfThePreviousOne() {
        ApiFixture fx;
        fx.api.loadSampleData();
        // Gives the sample account a real name, so the last tab has a text to show now and to lose
        // at sign-out.
        fx.api.userByMobile("13800000000")->account.insert("realname", "张小店");
        main = ui.showFirst<MainViewController>();
        QVERIFY(main);
        QApplication::setActiveWindow(ui.window);

        auto *login = inFlow<LoginViewController>();
        QVERIFY(login);
        SignInFlow::type(login->userid(), "13800000000");
        SignInFlow::type(login->userpwd(), "123456");
        SignInFlow::press(login->btnLogin());
        QTRY_VERIFY(!main->presentedViewController());

        // Every tab, as the sample account sees it; on the home tab it adds a tile's goods.
        QCOMPARE(main->selectedIndex(), int(MainViewController::HomeTab));
        // The model fills first and the tiles follow, so both are waited for before one is taken.
        QTRY_VERIFY(!home()->arrProduct().isEmpty());
        QTRY_VERIFY(!homeTiles().isEmpty());
        Cell5 *tile = homeTiles().first();
        // Kept by value, because the tile may be reused or replaced when the grid updates.
        const QString added = tile->product->itemid();
        // The mark must be absent before the click, or the wait below would prove nothing.
        QVERIFY(tile->btnAdd->text() != "已添加");
        QTest::mouseClick(tile->btnAdd, Qt::LeftButton);
        // The tiles are fetched anew on every try instead of reading the old pointer, which may no
        // longer stand for the first item.
        QTRY_VERIFY(!homeTiles().isEmpty() && homeTiles().first()->btnAdd->text() == "已添加");
        QCOMPARE(homeTiles().first()->product->itemid(), added);
        tapTab(MainViewController::StoreTab);
        // Waits for the full 20 rows, so that the titles collected below are not taken from a
        // half-filled list.
        QTRY_COMPARE(store()->tableView()->dataArray().size(), 20);
        QTRY_COMPARE(store()->kshHeadView()->lbShopTitle->text(), QString("小店1"));
        // Once the picture differs from the default, finding the default again after sign-out
        // means it was really taken away.
        QTRY_VERIFY(store()->kshHeadView()->img->pixmap().toImage() != placeholder("default_bg.png"));
        // Titles are copied as strings, since the Goods objects need not outlive the sign-out.
        const QStringList firstGoods = titles(storeRows());
        tapTab(MainViewController::OrdersTab);
        QTRY_VERIFY(!orders()->orders().isEmpty());
        tapTab(MainViewController::IncomeTab);
        QTRY_COMPARE(income()->cards().size(), 2);
        QTRY_COMPARE(income()->incomeHead()->lbIncome->text(), QString("1234.56"));
        tapTab(MainViewController::MoreTab);
        QTRY_COMPARE(more()->shopnameView()->text(), QString("小店1"));
        QCOMPARE(more()->realnameView()->text(), QString("已身份认证：张小店"));

        // Signed out: every tab is emptied under the sign-in flow.
        QTest::mouseClick(more()->menuButton("loginOut"), Qt::LeftButton);
        auto *again = inFlow<LoginViewController>();
        QVERIFY(again);
        // Sign-out was pressed on the last tab, yet the frame now stands on the store tab beneath
        // the flow.
        QCOMPARE(main->selectedIndex(), int(MainViewController::StoreTab));
        showsNothingOfTheFirstAccount(firstGoods);
        // Stops here if the helper failed, as its QVERIFY could not end this method.
        if (QTest::currentTestFailed())
            return;
        QVERIFY(orders()->orders().isEmpty());
        QCOMPARE(more()->realnameView()->text(), QString("未实名认证"));
        // Badges belong to the tab bar items and not to the screens, so they are checked
        // separately.
        for (ViewController *tab : main->viewControllers())
            QVERIFY(tab->tabBarItem()->badgeValue().isEmpty());

        // A new number registers and opens its store; its home call fails.
        const QString homePath = "/dt/shop/indexNew/v2";
        // With no good reply for the home tab, fresh goods cannot cover up old ones: the grid is
        // empty at the end only if the switch itself emptied it.
        fx.api.script(homePath, FakeReply::status(500));
        // Taken before the new account exists, so that any higher count later means a new call.
        // From 1, for example, the wait below ends at 2.
        const int homeCalls = fx.api.count(homePath);
        SignInFlow::press(again->btnReg());
        auto *first = inFlow<Register1ViewController>();
        QVERIFY(first);
        SignInFlow::type(first->mobileView(), "13912345678");
        SignInFlow::type(first->lbPwd(), "secret1");
        QTest::keyClick(first->lbPwd(), Qt::Key_Return);
        auto *step = inFlow<Register4ViewController>();
        QVERIFY(step);
        QTRY_VERIFY(!step->smsid().isEmpty());
        SignInFlow::type(step->valcode(), "666666");
        SignInFlow::press(step->btnNext());
        // A new member has no store, so the flow stays open for this step instead of closing after
        // the code.
        auto *open = inFlow<Register5ViewController>();
        QVERIFY(open);
        open->shopnameView()->setText("新开的店");
        SignInFlow::press(open->btnfinish());
        QTRY_VERIFY(!main->presentedViewController());
        // Read after the flow has closed, when the shared user is the new one; the requests below
        // are compared with it.
        const QString openid = UserInfo::sharedInstance()->openinfo()->openid();

        // Every tab follows the new account.
        tapTab(MainViewController::StoreTab);
        QTRY_COMPARE(store()->kshHeadView()->lbShopTitle->text(), QString("新开的店"));
        // The new store has no rows to wait for, as the last check expects none, so tableInit() is
        // waited on instead.
        QTRY_VERIFY(store()->tableInit());
        tapTab(MainViewController::OrdersTab);
        QTRY_VERIFY(orders()->tableInit());
        // Read after the wait, because a request from the first account's visit would carry the
        // other openid.
        QCOMPARE(fx.api.lastRequest("/dt/shop/order/cps/list/v1").openid, openid);
        tapTab(MainViewController::IncomeTab);
        QTRY_VERIFY(income()->incomeViewModel()->income());
        QCOMPARE(fx.api.lastRequest("/dt/shop/finance/total/v1").openid, openid);
        tapTab(MainViewController::MoreTab);
        QTRY_COMPARE(more()->shopnameView()->text(), QString("新开的店"));
        QCOMPARE(more()->realnameView()->text(), QString("未实名认证"));
        tapTab(MainViewController::HomeTab);
        QTRY_VERIFY(fx.api.count(homePath) > homeCalls);
        QCOMPARE(fx.api.lastRequest(homePath).openid, openid);
        QVERIFY(fx.probe());
        // The failure must have arrived before the last check; while the call is still under way,
        // an empty grid would say nothing about how the failure is handled.
        QTRY_VERIFY(home()->indexViewModel()->indexRequest()->failed());
        // Same check as after sign-out, now with the new account's data in the tabs and the home
        // call failed.
        showsNothingOfTheFirstAccount(firstGoods);
    }
};

SF_TEST_MAIN(TestAccountSwitchScenario)
#include "tst_account_switch_scenario.moc"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "app/MainStoryboard.h"
#include "app/PlaceholderScreen.h"
#include "app/TabRootPlaceholder.h"
#include "fakeapi/routes/GoodsRoutes.h"
#include "fakeapi/routes/StoreRoutes.h"
#include "framework/SceneTableView.h"
#include "framework/UserInfo.h"
#include "platform/store/ObjectCache.h"
#include "platform/store/UserDefaults.h"
#include "platform/system/NotificationCenter.h"
#include "platform/system/Timer.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Animation.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/Window.h"
#include "store/Goods.h"
#include "store/GoodsArray.h"
#include "store/GoodsEmptyCell.h"
#include "store/GoodsListRequest.h"
#include "store/KSHEditViewController.h"
#include "store/KestrelhubViewController.h"
#include "store/KestrelhubViewModel.h"
#include "store/MyShopGoodsCell.h"
#include "store/MyShopHead.h"
#include "store/SearchNoResultTbvCell.h"
#include "support/ApiFixture.h"
#include "support/Screenshot.h"
#include "support/TestMain.h"
#include "widgets/RLoginButton.h"
#include "widgets/SwellpullFooterView.h"
#include "widgets/TipsView.h"

namespace {
const QString kList = QStringLiteral("/dt/shop/item/list/v1");
const QString kDelete = QStringLiteral("/dt/shop/item/delete/v1");
} // namespace

// The store tab through its widgets, in a tab frame, against the local server.
class TestStoreTab : public QObject {
    Q_OBJECT
    Window *m_window = nullptr;
    TabBarController *m_tabs = nullptr;
    NavigationController *m_nav = nullptr;
    TabRootPlaceholder *m_income = nullptr;
    KestrelhubViewController *m_screen = nullptr;
    ApiFixture *m_fx = nullptr;

    // The frame with the store on tab 1 (not selected yet) and a stand-in income root on tab 3.
    void makeFrame() {
        m_window = new Window;
        m_tabs = new TabBarController;
        m_screen = qobject_cast<KestrelhubViewController *>(
            Storyboard::storyboardWithName("Main")->instantiateViewControllerWithIdentifier(
                "KestrelhubViewController"));
        QVERIFY(m_screen);
        m_nav = new NavigationController(m_screen);
        m_income = new TabRootPlaceholder("IncomeViewController");
        QList<ViewController *> stacks{new NavigationController(new PlaceholderScreen("首页")), m_nav,
                                       new NavigationController(new PlaceholderScreen("订单明细")),
                                       new NavigationController(m_income),
                                       new NavigationController(new PlaceholderScreen("更多"))};
        m_tabs->setViewControllers(stacks);
        m_window->setRootViewController(m_tabs);
        m_window->makeKeyAndVisible();
        QApplication::setActiveWindow(m_window);
    }
    // Shows the store tab (its first appearance loads it and sends page 1).
    void showStore() {
        if (!m_tabs)
            makeFrame();
        m_tabs->setSelectedIndex(1);
    }
    void showStoreAndWait() {
        showStore();
        QTRY_VERIFY(m_screen->tableInit());
        QTRY_COMPARE(m_fx->api.heldCount(kList), 0);
    }
    int rows() const { return m_screen->numberOfRows(m_screen->tableView(), 0); }
    TableCell *cell(int row) const { return m_screen->cellForRow(m_screen->tableView(), IndexPath{0, row}); }
    MyShopGoodsCell *goodsCell(int row) const { return qobject_cast<MyShopGoodsCell *>(cell(row)); }
    QStringList shownIds() const {
        QStringList ids;
        for (const QVariant &item : m_screen->tableView()->dataArray())
            ids << qobject_cast<Goods *>(item.value<QObject *>())->itemid();
        return ids;
    }
    void fill(int n) { FakeStore::of(m_fx->api)->fillStore(m_fx->user->openid, n); }
    static AlertView *alert() {
        AlertView *a = AlertView::lastAlert();
        return a && a->isShown() ? a : nullptr;
    }
    QString topId() const { return m_nav->topViewController()->storyboardIdentifier(); }

private slots:
    void initTestCase() {
        Animation::setScale(0);
        MainStoryboard::registerAll();
    }
    void init() {
        Screen::setSize(QSize(375, 667));
        Timer::setManualClock(true);
        UserDefaults::standardUserDefaults()->setBool(true, "KSHTips");
        m_fx = new ApiFixture;
        m_fx->signIn();
    }
    void cleanup() {
        AlertView::dismissAll();
        delete m_window;
        delete m_tabs;
        m_window = nullptr;
        m_tabs = nullptr;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ObjectCache::sharedCache()->removeAllObjects();
        ObjectCache::sharedCache()->waitForPendingWork();
        UserInfo::clear();
        for (const char *key : {"KSHTips", "shareShop", "addNum"})
            UserDefaults::standardUserDefaults()->removeObjectForKey(key);
        delete m_fx;
        Timer::setManualClock(false);
    }

    // Before the reply no row at all; then one empty row of 250 whose button opens the goods index.
    void emptyStore() {
        m_fx->api.hold(kList);
        showStore();
        QTRY_COMPARE(m_fx->api.heldCount(kList), 1);
        QCOMPARE(rows(), 0);
        const FakeRequest first = m_fx->api.lastRequest(kList);
        QCOMPARE(first.field("sortfield"), QStringLiteral("new"));
        QCOMPARE(first.field("pagesize"), QStringLiteral("20"));
        QCOMPARE(first.field("pageindex"), QStringLiteral("1"));
        QVERIFY(!first.has("keyword"));
        m_fx->api.release(kList);
        QTRY_VERIFY(m_screen->tableInit());
        QCOMPARE(m_fx->api.count(kList), 1);
        QCOMPARE(rows(), 1);
        QCOMPARE(m_screen->heightForRow(m_screen->tableView(), IndexPath{0, 0}), 250.0);
        QVERIFY(!m_screen->shouldHighlightRow(m_screen->tableView(), IndexPath{0, 0}));
        auto *empty = qobject_cast<GoodsEmptyCell *>(cell(0));
        QVERIFY(empty);
        QCOMPARE(m_screen->kshHeadView()->lbNum->text(), QStringLiteral("0"));
        saveScreenshot(m_window, "store-tab-empty");
        QTest::mouseClick(empty->btn, Qt::LeftButton);
        QTRY_COMPARE(topId(), QStringLiteral("ProductIndexViewController"));
    }

    // 45 goods: 20, 40, then 45 and the end state; a failed page keeps the rows and the page.
    void pagingToTheEnd() {
        fill(45);
        showStoreAndWait();
        QCOMPARE(rows(), 20);
        QCOMPARE(m_screen->kshHeadView()->lbNum->text(), QStringLiteral("45"));
        QCOMPARE(m_screen->heightForRow(m_screen->tableView(), IndexPath{0, 0}), 120.0);
        saveScreenshot(m_window, "store-tab");

        m_fx->api.scriptOnce(kList, FakeReply::refuse(2, "忙"));
        m_screen->handlePullLoader(nullptr, 1);
        QTRY_COMPARE(m_fx->api.count(kList), 2);
        QTRY_COMPARE(m_screen->tableView()->page(), 1);
        QCOMPARE(rows(), 20);

        m_screen->handlePullLoader(nullptr, 1);
        QTRY_COMPARE(rows(), 40);
        QCOMPARE(m_fx->api.lastRequest(kList).field("pageindex"), QStringLiteral("2"));
        m_screen->handlePullLoader(nullptr, 1);
        QTRY_COMPARE(rows(), 45);
        QCOMPARE(m_fx->api.lastRequest(kList).field("pageindex"), QStringLiteral("3"));
        QCOMPARE(m_screen->tableView()->footer()->state(), int(SwellpullBaseView::NoMoreData));
        const QStringList ids = shownIds();
        QCOMPARE(QSet<QString>(ids.begin(), ids.end()).size(), 45);
    }

    // A search without match shows SearchNoResultTbvCell; a pull-down lists the store again and
    // drops the keyword, keeping the sort.
    void searchWithoutMatch() {
        fill(5);
        showStoreAndWait();
        QLineEdit *field = m_screen->navSearchBar()->tf();
        field->setFocus();
        QTest::keyClicks(field, "zzz");
        QTest::keyClick(field, Qt::Key_Return);
        QTRY_VERIFY(m_screen->noSearchData());
        QCOMPARE(m_fx->api.lastRequest(kList).field("keyword"), QStringLiteral("zzz"));
        QCOMPARE(rows(), 1);
        QVERIFY(qobject_cast<SearchNoResultTbvCell *>(cell(0)));
        QCOMPARE(field->text(), QStringLiteral("zzz"));

        const int before = m_fx->api.count(kList);
        m_screen->handlePullLoader(nullptr, 0);
        QTRY_COMPARE(rows(), 5);
        QCOMPARE(m_fx->api.count(kList), before + 1);
        QVERIFY(!m_fx->api.lastRequest(kList).has("keyword"));
        QCOMPARE(m_fx->api.lastRequest(kList).field("sortfield"), QStringLiteral("new"));
        QCOMPARE(field->text(), QString());
    }

    // An empty search text is sent empty.
    void emptySearchIsSent() {
        fill(2);
        showStoreAndWait();
        QTest::keyClick(m_screen->navSearchBar()->tf(), Qt::Key_Return);
        QTRY_COMPARE(m_fx->api.count(kList), 2);
        QVERIFY(m_fx->api.lastRequest(kList).has("keyword"));
        QCOMPARE(m_fx->api.lastRequest(kList).field("keyword"), QString());
        QTRY_VERIFY(!m_screen->isSearch());
        QCOMPARE(rows(), 2);
    }

    void sortButtons_data() {
        QTest::addColumn<QString>("presses"); // n = new, p = price
        QTest::addColumn<QString>("sortfield");
        QTest::addColumn<QString>("priceTitle");
        QTest::addColumn<bool>("newChosen");
        QTest::newRow("price") << "p"
                               << "priceasc"
                               << "价格↑" << false;
        QTest::newRow("price twice") << "pp"
                                     << "pricedesc"
                                     << "价格↓" << false;
        QTest::newRow("price three times") << "ppp"
                                           << "priceasc"
                                           << "价格↑" << false;
        QTest::newRow("new again") << "n"
                                   << "new"
                                   << "价格" << true;
        QTest::newRow("price then new") << "ppn"
                                        << "new"
                                        << "价格" << true;
    }
    // Each press sends page 1 with its sort; the chosen button is orange, the other grey.
    void sortButtons() {
        QFETCH(QString, presses);
        QFETCH(QString, sortfield);
        QFETCH(QString, priceTitle);
        QFETCH(bool, newChosen);
        fill(30);
        showStoreAndWait();
        MyShopHead *head = m_screen->kshHeadView();
        int calls = m_fx->api.count(kList);
        for (QChar c : presses) {
            QTest::mouseClick(c == 'n' ? head->btnNew : head->btnPrice, Qt::LeftButton);
            ++calls;
            QTRY_COMPARE(m_fx->api.count(kList), calls);
            QTRY_COMPARE(m_fx->api.heldCount(kList), 0);
        }
        const FakeRequest last = m_fx->api.lastRequest(kList);
        QCOMPARE(last.field("sortfield"), sortfield);
        QCOMPARE(last.field("pageindex"), QStringLiteral("1"));
        QCOMPARE(head->sort(), sortfield);
        QCOMPARE(head->btnPrice->text(), priceTitle);
        QCOMPARE(head->btnNew->isChecked(), newChosen);
        QCOMPARE(head->btnPrice->isChecked(), !newChosen);
        QPushButton *chosen = newChosen ? head->btnNew : head->btnPrice;
        QPushButton *other = newChosen ? head->btnPrice : head->btnNew;
        QVERIFY(chosen->styleSheet().contains("rgba(255,136,102,255)"));
        QVERIFY(other->styleSheet().contains("rgba(153,153,153,128)"));
    }

    // A search keeps its keyword over a sort change.
    void sortKeepsTheSearch() {
        fill(10);
        showStoreAndWait();
        QLineEdit *field = m_screen->navSearchBar()->tf();
        field->insert(QStringLiteral("商品"));
        QTest::keyClick(field, Qt::Key_Return);
        QTRY_COMPARE(m_fx->api.count(kList), 2);
        QTest::mouseClick(m_screen->kshHeadView()->btnPrice, Qt::LeftButton);
        QTRY_COMPARE(m_fx->api.count(kList), 3);
        QCOMPARE(m_fx->api.lastRequest(kList).field("keyword"), QStringLiteral("商品"));
        QCOMPARE(m_fx->api.lastRequest(kList).field("sortfield"), QStringLiteral("priceasc"));
    }
};

SF_TEST_MAIN(TestStoreTab)
#include "tst_store_tab.moc"

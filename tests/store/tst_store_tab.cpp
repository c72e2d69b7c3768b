#include <QJsonArray>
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
#include "framework/Action.h"
#include "framework/SceneTableView.h"
#include "framework/UserInfo.h"
#include "goods/GoodsAddRequest.h"
#include "platform/store/ObjectCache.h"
#include "platform/store/UserDefaults.h"
#include "platform/system/NotificationCenter.h"
#include "platform/system/Pasteboard.h"
#include "platform/system/Timer.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Animation.h"
#include "platform/ui/ImagePickerController.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/Window.h"
#include "screens/WebViewController.h"
#include "services/ShareButton.h"
#include "store/BgActionView.h"
#include "store/BgEditViewController.h"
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
#include "store/SetActionView.h"
#include "store/ShareGoodsViewController.h"
#include "support/ApiFixture.h"
#include "support/MouseDrag.h"
#include "support/Screenshot.h"
#include "support/TestMain.h"
#include "widgets/ImageCropViewController.h"
#include "widgets/Palette.h"
#include "widgets/PictureView.h"
#include "widgets/RButton.h"
#include "widgets/RButton1.h"
#include "widgets/RLoginButton.h"
#include "widgets/ScrollBtn.h"
#include "widgets/SwellpullFooterView.h"
#include "widgets/SwellpullHeaderView.h"
#include "widgets/TipsView.h"

Q_DECLARE_METATYPE(FakeReply)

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
    // Reloads page 1 as adding goods anywhere does, and waits until the earlier rows are gone.
    void reloadUnder(const QString &itemid) {
        QPointer<QObject> oldRow = m_screen->tableView()->dataArray().at(1).value<QObject *>();
        const int lists = m_fx->api.count(kList);
        NotificationCenter::defaultCenter()->postNotificationName(QStringLiteral("addGoodsSuccess"));
        QTRY_COMPARE(m_fx->api.count(kList), lists + 1);
        QTRY_COMPARE(m_fx->api.heldCount(kList), 0);
        QTRY_VERIFY((QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete), !oldRow));
        QCOMPARE(shownIds().at(1), itemid);
    }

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

    // The WeChat icon stands only in front of an id: hidden for none, also before the first page
    // lands; shown with the id once the record has one, without a page.
    void theWechatIconNeedsAnId_data() {
        QTest::addColumn<QString>("weixin");
        QTest::newRow("none") << QString();
        QTest::newRow("empty") << QString("");
        QTest::newRow("an id") << QString("wx_shop");
    }
    void theWechatIconNeedsAnId() {
        QFETCH(QString, weixin);
        UserInfo::modifyShopname(UserInfo::sharedInstance()->site()->shopname(), QString(), weixin);
        m_fx->api.hold(kList);
        showStore();
        QTRY_COMPARE(m_fx->api.heldCount(kList), 1);
        MyShopHead *head = m_screen->kshHeadView();
        QCOMPARE(head->lbWechat->text(), weixin.isNull() ? QString() : weixin);
        QCOMPARE(head->imgWechat->isHidden(), weixin.isEmpty());
        m_fx->api.release(kList);
        QTRY_VERIFY(m_screen->tableInit());
        QCOMPARE(head->imgWechat->isHidden(), weixin.isEmpty());
        // The record changes: the header follows, page or none.
        UserInfo::modifyShopname(UserInfo::sharedInstance()->site()->shopname(), QString(), "wx_later");
        QCOMPARE(head->lbWechat->text(), "wx_later");
        QVERIFY(!head->imgWechat->isHidden());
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
        // The refusal heard: a pull-up while page 2 is on its way waits for that answer.
        QTRY_COMPARE(m_screen->tableView()->pages()->waiting(), 0);
        QCOMPARE(m_screen->tableView()->page(), 1);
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
        QVERIFY(chosen->styleSheet().contains(Palette::css(Palette::orange)));
        QVERIFY(other->styleSheet().contains(Palette::css(Palette::withAlpha(Palette::mutedText, 128))));
    }

    // Sorted by 价格↓, signed out and in as another account: the store shows 最新 chosen and
    // asks the newest first, as at a fresh start; its price button then sorts rising first.
    void theSortStartsAgainForAnotherAccount() {
        fill(5);
        showStoreAndWait();
        MyShopHead *head = m_screen->kshHeadView();
        const int calls = m_fx->api.count(kList);
        for (int press = 1; press <= 2; ++press) {
            QTest::mouseClick(head->btnPrice, Qt::LeftButton);
            QTRY_COMPARE(m_fx->api.count(kList), calls + press);
            QTRY_COMPARE(m_fx->api.heldCount(kList), 0);
        }
        QCOMPARE(head->btnPrice->text(), QStringLiteral("价格↓"));

        QVERIFY(QMetaObject::invokeMethod(m_screen, "logoutSuccess", Qt::DirectConnection));
        QVERIFY(m_fx->probe());
        QCOMPARE(m_fx->api.count(kList), calls + 2);
        UserInfo::clear();
        m_fx->signIn("13900000001");
        fill(3);
        QVERIFY(QMetaObject::invokeMethod(m_screen, "loginSuccess", Qt::DirectConnection));
        QTRY_COMPARE(m_fx->api.count(kList), calls + 3);
        QTRY_COMPARE(m_fx->api.heldCount(kList), 0);
        const FakeRequest first = m_fx->api.lastRequest(kList);
        QCOMPARE(first.openid, m_fx->user->openid);
        QCOMPARE(first.field("sortfield"), QStringLiteral("new"));
        QCOMPARE(head->sort(), QStringLiteral("new"));
        QVERIFY(head->btnNew->isChecked());
        QVERIFY(!head->btnPrice->isChecked());
        QCOMPARE(head->btnPrice->text(), QStringLiteral("价格"));
        QVERIFY(head->btnNew->styleSheet().contains(Palette::css(Palette::orange)));

        QTest::mouseClick(head->btnPrice, Qt::LeftButton);
        QTRY_COMPARE(m_fx->api.count(kList), calls + 4);
        QCOMPARE(m_fx->api.lastRequest(kList).field("sortfield"), QStringLiteral("priceasc"));
        QCOMPARE(head->btnPrice->text(), QStringLiteral("价格↑"));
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

    // A new sort or search whose page 1 fails leaves the last query's rows: an alert says so (a
    // failed refresh of the rows shown stays quiet), the sort and the search field name that
    // query again, and the next pull-up asks its next page.
    void aFailedNewQuerySaysSo_data() {
        QTest::addColumn<QString>("query"); // "sort", "search" or "refresh"
        QTest::addColumn<FakeReply>("failure");
        QTest::addColumn<QString>("message"); // empty: any text
        QTest::newRow("sort, refused")
            << "sort" << FakeReply::refuse(2, QStringLiteral("店铺维护中")) << QStringLiteral("店铺维护中");
        QTest::newRow("sort, HTTP 500") << "sort" << FakeReply::status(500) << QString();
        QTest::newRow("search, refused")
            << "search" << FakeReply::refuse(2, QStringLiteral("店铺维护中")) << QStringLiteral("店铺维护中");
        QTest::newRow("search, unreadable reply")
            << "search" << FakeReply::raw("<html></html>") << QStringLiteral("服务器响应无效。");
        QTest::newRow("refresh, HTTP 500") << "refresh" << FakeReply::status(500) << QString();
    }
    void aFailedNewQuerySaysSo() {
        QFETCH(QString, query);
        QFETCH(FakeReply, failure);
        QFETCH(QString, message);
        fill(25);
        showStoreAndWait();
        const QStringList newest = shownIds();
        QCOMPARE(newest.size(), 20);
        m_fx->api.scriptOnce(kList, failure);
        const int calls = m_fx->api.count(kList);
        QLineEdit *field = m_screen->navSearchBar()->tf();
        if (query == "sort") {
            QTest::mouseClick(m_screen->kshHeadView()->btnPrice, Qt::LeftButton);
        } else if (query == "search") {
            field->setFocus();
            field->insert(QStringLiteral("美妆"));
            QTest::keyClick(field, Qt::Key_Return);
        } else {
            m_screen->handlePullLoader(m_screen->tableView()->header(), 0);
        }
        QTRY_COMPARE(m_fx->api.count(kList), calls + 1);
        QTRY_COMPARE(m_screen->tableView()->pages()->waiting(), 0);
        QVERIFY(m_fx->probe());
        QCOMPARE(shownIds(), newest);
        if (query == "refresh") {
            QVERIFY(!alert());
            return;
        }
        QTRY_VERIFY(alert());
        if (message.isEmpty())
            QVERIFY(!alert()->message().trimmed().isEmpty());
        else
            QCOMPARE(alert()->message(), message);
        AlertView::dismissAll();

        // The controls name the rows' query again, and a pull-up goes on with it.
        QVERIFY(m_screen->kshHeadView()->btnNew->isChecked());
        QVERIFY(!m_screen->kshHeadView()->btnPrice->isChecked());
        QCOMPARE(field->text(), QString());
        m_screen->handlePullLoader(m_screen->tableView()->footer(), 1);
        QTRY_COMPARE(m_fx->api.count(kList), calls + 2);
        const FakeRequest asked = m_fx->api.lastRequest(kList);
        QCOMPARE(asked.field("pageindex"), QStringLiteral("2"));
        QCOMPARE(asked.field("sortfield"), QStringLiteral("new"));
        QVERIFY(!asked.has("keyword"));
        QTRY_COMPARE(rows(), 25);
        QCOMPARE(shownIds().mid(0, 20), newest);
        QVERIFY(!alert());
    }

    // A search left in the store tab ends with its account: the next account's first call asks
    // its whole store, which shows with its count under an empty field; the second time too.
    void aSearchEndsWithTheAccount_data() {
        QTest::addColumn<QString>("keyword");
        QTest::newRow("found") << QStringLiteral("美妆");
        QTest::newRow("nothing found") << QStringLiteral("zzz");
    }
    void aSearchEndsWithTheAccount() {
        QFETCH(QString, keyword);
        fill(25);
        showStoreAndWait();
        QLineEdit *field = m_screen->navSearchBar()->tf();
        const QStringList accounts{"13900000001", "13900000002"};
        for (const QString &mobile : accounts) {
            const int calls = m_fx->api.count(kList);
            field->setFocus();
            field->clear();
            field->insert(keyword);
            QTest::keyClick(field, Qt::Key_Return);
            QTRY_COMPARE(m_fx->api.count(kList), calls + 1);
            QTRY_VERIFY(!m_screen->isSearch());
            QCOMPARE(m_fx->api.lastRequest(kList).field("keyword"), keyword);

            QVERIFY(QMetaObject::invokeMethod(m_screen, "logoutSuccess", Qt::DirectConnection));
            UserInfo::clear();
            m_fx->signIn(mobile);
            fill(3);
            QVERIFY(QMetaObject::invokeMethod(m_screen, "loginSuccess", Qt::DirectConnection));
            QTRY_COMPARE(m_fx->api.count(kList), calls + 2);
            QTRY_COMPARE(m_fx->api.heldCount(kList), 0);
            const FakeRequest first = m_fx->api.lastRequest(kList);
            QCOMPARE(first.openid, m_fx->user->openid);
            QVERIFY(!first.has("keyword"));
            QTRY_COMPARE(rows(), 3);
            QVERIFY(goodsCell(0));
            QCOMPARE(m_screen->kshHeadView()->lbNum->text(), QStringLiteral("3"));
            QCOMPARE(field->text(), QString());
            QVERIFY(!m_screen->noSearchData());
            // A pull-down asks the same whole store.
            m_screen->handlePullLoader(m_screen->tableView()->header(), 0);
            QTRY_COMPARE(m_fx->api.count(kList), calls + 3);
            QVERIFY(!m_fx->api.lastRequest(kList).has("keyword"));
            QTRY_COMPARE(m_fx->api.heldCount(kList), 0);
            QVERIFY(m_fx->probe());
            QCOMPARE(rows(), 3);
            fill(25);
        }
    }

    // Cancel sends nothing and clears the goods awaiting the answer; "删除" sends one delete of
    // that item and lists page 1 again; a refused delete shows its message and keeps the row.
    void deleteConfirmedAndCancelled() {
        fill(3);
        showStoreAndWait();
        QCOMPARE(rows(), 3);
        const QStringList before = shownIds();
        const QString title =
            qobject_cast<Goods *>(m_screen->tableView()->dataArray().at(0).value<QObject *>())->title();
        QTest::mouseClick(goodsCell(0)->btnDel, Qt::LeftButton);
        QVERIFY(alert());
        QCOMPARE(alert()->title(), title);
        QCOMPARE(alert()->message(), QStringLiteral("您确定要删除此商品吗？"));
        QCOMPARE(alert()->buttonTitles(), (QStringList{"取消", "删除"}));
        QVERIFY(m_screen->delGoods());
        alert()->dismissWithClickedButtonIndex(0);
        QVERIFY(!m_screen->delGoods());
        QVERIFY(m_fx->probe());
        QCOMPARE(m_fx->api.count(kDelete), 0);

        const int lists = m_fx->api.count(kList);
        QTest::mouseClick(goodsCell(1)->btnDel, Qt::LeftButton);
        alert()->dismissWithClickedButtonIndex(1);
        QVERIFY(!m_screen->delGoods());
        QTRY_COMPARE(m_fx->api.count(kDelete), 1);
        QCOMPARE(m_fx->api.lastRequest(kDelete).field("itemid"), before.at(1));
        // The row leaves at once; the list is asked again all the same.
        QTRY_COMPARE(rows(), 2);
        // The row goes, the others stay: nothing is asked again.
        QVERIFY(m_fx->probe());
        QCOMPARE(m_fx->api.count(kList), lists);
        QCOMPARE(shownIds(), (QStringList{before.at(0), before.at(2)}));

        m_fx->api.scriptOnce(kDelete, FakeReply::refuse(2, "商品不存在"));
        QTest::mouseClick(goodsCell(0)->btnDel, Qt::LeftButton);
        alert()->dismissWithClickedButtonIndex(1);
        QTRY_VERIFY(alert() && alert()->message() == QStringLiteral("商品不存在"));
        QVERIFY(m_fx->probe());
        QCOMPARE(m_fx->api.count(kList), lists);
        QCOMPARE(rows(), 2);
    }

    // A delete takes out its own row and keeps every other, in whichever page it lies; nothing
    // is asked again, and the list still ends at the server's new total.
    void aDeleteKeepsTheOtherRows_data() {
        QTest::addColumn<int>("row");
        QTest::newRow("in page 1") << 3;
        QTest::newRow("in page 2") << 25;
        QTest::newRow("in page 3") << 42;
    }
    void aDeleteKeepsTheOtherRows() {
        QFETCH(int, row);
        fill(45);
        showStoreAndWait();
        TableView *table = m_screen->tableView();
        for (int i = 0; i < 60 && shownIds().size() < 45; ++i) {
            MouseDrag::wheel(table, QPoint(table->width() / 2, table->height() / 2), 8);
            QVERIFY(m_fx->probe());
            QTRY_COMPARE(m_screen->tableView()->pages()->waiting(), 0);
        }
        QCOMPARE(shownIds().size(), 45);
        const QStringList before = shownIds();
        const int lists = m_fx->api.count(kList);
        table->scrollToRow(IndexPath{0, row}, TableView::ScrollPosition::Middle, false);
        auto *shown = qobject_cast<MyShopGoodsCell *>(table->cellForRow(IndexPath{0, row}));
        QVERIFY(shown && shown->btnDel->isVisible());
        QTest::mouseClick(shown->btnDel, Qt::LeftButton);
        QVERIFY(alert());
        alert()->dismissWithClickedButtonIndex(1);
        QTRY_COMPARE(m_fx->api.count(kDelete), 1);
        QCOMPARE(m_fx->api.lastRequest(kDelete).field("itemid"), before.at(row));
        QStringList expected = before;
        expected.removeAt(row);
        QTRY_COMPARE(shownIds(), expected);
        QCOMPARE(rows(), 44);
        QVERIFY(m_fx->probe());
        QCOMPARE(m_fx->api.count(kList), lists);
        QCOMPARE(m_screen->kshHeadView()->lbNum->text(), QStringLiteral("44"));
        // At the end a pull-up asks nothing: the 44 shown are all the store holds.
        MouseDrag::pullUpPastEnd(table);
        QVERIFY(m_fx->probe());
        QCOMPARE(m_fx->api.count(kList), lists);
        QCOMPARE(shownIds(), expected);
    }

    // The edited title shows in the row at once; the list asks for page 1 again.
    void titleEdit() {
        fill(2);
        showStoreAndWait();
        const QString id = shownIds().at(0);
        QTest::mouseClick(goodsCell(0)->btnEdit, Qt::LeftButton);
        auto *edit = qobject_cast<KSHEditViewController *>(m_nav->topViewController());
        QVERIFY(edit);
        QCOMPARE(edit->goods()->itemid(), id);
        const int lists = m_fx->api.count(kList);
        m_fx->api.hold(kList);
        edit->titleView()->setPlainText(QStringLiteral("新标题"));
        edit->descriptionView()->setFocus();
        QTest::keyClick(edit->descriptionView(), Qt::Key_Return);
        QTRY_COMPARE(m_nav->topViewController(), static_cast<ViewController *>(m_screen));
        QCOMPARE(m_fx->api.lastRequest("/dt/shop/item/modify/v1").field("itemid"), id);
        QCOMPARE(goodsCell(0)->lbTitle->text(), QStringLiteral("新标题"));
        QTRY_COMPARE(m_fx->api.heldCount(kList), 1);
        QCOMPARE(m_fx->api.count(kList), lists + 1);
        QCOMPARE(m_fx->api.lastRequest(kList).field("pageindex"), QStringLiteral("1"));
        m_fx->api.release(kList);
        QTRY_COMPARE(m_fx->api.heldCount(kList), 0);
        QTRY_COMPARE(goodsCell(0)->lbTitle->text(), QStringLiteral("新标题"));
    }

    // What the person changed shows in the list asked next, also while a list call asked before
    // the change is still on its way (a pull-down held at the server): the list asks again
    // after the change, and the held answer of before does not stand for it.
    void aChangeShowsOverAListCallOnItsWay_data() {
        QTest::addColumn<QString>("change");
        QTest::newRow("a delete") << "delete";
        QTest::newRow("a title edit") << "edit";
        QTest::newRow("two adds, one after the other") << "adds";
    }
    void aChangeShowsOverAListCallOnItsWay() {
        QFETCH(QString, change);
        fill(3);
        showStoreAndWait();
        const QStringList before = shownIds();
        const int lists = m_fx->api.count(kList);
        m_fx->api.hold(kList);
        MouseDrag::pullDownFromTop(m_screen->tableView(), 100);
        QTRY_COMPARE(m_fx->api.heldCount(kList), 1);
        QStringList expected;
        if (change == QLatin1String("delete")) {
            QTest::mouseClick(goodsCell(1)->btnDel, Qt::LeftButton);
            QVERIFY(alert());
            alert()->dismissWithClickedButtonIndex(1);
            QTRY_COMPARE(m_fx->api.count(kDelete), 1);
            expected = QStringList{before.at(0), before.at(2)};
        } else if (change == QLatin1String("edit")) {
            QTest::mouseClick(goodsCell(0)->btnEdit, Qt::LeftButton);
            auto *edit = qobject_cast<KSHEditViewController *>(m_nav->topViewController());
            QVERIFY(edit);
            edit->titleView()->setPlainText(QStringLiteral("新标题"));
            QTest::mouseClick(edit->submitButton(), Qt::LeftButton);
            QTRY_COMPARE(m_nav->topViewController(), static_cast<ViewController *>(m_screen));
            expected = before;
        } else {
            // Each add as the goods screens make it, each followed by the store's reload.
            const QString first = FakeCatalogue::of(m_fx->api)->goods.at(10).value("itemid").toString();
            const QString second = FakeCatalogue::of(m_fx->api)->goods.at(11).value("itemid").toString();
            Action action;
            for (const QString &itemid : {first, second}) {
                auto *add = Request::create<GoodsAddRequest>(&action);
                add->setItemid(itemid);
                action.Send(add);
                QVERIFY(ApiFixture::waitForOutcome(add));
                QVERIFY(add->succeed());
                NotificationCenter::defaultCenter()->postNotificationName(QStringLiteral("addGoodsSuccess"));
            }
            expected = QStringList{first, second} + before;
        }
        // Asked again after the change: a call of its own.
        QTRY_COMPARE(m_fx->api.count(kList), lists + (change == QLatin1String("adds") ? 3 : 2));
        m_fx->api.release(kList);
        QTRY_COMPARE(m_fx->api.heldCount(kList), 0);
        QVERIFY(m_fx->probe());
        const auto shownSet = [this] {
            const QStringList ids = shownIds();
            return QSet<QString>(ids.begin(), ids.end());
        };
        QTRY_COMPARE(shownSet(), QSet<QString>(expected.begin(), expected.end()));
        QCOMPARE(shownIds().size(), expected.size());
        if (change == QLatin1String("edit"))
            QCOMPARE(goodsCell(0)->lbTitle->text(), QStringLiteral("新标题"));
        // A removed row leaves before the list's answer: the count comes with it.
        QTRY_COMPARE(m_screen->kshHeadView()->lbNum->text(), QString::number(expected.size()));
    }

    // A pull-down asks anew at once, also while the same call hangs at the server (a reload
    // asked before it); the hanging answer, late, changes nothing.
    void aPullDownAsksAnewOverAHangingCall() {
        fill(3);
        showStoreAndWait();
        const int lists = m_fx->api.count(kList);
        m_fx->api.hold(kList);
        NotificationCenter::defaultCenter()->postNotificationName(QStringLiteral("addGoodsSuccess"));
        QTRY_COMPARE(m_fx->api.heldCount(kList), 1);
        fill(4);
        MouseDrag::pullDownFromTop(m_screen->tableView(), 100);
        QTRY_COMPARE(m_fx->api.heldCount(kList), 2);
        QCOMPARE(m_fx->api.count(kList), lists + 2);
        m_fx->api.release(kList, 1);
        QVERIFY(m_fx->probe());
        QCOMPARE(shownIds().size(), 3);
        m_fx->api.release(kList);
        QTRY_COMPARE(shownIds().size(), 4);
        QTRY_VERIFY(!m_screen->tableView()->header()->isRefreshing());
    }

    // A row's share opens the goods share screen with that row's goods.
    void rowShare() {
        fill(2);
        showStoreAndWait();
        const QString id = shownIds().at(1);
        QTest::mouseClick(goodsCell(1)->btnShare, Qt::LeftButton);
        QTRY_COMPARE(topId(), QStringLiteral("ShareGoodsViewController"));
        auto *share = qobject_cast<ShareGoodsViewController *>(m_nav->topViewController());
        QVERIFY(share && share->goods());
        QCOMPARE(share->goods()->itemid(), id);
    }

    // What a screen or an alert took from a row outlives the list's next page 1: the share
    // copies the row's link, the edit saves that row, the delete deletes it.
    void heldItemsOutliveTheListsReload_data() {
        QTest::addColumn<QString>("action");
        QTest::newRow("share copy") << "share";
        QTest::newRow("edit save") << "edit";
        QTest::newRow("delete confirm") << "delete";
    }
    void heldItemsOutliveTheListsReload() {
        QFETCH(QString, action);
        fill(3);
        showStoreAndWait();
        const QString id = shownIds().at(1);
        const QString link =
            qobject_cast<Goods *>(m_screen->tableView()->dataArray().at(1).value<QObject *>())->linkurl();
        QVERIFY(!link.isEmpty());
        if (action == QLatin1String("share")) {
            QTest::mouseClick(goodsCell(1)->btnShare, Qt::LeftButton);
            QTRY_COMPARE(topId(), QStringLiteral("ShareGoodsViewController"));
            auto *share = qobject_cast<ShareGoodsViewController *>(m_nav->topViewController());
            QTRY_VERIFY(share->b7);
            reloadUnder(id);
            Pasteboard::generalPasteboard()->setString(QString());
            QTest::mouseClick(share->b7, Qt::LeftButton);
            QCOMPARE(Pasteboard::generalPasteboard()->string(), link);
            QCOMPARE(share->goodsSmsBody().endsWith(link), true);
        } else if (action == QLatin1String("edit")) {
            QTest::mouseClick(goodsCell(1)->btnEdit, Qt::LeftButton);
            auto *edit = qobject_cast<KSHEditViewController *>(m_nav->topViewController());
            QVERIFY(edit);
            reloadUnder(id);
            edit->titleView()->setPlainText(QStringLiteral("新标题"));
            QTest::mouseClick(edit->submitButton(), Qt::LeftButton);
            QTRY_COMPARE(m_nav->topViewController(), static_cast<ViewController *>(m_screen));
            QCOMPARE(m_fx->api.lastRequest("/dt/shop/item/modify/v1").field("itemid"), id);
            QTRY_COMPARE(goodsCell(1)->lbTitle->text(), QStringLiteral("新标题"));
        } else {
            QTest::mouseClick(goodsCell(1)->btnDel, Qt::LeftButton);
            QVERIFY(alert());
            reloadUnder(id);
            alert()->dismissWithClickedButtonIndex(1);
            QTRY_COMPARE(m_fx->api.count(kDelete), 1);
            QCOMPARE(m_fx->api.lastRequest(kDelete).field("itemid"), id);
            QTRY_VERIFY(!shownIds().contains(id));
        }
    }

    // A store without its address copies nothing and says so.
    void copyWithoutALinkSaysSo() {
        fill(1);
        showStoreAndWait();
        UserInfo::sharedInstance()->site()->setSitedomain(QString());
        Pasteboard::generalPasteboard()->setString(QStringLiteral("before"));
        m_screen->copyShop(nullptr);
        QVERIFY(alert());
        QCOMPARE(alert()->message(), ShareLinkViewController::noLinkMessage());
        QCOMPARE(Pasteboard::generalPasteboard()->string(), QStringLiteral("before"));
    }

    // The store preview opens only a web address: one of another scheme is not opened and the
    // page says so; the next preview of a plain domain opens it.
    void previewOpensOnlyWebAddresses_data() {
        QTest::addColumn<QString>("sitedomain");
        QTest::newRow("file") << "file:///etc/hostname";
        QTest::newRow("qrc") << "qrc:/shop.htm";
        QTest::newRow("ftp") << "ftp://127.0.0.1/shop";
    }
    void previewOpensOnlyWebAddresses() {
        QFETCH(QString, sitedomain);
        fill(1);
        showStoreAndWait();
        const QString web = m_fx->api.host() + "/dt/help/v1";
        for (const QString &domain : {sitedomain, web, sitedomain}) {
            UserInfo::sharedInstance()->site()->setSitedomain(domain);
            QTest::mouseClick(m_screen->kshHeadView()->btnReview, Qt::LeftButton);
            QTRY_COMPARE(topId(), QStringLiteral("WebViewController"));
            auto *page = qobject_cast<WebViewController *>(m_nav->topViewController());
            QVERIFY(page);
            if (domain == web) {
                QCOMPARE(page->requestedUrl(), QUrl("http://" + web));
            } else {
                QVERIFY(page->requestedUrl().isEmpty());
                QCOMPARE(page->navigationItem()->title(), QStringLiteral("加载失败"));
            }
            m_nav->popViewControllerAnimated(false);
            QCOMPARE(m_nav->topViewController(), m_screen);
        }
    }

    // On an empty store the share asks to stock goods first; "立即选货" opens the goods index.
    void shareOnAnEmptyStore() {
        showStoreAndWait();
        QTest::mouseClick(m_screen->kshHeadView()->btnShare, Qt::LeftButton);
        QVERIFY(alert());
        QCOMPARE(alert()->title(), QStringLiteral("提示"));
        QCOMPARE(alert()->message(), QStringLiteral("必须要先进货(至少1件)才能分享"));
        QCOMPARE(alert()->buttonTitles(), (QStringList{"立即选货", "取消"}));
        alert()->dismissWithClickedButtonIndex(1);
        QCOMPARE(m_nav->viewControllers().size(), 1);
        QTest::mouseClick(m_screen->kshHeadView()->btnShare, Qt::LeftButton);
        alert()->dismissWithClickedButtonIndex(0);
        QTRY_COMPARE(topId(), QStringLiteral("ProductIndexViewController"));
    }

    // With goods, the header's share opens the store share.
    void shareTheStore() {
        fill(1);
        showStoreAndWait();
        QTest::mouseClick(m_screen->kshHeadView()->btnShare, Qt::LeftButton);
        QTRY_COMPARE(topId(), QStringLiteral("ShareShopViewController"));
        QVERIFY(!alert());
    }

    // The share counts the store's goods, not the rows a search left on screen: a search without
    // hit over a full store still shares it; a store whose last goods went under a search does not.
    void shareCountsTheStoreNotTheSearch_data() {
        QTest::addColumn<int>("goods");
        QTest::addColumn<bool>("deleteUnderTheSearch");
        QTest::addColumn<bool>("opens");
        QTest::newRow("no hit, 44 goods") << 44 << false << true;
        QTest::newRow("no hit, no goods") << 0 << false << false;
        QTest::newRow("the last goods deleted") << 1 << true << false;
    }
    void shareCountsTheStoreNotTheSearch() {
        QFETCH(int, goods);
        QFETCH(bool, deleteUnderTheSearch);
        QFETCH(bool, opens);
        fill(goods);
        showStoreAndWait();
        QCOMPARE(m_fx->api.lastRequest(kList).has("keyword"), false);
        QLineEdit *field = m_screen->navSearchBar()->tf();
        field->setFocus();
        // The one goods' title finds it, for the delete; otherwise nothing is found.
        const QString keyword =
            deleteUnderTheSearch
                ? qobject_cast<Goods *>(m_screen->tableView()->dataArray().at(0).value<QObject *>())->title()
                : QStringLiteral("zzz");
        field->insert(keyword);
        QTest::keyClick(field, Qt::Key_Return);
        QTRY_COMPARE(m_fx->api.lastRequest(kList).field("keyword"), keyword);
        QTRY_VERIFY(!m_screen->isSearch());
        if (deleteUnderTheSearch) {
            QCOMPARE(rows(), 1);
            const int lists = m_fx->api.count(kList);
            QTest::mouseClick(goodsCell(0)->btnDel, Qt::LeftButton);
            alert()->dismissWithClickedButtonIndex(1);
            QTRY_COMPARE(m_fx->api.count(kList), lists + 1);
            QTRY_VERIFY(m_screen->tableView()->dataArray().isEmpty());
        }
        QVERIFY(m_screen->tableView()->dataArray().isEmpty());
        QTest::mouseClick(m_screen->kshHeadView()->btnShare, Qt::LeftButton);
        if (opens) {
            QTRY_COMPARE(topId(), QStringLiteral("ShareShopViewController"));
            QVERIFY(!alert());
        } else {
            QVERIFY(alert());
            QCOMPARE(alert()->message(), QStringLiteral("必须要先进货(至少1件)才能分享"));
            QCOMPARE(m_nav->viewControllers().size(), 1);
        }
    }

    // The last hit of a search deleted: the list is still the search's, so it says that nothing
    // was found, not that the store is empty.
    void theLastHitDeletedLeavesTheSearchsEmptyCell() {
        fill(3);
        showStoreAndWait();
        const QString keyword =
            qobject_cast<Goods *>(m_screen->tableView()->dataArray().at(0).value<QObject *>())->title();
        QLineEdit *field = m_screen->navSearchBar()->tf();
        field->setFocus();
        field->insert(keyword);
        QTest::keyClick(field, Qt::Key_Return);
        QTRY_COMPARE(m_fx->api.lastRequest(kList).field("keyword"), keyword);
        QTRY_COMPARE(rows(), 1);
        QTRY_VERIFY(!m_screen->isSearch());
        QTest::mouseClick(goodsCell(0)->btnDel, Qt::LeftButton);
        alert()->dismissWithClickedButtonIndex(1);
        QTRY_VERIFY(m_screen->tableView()->dataArray().isEmpty());
        QVERIFY(m_fx->probe());
        QCOMPARE(rows(), 1);
        QVERIFY(qobject_cast<SearchNoResultTbvCell *>(cell(0)));
        QCOMPARE(field->text(), keyword);
    }

    // Every appearance sets "addNum" to 0 and takes the badge off the tab.
    void badgeClearedOnEveryAppearance() {
        makeFrame();
        for (int round = 0; round < 2; ++round) {
            m_tabs->setSelectedIndex(0);
            UserDefaults::standardUserDefaults()->setInteger(3, "addNum");
            m_nav->tabBarItem()->setBadgeValue("3");
            m_tabs->setSelectedIndex(1);
            QCOMPARE(UserDefaults::standardUserDefaults()->integerForKey("addNum"), 0);
            QVERIFY(m_nav->tabBarItem()->badgeValue().isNull());
        }
        QVERIFY(m_screen->extendsUnderTopBar());
        QCOMPARE(m_screen->view()->geometry().top(), 0);
        QVERIFY(m_nav->navigationBar()->isTranslucent());
        QCOMPARE(m_nav->navigationBar()->backgroundImage().toImage().pixelColor(0, 0).alpha(), 0);
        m_tabs->setSelectedIndex(0);
        QVERIFY(!m_nav->navigationBar()->isTranslucent());
        QCOMPARE(m_nav->navigationBar()->backgroundImage().toImage().pixelColor(0, 0), Palette::orange);
    }

    // Coming back to the tab, from a row's screen or from another tab, the bar shows what the
    // list's offset calls for, before any scroll: solid over rows scrolled under it, see-through
    // only at the top. Twice over, and at the top again after the wheel has brought it back.
    void barOnComingBackFollowsTheList_data() {
        QTest::addColumn<QString>("away");
        QTest::newRow("a row's 编辑") << "edit";
        QTest::newRow("a row's 分享") << "share";
        QTest::newRow("another tab") << "tab";
    }
    void barOnComingBackFollowsTheList() {
        QFETCH(QString, away);
        fill(20);
        showStoreAndWait();
        SceneTableView *table = m_screen->tableView();
        NavigationBar *bar = m_nav->navigationBar();
        const QPoint onBar(5, 40);
        auto barIsSolid = [&] {
            return !bar->isTranslucent() && m_window->grab().toImage().pixelColor(onBar) == Palette::orange;
        };
        auto barIsClear = [&] {
            return bar->isTranslucent() && bar->backgroundImage().toImage().pixelColor(0, 0).alpha() == 0 &&
                   m_window->grab().toImage().pixelColor(onBar) != Palette::orange;
        };
        auto leaveAndComeBack = [&] {
            if (away == QLatin1String("tab")) {
                QTest::mouseClick(m_tabs->tabBar(), Qt::LeftButton, {},
                                  m_tabs->tabBar()->itemRect(0).center());
                QTRY_COMPARE(m_tabs->selectedIndex(), 0);
                QTest::mouseClick(m_tabs->tabBar(), Qt::LeftButton, {},
                                  m_tabs->tabBar()->itemRect(1).center());
                QTRY_COMPARE(m_tabs->selectedIndex(), 1);
                return;
            }
            // A row wholly in view below the bar whose button can be pressed (goods off sale
            // have no share).
            QPushButton *button = nullptr;
            for (TableCell *shown : table->visibleCells())
                if (auto *row = qobject_cast<MyShopGoodsCell *>(shown);
                    row && row->mapTo(table, QPoint(0, 0)).y() > 100 &&
                    row->mapTo(table, QPoint(0, row->height())).y() < table->height()) {
                    QPushButton *candidate = away == QLatin1String("edit") ? row->btnEdit : row->btnShare;
                    if (candidate->isVisible() && candidate->isEnabled())
                        button = candidate;
                }
            QVERIFY(button);
            QTest::mouseClick(button, Qt::LeftButton);
            QTRY_VERIFY(m_nav->topViewController() != m_screen);
            // A screen's one-time tip lies over the whole window until its button is pressed.
            for (TipsView *tip : m_window->findChildren<TipsView *>())
                if (tip->isVisible())
                    QTest::mouseClick(tip->button, Qt::LeftButton);
            const QPoint backArrow(21, 42);
            QWidget *back = m_window->childAt(backArrow);
            QVERIFY(back);
            QTest::mouseClick(back, Qt::LeftButton, {}, back->mapFrom(m_window, backArrow));
            QTRY_COMPARE(m_nav->topViewController(), static_cast<ViewController *>(m_screen));
        };

        const QPoint middle(table->width() / 2, table->height() / 2);
        MouseDrag::wheel(table, middle, 6);
        QTRY_VERIFY(table->contentOffset().y() > 200);
        QTRY_VERIFY(barIsSolid());
        const QPointF scrolled = table->contentOffset();
        for (int round = 0; round < 2; ++round) {
            leaveAndComeBack();
            if (QTest::currentTestFailed())
                return;
            QCOMPARE(table->contentOffset(), scrolled);
            QVERIFY2(barIsSolid(), qPrintable(QString("round %1").arg(round + 1)));
        }

        MouseDrag::wheel(table, middle, -20);
        QTRY_COMPARE(table->contentOffset().y(), -table->contentInset().top());
        QTRY_VERIFY(barIsClear());
        leaveAndComeBack();
        if (QTest::currentTestFailed())
            return;
        QVERIFY(barIsClear());
    }

    // "shareShop" 1 starts the store share once the tip has been seen; the tip shows once.
    void shareShopAfterTheTip() {
        UserDefaults *defaults = UserDefaults::standardUserDefaults();
        defaults->removeObjectForKey("KSHTips");
        fill(2);
        showStoreAndWait();
        QCOMPARE(m_window->findChildren<TipsView *>().size(), 1);
        m_tabs->setSelectedIndex(0);
        QCOMPARE(defaults->objectForKey("shareShop").toString(), QStringLiteral("0"));
        defaults->setObject("1", "shareShop");
        m_tabs->setSelectedIndex(1);
        QCOMPARE(m_window->findChildren<TipsView *>().size(), 1);
        QCOMPARE(m_nav->viewControllers().size(), 1);

        TipsView *tip = TipsView::shownInWindow(m_window, "KSHTips");
        QVERIFY(tip);
        QTest::mouseClick(tip->button, Qt::LeftButton);
        QVERIFY(defaults->boolForKey("KSHTips"));
        m_tabs->setSelectedIndex(0);
        defaults->setObject("1", "shareShop");
        m_tabs->setSelectedIndex(1);
        QTRY_COMPARE(topId(), QStringLiteral("ShareShopViewController"));
    }

    // Offline, the stored first page shows; the count label keeps its first text.
    // The first list call fails (offline, a 500, a refusal, a reply it cannot read): the header
    // counts the stored page's goods, or nothing when none is stored, never a zero. A pull-down
    // that fails again keeps that; the server's page then brings its own count.
    void cachedPageWhileOffline_data() {
        QTest::addColumn<FakeReply>("failure");
        QTest::addColumn<bool>("stored");
        const QList<QPair<const char *, FakeReply>> failures{{"offline", FakeReply::drop()},
                                                             {"500", FakeReply::status(500)},
                                                             {"503", FakeReply::status(503)},
                                                             {"refused", FakeReply::refuse(2, "忙")},
                                                             {"unreadable", FakeReply::raw("<html>")}};
        for (const bool stored : {true, false})
            for (const auto &[name, failure] : failures)
                QTest::newRow(qPrintable(QString(name) + (stored ? ", stored page" : ", nothing stored")))
                    << failure << stored;
    }
    void cachedPageWhileOffline() {
        QFETCH(FakeReply, failure);
        QFETCH(bool, stored);
        if (stored) {
            QJsonArray data;
            for (int i = 1; i <= 3; ++i)
                data.append(QJsonObject{{"itemid", QString::number(i)},
                                        {"title", QStringLiteral("存货%1").arg(i)},
                                        {"status", "1"},
                                        {"price", "9.90"},
                                        {"couponprice", "0.00"}});
            ObjectCache::sharedCache()->setObject(QJsonObject{{"data", data}, {"total", 3}},
                                                  UserInfo::cacheKey("goodsArray"));
            ObjectCache::sharedCache()->waitForPendingWork();
        }
        m_fx->api.script(kList, failure);
        showStore();
        QTRY_VERIFY(m_fx->api.count(kList) >= 1);
        QTRY_VERIFY(m_screen->tableView()->pages()->waiting() == 0 &&
                    m_screen->tableView()->pages()->lastFailed());
        QVERIFY(m_fx->probe());
        QTRY_COMPARE(rows(), stored ? 3 : 0);
        QVERIFY(!m_screen->tableInit());
        const QString count = stored ? QStringLiteral("3") : QString();
        QCOMPARE(m_screen->kshHeadView()->lbNum->text(), count);
        AlertView::dismissAll();
        if (stored) {
            QCOMPARE(goodsCell(2)->lbTitle->text(), QStringLiteral("存货3"));
            QCOMPARE(goodsCell(0)->lbPrice->text(), QStringLiteral("￥9.90"));
        }

        const int asked = m_fx->api.count(kList);
        m_screen->handlePullLoader(nullptr, 0);
        QTRY_VERIFY(m_fx->api.count(kList) > asked);
        QTRY_VERIFY(m_screen->tableView()->pages()->waiting() == 0 &&
                    m_screen->tableView()->pages()->lastFailed());
        QCOMPARE(m_screen->kshHeadView()->lbNum->text(), count);
        QCOMPARE(rows(), stored ? 3 : 0);
        AlertView::dismissAll();
        if (stored) {
            // The stored page counts as loaded rows for the share.
            QTest::mouseClick(m_screen->kshHeadView()->btnShare, Qt::LeftButton);
            QTRY_COMPARE(topId(), QStringLiteral("ShareShopViewController"));
            m_nav->popViewControllerAnimated(false);
            QTRY_COMPARE(m_nav->topViewController(), m_screen);
        }

        m_fx->api.clearScripts();
        fill(5);
        m_screen->handlePullLoader(nullptr, 0);
        QTRY_VERIFY(m_screen->tableInit());
        QTRY_COMPARE(rows(), 5);
        QCOMPARE(m_screen->kshHeadView()->lbNum->text(), QStringLiteral("5"));
    }

    // A stored copy that comes after the server's page is dropped.
    void lateCachedCopyIsDropped() {
        fill(2);
        showStoreAndWait();
        const QStringList live = shownIds();
        GoodsArray stale;
        auto *old = new Goods(&stale);
        old->setItemid("999");
        stale.setData({old});
        stale.setTotal("1");
        m_screen->applyCachedPage(&stale);
        QCOMPARE(shownIds(), live);
        QCOMPARE(rows(), 2);
    }

    // Signed out and in as another user: no row of the first user at any moment.
    void anotherUserNeverSeesTheFirstUsersGoods() {
        fill(3);
        showStoreAndWait();
        const QStringList first = shownIds();
        QCOMPARE(first.size(), 3);
        m_fx->user->account.insert("weixin", "wx_first");

        UserInfo::clear();
        m_fx->signIn("13900000001");
        FakeCatalogue::of(m_fx->api)->storeOf(m_fx->user->openid).insert("100");
        m_fx->api.hold(kList);
        QSet<QString> seen;
        connect(m_screen->tableView(), &ScrollView::contentSizeChanged, this, [this, &seen] {
            for (const QString &id : shownIds())
                seen.insert(id);
        });
        QVERIFY(QMetaObject::invokeMethod(m_screen, "loginSuccess", Qt::DirectConnection));
        QCOMPARE(rows(), 0);
        QVERIFY(shownIds().isEmpty());
        QCOMPARE(m_screen->tableView()->total(), 0);
        QCOMPARE(m_screen->kshHeadView()->lbNum->text(), QString());
        QCOMPARE(m_screen->kshHeadView()->lbWechat->text(), QString());
        QTRY_COMPARE(m_fx->api.heldCount(kList), 1);
        QCOMPARE(m_fx->api.lastRequest(kList).openid, m_fx->user->openid);
        m_fx->api.release(kList);
        QTRY_COMPARE(shownIds(), QStringList{"100"});
        QCOMPARE(m_screen->kshHeadView()->lbNum->text(), QStringLiteral("1"));
        for (const QString &id : first)
            QVERIFY2(!seen.contains(id), qPrintable(id));
    }

    void headerSizing_data() {
        QTest::addColumn<double>("height");
        QTest::addColumn<double>("sized");
        QTest::newRow("300") << 300.0 << 315.0;
        QTest::newRow("340") << 340.0 << 355.0;
        QTest::newRow("350") << 350.0 << 350.0;
    }
    void headerSizing() {
        QFETCH(double, height);
        QFETCH(double, sized);
        QCOMPARE(KestrelhubViewController::sizedHeaderHeight(height, height), sized);
    }
    // The real header at its first appearance.
    void headerSizedOnFirstAppearance() {
        showStoreAndWait();
        const qreal atLoad = m_screen->headHeight1();
        QCOMPARE(m_screen->kshHeadView()->height(),
                 int(KestrelhubViewController::sizedHeaderHeight(atLoad, atLoad)));
        QCOMPARE(m_screen->tableView()->tableHeaderView(), static_cast<QWidget *>(m_screen->kshHeadView()));
        QVERIFY(m_screen->tableView()->header());
        QVERIFY(m_screen->tableView()->footer());
        QVERIFY(!m_screen->isFirst());
    }

    // At rest the pull-down header is out of sight under the see-through bar's inset, and the
    // back-to-top button is off until the list is far down; leaving and coming back keeps that.
    void restingListShowsNeitherHeaderNorBackToTop() {
        fill(60);
        showStoreAndWait();
        auto *table = m_screen->tableView();
        QCOMPARE(table->contentOffset().y(), -table->contentInset().top());
        // Right above the rows, all of it within the inset: cut away whole.
        const QWidget *header = table->header();
        QVERIFY(!header->mask().isEmpty());
        QVERIFY((header->mask() & header->rect()).isEmpty());
        QVERIFY(m_screen->scrollBtn()->parent());
        QVERIFY(m_screen->scrollBtn()->isHidden());
        table->setContentOffset(QPointF(0, 1500));
        QVERIFY(!m_screen->scrollBtn()->isHidden());
        m_tabs->setSelectedIndex(0);
        QVERIFY(m_screen->scrollBtn()->isHidden());
        m_tabs->setSelectedIndex(1);
        QVERIFY(!m_screen->scrollBtn()->isHidden());
        table->setContentOffset(QPointF(0, -table->contentInset().top()));
        m_tabs->setSelectedIndex(0);
        m_tabs->setSelectedIndex(1);
        QVERIFY(m_screen->scrollBtn()->isHidden());
    }

    // A cover chosen in the store tab's own picker, while the settings screen is alive on
    // another stack and a goods edit screen on a third: one change, only our picker closes.
    void coverFromTheStoreTab() {
        showStoreAndWait();
        auto *moreNav = qobject_cast<NavigationController *>(m_tabs->viewControllers().at(4));
        auto *settings = Storyboard::storyboardWithName("Main")->instantiateViewControllerWithIdentifier(
            "ShopSettingViewController");
        moreNav->pushViewController(settings, false);
        settings->view();
        auto *homeNav = qobject_cast<NavigationController *>(m_tabs->viewControllers().at(0));
        auto *edit = new KSHEditViewController;
        homeNav->pushViewController(edit, false);

        QTest::mouseClick(m_screen->kshHeadView()->btnSet, Qt::LeftButton);
        QVERIFY(!m_screen->isAvatar());
        auto *sheet = m_window->findChild<BgActionView *>();
        QVERIFY(sheet);
        QTest::mouseClick(sheet->b3, Qt::LeftButton);
        QTRY_VERIFY(qobject_cast<BgEditViewController *>(m_nav->topViewController()));
        auto *picker = qobject_cast<BgEditViewController *>(m_nav->topViewController());
        QTRY_VERIFY(!picker->mArrData().isEmpty());
        const QString cover = FakeStore::of(m_fx->api)->coverUrls().at(3);
        picker->selectUrlSuccess(cover);
        QTRY_COMPARE(m_nav->topViewController(), static_cast<ViewController *>(m_screen));
        QVERIFY(m_fx->probe());
        QCOMPARE(m_fx->api.count("/dt/bg/modify/v1"), 1);
        QCOMPARE(m_fx->api.lastRequest("/dt/bg/modify/v1").field("bgurl"), cover);
        QCOMPARE(UserInfo::sharedInstance()->site()->bgurl(), cover);
        QCOMPARE(moreNav->topViewController(), settings);
        QCOMPARE(homeNav->topViewController(), static_cast<ViewController *>(edit));
        QCOMPARE(m_nav->viewControllers().size(), 1);
    }

    // An avatar from the album: cropped, uploaded, our crop screen closes; "editSiteSuccess"
    // redraws the header (a later one keeps the new avatar) and puts tab 3 back at its root.
    void avatarAndTheIncomeTab() {
        showStoreAndWait();
        auto *incomeNav = qobject_cast<NavigationController *>(m_tabs->viewControllers().at(3));
        incomeNav->pushViewController(new PlaceholderScreen("收入明细"), false);
        QTest::mouseClick(m_screen->kshHeadView()->btnIcon, Qt::LeftButton);
        auto *sheet = m_window->findChild<SetActionView *>();
        QVERIFY(sheet);
        QCOMPARE(sheet->b1->text(), QStringLiteral("从相册选择"));
        QImage picture(640, 480, QImage::Format_RGB32);
        picture.fill(QColor(30, 120, 200));
        ImagePickerController::scriptNextPick(picture);
        QTest::mouseClick(sheet->b1, Qt::LeftButton);
        QVERIFY(m_screen->isAvatar());
        QTRY_VERIFY(qobject_cast<ImageCropViewController *>(m_nav->topViewController()));
        auto *crop = qobject_cast<ImageCropViewController *>(m_nav->topViewController());
        QCOMPARE(*crop->imageRatio(), 1.0f);
        crop->done();
        QTRY_COMPARE(m_nav->topViewController(), static_cast<ViewController *>(m_screen));
        QCOMPARE(m_fx->api.lastRequest("/dt/avatar/upload/v1").files.first().fileName, QString("avatar.jpg"));
        QCOMPARE(incomeNav->viewControllers().size(), 1);
        QCOMPARE(m_income->calls(), QStringList{"loginSuccess"});
        QTRY_COMPARE(m_screen->kshHeadView()->imgIcon->pixmap().size(), QSize(180, 180));

        // A later change made elsewhere keeps the new avatar in the header.
        const QString cover = FakeStore::of(m_fx->api)->coverUrls().at(2);
        UserInfo *user = UserInfo::modifyBg(cover);
        KestrelhubViewController::editSiteSuccess2(user);
        QCOMPARE(m_income->calls(), (QStringList{"loginSuccess", "loginSuccess"}));
        QTRY_COMPARE(m_screen->kshHeadView()->imgIcon->pixmap().size(), QSize(180, 180));
        ImagePickerController::clearScript();
    }

    // The crop screen of either picture covers the tab bar as every pushed screen does, and
    // the bar is back under the store once it closes, the second time as well.
    void theCropScreenCoversTheTabBar_data() {
        QTest::addColumn<bool>("avatar");
        QTest::newRow("avatar") << true;
        QTest::newRow("background") << false;
    }
    void theCropScreenCoversTheTabBar() {
        QFETCH(bool, avatar);
        showStoreAndWait();
        QImage picture(800, 420, QImage::Format_RGB32);
        picture.fill(QColor(30, 120, 200));
        for (int visit = 1; visit <= 2; ++visit) {
            QVERIFY(m_tabs->tabBar()->isVisible());
            QTest::mouseClick(avatar ? m_screen->kshHeadView()->btnIcon : m_screen->kshHeadView()->btnSet,
                              Qt::LeftButton);
            QAbstractButton *fromAlbum = nullptr;
            if (auto *sheet = m_window->findChild<SetActionView *>())
                fromAlbum = sheet->b1;
            else if (auto *bgSheet = m_window->findChild<BgActionView *>())
                fromAlbum = bgSheet->b1;
            QVERIFY(fromAlbum);
            QCOMPARE(fromAlbum->text(), QStringLiteral("从相册选择"));
            ImagePickerController::scriptNextPick(picture);
            QTest::mouseClick(fromAlbum, Qt::LeftButton);
            QTRY_VERIFY(qobject_cast<ImageCropViewController *>(m_nav->topViewController()));
            auto *crop = qobject_cast<ImageCropViewController *>(m_nav->topViewController());
            QVERIFY2(!m_tabs->tabBar()->isVisible(), qPrintable(QString("visit %1").arg(visit)));
            QTRY_COMPARE(crop->view()->mapTo(m_window, QPoint(0, crop->view()->height())).y(),
                         m_window->height());
            crop->cancel();
            QTRY_COMPARE(m_nav->topViewController(), static_cast<ViewController *>(m_screen));
            QTRY_VERIFY(m_tabs->tabBar()->isVisible());
            QTRY_VERIFY(!m_window->findChild<SetActionView *>() && !m_window->findChild<BgActionView *>());
        }
        ImagePickerController::clearScript();
    }
};

SF_TEST_MAIN(TestStoreTab)
#include "tst_store_tab.moc"

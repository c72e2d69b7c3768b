/*
 * Walks two user journeys through the app's tab frame: a sign-in that ends at a merchant's web
 * address, and a home-tab activity that ends at its share sheet. Each test creates the API fixture
 * and fills its activity data before open(), so the first requests already find it. Mouse clicks
 * then drive the screens, waitForTop() picks up each screen a tap pushes, and the checks read the
 * screens, the recorded requests or the URLs handed to the opener. The frame and its window are
 * members shared by all helpers, so cleanup() destroys them and resets the process-wide stores
 * between tests.
 */
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "account/LoginViewController.h"
#include "account/MoreViewController.h"
#include "app/MainStoryboard.h"
#include "app/MainViewController.h"
#include "fakeapi/routes/ActivitiesRoutes.h"
#include "framework/SceneTableView.h"
#include "framework/UserInfo.h"
#include "goods/Cell3.h"
#include "goods/CollaborationDetailViewController.h"
#include "goods/CollaborationViewController.h"
#include "goods/HuodongRequest.h"
#include "goods/HuodongViewController.h"
#include "goods/HuodongViewModel.h"
#include "goods/IndexRequest.h"
#include "goods/IndexViewController.h"
#include "goods/IndexViewModel.h"
#include "goods/Zhuanqu.h"
#include "platform/image/ImageLoader.h"
#include "platform/store/UserDefaults.h"
#include "platform/system/UrlOpener.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Animation.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/Window.h"
#include "screens/WebViewController.h"
#include "services/HDShareActionView.h"
#include "services/Huodong.h"
#include "support/ApiFixture.h"
#include "support/MouseDrag.h"
#include "support/ShownScreen.h"
#include "support/TestMain.h"
#include "widgets/ActionView.h"
#include "widgets/StyledButton.h"

// The activities and the partner merchants reached as a user reaches them: the app's tab frame
// in a shown window from its first appearance, real taps on each screen, the local API server
// behind it.
class TestGoodsScenarios : public QObject {
    Q_OBJECT

    ShownScreen ui;
    MainViewController *main = nullptr;

    void open() {
        main = ui.showFirst<MainViewController>();
        QVERIFY(main);
        // Qt gives keyboard focus only within the active window, so without this the setFocus() in
        // type() could have no effect where showing a window does not activate it.
        QApplication::setActiveWindow(ui.window);
    }
    // The index must be that of a tab holding a NavigationController: any other controller gives
    // null, and waitForTop() uses the result unchecked.
    NavigationController *tab(int index) const {
        return qobject_cast<NavigationController *>(main->viewControllers().at(index));
    }
    // Polls until the tab's top screen is a T, because a push may follow its tap only after events
    // have run. A timeout gives null, which the callers turn into a failure. A T that is on top
    // already is returned at once.
    template <class T> T *waitForTop(int index) const {
        if (!TestWait::until([&] { return qobject_cast<T *>(tab(index)->topViewController()) != nullptr; }))
            return nullptr;
        return qobject_cast<T *>(tab(index)->topViewController());
    }
    void tapTab(int index) {
        TabBar *bar = main->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->itemRect(index).center());
    }
    // Key events make the field emit its editing signals as for a user; setText() would not emit
    // textEdited.
    static void type(QLineEdit *field, const QString &text) {
        field->setFocus();
        QTest::keyClicks(field, text);
    }

private slots:
    void initTestCase() {
        Animation::setScale(0);
        MainStoryboard::registerAll();
    }
    void init() {
        // Past the one-time tips, which lie over the whole window until tapped away.
        UserDefaults::standardUserDefaults()->setBool(true, "IndexTips");
        UserDefaults::standardUserDefaults()->setBool(true, "HuodongTips");
    }
    void cleanup() {
        AlertView::dismissAll();
        // Null if the test failed before open() set it, which delete accepts.
        delete main;
        ui.close();
        main = nullptr;
        // Objects given to deleteLater() would otherwise live on until an event loop runs. They go
        // here, before the counts and caches below are reset.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MainViewController::resetCounts();
        ImageLoader::shared()->clearMemory();
        UrlOpener::clearRecord();
        UserInfo::clear();
    }

    // Signed out at start: sign in, "更多", "合作商家", a merchant, its web site.
    void aSignedInUserOpensAPartnerMerchantsWebSite() {
        ApiFixture fx;
        // The account exists on the server only. Nobody is signed in on the client, so the frame
        // presents the sign-in flow by itself.
        fx.api.makeUser("13800000000", "123456");
        FakeActivities::of(fx.api)->merchants = FakeActivities::sampleMerchants(fx.api);
        open();
        QVERIFY(TestWait::until([&] {
            auto *flow = qobject_cast<NavigationController *>(main->presentedViewController());
            return flow && qobject_cast<LoginViewController *>(flow->topViewController());
        }));
        auto *login = qobject_cast<LoginViewController *>(
            qobject_cast<NavigationController *>(main->presentedViewController())->topViewController());
        type(login->userid(), "13800000000");
        type(login->userpwd(), "123456");
        QTest::mouseClick(login->btnLogin(), Qt::LeftButton);
        QTRY_VERIFY(!main->presentedViewController());
        QVERIFY(UserInfo::sharedInstance()->openinfo());

        tapTab(MainViewController::MoreTab);
        QCOMPARE(main->selectedIndex(), int(MainViewController::MoreTab));
        auto *more = waitForTop<MoreViewController>(MainViewController::MoreTab);
        QVERIFY(more);
        QTest::mouseClick(more->menuButton("mall"), Qt::LeftButton);
        auto *merchants = waitForTop<CollaborationViewController>(MainViewController::MoreTab);
        QVERIFY(merchants);
        QCOMPARE(merchants->title(), QStringLiteral("合作商家"));
        // The screen is on top before its list has arrived, and the tap below needs the third row
        // to exist.
        QVERIFY(TestWait::until([&] { return merchants->collaborations().size() == 5; }));

        // The third merchant: 当当网, whose site is a plain http address.
        TableView *rows = merchants->tableView();
        MouseDrag::click(rows, rows->rectForRow({0, 2}).center().toPoint());
        auto *detail = waitForTop<CollaborationDetailViewController>(MainViewController::MoreTab);
        QVERIFY(detail);
        QCOMPARE(detail->title(), QStringLiteral("当当网"));
        // Retried, unlike the title, since the address may arrive only with the detail reply.
        QTRY_COMPARE(detail->websiteView()->text(), QStringLiteral("http://www.dangdang.com"));
        QCOMPARE(fx.api.lastRequest("/dt/campaign/detail/v1").field("advuid"), "103");
        // Nothing opened so far, so the single URL below can only come from the click.
        QVERIFY(UrlOpener::openedURLs().isEmpty());
        QTest::mouseClick(detail->websiteView(), Qt::LeftButton);
        QCOMPARE(UrlOpener::openedURLs(), QList<QUrl>({QUrl("http://www.dangdang.com")}));
    }

    // Signed in: the home tab, its "huodong" zone, an activity, its page and the share sheet.
    void anActivityFromTheHomeTabIsShared() {
        ApiFixture fx;
        // Signing in before open() is what keeps the sign-in flow away here.
        fx.signIn();
        FakeActivities::of(fx.api)->activities = FakeActivities::sampleActivities(fx.api, 3);
        open();
        QVERIFY(!main->presentedViewController());
        auto *home = qobject_cast<IndexViewController *>(main->rootOfTab(MainViewController::HomeTab));
        QVERIFY(home);
        QVERIFY(TestWait::until([&] { return !home->indexViewModel()->indexRequest()->sending(); }));
        CollectionView *grid = home->cv();
        // The zones sit in the third section; they are scrolled into view so that the click lands
        // on a shown button.
        grid->scrollToItem({2, 0}, false);
        auto *zones = qobject_cast<Cell3 *>(grid->cellForItem({2, 0}));
        QVERIFY(zones);
        QTRY_COMPARE(zones->zhuanqu.size(), 3);
        // Zones count from 0 and their buttons from 1, so index 2 belongs to btn3.
        QCOMPARE(zones->zhuanqu.at(2)->event(), "huodong");
        QTest::mouseClick(zones->btn3, Qt::LeftButton);

        auto *activities = waitForTop<HuodongViewController>(MainViewController::HomeTab);
        QVERIFY(activities);
        QVERIFY(TestWait::until([&] {
            return activities->activities().size() == 3 &&
                   !activities->huodongViewModel()->huodongRequest()->sending();
        }));
        CollectionView *list = activities->cv();
        // Item 1 is the second activity. Its id is "2", the number given to sampleActivity()
        // below.
        MouseDrag::click(list, list->frameForItem({0, 1}).center().toPoint());

        auto *page = waitForTop<WebViewController>(MainViewController::HomeTab);
        QVERIFY(page);
        QCOMPARE(page->title(), QStringLiteral("活动惠详情"));
        QCOMPARE(page->strUrl(), FakeActivities::sampleActivity(fx.api, 2).value("linkurl").toString());
        BarButtonItem *item = page->navigationItem()->rightBarButtonItem();
        auto *share = item ? qobject_cast<QPushButton *>(item->customView()) : nullptr;
        QVERIFY(share);
        QVERIFY(share->isEnabled());
        QVERIFY(!ui.window->findChild<ActionView *>());
        QTest::mouseClick(share, Qt::LeftButton);

        ActionView *sheet = nullptr;
        // The condition stores what it finds, so sheet is set once the wait succeeds.
        QVERIFY(TestWait::until([&] { return (sheet = ui.window->findChild<ActionView *>()) != nullptr; }));
        QVERIFY(sheet->isVisible());
        auto *content = qobject_cast<HDShareActionView *>(sheet->actionContent.data());
        QVERIFY(content);
        QVERIFY(content->huodong());
        QCOMPARE(content->huodong()->id(), "2");
        QCOMPARE(content->huodong()->shareurl(),
                 FakeActivities::sampleActivity(fx.api, 2).value("shareurl").toString());
    }
};

// The class is defined in a source file, so its moc code is included below, after the full
// definition.
SF_TEST_MAIN(TestGoodsScenarios)
#include "tst_goods_scenarios.moc"

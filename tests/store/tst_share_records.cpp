/*
 * Opens the share records screen on a navigation stack inside a tab frame and checks its requests,
 * rows, filter, paging and error handling against the local API server. A test creates its own
 * ApiFixture, signs in, adds records or scripts a reply, and only then calls open(), since opening
 * the screen sends the first request. settled() and idle() wait for the list request to end before
 * rows are read. cleanup takes the window and controllers down after the test has returned, when
 * its local fixture is already gone.
 */
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "app/MainStoryboard.h"
#include "fakeapi/routes/SharingRoutes.h"
#include "framework/SceneModel.h"
#include "framework/SceneTableView.h"
#include "framework/UserInfo.h"
#include "platform/kits/KitStandIn.h"
#include "platform/kits/WXApi.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/Window.h"
#include "services/ShareButton.h"
#include "store/MyShareHeadView.h"
#include "store/MyShareViewController.h"
#include "store/MyShareViewModel.h"
#include "store/NoShareRecordCell.h"
#include "store/ShareCell.h"
#include "store/ShareListRequest.h"
#include "store/ShareRequest.h"
#include "store/ShareShopViewController.h"
#include "support/ApiFixture.h"
#include "support/MouseDrag.h"
#include "support/Screenshot.h"
#include "support/TestMain.h"
#include "widgets/DropButton.h"
#include "widgets/DropCell.h"
#include "widgets/HUD.h"
#include "widgets/Pickfold.h"
#include "widgets/SwellpullFooterView.h"
#include "widgets/UIGridViewRow.h"

// The share records screen pushed on the home tab's stack inside a tab frame, against the
// local API server.
class TestShareRecords : public QObject {
    Q_OBJECT

    Window *window = nullptr;
    TabBarController *tabs = nullptr;
    NavigationController *nav = nullptr;
    MyShareViewController *screen = nullptr;

    // Needs a signed-in user. Channels go round by i % 6, so item 1 is "wxfriends", item 3 "qzone"
    // and item 6 "weixin", and 12 records give each channel two. Items with an odd number have no
    // picture address, the even ones do.
    static void addRecords(ApiFixture &fx, int n) {
        const char *channels[] = {"weixin", "wxfriends", "qq", "qzone", "sina", "msm"};
        for (int i = 1; i <= n; ++i)
            FakeSharing::of(fx.api)->add(
                fx.user->openid, QStringLiteral("it%1").arg(i), QStringLiteral("宝贝%1").arg(i),
                i % 2 ? QString() : QStringLiteral("http://%1/pic/share1.png").arg(fx.api.host()),
                channels[i % 6]);
    }
    // The second, plain tab gives the empty list's button a tab to switch to. A failing QVERIFY in
    // here leaves only this helper, not the test that called it.
    void open() {
        window = new Window;
        tabs = new TabBarController;
        nav = new NavigationController(new ViewController);
        tabs->setViewControllers({nav, new ViewController});
        window->setRootViewController(tabs);
        window->makeKeyAndVisible();
        screen = qobject_cast<MyShareViewController *>(
            Storyboard::storyboardWithName("Main")->instantiateViewControllerWithIdentifier(
                "MyShareViewController"));
        QVERIFY(screen);
        nav->pushViewController(screen, false);
    }
    // Asks for tableInit() as well, because "not sending" is also true before the first request
    // has started.
    bool settled() {
        return TestWait::until(
            [this] { return screen->tableInit() && !screen->model()->shareListRequest()->sending(); });
    }
    // For waits after the first load, and for a first load that fails.
    bool idle() {
        return TestWait::until([this] { return !screen->model()->shareListRequest()->sending(); });
    }
    int rows() const { return screen->tableView()->numberOfRows(0); }
    // Null when the row holds another kind of cell, such as the one shown for an empty list.
    ShareCell *row(int i) const { return qobject_cast<ShareCell *>(screen->tableView()->cellForRow({0, i})); }
    static AlertView *shownAlert() {
        AlertView *alert = AlertView::lastAlert();
        return alert && alert->isShown() ? alert : nullptr;
    }
    // Opens the filter and taps the choice at index.
    void choose(int index) {
        MyShareHeadView *head = screen->myShareHeadView();
        QTest::mouseClick(head->btn, Qt::LeftButton);
        Pickfold *drop = head->dropDown();
        QVERIFY(drop);
        // The choices stand four to a row: index 6 is in row 6 / 4 = 1, at position 6 % 4 = 2.
        UIGridViewRow *gridRow = drop->grid()->rowView(index / 4);
        QVERIFY(gridRow);
        // Looks at direct children only, so that nothing nested deeper shifts the position.
        DropCell *cell =
            gridRow->contentView()->findChildren<DropCell *>(Qt::FindDirectChildrenOnly).value(index % 4);
        QVERIFY(cell);
        MouseDrag::click(cell, cell->rect().center());
    }

private slots:
    void initTestCase() {
        Animation::setScale(0);
        MainStoryboard::registerAll();
    }
    void cleanup() {
        AlertView::dismissAll();
        // Deleting null does nothing, so this also works for a test that stopped before open().
        // Both pointers are reset afterwards so that the next cleanup cannot delete them twice.
        delete tabs;
        delete window;
        tabs = nullptr;
        window = nullptr;
        UserInfo::clear();
        // Carries out pending deleteLater() calls now, so that leftovers of this test do not live
        // on into the next one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void firstPageShowsTheRecords() {
        ApiFixture fx;
        fx.signIn();
        addRecords(fx, 3);
        open();
        QVERIFY(settled());
        const FakeRequest first = fx.api.lastRequest("/dt/share/item/hislist/v1");
        QCOMPARE(fx.api.count("/dt/share/item/hislist/v1"), 1);
        QCOMPARE(first.field("pageindex"), QString("1"));
        QCOMPARE(first.field("pagesize"), QString("20"));
        // Without a filter the parameter is left out altogether, not sent empty.
        QVERIFY(!first.has("shareto"));
        QCOMPARE(rows(), 3);
        QCOMPARE(screen->tableView()->rectForRow({0, 0}).height(), 64.0);
        QCOMPARE(screen->myShareHeadView()->btn->title(), QStringLiteral("全部"));
        // Newest first; the channel code as received; no picture: the default one.
        QCOMPARE(row(0)->titleLabel->text(), QStringLiteral("宝贝3"));
        QCOMPARE(row(0)->sharetoLabel->text(), QString("qzone"));
        QCOMPARE(row(0)->imgView->pixmap().toImage(), Image::imageNamed("default_avatar.png").toImage());
        QCOMPARE(row(1)->sharetoLabel->text(), QString("qq"));
        QTRY_VERIFY(!row(1)->imgView->pixmap().isNull());
        QVERIFY(row(1)->imgView->pixmap().toImage() != Image::imageNamed("default_avatar.png").toImage());
        QVERIFY(!row(0)->sharetimeLabel->text().isEmpty());
        QVERIFY(!HUD::sharedInstance()->isShowing());
        saveScreenshot(window, "share_records");
    }

    // Choice -> `shareto` sent (or absent), always from page 1.
    void filter_data() {
        QTest::addColumn<int>("choice");
        QTest::addColumn<QString>("shareto");
        QTest::addColumn<int>("matching");
        // The null entry becomes a null QString, which filter() reads as "parameter absent". Codes
        // and names have to stay in the same order as the choices in the grid.
        const char *codes[] = {nullptr, "weixin", "wxfriends", "qq", "qzone", "sina", "msm"};
        const char *names[] = {"全部", "微信", "朋友圈", "QQ", "QQ空间", "新浪微博", "短信"};
        // Expected rows come from the 12 records of the test: the whole list for choice 0, and 12
        // / 6 = 2 for a single channel.
        for (int i = 0; i < 7; ++i)
            QTest::addRow("%s", names[i])
                << i << (codes[i] ? QString(codes[i]) : QString()) << (i == 0 ? 12 : 2);
    }
    void filter() {
        QFETCH(int, choice);
        QFETCH(QString, shareto);
        QFETCH(int, matching);
        ApiFixture fx;
        fx.signIn();
        addRecords(fx, 12);
        open();
        QVERIFY(settled());
        // Away from "全部" first, so that every choice is a change.
        choose(choice == 6 ? 5 : 6);
        QVERIFY(idle());
        choose(choice);
        QVERIFY(idle());
        const FakeRequest last = fx.api.lastRequest("/dt/share/item/hislist/v1");
        QCOMPARE(last.field("pageindex"), QString("1"));
        QCOMPARE(last.has("shareto"), !shareto.isNull());
        QCOMPARE(last.field("shareto"), shareto);
        // The table may refresh a little after the request has ended, so the number of rows is
        // polled.
        QTRY_COMPARE(rows(), matching);
        QVERIFY(!screen->myShareHeadView()->dropDown());

        // The same choice again asks for page 1 again.
        const int calls = fx.api.count("/dt/share/item/hislist/v1");
        choose(choice);
        QVERIFY(idle());
        QTRY_COMPARE(fx.api.count("/dt/share/item/hislist/v1"), calls + 1);
        QCOMPARE(fx.api.lastRequest("/dt/share/item/hislist/v1").field("pageindex"), QString("1"));
        QCOMPARE(fx.api.lastRequest("/dt/share/item/hislist/v1").has("shareto"), !shareto.isNull());
    }

    void emptyListLeadsToTheStoreTab() {
        ApiFixture fx;
        fx.signIn();
        open();
        // Before the answer arrives there is no row at all. An empty answer then gives one row
        // with the hint cell, so a row count of 1 does not by itself mean one record.
        QCOMPARE(rows(), 0);
        QVERIFY(settled());
        QCOMPARE(rows(), 1);
        QCOMPARE(screen->tableView()->rectForRow({0, 0}).height(), 200.0);
        auto *empty = qobject_cast<NoShareRecordCell *>(screen->tableView()->cellForRow({0, 0}));
        QVERIFY(empty);
        QTest::mouseClick(empty->btn, Qt::LeftButton);
        // The button does two things: it switches to the second tab and takes the records screen
        // off the home tab's stack, leaving only the root there.
        QCOMPARE(tabs->selectedIndex(), 1);
        QTRY_COMPARE(nav->viewControllers().size(), 1);
    }

    // Two pages to the end state; a failed pull-up keeps the page, the rows and no overlay, and
    // the next pull-up asks for the same page again.
    void pagingAndAFailedPage() {
        ApiFixture fx;
        fx.signIn();
        // With a page size of 20 this makes one full page and a second one of 6.
        addRecords(fx, 26);
        open();
        QVERIFY(settled());
        QCOMPARE(rows(), 20);
        SceneTableView *table = screen->tableView();
        QTRY_VERIFY(table->footer());
        QVERIFY(table->footer()->state() != int(SwellpullBaseView::NoMoreData));

        // Applies to the next request only, so the first pull-up fails and the one after it gets a
        // normal answer.
        fx.api.scriptOnce("/dt/share/item/hislist/v1", FakeReply::status(500));
        screen->handlePullLoader(table->footer(), 1);
        QTRY_VERIFY(shownAlert());
        QVERIFY(idle());
        // The page number may go up only after a success. Had it moved to 2 here, the next pull-up
        // would ask for page 3 and items would be skipped.
        QCOMPARE(table->page(), 1);
        QCOMPARE(rows(), 20);
        QVERIFY(!HUD::sharedInstance()->isShowing());
        QVERIFY(!table->footer()->isRefreshing());
        AlertView::dismissAll();

        screen->handlePullLoader(table->footer(), 1);
        QVERIFY(idle());
        QTRY_COMPARE(rows(), 26);
        QCOMPARE(fx.api.lastRequest("/dt/share/item/hislist/v1").field("pageindex"), QString("2"));
        // Three requests: page 1, the failed page 2 and page 2 once more.
        QCOMPARE(fx.api.count("/dt/share/item/hislist/v1"), 3);
        QTRY_COMPARE(table->footer()->state(), int(SwellpullBaseView::NoMoreData));
    }

    void failedFirstLoadLeavesNoOverlay() {
        ApiFixture fx;
        fx.signIn();
        // Scripted before open(), because opening the screen already sends the request.
        fx.api.scriptOnce("/dt/share/item/hislist/v1", FakeReply::refuse(2, QStringLiteral("服务繁忙")));
        open();
        QTRY_VERIFY(shownAlert());
        QCOMPARE(shownAlert()->message(), QStringLiteral("服务繁忙"));
        QVERIFY(idle());
        QVERIFY(!HUD::sharedInstance()->isShowing());
        // A failed load must not look like an empty list, which would show one row with the hint
        // cell.
        QCOMPARE(rows(), 0);
    }

    // The share call adds a record that the list then shows; the share screens never send it.
    void shareCallAddsARecord() {
        ApiFixture fx;
        fx.signIn();
        auto *request = Request::create<ShareRequest>(this);
        request->setItemid("it5");
        request->setTitle(QStringLiteral("好物"));
        // An empty picture address still has to go out as a field, as checked with has() below.
        request->setImgurl("");
        request->setShareto("qq");
        auto *model = SceneModel::create<SceneModel>(this);
        model->SEND_ACTION(request);
        // The request object is read only after its outcome is known; before that, succeed() would
        // say nothing.
        QVERIFY(ApiFixture::waitForOutcome(request));
        QVERIFY(request->succeed());
        const FakeRequest sent = fx.api.lastRequest("/dt/share/item/add/v1");
        QCOMPARE(sent.field("itemid"), QString("it5"));
        QCOMPARE(sent.field("title"), QStringLiteral("好物"));
        QVERIFY(sent.has("imgurl"));
        QCOMPARE(sent.field("shareto"), QString("qq"));
        open();
        QVERIFY(settled());
        QCOMPARE(rows(), 1);
        QCOMPARE(row(0)->titleLabel->text(), QStringLiteral("好物"));

        // A share taken by a kit records nothing on the server.
        KitStandIn::resetAll();
        WXApi::standIn()->setInstalled(true);
        auto *shop = qobject_cast<ShareShopViewController *>(
            Storyboard::storyboardWithName("Main")->instantiateViewControllerWithIdentifier(
                "ShareShopViewController"));
        nav->pushViewController(shop, false);
        QTRY_VERIFY(shop->b1);
        QTest::mouseClick(shop->b1, Qt::LeftButton);
        QTRY_COMPARE(WXApi::standIn()->calls("sendReq").size(), 1);
        // The count below proves something only if a late request would have had time to arrive,
        // so the probe comes first.
        QVERIFY(fx.probe());
        // Still the single call from the ShareRequest above; the share through the kit added none.
        QCOMPARE(fx.api.count("/dt/share/item/add/v1"), 1);
    }
};

SF_TEST_MAIN(TestShareRecords)
#include "tst_share_records.moc"

#include <QImage>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "account/LoginViewController.h"
#include "account/SignInFlow.h"
#include "app/MainViewController.h"
#include "app/ShellScreens.h"
#include "fakeapi/routes/GoodsRoutes.h"
#include "framework/AppSettings.h"
#include "framework/UserInfo.h"
#include "goods/Cell2.h"
#include "goods/IndexViewController.h"
#include "goods/taobao/ALCollectListViewController.h"
#include "goods/taobao/ALGoodsDetailsViewController.h"
#include "goods/taobao/ALItemPages.h"
#include "goods/taobao/ALPopupView.h"
#include "goods/taobao/ALProductCVCell.h"
#include "goods/taobao/ALProductCell.h"
#include "goods/taobao/ALProductListRequest.h"
#include "goods/taobao/ALProductViewController.h"
#include "goods/taobao/ALProductViewModel.h"
#include "goods/taobao/DataBaseSimple.h"
#include "goods/taobao/JTBtnView.h"
#include "platform/store/UserDefaults.h"
#include "platform/system/PhotoAlbum.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/SegmentedControl.h"
#include "support/ApiFixture.h"
#include "support/ShownScreen.h"
#include "support/TestMain.h"
#include "widgets/ImageCropOverlay.h"
#include "widgets/ImageCropView.h"
#include "widgets/RLoginButton.h"
#include "widgets/StyledButton.h"

// From sign-in to a saved cut-out of an item page, through the app's own screens: the home
// tab's Taobao entry, collecting and opening goods, the favourites and the browse record.
class TestTaobaoScenario : public QObject {
    Q_OBJECT
    ShownScreen ui;
    // Null until the test shows it. cleanup deletes it, which does nothing if the test stopped
    // before that point.
    MainViewController *main = nullptr;

    // Polls until the top screen is a T, since a push or a sign-in step may still be under way.
    // Gives null after ten seconds, so callers must check the result before using it.
    template <class T> T *topOf(NavigationController *nav) {
        if (!TestWait::until([&] { return qobject_cast<T *>(nav->topViewController()) != nullptr; }, 10000))
            return nullptr;
        return qobject_cast<T *>(nav->topViewController());
    }
    // Accepts null, so a view that was never made counts as not on the window.
    static bool onWindow(QWidget *view) { return view && view->window() && view->isVisible(); }

private slots:
    void initTestCase() {
        SignInFlow::setUpOnce();
        ShellScreens::registerScreens(Storyboard::storyboardWithName("Main"));
    }
    void init() {
        // The switch is global to Timer, so cleanup turns it off again.
        Timer::setManualClock(true);
        KitStandIn::resetAll();
        for (const char *tip : {"IndexTips", "ScreenTips"})
            UserDefaults::standardUserDefaults()->setObject(true, tip);
    }
    void cleanup() {
        AlertView::dismissAll();
        delete main;
        ui.close();
        // Objects given to deleteLater go only when their DeferredDelete events are delivered.
        // Delivering them here destroys what the closed screens left before the counts and the
        // database are reset.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MainViewController::resetCounts();
        DataBaseSimple::reset();
        UserInfo::clear();
        Timer::setManualClock(false);
    }

    // A failed check returns from the function at once, so no later step runs on a screen that was
    // not reached.
    void collectOpenAndCutFromTheRecord() {
        ApiFixture fx;
        fx.api.makeUser("13800000000", "123456");
        // Item pages are addressed on the web host, so this makes their address point at the
        // fixture's server.
        AppSettings::setWebHost(AppSettings::apiHost());

        // Sign in from the tab frame.
        main = ui.showFirst<MainViewController>();
        // Qt gives keyboard focus to widgets of the active window, which the typed sign-in relies
        // on.
        QApplication::setActiveWindow(ui.window);
        auto *flow = qobject_cast<NavigationController *>(main->presentedViewController());
        QVERIFY(flow);
        auto *login = topOf<LoginViewController>(flow);
        QVERIFY(login);
        SignInFlow::type(login->userid(), "13800000000");
        SignInFlow::type(login->userpwd(), "123456");
        SignInFlow::press(login->btnLogin());
        // The sign-in flow is presented over the tab frame, so its going away is the sign that the
        // login was accepted.
        QTRY_VERIFY_WITH_TIMEOUT(!main->presentedViewController(), 10000);
        QCOMPARE(main->selectedIndex(), 0);

        // The home tab's Taobao entry.
        auto *home = qobject_cast<IndexViewController *>(main->rootOfTab(0));
        QVERIFY(home);
        Cell2 *entries = nullptr;
        // The cells come some time after the tab is shown. The assignment inside the condition
        // leaves `entries` on the matching cell when the lambda returns true.
        QVERIFY(TestWait::until(
            [&] {
                for (CollectionCell *c : home->cv()->visibleCells())
                    if ((entries = qobject_cast<Cell2 *>(c)))
                        return true;
                return false;
            },
            10000));
        QTest::mouseClick(entries->btn1, Qt::LeftButton);
        NavigationController *nav = home->navigationController();
        auto *list = topOf<ALProductViewController>(nav);
        QVERIFY(list);
        QVERIFY(TestWait::until(
            [&] {
                // Twenty rows alone are not enough: the request must also be finished and the
                // refresh control at rest, or the clicks below could meet a list that is still
                // changing.
                return list->mArrData().size() == 20 &&
                       !list->alProductViewModel()->alProductListRequest()->sending() &&
                       list->refreshView1() && !list->refreshView1()->isRefreshing();
            },
            10000));

        // Collect the first row, open the second.
        auto rowCell = [&](int row) {
            // Scrolls the row into view before asking for its cell. The cell is fetched anew at
            // each call, so a check after a reload reads the one shown then.
            list->tbv()->scrollToRow({0, row}, TableView::ScrollPosition::None, false);
            return qobject_cast<ALProductCell *>(list->tbv()->cellForRow({0, row}));
        };
        // Both ids are copied out now, so the later comparisons do not depend on the list or its
        // products staying as they are.
        const QString collected = list->mArrData().at(0)->openiid();
        const QString opened = list->mArrData().at(1)->openiid();
        QTest::mouseClick(rowCell(0)->btnCollect, Qt::LeftButton);
        // The label changes after the collect reply, so it is polled; the button must then refuse
        // a second press.
        QTRY_COMPARE_WITH_TIMEOUT(rowCell(0)->btnCollect->text(), QString("已收藏"), 10000);
        QVERIFY(!rowCell(0)->btnCollect->isEnabled());
        QTest::mouseClick(rowCell(1)->btnBug, Qt::LeftButton);
        const QList<KitCall> shown = TaeSDK::standIn()->calls("showTaoKeItemDetailByOpenId");
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().args.value("itemId").toString(), opened);

        // The menu's favourites: the collected item is there.
        QTest::mouseClick(qobject_cast<QAbstractButton *>(list->rightButton()->barView()), Qt::LeftButton);
        QVERIFY(list->alPopupView()->isShow);
        QTest::mouseClick(list->alPopupView()->btn1, Qt::LeftButton);
        auto *favourites = topOf<ALCollectListViewController>(nav);
        QVERIFY(favourites);
        // mArrData1 holds the favourites and mArrData2, read after the segment is switched, the
        // browse record.
        QTRY_COMPARE_WITH_TIMEOUT(favourites->mArrData1().size(), 1, 10000);
        QCOMPARE(favourites->mArrData1().first()->openiid(), collected);

        // The record segment: the opened item first.
        QTest::mouseClick(favourites->sc()->segmentButton(1), Qt::LeftButton);
        QCOMPARE(favourites->cvType(), 1);
        QVERIFY(!favourites->mArrData2().isEmpty());
        QCOMPARE(favourites->mArrData2().first()->openiid(), opened);
        ALProductCVCell *first = nullptr;
        // The cell is picked by its product's id instead of its place among the visible cells.
        for (CollectionCell *c : favourites->cv()->visibleCells())
            if (auto *cell = qobject_cast<ALProductCVCell *>(c); cell && cell->product->openiid() == opened)
                first = cell;
        QVERIFY(first);

        // Its screenshot: the item page, a cut moved off the middle and saved.
        QTest::mouseClick(first->btnScreencap, Qt::LeftButton);
        auto *page = topOf<ALGoodsDetailsViewController>(nav);
        QVERIFY(page);
        QCOMPARE(page->url(), ALItemPages::detailAddress(opened));
        QTest::mouseClick(qobject_cast<QAbstractButton *>(page->rb()->barView()), Qt::LeftButton);
        ImageCropOverlay *overlay = page->imageCropper();
        QVERIFY(onWindow(overlay));
        QVERIFY(onWindow(page->jtBtnView()));
        ImageCropView *crop = overlay->cropView();
        const QPoint centre = crop->cropAreaInView().center().toPoint();
        // The drag is handed to the crop view directly: it starts at the middle and ends 20 to the
        // right and 30 up. The size check after it shows that a pan moves the frame without
        // resizing it.
        crop->panBegan(centre);
        crop->panChanged(centre + QPoint(20, -30));
        QCOMPARE(overlay->cropRegion().size(), QSizeF(150, 150));
        // The frame in the screenshot's pixels (a half point may round either way).
        const QRect pixels = crop->cropAreaInImage().toRect();
        // Taken before saving, because the page drops its cropper once the cut is saved.
        const QImage shot = overlay->image();
        QTest::mouseClick(page->jtBtnView()->btnSave, Qt::LeftButton);
        AlertView *question = AlertView::lastAlert();
        QVERIFY(question && question->isShown());
        QCOMPARE(question->message(), QString("保存图片到相册吗？"));
        // Button 1 is the one that confirms; nothing is looked for in the album before this press.
        QTest::mouseClick(question->buttonAtIndex(1), Qt::LeftButton);
        const QStringList saved = PhotoAlbum::savedImages();
        QCOMPARE(saved.size(), 1);
        const qreal scale = shot.devicePixelRatio();
        const QImage cut(saved.first());
        // The frame is 150 by 150 points, so the file's size follows the screen's ratio: at a
        // ratio of 2 it is 300 by 300 pixels.
        QCOMPARE(cut.size(), QSize(150, 150) * scale);
        QCOMPARE(pixels.size(), cut.size());
        // Comparing QImages takes their pixel format into account, and a decoded file need not
        // have the screenshot's format, so both sides are converted first.
        QCOMPARE(cut.convertToFormat(QImage::Format_ARGB32),
                 shot.copy(pixels).convertToFormat(QImage::Format_ARGB32));
        // Saving also ends the cropping: the overlay is gone and its buttons are hidden.
        QVERIFY(!page->imageCropper());
        QVERIFY(!onWindow(page->jtBtnView()));
    }
};

// The class uses Q_OBJECT inside a .cpp file, so its moc output has to be included below for the
// test to link.
SF_TEST_MAIN(TestTaobaoScenario)
#include "tst_taobao_scenario.moc"

/*
 * Drives the Taobao item page inside a window and checks what it loads, when its tip shows, and
 * how its screenshot is framed, cut and saved. A test opens the window first, then pushes a page
 * onto the shared navigation controller, and cleanup tears both down. Tests that load over HTTP
 * watch loadEnded and count requests at the fixture's fake server, while the screenshot tests use
 * a blank page with the tip switched off. The last test needs no window: it works the crop overlay
 * directly on a four-coloured picture.
 */
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWebEngineView>

#include "app/BaseNavigationController.h"
#include "app/MainStoryboard.h"
#include "framework/AppSettings.h"
#include "goods/taobao/ALGoodsDetailsViewController.h"
#include "goods/taobao/JTBtnView.h"
#include "platform/store/UserDefaults.h"
#include "platform/system/PhotoAlbum.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Animation.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewSnapshot.h"
#include "platform/ui/Window.h"
#include "screens/HttpOnlyWebPage.h"
#include "support/ApiFixture.h"
#include "support/TestMain.h"
#include "widgets/ImageCropOverlay.h"
#include "widgets/ImageCropView.h"
#include "widgets/TipsView.h"

// Lets a FakeReply travel inside a QVariant, which addColumn and QFETCH need for the failed-page
// rows. The macro has to stand at global scope, outside the anonymous namespace below.
Q_DECLARE_METATYPE(FakeReply)

namespace {
// Four colours in four quarters, so that a cut shows which part of the picture it took.
class Quarters : public QWidget {
public:
    using QWidget::QWidget;
    // The right and lower quarters take the remainder rather than a second half, so an odd size
    // leaves no unpainted strip: a width of 201 gives 100 on the left and 101 on the right.
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        const int w = width() / 2, h = height() / 2;
        p.fillRect(0, 0, w, h, Qt::red);
        p.fillRect(w, 0, width() - w, h, Qt::green);
        p.fillRect(0, h, w, height() - h, Qt::blue);
        p.fillRect(w, h, width() - w, height() - h, Qt::yellow);
    }
};
} // namespace

// The Taobao item page: the address it loads, its one-time tip and the screenshot cut.
class TestTaobaoItemPage : public QObject {
    Q_OBJECT

    Window *window = nullptr;
    BaseNavigationController *nav = nullptr;
    BaseViewController *opener = nullptr;

    // Builds the window, the controller and a plain first screen for pages to be pushed over.
    // Tests that want another screen size call Screen::setSize before this.
    void openWindow() {
        window = new Window;
        opener = new BaseViewController;
        nav = new BaseNavigationController(opener);
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
    }
    // The address is set before the push, because the page starts loading it as it appears. The
    // push is not animated, so callers can inspect the page straight away.
    ALGoodsDetailsViewController *push(const QString &url) {
        auto *page = new ALGoodsDetailsViewController;
        page->setUrl(url);
        nav->pushViewController(page, false);
        return page;
    }
    // The page with the tip already dismissed and nothing to load.
    ALGoodsDetailsViewController *pushQuiet() {
        // The flag has to be stored before the push, since the page decides on showing its tip
        // when it appears.
        UserDefaults::standardUserDefaults()->setObject(true, "ScreenTips");
        return push("about:blank");
    }
    // Null when the last alert has already been dismissed, so a stale alert is not mistaken for a
    // new one.
    AlertView *shownAlert() {
        AlertView *alert = AlertView::lastAlert();
        return alert && alert->isShown() ? alert : nullptr;
    }
    // Demands a direct child of the window that is also visible. Null gives false, so a view that
    // has been removed and deleted can be passed in as it is.
    bool onWindow(QWidget *view) { return view && window->subviews().contains(view) && view->isVisible(); }

private slots:
    // Runs once before the first test. The animation scale and the registered screens then hold
    // for the whole run, as cleanup does not undo them.
    void initTestCase() {
        Animation::setScale(0);
        MainStoryboard::registerAll();
    }
    // Qt Test calls this before each data row too, so a size chosen by one row does not carry over
    // to the next.
    void init() { Screen::setSize(QSize(320, 568)); }
    // Runs even when a failed check has left a test early, which is why the tests do no teardown
    // of their own. The pointers are nulled so that a test which opens no window deletes only null
    // afterwards.
    void cleanup() {
        AlertView::dismissAll();
        delete window;
        delete nav;
        window = nullptr;
        nav = nullptr;
    }

    void addresses_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("loaded");
        QTest::newRow("host first") << "example.com/x"
                                    << "http://example.com/x";
        QTest::newRow("secure") << "https://example.com/a?b=1"
                                << "https://example.com/a?b=1";
        QTest::newRow("three characters") << "abc"
                                          << "http://abc";
        QTest::newRow("http at the start") << "httpfoo.test/y"
                                           << "httpfoo.test/y";
        QTest::newRow("empty") << ""
                               << "http://";
    }
    void addresses() {
        QFETCH(QString, url);
        QFETCH(QString, loaded);
        openWindow();
        ALGoodsDetailsViewController *page = pushQuiet();
        // This replaces the blank page's address. The result is read at once, so the rows check
        // only how the address is formed and do not depend on the load succeeding.
        page->showUrl(url);
        QCOMPARE(page->loadedAddress(), loaded);
    }

    void loadsTheItemPageOfTheWebHost() {
        ApiFixture fx;
        // Points the web host at the API host, so that the item page is requested from the
        // fixture's server, where the request can be counted.
        AppSettings::setWebHost(AppSettings::apiHost());
        openWindow();
        UserDefaults::standardUserDefaults()->setObject(true, "ScreenTips");
        auto *page = new ALGoodsDetailsViewController;
        // The spy is attached before the push, so that a loadEnded sent during the push is not
        // missed.
        QSignalSpy ended(page, &ALGoodsDetailsViewController::loadEnded);
        const QString address = AppSettings::webHost() + "/mobile/detail.htm?method=bcdetail&openiid=AL0001";
        page->setUrl(address);
        nav->pushViewController(page, false);
        QVERIFY(ended.wait(20000));
        QCOMPARE(ended.first().first().toBool(), true);
        QCOMPARE(page->loadedAddress(), "http://" + address);
        QCOMPARE(fx.api.count("/mobile/detail.htm"), 1);
        // A page that is not there still leaves the screenshot working.
        ended.clear();
        // Only the end of this load is awaited, not its success. The count then reaches 2 because
        // the fixture counts both item requests under the same path.
        page->showUrl(AppSettings::webHost() + "/mobile/detail.htm?method=bcdetail&openiid=NOPE");
        QVERIFY(ended.wait(20000));
        QCOMPARE(fx.api.count("/mobile/detail.htm"), 2);
        page->rbClick();
        QVERIFY(onWindow(page->imageCropper()));
        QVERIFY(onWindow(page->jtBtnView()));
    }

    // An item page that fails behind a front (a dropped connection, a 502 with the front's page)
    // shows neither the engine's error page nor the front's body; the next page shows again.
    void aFailedItemPageShowsNoErrorPage_data() {
        QTest::addColumn<FakeReply>("answer");
        QTest::newRow("connection dropped") << FakeReply::drop();
        QTest::newRow("502 with the front's page") << FakeReply::raw(
            "<html><body><h1>502 Bad Gateway</h1><hr>nginx</body></html>", 502, "text/html");
    }
    void aFailedItemPageShowsNoErrorPage() {
        QFETCH(FakeReply, answer);
        ApiFixture fx;
        // The faulty answer is registered before the page is pushed, since the push starts the
        // request.
        fx.api.page("/mobile/broken.htm", answer);
        openWindow();
        UserDefaults::standardUserDefaults()->setObject(true, "ScreenTips");
        auto *page = new ALGoodsDetailsViewController;
        QSignalSpy ended(page, &ALGoodsDetailsViewController::loadEnded);
        page->setUrl(fx.api.host() + "/mobile/broken.htm");
        nav->pushViewController(page, false);
        QVERIFY(ended.wait(20000));
        QCOMPARE(ended.first().first().toBool(), false);
        // The cover is looked up through the web view it belongs to, and the pointer is kept for
        // the check after the next load.
        QWidget *cover = HttpOnlyWebPage::failedLoadCover(page->webView());
        QVERIFY(cover && cover->isVisible());
        QVERIFY(!shownAlert());

        ended.clear();
        page->showUrl(fx.api.host() + "/mobile/detail.htm?method=bcdetail&openiid=AL0001");
        QVERIFY(ended.wait(20000));
        QCOMPARE(ended.first().first().toBool(), true);
        // A good load must hide the cover and not delete it, because this line still reads the
        // same pointer.
        QVERIFY(!cover->isVisible());
    }

    // An address with a scheme other than the web's is not opened (nor fetched from a host named
    // after the scheme), and the title says so; the next web page loads under the screen's title.
    void anAddressOfAnotherSchemeIsNotOpened_data() {
        QTest::addColumn<QString>("url");
        QTest::newRow("file") << "file:///etc/hostname";
        QTest::newRow("qrc") << "qrc:/pages/detail.htm";
        QTest::newRow("ftp") << "ftp://127.0.0.1/pub/item.htm";
    }
    void anAddressOfAnotherSchemeIsNotOpened() {
        QFETCH(QString, url);
        ApiFixture fx;
        AppSettings::setWebHost(AppSettings::apiHost());
        openWindow();
        UserDefaults::standardUserDefaults()->setObject(true, "ScreenTips");
        auto *page = new ALGoodsDetailsViewController;
        QSignalSpy ended(page, &ALGoodsDetailsViewController::loadEnded);
        page->setUrl(url);
        nav->pushViewController(page, false);
        QCOMPARE(page->loadedAddress(), url);
        QCOMPARE(ended.size(), 1);
        QCOMPARE(ended.first().first().toBool(), false);
        QCOMPARE(page->navigationItem()->title(), QStringLiteral("加载失败"));
        // An empty address in the web view shows that the refused one was never handed to the
        // engine.
        QVERIFY(page->webView()->url().isEmpty());

        ended.clear();
        page->showUrl(AppSettings::webHost() + "/mobile/detail.htm?method=bcdetail&openiid=AL0001");
        QVERIFY(ended.wait(20000));
        QCOMPARE(ended.first().first().toBool(), true);
        QCOMPARE(page->navigationItem()->title(), QStringLiteral("商品详情"));
        // Refuses the same address again, now after a page that loaded, to show that the title
        // changes back to the failure text. The final count of 1 belongs to the good page in
        // between.
        ended.clear();
        page->showUrl(url);
        QCOMPARE(ended.size(), 1);
        QCOMPARE(page->navigationItem()->title(), QStringLiteral("加载失败"));
        QCOMPARE(fx.api.count("/mobile/detail.htm"), 1);
    }

    void tipOnEveryAppearanceUntilItsButton() {
        openWindow();
        ALGoodsDetailsViewController *page = push("about:blank");
        TipsView *tip = TipsView::shownInWindow(window, "ScreenTips");
        QVERIFY(tip);
        // Subviews are listed from back to front, so index 1 puts the tip directly above the
        // window's first view.
        QCOMPARE(window->subviews().indexOf(tip), 1);
        QCOMPARE(tip->geometry(), QRect(QPoint(0, 0), Screen::size()));
        // Back and in again: still there, only once.
        nav->popViewControllerAnimated(false);
        // Popping the page leaves the tip on the window. It is deleted by hand so that the tip
        // found after the next push must be a new one.
        delete tip;
        page = push("about:blank");
        tip = TipsView::shownInWindow(window, "ScreenTips");
        QVERIFY(tip);
        QTest::mouseClick(tip->button, Qt::LeftButton);
        QVERIFY(UserDefaults::standardUserDefaults()->boolForKey("ScreenTips"));
        // The flag is stored as soon as the button is clicked, but the tip may go a little later,
        // so its removal is polled for.
        QTRY_VERIFY(!TipsView::shownInWindow(window, "ScreenTips"));
        nav->popViewControllerAnimated(false);
        push("about:blank");
        QVERIFY(!TipsView::shownInWindow(window, "ScreenTips"));
        Q_UNUSED(page);
    }

    // Over an item page of the web host, at every size, the tip's dashed frame lies on the
    // goods' picture and clear of its title, and its pointer runs from the 截图 button down to
    // the tip's words.
    void theTipFramesThePictureAndPointsFromItsWords_data() { screenshotFramesTheMiddle_data(); }
    // Brings three things into window coordinates and compares them: the picture and title as the
    // page lays them out, the white strokes found in the tip's drawing, and the bar button. The
    // tip's flag is left unset here, so the tip does appear.
    void theTipFramesThePictureAndPointsFromItsWords() {
        QFETCH(QSize, screen);
        Screen::setSize(screen);
        ApiFixture fx;
        AppSettings::setWebHost(AppSettings::apiHost());
        openWindow();
        auto *page = new ALGoodsDetailsViewController;
        QSignalSpy ended(page, &ALGoodsDetailsViewController::loadEnded);
        page->setUrl(AppSettings::webHost() + "/mobile/detail.htm?method=bcdetail&openiid=AL0001");
        nav->pushViewController(page, false);
        QVERIFY(ended.wait(20000));
        QCOMPARE(ended.first().first().toBool(), true);
        // Where the page lays out the picture and the title, on the window.
        QVariant boxes;
        // The script answers asynchronously, so its result is caught in boxes and the check after
        // it keeps the event loop turning until it arrives. The rectangles are relative to the web
        // view's visible area.
        page->webView()->page()->runJavaScript(
            "[document.querySelector('img'), document.querySelector('h3')].map(e => {"
            " const r = e.getBoundingClientRect(); return [r.left, r.top, r.width, r.height]; })",
            [&boxes](const QVariant &v) { boxes = v; });
        QTRY_VERIFY(boxes.isValid());
        const QPoint origin = page->webView()->mapTo(window, QPoint(0, 0));
        // Inside this test the lambda hides the member function of the same name. It shifts a box
        // by the web view's origin and rounds outwards: left 10.4 and width 100.2 become 10 to
        // 111. A missing box comes out empty.
        auto onWindow = [&](int i) {
            const QVariantList r = boxes.toList().value(i).toList();
            return QRectF(r.value(0).toDouble(), r.value(1).toDouble(), r.value(2).toDouble(),
                          r.value(3).toDouble())
                .translated(origin)
                .toAlignedRect();
        };
        const QRect picture = onWindow(0), title = onWindow(1);
        // Empty boxes must fail here, because an empty title would let the later overlap check
        // pass without proving anything.
        QVERIFY2(!picture.isEmpty() && !title.isEmpty(), qPrintable(boxes.toString()));

        TipsView *tip = TipsView::shownInWindow(window, "ScreenTips");
        QVERIFY(tip);
        QCOMPARE(tip->shades.size(), 1);
        const QRect words = tip->shades.first()->geometry();
        // The drawing's white: the frame lies below the words, the pointer above them.
        const QImage drawing = tip->img->pixmap().toImage();
        // Both start as null rectangles and grow by one pixel at a time into bounding boxes. If
        // the words end at row 200, a bright opaque pixel in row 201 counts for the frame and one
        // in row 200 for the pointer.
        QRect frame, pointer;
        for (int y = 0; y < drawing.height(); ++y)
            for (int x = 0; x < drawing.width(); ++x)
                if (qGray(drawing.pixel(x, y)) > 200 && qAlpha(drawing.pixel(x, y)) > 200)
                    (y > words.bottom() ? frame : pointer) |= QRect(x, y, 1, 1);
        QVERIFY(!frame.isEmpty() && !pointer.isEmpty());
        QVERIFY2(picture.contains(frame), qPrintable(QString("frame %1,%2 %3x%4 off the picture")
                                                         .arg(frame.x())
                                                         .arg(frame.y())
                                                         .arg(frame.width())
                                                         .arg(frame.height())));
        QVERIFY(!frame.intersects(title));
        // The pointer's lower end meets the words' shade; its upper end is under the bar's button.
        QVERIFY(pointer.bottom() >= words.top() - 1);
        // Only the pointer's bounding box is known, and the stroke may lean either way, so one of
        // the two lower corners has to touch the words. The words are grown by one pixel on each
        // side to allow for rounding.
        QVERIFY(words.adjusted(-1, -1, 1, 1).contains(QPoint(pointer.left(), pointer.bottom())) ||
                words.adjusted(-1, -1, 1, 1).contains(QPoint(pointer.right(), pointer.bottom())));
        QAbstractButton *button = nullptr;
        // Finds the bar button by its visible label. Should several match, the last one is kept.
        for (QAbstractButton *b : window->findChildren<QAbstractButton *>())
            if (b->isVisible() && b->text() == "截图")
                button = b;
        QVERIFY(button);
        const QRect buttonRect(button->mapTo(window, QPoint(0, 0)), button->size());
        // The pointer has to start within 10 points of the button's bottom and overlap it
        // sideways. With a button from 270 to 310, a pointer from 250 to 280 passes and one ending
        // at 260 does not.
        QVERIFY2(qAbs(pointer.top() - buttonRect.bottom()) <= 10 && pointer.right() >= buttonRect.left() &&
                     pointer.left() <= buttonRect.right(),
                 qPrintable(QString("pointer top %1,%2, button %3..%4 x, bottom %5")
                                .arg(pointer.right())
                                .arg(pointer.top())
                                .arg(buttonRect.left())
                                .arg(buttonRect.right())
                                .arg(buttonRect.bottom())));
    }

    // The tip test borrows these rows as well, so a size added here is checked in both places.
    void screenshotFramesTheMiddle_data() {
        QTest::addColumn<QSize>("screen");
        QTest::newRow("320x480") << QSize(320, 480);
        QTest::newRow("320x568") << QSize(320, 568);
        QTest::newRow("375x667") << QSize(375, 667);
        QTest::newRow("414x736") << QSize(414, 736);
    }
    void screenshotFramesTheMiddle() {
        QFETCH(QSize, screen);
        Screen::setSize(screen);
        openWindow();
        ALGoodsDetailsViewController *page = pushQuiet();
        QVERIFY(!page->jtBtnView()->isVisible());
        // Goes through the bar button's own signal, which also proves that it is connected. Other
        // tests call rbClick directly.
        emit page->rb()->triggered();
        ImageCropOverlay *overlay = page->imageCropper();
        QVERIFY(onWindow(overlay));
        QVERIFY(onWindow(page->jtBtnView()));
        QCOMPARE(overlay->geometry(), QRect(QPoint(0, 0), screen));
        const QList<QWidget *> stack = window->subviews();
        // The overlay covers the whole screen, including the strip where the bar lies, so the bar
        // must be stacked above it to be seen and tapped.
        QVERIFY(stack.indexOf(page->jtBtnView()) > stack.indexOf(overlay));
        QCOMPARE(page->jtBtnView()->geometry(), QRect(0, screen.height() - 44, screen.width(), 44));
        const QSize v = page->view()->size();
        // The frame is centred in the page's view, not in the screen, and is given in that view's
        // coordinates. A view of 320 by 504 gives 160 - 75 = 85 and 252 - 75 = 177.
        QCOMPARE(overlay->cropRegion(), QRectF(v.width() / 2.0 - 75, v.height() / 2.0 - 75, 150, 150));
        // The picture is the screen's view at the device's scale.
        const qreal scale = window->devicePixelRatioF();
        QCOMPARE(overlay->image().size(), v * scale);
        QCOMPARE(overlay->image().devicePixelRatio(), scale);
    }

    void restartPutsAMovedFrameBack() {
        openWindow();
        ALGoodsDetailsViewController *page = pushQuiet();
        page->rbClick();
        ImageCropOverlay *overlay = page->imageCropper();
        const QRectF first = overlay->cropRegion();
        ImageCropView *crop = overlay->cropView();
        const QPoint centre = crop->cropAreaInView().center().toPoint();
        // Feeds the drag straight to the crop view instead of sending mouse events. Beginning at
        // the centre moves the frame without changing its size.
        crop->panBegan(centre);
        crop->panChanged(centre + QPoint(-40, 60));
        QCOMPARE(overlay->cropRegion(), first.translated(-40, 60));
        QTest::mouseClick(page->jtBtnView()->btnRestar, Qt::LeftButton);
        QCOMPARE(overlay->cropRegion(), first);
        QVERIFY(onWindow(overlay));
    }

    void cancelRemovesOverlayAndBar() {
        openWindow();
        ALGoodsDetailsViewController *page = pushQuiet();
        page->rbClick();
        // A QPointer turns null if cancelling deletes the overlay, so the later check does not
        // touch a dangling pointer.
        QPointer<ImageCropOverlay> overlay = page->imageCropper();
        QTest::mouseClick(page->jtBtnView()->btnCancel, Qt::LeftButton);
        QVERIFY(!page->imageCropper());
        QVERIFY(!onWindow(overlay));
        QVERIFY(!onWindow(page->jtBtnView()));
        // A new screenshot after a cancel works again, and replaces an earlier one.
        page->rbClick();
        QPointer<ImageCropOverlay> second = page->imageCropper();
        page->rbClick();
        // No event loop runs between the click and this check, so the earlier overlay has to be
        // destroyed at once and not through a deferred delete.
        QVERIFY(!second);
        QVERIFY(onWindow(page->imageCropper()));
        QCOMPARE(window->findChildren<ImageCropOverlay *>().size(), 1);
    }

    void saveAsksThenSavesTheCut() {
        openWindow();
        ALGoodsDetailsViewController *page = pushQuiet();
        page->rbClick();
        ImageCropOverlay *overlay = page->imageCropper();
        // Region and picture are copied now because a successful save removes the overlay, and the
        // saved file is compared with them afterwards.
        const QRectF region = overlay->cropRegion();
        const QImage shot = overlay->image();

        QTest::mouseClick(page->jtBtnView()->btnSave, Qt::LeftButton);
        AlertView *question = shownAlert();
        QVERIFY(question);
        QCOMPARE(question->title(), QString());
        QCOMPARE(question->message(), QString("保存图片到相册吗？"));
        QCOMPARE(question->buttonTitles(), QStringList({"取消", "确定"}));
        // Button 0 declines: nothing is saved, and both the overlay and the bar stay up for
        // another try.
        QTest::mouseClick(question->buttonAtIndex(0), Qt::LeftButton);
        QVERIFY(onWindow(page->imageCropper()));
        QVERIFY(onWindow(page->jtBtnView()));
        QVERIFY(PhotoAlbum::savedImages().isEmpty());

        QTest::mouseClick(page->jtBtnView()->btnSave, Qt::LeftButton);
        QTest::mouseClick(shownAlert()->buttonAtIndex(1), Qt::LeftButton);
        const QStringList saved = PhotoAlbum::savedImages();
        QCOMPARE(saved.size(), 1);
        const qreal scale = shot.devicePixelRatio();
        const QImage cut(saved.first());
        QCOMPARE(cut.size(), QSize(150, 150) * scale);
        // Converts the region from points to pixels. At a scale of 2, a frame at (85, 177) starts
        // at pixel (170, 354) and is 300 by 300.
        const QRect pixels(QPointF(region.topLeft() * scale).toPoint(), cut.size());
        // Images in different formats compare as unequal, and the file may load in another format
        // than the screenshot, so both are converted first.
        QCOMPARE(cut.convertToFormat(QImage::Format_ARGB32),
                 shot.copy(pixels).convertToFormat(QImage::Format_ARGB32));
        QVERIFY(!page->imageCropper());
        QVERIFY(!onWindow(page->jtBtnView()));
    }

    void failedSaveKeepsTheCut() {
        openWindow();
        ALGoodsDetailsViewController *page = pushQuiet();
        page->rbClick();
        // The album's folder cannot be made: a file stands in its place.
        QDir(DataDir::path()).rmdir("Pictures");
        QFile blocker(QDir(DataDir::path()).filePath("Pictures"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        QTest::mouseClick(page->jtBtnView()->btnSave, Qt::LeftButton);
        QTest::mouseClick(shownAlert()->buttonAtIndex(1), Qt::LeftButton);
        // The failure notice is now the last alert, in place of the question. The overlay and the
        // bar must outlast it, so the cut is not lost.
        AlertView *failure = shownAlert();
        QVERIFY(failure);
        QCOMPARE(failure->message(), QString("保存失败"));
        QVERIFY(onWindow(page->imageCropper()));
        QVERIFY(onWindow(page->jtBtnView()));
    }

    // The overlay on its own at twice the scale: the cut is the framed part in pixels.
    void cutAtTwiceTheScale() {
        Quarters view;
        view.resize(200, 300);
        const QImage shot = ViewSnapshot::imageOfView(&view, 2);
        QCOMPARE(shot.size(), QSize(400, 600));
        QCOMPARE(shot.devicePixelRatio(), 2.0);
        // The picture is placed 64 points down and fills the rest of the overlay, as 64 + 300 =
        // 364. Crop regions count from the picture's corner, not from the overlay's.
        ImageCropOverlay overlay(QRect(0, 0, 200, 364));
        overlay.setImage(shot, QRect(0, 64, 200, 300));
        overlay.setCropRegion(QRectF(90, 140, 20, 20)); // across the middle of the four colours
        const QImage cut = overlay.croppedImage();
        QCOMPARE(cut.size(), QSize(40, 40));
        QCOMPARE(cut.devicePixelRatio(), 2.0);
        // The region's centre (100, 150) is where the colours meet, so the seams fall at pixel 20
        // of the 40-pixel cut. Samples at 5 and 35 lie well to either side of them.
        QCOMPARE(cut.pixelColor(5, 5), QColor(Qt::red));
        QCOMPARE(cut.pixelColor(35, 5), QColor(Qt::green));
        QCOMPARE(cut.pixelColor(5, 35), QColor(Qt::blue));
        QCOMPARE(cut.pixelColor(35, 35), QColor(Qt::yellow));
        // A region past the picture's edge is clipped to it.
        overlay.setCropRegion(QRectF(150, 250, 150, 150));
        // The origin stays and the size shrinks: 200 - 150 and 300 - 250 both leave 50.
        QCOMPARE(overlay.cropRegion(), QRectF(150, 250, 50, 50));
    }
};

// The generated moc file is included after this because the Q_OBJECT class is declared in a source
// file and not in a header.
SF_TEST_MAIN(TestTaobaoItemPage)
#include "tst_taobao_item_page.moc"

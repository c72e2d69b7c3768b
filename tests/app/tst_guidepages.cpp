/*
 * Checks the full-window guide at four screen sizes, how its two pages come to rest after
 * scrolling, how it is shown and left, and which start picture the advert picks for a screen
 * height. Guide tests go through openWindow, which fixes the screen size first, then show the
 * guide and read it back through the shared instance. Data functions feed the test of the same
 * name row by row, and cleanup undoes the global state between rows. The advert tests need no
 * window and work on names, addresses and an unshown view.
 */
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QWheelEvent>

#include "app/ADView.h"
#include "app/DawnpageViewController.h"
#include "platform/store/UserDefaults.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"
#include "support/MouseDrag.h"
#include "support/Screenshot.h"
#include "support/TestMain.h"
#include "widgets/PictureView.h"

// The guide pages over the window and the launch advert's pictures, per screen size.
class GuidePagesTest : public QObject {
    Q_OBJECT

    Window *window = nullptr;

    // The size is set and the former shared guide dropped before the new window exists, so the
    // guide shown next is laid out for this size. Call it once per test: cleanup deletes only the
    // window held last.
    void openWindow(const QSize &size) {
        Screen::setSize(size);
        DawnpageViewController::reset();
        window = new Window;
        window->makeKeyAndVisible();
    }
    DawnpageViewController *guide() { return DawnpageViewController::sharedGuide(); }

private slots:
    // At scale 0 most tests can compare straight after a call; enterEndsTheFirstLaunchOnce raises
    // it to see the states in between.
    void initTestCase() { Animation::setScale(0); }
    // QtTest runs this after every row, also when a failed check has returned early, so scale and
    // screen size are put back here rather than at the end of a test. The guide goes before the
    // window because its view is a child of that window.
    void cleanup() {
        DawnpageViewController::reset();
        delete window;
        // A test that opens no window then deletes a null pointer, which does nothing.
        window = nullptr;
        Animation::setScale(0);
        Screen::setSize(QSize(375, 667));
    }

    void picturesAndEnterArea_data() {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QStringList>("pictures");
        // Distance from the bottom of the screen up to the button's centre: 130 on a 667 screen
        // puts the centre at y 537.
        QTest::addColumn<int>("aboveBottom");
        QTest::newRow("480") << QSize(320, 480) << QStringList{"002", "003"} << 60;
        QTest::newRow("568") << QSize(320, 568) << QStringList{"2", "3"} << 100;
        QTest::newRow("667") << QSize(375, 667) << QStringList{"2", "3"} << 130;
        QTest::newRow("736") << QSize(414, 736) << QStringList{"2", "3"} << 145;
    }
    void picturesAndEnterArea() {
        QFETCH(QSize, screen);
        QFETCH(QStringList, pictures);
        QFETCH(int, aboveBottom);
        openWindow(screen);
        DawnpageViewController::show();
        QCOMPARE(guide()->pictureNames(), pictures);
        QVERIFY(guide()->isOnScreen());
        QCOMPARE(guide()->view()->parentWidget(), window);
        // The guide leaves the top 20 uncovered, so on 375 x 667 its view is 647 high, while the
        // scrolled content below keeps the full 667.
        QCOMPARE(guide()->view()->geometry(), QRect(0, 20, screen.width(), screen.height() - 20));
        ScrollView *pages = guide()->pageScroll();
        QVERIFY(pages->isPagingEnabled());
        QVERIFY(!pages->bounces());
        QCOMPARE(pages->contentSize(), QSizeF(screen.width() * 2, screen.height()));
        const QList<PictureView *> views = pages->contentView()->findChildren<PictureView *>();
        QCOMPARE(views.size(), 2);
        for (PictureView *v : views)
            QVERIFY(!v->pixmap().isNull());

        QPushButton *enter = guide()->enterButton();
        QCOMPARE(enter->size(), QSize(144, 47));
        // In the last page's coordinates (the guide's, shifted by one page).
        const QRectF area(enter->geometry());
        // Half a pixel is allowed because the button sits on whole pixels: 144 wide, it cannot
        // centre on 187.5, and 47 high, its centre always ends in .5.
        QVERIFY(qAbs(area.center().x() - screen.width() / 2.0) <= 0.5);
        QVERIFY(qAbs(area.center().y() - (screen.height() - aboveBottom)) <= 0.5);

        // The button is on the second page, so the picture is taken there.
        pages->setContentOffset(QPointF(screen.width(), 0));
        saveScreenshot(window, QString("guide_%1").arg(screen.height()));
    }

    // However the pages are scrolled, they come to rest on a page, never between two.
    void pagesSnapAfterWheelAndDrag_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("startPage");
        QTest::addColumn<int>("distance"); // towards the next page
        // Pages are 375 wide, so rest is at 0 or 375. A slow drag turns the page past half, 187.5:
        // 250 does, 120 does not. A flick turns it with only 80, a wheel notch with 60, and a
        // touchpad with a third of the page.
        QTest::addColumn<qreal>("restsAt");
        QTest::newRow("touchpad on by a third") << "touchpad" << 0 << 125 << 375.0;
        QTest::newRow("touchpad back by a third") << "touchpad" << 1 << -125 << 0.0;
        QTest::newRow("touchpad barely moved") << "touchpad" << 0 << 20 << 0.0;
        QTest::newRow("mouse wheel, one notch") << "wheel" << 0 << 60 << 375.0;
        QTest::newRow("mouse wheel back, one notch") << "wheel" << 1 << -60 << 0.0;
        QTest::newRow("drag past half") << "drag" << 0 << 250 << 375.0;
        QTest::newRow("drag under half") << "drag" << 0 << 120 << 0.0;
        QTest::newRow("drag back past half") << "drag" << 1 << -250 << 0.0;
        QTest::newRow("drag back under half") << "drag" << 1 << -120 << 375.0;
        QTest::newRow("flick back") << "flick" << 1 << -80 << 0.0;
        QTest::newRow("flick on") << "flick" << 0 << 80 << 375.0;
    }
    void pagesSnapAfterWheelAndDrag() {
        QFETCH(QString, how);
        QFETCH(int, startPage);
        QFETCH(int, distance);
        QFETCH(qreal, restsAt);
        Animation::setScale(0);
        openWindow(QSize(375, 667));
        DawnpageViewController::show();
        ScrollView *pages = guide()->pageScroll();
        pages->setContentOffset(QPointF(375 * startPage, 0));
        const QPointF at(187, 300);
        auto wheel = [&](QPoint pixels, QPoint angle, Qt::ScrollPhase phase) {
            QWheelEvent e(at, pages->mapToGlobal(at), pixels, angle, Qt::NoButton, Qt::NoModifier, phase,
                          false);
            QApplication::sendEvent(pages, &e);
        };
        if (how == "touchpad") {
            wheel({}, {}, Qt::ScrollBegin);
            // Deltas are negative towards the next page, as the content moves left.
            wheel(QPoint(-distance / 2, 0), QPoint(-distance / 2, 0), Qt::ScrollUpdate);
            wheel(QPoint(-distance / 2, 0), QPoint(-distance / 2, 0), Qt::ScrollUpdate);
            // Halving in integers loses the odd pixel: 125 gives two steps of 62, so the offset is
            // 124, or 251 when going back from 375.
            QCOMPARE(pages->contentOffset().x(), 375.0 * startPage + distance / 2 * 2);
            wheel({}, {}, Qt::ScrollEnd);
            QCOMPARE(pages->contentOffset().x(), restsAt);
        } else if (how == "wheel") {
            // One notch is an angle of 120, twice the 60 pixels the view is expected to move at
            // once.
            wheel({}, QPoint(-distance * 2, 0), Qt::NoScrollPhase);
            QCOMPARE(pages->contentOffset().x(), 375.0 * startPage + distance);
            // A plain wheel sends no end phase, so the page settles some time later and has to be
            // waited for.
            QTRY_COMPARE(pages->contentOffset().x(), restsAt);
        } else {
            // Starting near the side it moves away from keeps the drag inside the 375 width: 300
            // to 50, or 60 to 310.
            const QPoint from(distance > 0 ? 300 : 60, 300);
            MouseDrag::drag(pages, from, from - QPoint(distance, 0), how == "flick");
            QCOMPARE(pages->contentOffset().x(), restsAt);
        }
        QCOMPARE(pages->contentOffset().y(), 0.0);
    }

    void enterEndsTheFirstLaunchOnce() {
        openWindow(QSize(375, 667));
        // Set beforehand so that finding it false later proves that the button cleared it.
        UserDefaults::standardUserDefaults()->setBool(true, "firstLaunch");
        Animation::setScale(1);
        DawnpageViewController::show();
        // A second show while the first is still under way must not add another guide.
        DawnpageViewController::show();
        QCOMPARE(window->findChildren<ScrollView *>().size(), 1);
        QTRY_VERIFY(!guide()->animating());

        QPushButton *enter = guide()->enterButton();
        guide()->pageScroll()->setContentOffset(QPointF(375, 0));
        QVERIFY(enter->isVisible());
        QTest::mouseClick(enter, Qt::LeftButton);
        QVERIFY(guide()->animating());
        // This click lands while the guide is already leaving; it must neither cut that short nor
        // start it over. The flag is cleared by then, before the guide is gone.
        QTest::mouseClick(enter, Qt::LeftButton);
        QVERIFY(guide()->isOnScreen());
        QVERIFY(!UserDefaults::standardUserDefaults()->boolForKey("firstLaunch"));
        QTRY_VERIFY(!guide()->isOnScreen());
        QVERIFY(!guide()->animating());

        // Shown again (the about screen), it starts at the first page.
        DawnpageViewController::show();
        // It was left on the second page, at 375, so showing has to set the offset back.
        QCOMPARE(guide()->pageScroll()->contentOffset(), QPointF(0, 0));
        QTRY_VERIFY(!guide()->animating());
        DawnpageViewController::hide();
        QTRY_VERIFY(!guide()->isOnScreen());
    }

    void advertStartPicture_data() {
        QTest::addColumn<int>("height");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QString>("remote");
        QTest::newRow("480") << 480 << "starimg_4s.png"
                             << "http://h/ad/4s.png";
        QTest::newRow("568") << 568 << "starimg_5.png"
                             << "http://h/ad/5.png";
        QTest::newRow("667") << 667 << "starimg_6.png"
                             << "http://h/ad/6.png";
        QTest::newRow("736") << 736 << "starimg_6p.png"
                             << "http://h/ad/6p.png";
        // A height outside the four known ones has no start picture and keeps the address as
        // given.
        QTest::newRow("1105") << 1105 << ""
                              << "http://h/ad/start.jpg";
    }
    void advertStartPicture() {
        QFETCH(int, height);
        QFETCH(QString, picture);
        QFETCH(QString, remote);
        QCOMPARE(ADView::startImageName(height), picture);
        // Only the part after the last slash is exchanged, start.jpg becoming 5.png at 568;
        // without a slash the text comes back unchanged.
        QCOMPARE(ADView::variantUrl("http://h/ad/start.jpg", height), remote);
        QCOMPARE(ADView::variantUrl("noslash", height), QString("noslash"));
    }

    void advertLoadsFromItsInterfaceFile() {
        Screen::setSize(QSize(320, 568));
        ADView *ad = ADView::initWithXib();
        QCOMPARE(ad->geometry(), QRect(0, 0, 320, 568));
        QCOMPARE(ad->mainBounds(), QRect(0, 0, 320, 568));
        QVERIFY(!ad->imgAd->pixmap().isNull());
        // Taken before loading, as the reference for the comparison below.
        const QImage start = ad->grab().toImage();
        // A picture that never arrives (or arrives late) leaves the start picture in view.
        ad->adViewLoadImage("http://127.0.0.1:1/ad/start.jpg");
        // The front picture is emptied by the call while the one behind it is filled, which is why
        // the drawn result stays the same.
        QVERIFY(ad->imgAd->pixmap().isNull());
        QVERIFY(!ad->imgBg->pixmap().isNull());
        QCOMPARE(ad->grab().toImage(), start);
        delete ad;
    }
};

SF_TEST_MAIN(GuidePagesTest)
#include "tst_guidepages.moc"

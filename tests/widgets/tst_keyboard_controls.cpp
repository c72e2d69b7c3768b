/*
 * Moves through controls with the Tab key and checks that the focus ring is painted on the one
 * that has focus, and that Space and Return act like a tap. Each test builds a new window and
 * makes it active, since key focus goes to the active window, then walks to the control with
 * tabTo(). Ring checks read single pixels from a grabbed image and compare them with the palette;
 * key checks read the taps recorded by small delegates.
 */
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "platform/system/Timer.h"
#include "platform/ui/Animation.h"
#include "platform/ui/FocusRing.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/Window.h"
#include "support/KeySteps.h"
#include "support/TestMain.h"
#include "widgets/ImagePlayerView.h"
#include "widgets/ImageView.h"
#include "widgets/PageControl.h"
#include "widgets/Palette.h"
#include "widgets/UIGridView.h"
#include "widgets/util/UIUtil.h"

namespace {
class KeyTiles : public UIGridViewDelegate {
public:
    QList<std::pair<int, int>> taps;
    int numberOfCellsOfGridView(UIGridView *) override { return 4; }
    int numberOfColumnsOfGridView(UIGridView *) override { return 2; }
    qreal heightForRowAt(UIGridView *, int) override { return 60; }
    qreal widthForColumnAt(UIGridView *, int) override { return 150; }
    UIGridViewCell *cellForRowAt(UIGridView *grid, int, int) override {
        UIGridViewCell *cell = grid->dequeueReusableCell();
        // The tiles have no content that depends on their position, so a recycled one can be
        // returned as it is.
        return cell ? cell : new UIGridViewCell;
    }
    void didSelectRowAt(UIGridView *, int row, int column, UIGridViewCell *) override {
        taps.append({row, column});
    }
};

class KeySlides : public ImagePlayerViewDelegate {
public:
    QList<int> taps;
    int numberOfItems() override { return 3; }
    void imagePlayerView(ImagePlayerView *, ImageView *, int) override {}
    void imagePlayerView(ImagePlayerView *, int index) override { taps << index; }
};

// Reads one pixel in from the left side at mid height. A ring drawn inside the widget's own
// rectangle crosses this point, and grab() sees nothing painted outside that rectangle.
QColor leftEdge(QWidget *widget) {
    return widget->grab().toImage().pixelColor(1, widget->height() / 2);
}
} // namespace

using KeySteps::focus;
using KeySteps::tabTo;

class KeyboardControlsTest : public QObject {
    Q_OBJECT
    Window *window = nullptr;
    ViewController *root = nullptr;

    void show() {
        window = new Window;
        root = new ViewController;
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        QApplication::setActiveWindow(window);
    }

private slots:
    void initTestCase() {
        Animation::setScale(0);
        // With the clock held, the banner cannot turn by itself between two key presses and change
        // the page under test.
        Timer::setManualClock(true);
        UIUtil::initUI();
    }
    void cleanup() {
        delete window;
        delete root;
    }

    // The control the keyboard is on wears the ring in the palette's colour, inside its own
    // rectangle; a click ends it, and focus given without keys shows none.
    void focusRingIsDrawnInThePaletteColour() {
        show();
        auto *button = new QPushButton("提现", root->view());
        // A flat white face without a border makes sure that any ring colour at the edge comes
        // from the ring.
        button->setStyleSheet("QPushButton { background: white; border: none; }");
        button->setGeometry(20, 100, 200, 44);
        button->show();
        // Focus given by code arrives without a key press, so the ring must stay away although the
        // button has focus.
        button->setFocus();
        QVERIFY(leftEdge(button) != Palette::focusRing);

        // Takes the focus off the button first, so that it is reached again by Tab and not simply
        // found there.
        root->view()->setFocus();
        QVERIFY(tabTo(window, button));
        QCOMPARE(leftEdge(button), Palette::focusRing);
        QCOMPARE(button->geometry(), QRect(20, 100, 200, 44));
        const QImage shot = button->grab().toImage();
        // The centre of the 200 x 44 button keeps its own colour: the ring is an outline, not a
        // fill.
        QVERIFY(shot.pixelColor(100, 22) != Palette::focusRing);

        QTest::mouseClick(root->view(), Qt::LeftButton, {}, QPoint(5, 400));
        QVERIFY(leftEdge(button) != Palette::focusRing);
    }

    // The tab bar draws the ring round the one item the keyboard is on.
    void tabBarRingsTheFocusedItem() {
        window = new Window;
        auto *frame = new TabBarController(window);
        auto *a = new ViewController, *b = new ViewController;
        a->tabBarItem()->setTitle("首页");
        b->tabBarItem()->setTitle("店铺");
        frame->setViewControllers({a, b});
        window->setRootViewController(frame);
        window->makeKeyAndVisible();
        QApplication::setActiveWindow(window);
        TabBar *bar = frame->tabBar();
        QVERIFY(tabTo(window, bar));
        // tabTo() stops at the bar with its first item current. One more Tab stays inside the bar
        // and goes to index 1, so a single widget holds several stops.
        QTest::keyClick(bar, Qt::Key_Tab);
        QCOMPARE(bar->focusedIndex(), 1);
        const QImage shot = bar->grab().toImage();
        const QRect second = bar->itemRect(1), first = bar->itemRect(0);
        // The two items are sampled at the same place, their left side at mid height, so the
        // difference can only come from which one is focused.
        QCOMPARE(shot.pixelColor(second.left(), second.center().y()), Palette::focusRing);
        QVERIFY(shot.pixelColor(first.left(), first.center().y()) != Palette::focusRing);
    }

    // The grid's tiles and the banner's slides are pressed by Space and Return as by a tap.
    void tilesAndSlidesArePressedByKeys_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Space") << int(Qt::Key_Space);
        QTest::newRow("Return") << int(Qt::Key_Return);
    }
    void tilesAndSlidesArePressedByKeys() {
        QFETCH(int, key);
        show();
        KeyTiles tiles;
        auto *grid = new UIGridView(root->view());
        // Two rows of 60 and two columns of 150 fit into 375 x 200, so the tile wanted exists
        // without scrolling. The banner starts at y 300, clear of the grid.
        grid->setGeometry(0, 0, 375, 200);
        grid->setUiGridViewDelegate(&tiles);
        grid->reloadData();
        grid->show();
        KeySlides slides;
        auto *banner = new ImagePlayerView(&slides, root->view());
        banner->setGeometry(0, 300, 375, 150);
        banner->show();

        // Row 1 and column 1 is the last of the four tiles. value() gives null when the tile is
        // missing, which the next line reports instead of crashing.
        UIGridViewCell *tile = grid->rowView(1)->contentView()->findChildren<UIGridViewCell *>().value(1);
        QVERIFY(tile);
        QVERIFY(tabTo(window, tile));
        QTest::keyClick(tile, Qt::Key(key));
        QCOMPARE(tiles.taps, (QList<std::pair<int, int>>{{1, 1}}));

        QWidget *slide = banner->slides().value(1);
        QVERIFY(tabTo(window, slide));
        QTest::keyClick(slide, Qt::Key(key));
        // The slide itself takes the key and reports its own index, 1, whichever page was showing.
        QCOMPARE(slides.taps, QList<int>{1});

        // The banner's dots, over its lower edge, read after its slides, and move on a page as
        // a tap on their right half does.
        PageControl *dots = banner->pageControl();
        QCOMPARE(KeySteps::chain(window, 2), (QList<QWidget *>{banner->slides().value(2), dots}));
        // Read here and not assumed to be 0, so the checks below depend just on one step forward
        // and one step back.
        const int page = dots->currentPage();
        QTest::keyClick(dots, Qt::Key(key));
        QCOMPARE(dots->currentPage(), page + 1);
        QTest::keyClick(dots, Qt::Key_Left);
        QCOMPARE(dots->currentPage(), page);
    }
};

SF_TEST_MAIN(KeyboardControlsTest)
#include "tst_keyboard_controls.moc"

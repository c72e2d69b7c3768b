#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "platform/ui/Animation.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "support/TestMain.h"
#include "widgets/EzUITapGestureRecognizer.h"
#include "widgets/NavSearchBar.h"
#include "widgets/NoDataCell.h"
#include "widgets/Palette.h"
#include "widgets/PictureView.h"
#include "widgets/ScrollBtn.h"
#include "widgets/TableViewCell.h"
#include "widgets/WidgetRender.h"
#include "widgets/util/UIUtil.h"

namespace {
// The goods grid cell as far as the tap filter sees it: a class of that name, our own to this
// file (the real one lives in the goods library, which the test program loads too).
class ProductCell : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QObject *addButton READ addButton)
    Q_PROPERTY(bool touchAddButton READ touchAddButton WRITE setTouchAddButton)
public:
    // The geometry fixes the points used by the tap test: the add button covers x 110 to 139 and y
    // 160 to 189, the title x 10 to 109 and y 10 to 29. Moving either one means changing the rows
    // of that test too.
    ProductCell() {
        resize(150, 200);
        m_add = new QWidget(this);
        m_add->setGeometry(110, 160, 30, 30);
        m_add->setAttribute(Qt::WA_TransparentForMouseEvents); // the grid cell's subviews take no touches
        title = new QLabel("标题", this);
        title->setGeometry(10, 10, 100, 20);
    }
    QObject *addButton() const { return m_add; }
    bool touchAddButton() const { return m_touch; }
    void setTouchAddButton(bool on) { m_touch = on; }
    QLabel *title;

private:
    QWidget *m_add;
    bool m_touch = false;
};
} // namespace

// Gives the same count for every section and takes its cells from the table's reuse pool, so a
// cell must be registered under "Row" before the table reloads. The count is public so that a test
// can empty the table and reload it.
class Rows : public TableViewDataSource {
public:
    int numberOfRows(TableView *, int) override { return rows; }
    TableCell *cellForRow(TableView *table, const IndexPath &) override {
        return table->dequeueReusableCell("Row");
    }
    int rows = 100;
};

// Writes all callbacks into one list, so a comparison checks their order and number as well as
// their content.
class SearchListener : public NavSearchBarDelegate {
public:
    void startEditSearch() override { events << "start"; }
    void didChange(const QString &inserted) override { events << "change:" + inserted; }
    void ClickSearch() override { events << "search"; }
    void clean() override { events << "clean"; }
    QStringList events;
};

class TestListHelpers : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Animation::setScale(0); }

    void tableViewCellLook() {
        TableViewCell cell("Row");
        cell.resize(320, 60);
        cell.contentView()->resize(320, 60);
        cell.setContentBackgroundColor(Qt::white);
        auto *pic = new PictureView(QRect(10, 10, 40, 40), cell.contentView());
        QImage image(40, 40, QImage::Format_RGB32);
        image.fill(QColor(60, 110, 200));
        pic->setImage(image);
        auto *box = new QWidget(cell.contentView());
        // This picture sits one level deeper, inside a plain box. It must keep its alpha of 1.0
        // while the picture directly in the content view drops to 0.5: highlighting dims direct
        // children and does not search further down.
        auto *deep = new PictureView(QRect(0, 0, 5, 5), box);

        cell.setHighlighted(true);
        QCOMPARE(cell.contentBackgroundColor(), UIUtil::highlightColor());
        QCOMPARE(pic->alpha(), 0.5);
        QCOMPARE(deep->alpha(), 1.0);
        renderArtifact(&cell, "TableViewCell_highlighted");
        cell.setHighlighted(false);
        QCOMPARE(cell.contentBackgroundColor(), QColor(Qt::white));
        QCOMPARE(pic->alpha(), 1.0);
        // One look for both: unhighlighting a selected row shows the normal look.
        cell.setSelected(true);
        cell.setHighlighted(false);
        QCOMPARE(cell.contentBackgroundColor(), QColor(Qt::white));
        QVERIFY(cell.isSelected());
    }

    void tableViewCellHairline() {
        TableViewCell cell;
        cell.awakeFromNib(); // no line: nothing happens
        auto *line = new QWidget(cell.contentView());
        // The line starts 3 high and must end 1 high, with its left, top and width untouched.
        line->setGeometry(15, 59, 305, 3);
        cell.setL(line);
        cell.awakeFromNib();
        QCOMPARE(line->geometry(), QRect(15, 59, 305, 1));
    }

    void noDataCell() {
        NoDataCell *cell = NoDataCell::instanceNoDataCell();
        // Deletes the cell when the test ends, also when a failed check returns early.
        QScopedPointer<NoDataCell> owner(cell);
        QVERIFY(!cell->img()->pixmap().isNull());
        QCOMPARE(cell->lbtitle()->text(), QString("暂无数据"));
        renderArtifact(cell, "NoDataCell", Qt::white);
        const QImage before = cell->img()->pixmap().toImage();
        // Each argument stands for itself: an empty one leaves its part alone. The calls below
        // change the title without the picture, then the picture without the title.
        cell->changeImage(QString(), QString());
        QCOMPARE(cell->img()->pixmap().toImage(), before);
        QCOMPARE(cell->lbtitle()->text(), QString("暂无数据"));
        cell->changeImage(QString(), "没有订单");
        QCOMPARE(cell->lbtitle()->text(), QString("没有订单"));
        QCOMPARE(cell->img()->pixmap().toImage(), before);
        cell->changeImage("select.png", QString());
        QVERIFY(cell->img()->pixmap().toImage() != before);
    }

    void scrollBtnShowsPastOneThousand_data() {
        QTest::addColumn<QVariantList>("offsets");
        QTest::addColumn<bool>("shown");
        // The limit itself does not count: 1000 keeps the button hidden, 1000.5 shows it.
        QTest::newRow("exactly 1000") << QVariantList{1000.0} << false;
        QTest::newRow("just past") << QVariantList{1000.5} << true;
        // The last offset decides, so 999 hides what 1500 and 2000 had shown.
        QTest::newRow("past, then back") << QVariantList{1500, 2000, 999} << false;
        // An invalid QVariant converts to 0, which would hide the button if it were taken as an
        // offset; it has to be skipped.
        QTest::newRow("absent value changes nothing") << QVariantList{1500, QVariant()} << true;
        QTest::newRow("repeats") << QVariantList{1200, 1200, 1300} << true;
    }
    void scrollBtnShowsPastOneThousand() {
        QFETCH(QVariantList, offsets);
        QFETCH(bool, shown);
        // Declared before the table on purpose: locals are destroyed in reverse order, so the
        // table leaves its parent first and the screen does not try to delete an object on the
        // stack.
        QWidget screen;
        screen.resize(320, 480);
        // The list under the button: it shows over its own list only.
        TableView table(&screen);
        table.setGeometry(screen.rect());
        ScrollBtn *btn = ScrollBtn::initWithXib();
        btn->setParent(&screen);
        btn->show();
        screen.show();
        btn->setScrollBtn(&table, QPointF(280, 400));
        QVERIFY(btn->isHidden());
        // The point is the button's centre, and half of its 40 by 40 size comes off: 280 - 20 =
        // 260 and 400 - 20 = 380.
        QCOMPARE(btn->pos(), QPoint(260, 380)); // centred on the point
        for (const QVariant &v : offsets)
            btn->setOffSetY(v);
        QCOMPARE(!btn->isHidden(), shown);
    }

    void scrollBtnTapGoesToTheTop() {
        QWidget screen;
        screen.resize(320, 480);
        auto *table = new TableView(&screen);
        table->setGeometry(0, 0, 320, 480);
        Rows rows;
        table->registerCell("Row", [] { return new TableViewCell("Row"); });
        table->setRowHeight(60);
        table->setDataSource(&rows);
        table->reloadData();
        auto *btn = ScrollBtn::initWithXib();
        btn->setParent(&screen);
        screen.show();
        btn->setScrollBtn(table, QPointF(280, 400));
        // 100 rows of 60 make 6000 points of content, so 3000 is well inside the range that a 480
        // high table can scroll.
        table->setContentOffset(QPointF(0, 3000));
        // The offset is handed over by hand; here the test plays the part of the list's owner, who
        // passes each scroll on to the button.
        btn->setOffSetY(table->contentOffset().y());
        QVERIFY(btn->isVisible());
        renderArtifact(&screen, "ScrollBtn_over_list", Qt::white);
        QTest::mouseClick(btn->button(), Qt::LeftButton);
        QVERIFY(btn->isDragging());
        QVERIFY(!btn->isStopDragging());
        QCOMPARE(table->contentOffset(), QPointF(0, 0));

        // An empty table, or a list that is neither a table nor a grid: only the flags change.
        rows.rows = 0;
        table->reloadData();
        // Cleared first, so the check after the click proves that the click sets it again even
        // with no rows to scroll to.
        btn->setIsDragging(false);
        btn->scrollBtnClick();
        QVERIFY(btn->isDragging());
        ScrollView plain(&screen);
        plain.setContentSize({320, 5000});
        plain.setContentOffset(QPointF(0, 2000));
        btn->setScrollBtn(&plain, QPointF(280, 400));
        // Set to the opposite of the expected value, so that the click is seen to clear it.
        btn->setIsStopDragging(true);
        btn->scrollBtnClick();
        QVERIFY(!btn->isStopDragging());
        QCOMPARE(plain.contentOffset(), QPointF(0, 2000));
    }

    // On a window with the tab bar showing, the button sits above the bar as far as it would sit
    // above the bottom edge, and a click on the last tab reaches the tab, not the button.
    void scrollBtnKeepsClearOfTheTabBar_data() {
        QTest::addColumn<bool>("tabBar");
        QTest::addColumn<QPoint>("centre");
        // The wanted centre is 30 above the bar's top edge: 568 - 49 = 519, less 30 gives 489.
        // Without the bar it is 30 above the window's bottom, 538.
        QTest::newRow("tab bar") << true << QPoint(290, 568 - 49 - 30);
        QTest::newRow("no tab bar") << false << QPoint(290, 538);
    }
    void scrollBtnKeepsClearOfTheTabBar() {
        QFETCH(bool, tabBar);
        QFETCH(QPoint, centre);
        Screen::setSize({320, 568});
        Window window;
        window.resize(320, 568);
        auto *table = new TableView(&window);
        table->setGeometry(0, 0, 320, 568);
        table->setContentSize({320, 5000});
        auto *bar = new TabBar(&window);
        bar->setGeometry(0, 568 - TabBar::Height, 320, TabBar::Height);
        QList<TabBarItem *> items;
        for (const char *title : {"首页", "店铺", "收入", "更多"}) {
            items << new TabBarItem(bar);
            items.last()->setTitle(QString::fromUtf8(title));
        }
        bar->setItems(items);
        // The visibility is settled before the button goes onto the window; the button's place
        // depends on whether the bar shows, not on whether it exists.
        bar->setVisible(tabBar);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        ScrollBtn *btn = ScrollBtn::initWithXib();
        // Both rows pass the same point, 30 in from the right and bottom edges. Any lift above the
        // bar comes from the button itself.
        btn->setScrollBtn(table, QPointF(320 - 30, 568 - 30));
        btn->putOnWindow(&window);
        table->setContentOffset(QPointF(0, 3000));
        btn->setOffSetY(table->contentOffset().y());
        QVERIFY(btn->isVisible());
        // QRect::center() rounds down for even sizes: a button 40 wide from x 270 ends at 309, and
        // its centre reads 289. Adding 1 gives the true centre of 290.
        QCOMPARE(btn->geometry().center() + QPoint(1, 1), centre);
        if (!tabBar)
            return;
        QSignalSpy tapped(bar, &TabBar::itemTapped);
        // The click goes to the native window, not to a chosen widget, so Qt finds the target by
        // position. A button lying over the tab would take it. With four tabs on 320 points each
        // is 80 wide, and x 290 falls on index 3.
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, QPoint(290, 538));
        QCOMPARE(tapped.size(), 1);
        QCOMPARE(tapped.first().first().toInt(), 3);
        // A click that had landed on the button would have scrolled the table to the top.
        QCOMPARE(table->contentOffset().y(), 3000.0);
        btn->takeOffWindow();
        delete btn;
    }

    // Taken off the window (its screen gone), a list that still scrolls far down never shows the
    // button as a window of its own.
    void scrollBtnOffTheWindowStaysHidden() {
        Window window;
        window.resize(320, 568);
        auto *table = new TableView(&window);
        table->setGeometry(window.rect());
        ScrollBtn *btn = ScrollBtn::initWithXib();
        // Declared after the window and so destroyed before it: the button is deleted exactly
        // once, whether or not the window is still its parent.
        const QScopedPointer<ScrollBtn> owner(btn);
        btn->setScrollBtn(table, QPointF(290, 538));
        btn->putOnWindow(&window);
        window.show();
        btn->takeOffWindow();
        // Far past the 1000 limit, an offset that shows the button while it has a place to show
        // in.
        btn->setOffSetY(3000.0);
        QVERIFY(btn->isHidden());
    }

    void navSearchBar() {
        NavSearchBar *bar = NavSearchBar::initWithXib();
        QScopedPointer<NavSearchBar> owner(bar);
        SearchListener listener;
        bar->setDelegate(&listener);
        bar->show();
        QCOMPARE(bar->restingCenter(), QPointF(130, 12.5));
        // The centre is taken through QRectF because QRect::center() is whole-numbered and would
        // lose a half.
        QCOMPARE(QRectF(bar->vPH()->geometry()).center().x(), 130.0);
        renderArtifact(bar, "NavSearchBar", Palette::orange);

        // Sent straight to the field, so the test does not depend on the window being active,
        // which real focus would need.
        QFocusEvent in(QEvent::FocusIn);
        QCoreApplication::sendEvent(bar->tf(), &in);
        // The editing layout: the field makes room on its left, and the hint's view goes from the
        // centre to the left edge.
        QCOMPARE(bar->tf()->pos(), QPoint(22, 0));
        QCOMPARE(bar->vPH()->pos(), QPoint(5, 0));
        QTest::keyClicks(bar->tf(), "ab");
        QVERIFY(bar->lb()->isHidden());
        // A deletion is reported as a change with an empty insertion, the bare "change:" in the
        // list below.
        QTest::keyClick(bar->tf(), Qt::Key_Backspace);
        // The field holds "a" at this point, yet the listener gets "鞋子" and not "a鞋子": it is told
        // what was inserted, not the whole text.
        bar->tf()->insert("鞋子"); // a paste or an input method puts in several at once
        QTest::keyClick(bar->tf(), Qt::Key_Return);
        QCOMPARE(listener.events,
                 (QStringList{"start", "change:a", "change:b", "change:", "change:鞋子", "search"}));
        listener.events.clear();

        // Ending with text leaves the bar as it was while editing.
        QFocusEvent out(QEvent::FocusOut);
        QCoreApplication::sendEvent(bar->tf(), &out);
        QCOMPARE(bar->tf()->pos(), QPoint(22, 0));
        QCOMPARE(bar->vPH()->pos(), QPoint(5, 0));
        QVERIFY(bar->lb()->isHidden());
        renderArtifact(bar, "NavSearchBar_editing", Palette::orange);

        QAction *clear = bar->tf()->findChild<QAction *>("clearAction");
        QVERIFY(clear);
        // Clearing reports "clean" alone, with no "change:" beside it.
        clear->trigger();
        QCOMPARE(listener.events, QStringList{"clean"});
        QVERIFY(bar->tf()->text().isEmpty());
        // The same focus-out as before, but now the field is empty, so the bar returns to its
        // resting layout and shows the hint again.
        QCoreApplication::sendEvent(bar->tf(), &out);
        QCOMPARE(bar->tf()->pos(), QPoint(0, 0));
        QCOMPARE(QRectF(bar->vPH()->geometry()).center().x(), 130.0);
        QVERIFY(!bar->lb()->isHidden());
    }

    void gridTapLeavesTheAddButtonAlone_data() {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<bool>("recognised");
        QTest::addColumn<bool>("touchAddButton");
        // A touch on the cell itself sets touchAddButton to whether it hit the add button: on it
        // the flag turns true and no tap is recognised, elsewhere the flag is false and the tap
        // counts.
        QTest::newRow("add button") << QPoint(120, 170) << false << true;
        QTest::newRow("elsewhere on the cell") << QPoint(60, 100) << true << false;
        QTest::newRow("on a subview of the cell") << QPoint(20, 15) << true << true;
    }
    void gridTapLeavesTheAddButtonAlone() {
        QFETCH(QPoint, at);
        QFETCH(bool, recognised);
        QFETCH(bool, touchAddButton);
        ProductCell cell;
        cell.show();
        // A subview touch changes nothing: start from true to see it untouched.
        cell.setTouchAddButton(at == QPoint(20, 15));
        int taps = 0;
        auto *tap = new EzUITapGestureRecognizer(&cell, [&] { ++taps; });
        tap->setObject(QVariant::fromValue(42));
        // childAt() passes over widgets that are transparent for mouse events, so a point on the
        // add button yields no child and the click goes to the cell. At (20, 15) it finds the
        // title, and mapFrom() turns the point into (10, 5) there.
        QWidget *target = cell.childAt(at) ? cell.childAt(at) : &cell;
        QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(&cell, at));
        QCOMPARE(taps, recognised ? 1 : 0);
        QCOMPARE(cell.touchAddButton(), touchAddButton);
        QCOMPARE(tap->object().toInt(), 42);
    }
};

SF_TEST_MAIN(TestListHelpers)
#include "tst_listhelpers.moc"

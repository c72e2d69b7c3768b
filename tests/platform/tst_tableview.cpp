/*
 * Drives a real TableView in a 320 by 480 window and checks what it shows, selects and scrolls to.
 * One Rows object is both data source and delegate: a test sets its counts and heights, make()
 * builds and loads the table, and the test then reads geometry, cells and the delegate calls that
 * Rows logged. Changes to Rows made after make() are followed by reloadData() before the results
 * are checked. init() gives each test a fresh Rows and cleanup() destroys the window.
 */
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include "platform/ui/Animation.h"
#include "platform/ui/TableView.h"
#include "support/MouseDrag.h"
#include "support/TestMain.h"

namespace {
// A row with a title and a badge that only some rows have.
class RowCell : public TableCell {
public:
    RowCell() {
        title = new QLabel(contentView());
        title->setGeometry(10, 0, 200, 20);
        badge = new QLabel(contentView());
        badge->setGeometry(220, 0, 60, 20);
        ++made;
    }
    // cellForRow() writes a badge only for some rows and never blanks it for the others, so the
    // old text has to go here. Without the clear, a cell that showed row 3 and is reused for row 4
    // would still say "hot".
    void prepareForReuse() override {
        TableCell::prepareForReuse();
        title->clear();
        badge->clear();
        ++reused;
    }
    QLabel *title;
    QLabel *badge;
    static inline int made = 0;
    // Static, so it runs on across tests and is not reset by init(). A test has to compare it with
    // a value taken at its own start.
    static inline int reused = 0;
};

// Row 1 of every section is 100 high and other rows take height, so a row's top is not simply its
// number times 44. With the defaults row 2 starts at 44 + 100 = 144.
class Rows : public TableViewDataSource, public TableViewDelegate {
public:
    QList<int> counts{10000};
    qreal height = 44;
    qreal headerHeight = 0;
    QList<IndexPath> selected, deselected, highlighted;

    int numberOfSections(TableView *) override { return int(counts.size()); }
    int numberOfRows(TableView *, int section) override { return counts[section]; }
    TableCell *cellForRow(TableView *tv, const IndexPath &ip) override {
        // The static cast holds because make() registers "Row" with a factory that returns
        // RowCell. Registering another cell type under that name would break it.
        auto *cell = static_cast<RowCell *>(tv->dequeueReusableCell("Row"));
        cell->title->setText(QString("%1-%2").arg(ip.section).arg(ip.row));
        // Rows 0, 3, 6 and so on get a badge. The others deliberately leave the label untouched,
        // which makes a leftover from an earlier row visible to the test.
        if (ip.row % 3 == 0)
            cell->badge->setText("hot");
        return cell;
    }
    qreal heightForRow(TableView *, const IndexPath &ip) override { return ip.row == 1 ? 100 : height; }
    qreal heightForHeader(TableView *, int) override { return headerHeight; }
    QWidget *viewForHeader(TableView *, int section) override {
        return new QLabel(QString("section %1").arg(section));
    }
    void didSelectRow(TableView *, const IndexPath &ip) override { selected.append(ip); }
    void didDeselectRow(TableView *, const IndexPath &ip) override { deselected.append(ip); }
    void didHighlightRow(TableView *, const IndexPath &ip) override { highlighted.append(ip); }
};
} // namespace

class TestTableView : public QObject {
    Q_OBJECT

    std::unique_ptr<QWidget> m_window;
    TableView *m_table = nullptr;
    Rows m_rows;

    // Set m_rows before calling this, since the closing reloadData() reads its counts and heights.
    // The cell factory, data source and delegate are in place before that load.
    void make(TableView::Style style = TableView::Style::Plain) {
        m_window = std::make_unique<QWidget>();
        m_window->resize(320, 480);
        m_table = new TableView(m_window.get(), style);
        m_table->setGeometry(0, 0, 320, 480);
        m_table->registerCell("Row", [] { return new RowCell; });
        m_table->setDataSource(&m_rows);
        m_table->setDelegate(&m_rows);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        m_table->reloadData();
    }

    static QString titleOf(TableCell *cell) { return static_cast<RowCell *>(cell)->title->text(); }
    static QString badgeOf(TableCell *cell) { return static_cast<RowCell *>(cell)->badge->text(); }

private slots:
    // Tests read positions straight after animated calls, as scrollToRowPositions() does, so
    // animations must not take time.
    void initTestCase() { Animation::setScale(0); }
    void init() { m_rows = Rows(); }
    // Destroys the window while m_rows still lives. As members, m_rows would be destroyed before
    // m_window, leaving the table with pointers to a dead data source and delegate.
    void cleanup() { m_window.reset(); }

    void onlyVisibleRowsExistWhateverTheLength_data() {
        QTest::addColumn<int>("rows");
        QTest::newRow("100") << 100;
        QTest::newRow("100000") << 100000;
    }
    void onlyVisibleRowsExistWhateverTheLength() {
        QFETCH(int, rows);
        m_rows.counts = {rows};
        make();
        // One row of 100 and the rest of 44: 100 rows give 100 + 99 * 44 = 4456.
        QCOMPARE(m_table->contentSize().height(), 100 + 44.0 * (rows - 1));
        const int visible = int(m_table->visibleCells().size());
        QCOMPARE(visible, 10); // 44 + 100 + 8 * 44 covers 480
        // The offsets go up to 29 * 97 = 2813, inside the range of even the shorter table, and 97
        // is no multiple of a row height, so rows are cut at the edges.
        for (int step = 0; step < 30; ++step)
            m_table->setContentOffset({0, step * 97.0});
        m_table->scrollToRow({0, rows - 1}, TableView::ScrollPosition::Bottom, false);
        QCOMPARE(m_table->contentOffset().y(), m_table->contentSize().height() - 480);
        // Away from the tall row, a 480 window can touch at most 12 rows of 44: ten whole ones and
        // a part at each end. That is the 10 counted at the top plus 2, whatever the table's
        // length.
        QVERIFY(m_table->liveCellCount() <= visible + 2);
        QVERIFY(m_table->findChildren<RowCell *>().size() <= visible + 2);
        const QList<IndexPath> paths = m_table->indexPathsForVisibleRows();
        QCOMPARE(paths.last(), IndexPath({0, rows - 1}));
        // Each shown cell sits where its row is.
        for (const IndexPath &ip : paths) {
            TableCell *cell = m_table->cellForRow(ip);
            QCOMPARE(titleOf(cell), QString("0-%1").arg(ip.row));
            // Widgets sit on whole pixels while row rectangles are real numbers, hence the
            // rounding. The cell's y is relative to the view, so the offset is taken off.
            QCOMPARE(cell->y(), qRound(m_table->rectForRow(ip).top() - m_table->contentOffset().y()));
        }
    }

    void reusedCellNeverShowsThePreviousRow() {
        make();
        const int before = RowCell::reused;
        // Drag through the list by mouse, many screens.
        for (int i = 0; i < 6; ++i)
            MouseDrag::drag(m_table, {100, 450}, {100, 50});
        // Makes sure cells really were reused; otherwise the loop below would pass without testing
        // anything.
        QVERIFY(RowCell::reused > before);
        for (const IndexPath &ip : m_table->indexPathsForVisibleRows()) {
            TableCell *cell = m_table->cellForRow(ip);
            QCOMPARE(titleOf(cell), QString("0-%1").arg(ip.row));
            QCOMPARE(badgeOf(cell), ip.row % 3 == 0 ? QString("hot") : QString());
        }
    }

    void tapSelectsAndDragDoesNot() {
        make();
        MouseDrag::click(m_table, {100, 170}); // row 2 starts at 144
        QCOMPARE(m_rows.selected, QList<IndexPath>({{0, 2}}));
        QVERIFY(m_table->cellForRow({0, 2})->isSelected());
        QCOMPARE(m_table->indexPathForSelectedRow(), IndexPath({0, 2}));

        // A press highlights; once it turns into a drag the highlight goes and nothing is selected.
        MouseDrag::press(m_table, {100, 20});
        QVERIFY(m_table->cellForRow({0, 0})->isHighlighted());
        // The pointer goes from y 20 down to 70, a move of 50, which is enough to turn the press
        // into a drag.
        MouseDrag::moveTo(m_table, {100, -30 + 100}, 3);
        // cellForRow() may return null for a row that is not shown, so a vanished cell also counts
        // as not highlighted.
        QVERIFY(!m_table->cellForRow({0, 0}) || !m_table->cellForRow({0, 0})->isHighlighted());
        MouseDrag::release(m_table, {100, 70});
        QCOMPARE(m_rows.selected.size(), 1);

        // Selecting row 0 must deselect row 2 and report it to the delegate, as only one row is
        // selected at a time here.
        MouseDrag::click(m_table, {100, 20});
        QCOMPARE(m_rows.deselected, QList<IndexPath>({{0, 2}}));
        QVERIFY(!m_table->cellForRow({0, 2})->isSelected());
        m_table->deselectRow({0, 0}, true);
        QVERIFY(!m_table->indexPathForSelectedRow().isValid());
        QVERIFY(!m_table->cellForRow({0, 0})->isSelected());
    }

    // The selection belongs to the row and not to the cell. At offset 3000 row 3 is off screen,
    // and on return its cell must be marked again while row 4 must not inherit a mark. A reload
    // drops the selection.
    void selectionSurvivesScrollingAndClearsOnReload() {
        make();
        m_table->selectRow({0, 3}, false);
        m_table->setContentOffset({0, 3000});
        m_table->setContentOffset({0, 0});
        QVERIFY(m_table->cellForRow({0, 3})->isSelected());
        QVERIFY(!m_table->cellForRow({0, 4})->isSelected());
        m_table->reloadData();
        QVERIFY(!m_table->indexPathForSelectedRow().isValid());
        QVERIFY(!m_table->cellForRow({0, 3})->isSelected());
    }

    void sectionsHeadersAndTableHeaderView() {
        m_rows.counts = {3, 20};
        m_rows.headerHeight = 30;
        make();
        auto *top = new QLabel("top");
        top->resize(320, 50);
        m_table->setTableHeaderView(top);
        m_table->reloadData();
        // The top is 50 for the table header plus 30 for the section header. Section 0 then ends
        // at 80 + 44 + 100 + 44 = 268, where section 1 starts.
        QCOMPARE(m_table->rectForRow({0, 0}), QRectF(0, 80, 320, 44));
        QCOMPARE(m_table->rectForRow({0, 1}).height(), 100.0);
        QCOMPARE(m_table->rectForSection(1).top(), 80 + 44 + 100 + 44.0);
        QCOMPARE(m_table->rectForRow({1, 0}).top(), 268 + 30.0);
        QCOMPARE(top->geometry(), QRect(0, 0, 320, 50));
        auto *header = qobject_cast<QLabel *>(m_table->headerView(0));
        QVERIFY(header);
        QCOMPARE(header->text(), QString("section 0"));
        QCOMPARE(header->geometry(), QRect(0, 50, 320, 30));
        // A plain table pins the header of the section under the top edge.
        m_table->setContentOffset({0, 500});
        auto *pinned = qobject_cast<QLabel *>(m_table->headerView(1));
        QVERIFY(pinned);
        QCOMPARE(pinned->y(), 0);
        // Section 0 ended at 268, far above offset 500, so its header is no longer kept.
        QVERIFY(!m_table->headerView(0));
        // The point is in content coordinates: 531 lies just below the pinned header of 30 and
        // within section 1, which runs from 268 to 1234.
        QCOMPARE(m_table->indexPathForRow({10, 500 + 31}).section, 1);
    }

    void groupedHeadersScrollWithTheirSection() {
        m_rows.counts = {3, 20};
        m_rows.headerHeight = 30;
        make(TableView::Style::Grouped);
        m_table->setContentOffset({0, 300});
        // Section 1 starts at 30 + 188 = 218, so its header sits at -82, wholly above the view. It
        // is still returned, because rows of its section are showing.
        QCOMPARE(m_table->headerView(1)->y(), 30 + 188 - 300);
    }

    void separatorsFollowTheStyle() {
        make();
        QVERIFY(m_table->cellForRow({0, 0})->isSeparatorVisible());
        m_table->setSeparatorStyle(TableView::SeparatorStyle::None);
        QVERIFY(!m_table->cellForRow({0, 0})->isSeparatorVisible());
        // The first check covers cells already on screen; scrolling then brings in other rows,
        // whose cells must take the style too.
        m_table->setContentOffset({0, 2000});
        for (TableCell *cell : m_table->visibleCells())
            QVERIFY(!cell->isSeparatorVisible());
    }

    void scrollToRowPositions() {
        make();
        m_table->scrollToRow({0, 50}, TableView::ScrollPosition::Top, true);
        // Row 50 starts at 49 * 44 + 100 = 2256. For Middle its centre, 2278, goes to half the
        // view height, giving 2038.
        QCOMPARE(m_table->contentOffset().y(), m_table->rectForRow({0, 50}).top());
        m_table->scrollToRow({0, 50}, TableView::ScrollPosition::Middle, false);
        QCOMPARE(m_table->contentOffset().y(), m_table->rectForRow({0, 50}).center().y() - 240);
        // With None the table moves only as far as needed; row 0 is above the view, so the offset
        // goes to 0.
        m_table->scrollToRow({0, 0}, TableView::ScrollPosition::None, false);
        QCOMPARE(m_table->contentOffset().y(), 0.0);
        m_table->scrollToRow({0, 99999}, TableView::ScrollPosition::Top, false); // no such row
        QCOMPARE(m_table->contentOffset().y(), 0.0);
    }

    void emptyTableAndShrinkingReload() {
        make();
        m_table->setContentOffset({0, 5000});
        m_rows.counts = {3};
        m_table->reloadData();
        // Three rows are 188 high, less than the view, so the old offset of 5000 has to be pulled
        // back to 0.
        QCOMPARE(m_table->contentOffset().y(), 0.0);
        QCOMPARE(m_table->visibleCells().size(), 3);
        m_rows.counts = {};
        m_table->reloadData();
        QCOMPARE(m_table->visibleCells().size(), 0);
        QCOMPARE(m_table->numberOfSections(), 0);
    }
};

// The class with Q_OBJECT is defined in this .cpp, so its moc output is included after it.
SF_TEST_MAIN(TestTableView)
#include "tst_tableview.moc"

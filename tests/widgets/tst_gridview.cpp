/*
 * Checks how a grid view lays out its cells and reports taps, using a delegate that answers with
 * fixed sizes and writes each cell's row and column on a label. Every case calls make() to build
 * the grid in a shown window, then reads back rows, geometry or recorded taps. The cell count
 * lives in the shared delegate, so a new count takes effect with the next reload. init() restores
 * the defaults, and cleanup() deletes the window together with the grid it owns.
 */
#include <QLabel>
#include <QTest>

#include "platform/ui/Animation.h"
#include "support/MouseDrag.h"
#include "support/TestMain.h"
#include "widgets/UIGridView.h"

namespace {
class Cells : public UIGridViewDelegate {
public:
    int cells = 10;
    int columns = 4;
    QList<std::tuple<int, int, UIGridViewCell *>> taps;
    int numberOfCellsOfGridView(UIGridView *) override { return cells; }
    int numberOfColumnsOfGridView(UIGridView *) override { return columns; }
    qreal heightForRowAt(UIGridView *, int) override { return 40; }
    qreal widthForColumnAt(UIGridView *, int) override { return 80; }
    UIGridViewCell *cellForRowAt(UIGridView *grid, int row, int column) override {
        // A recycled cell already has its label, found again by object name, so only a new cell
        // builds one. The text is set on both paths because a recycled label still shows its old
        // position.
        UIGridViewCell *cell = grid->dequeueReusableCell();
        if (!cell) {
            cell = new UIGridViewCell;
            auto *label = new QLabel(cell);
            label->setObjectName("label");
            label->setGeometry(0, 0, 80, 30);
        }
        cell->findChild<QLabel *>("label")->setText(QString("%1,%2").arg(row).arg(column));
        return cell;
    }
    void didSelectRowAt(UIGridView *, int row, int column, UIGridViewCell *cell) override {
        taps.append({row, column, cell});
    }
};
} // namespace

class TestGridView : public QObject {
    Q_OBJECT
    std::unique_ptr<QWidget> m_window;
    UIGridView *m_grid = nullptr;
    Cells m_cells;

    void make() {
        m_window = std::make_unique<QWidget>();
        m_window->resize(320, 480);
        m_grid = new UIGridView(m_window.get());
        m_grid->setGeometry(0, 0, 320, 480);
        m_grid->setUiGridViewDelegate(&m_cells);
        m_grid->setColumnLineColor(Qt::gray);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        m_grid->reloadData();
    }
    static QList<UIGridViewCell *> cellsOf(UIGridViewRow *row) {
        return row->contentView()->findChildren<UIGridViewCell *>(Qt::FindDirectChildrenOnly);
    }

private slots:
    void initTestCase() { Animation::setScale(0); }
    void init() { m_cells = Cells(); }
    void cleanup() { m_window.reset(); }

    void rowsHoldTheirCellsAndLines() {
        make();
        // Ten cells in four columns make 4 + 4 + 2, hence three rows with two cells in the last.
        QCOMPARE(m_grid->numberOfRows(0), 3);
        QCOMPARE(m_grid->separatorStyle(), TableView::SeparatorStyle::None);
        UIGridViewRow *last = m_grid->rowView(2);
        QVERIFY(last);
        const auto cells = cellsOf(last);
        QCOMPARE(cells.size(), 2);
        QCOMPARE(cells[0]->findChild<QLabel *>("label")->text(), QString("2,0"));
        QCOMPARE(cells[1]->colIndex(), 1u);
        QCOMPARE(cells[1]->rowIndex(), 2u);
        QCOMPARE(last->columnLines().size(), 4); // every column keeps its line
    }

    void gapsPaddingAndLines() {
        make();
        m_grid->setSepWidth(1);
        m_grid->setPadding(5);
        m_grid->reloadData();
        const auto cells = cellsOf(m_grid->rowView(0));
        // x is padding 5 plus gap 1, and the height is the row's 40 less the gap. The next cell
        // starts at 6 + 80 + 1 = 87; the lines sit where the cells end, at 86 and 167.
        QCOMPARE(cells[0]->geometry(), QRect(6, 0, 80, 39));
        QCOMPARE(cells[1]->geometry(), QRect(87, 0, 80, 39));
        const auto lines = m_grid->rowView(0)->columnLines();
        QCOMPARE(lines[0], QRectF(86, 0, 0.5, 39));
        QCOMPARE(lines[1], QRectF(167, 0, 0.5, 39));
    }

    void noCellsNoRows() {
        // Set before make(), whose reload reads the count.
        m_cells.cells = 0;
        make();
        QCOMPARE(m_grid->numberOfRows(0), 0);
        QVERIFY(m_grid->visibleCells().isEmpty());
    }

    void tapOnALabelReachesTheCell() {
        make();
        // Row 1, column 2: x 160..240, y 40..80; the label covers its top.
        MouseDrag::click(m_grid, {200, 50});
        QCOMPARE(m_cells.taps.size(), 1);
        QCOMPARE(std::get<0>(m_cells.taps[0]), 1);
        QCOMPARE(std::get<1>(m_cells.taps[0]), 2);
        QCOMPARE(std::get<2>(m_cells.taps[0])->findChild<QLabel *>("label")->text(), QString("1,2"));
        // A drag that starts on a cell scrolls instead of tapping.
        m_cells.cells = 200;
        // Two hundred cells make 50 rows of 40, 2000 high in a view of 480, so there is room to
        // scroll the full 200 dragged; ten cells are just 120 high.
        m_grid->reloadData();
        MouseDrag::drag(m_grid, {200, 300}, {200, 100});
        QCOMPARE(m_cells.taps.size(), 1);
        QCOMPARE(m_grid->contentOffset().y(), 200.0);
    }
};

SF_TEST_MAIN(TestGridView)
#include "tst_gridview.moc"

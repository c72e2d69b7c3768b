#pragma once
#include <QHash>
#include <QPointer>
#include <functional>
#include <vector>

#include "platform/ui/IndexPath.h"
#include "platform/ui/ReusableCellPool.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/SupplementaryViews.h"
#include "platform/ui/TableCell.h"

class TableView;

// What a table shows. numberOfRows and cellForRow are required.
class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    virtual int numberOfSections(TableView *) { return 1; }
    virtual int numberOfRows(TableView *tableView, int section) = 0;
    // Return tableView->dequeueReusableCell(id) filled for the row.
    virtual TableCell *cellForRow(TableView *tableView, const IndexPath &indexPath) = 0;
};

// Sizes, section views and the table's reports; everything optional.
class TableViewDelegate {
public:
    virtual ~TableViewDelegate() = default;
    virtual qreal heightForRow(TableView *tableView, const IndexPath &indexPath);
    virtual qreal heightForHeader(TableView *tableView, int section);
    virtual qreal heightForFooter(TableView *tableView, int section);
    // Made when the section's header or footer comes into view; the table owns it until it leaves.
    virtual QWidget *viewForHeader(TableView *, int) { return nullptr; }
    virtual QWidget *viewForFooter(TableView *, int) { return nullptr; }
    virtual void willDisplayCell(TableView *, TableCell *, const IndexPath &) {}
    virtual bool shouldHighlightRow(TableView *, const IndexPath &) { return true; }
    virtual void didHighlightRow(TableView *, const IndexPath &) {}
    virtual void didUnhighlightRow(TableView *, const IndexPath &) {}
    virtual void didSelectRow(TableView *, const IndexPath &) {}
    virtual void didDeselectRow(TableView *, const IndexPath &) {}
};

// The phone's table view on ScrollView: sections of rows, each row a TableCell. Only the cells of
// visible rows exist as shown widgets; a cell that scrolls out goes back to the reuse pool of its
// identifier and is handed out again by dequeueReusableCell. Row heights are asked for once per
// reloadData, so a table of any length scrolls at the cost of its visible rows.
//
//   table->registerCell("GoodsCell", [] { return new GoodsCell; });
//   table->setDataSource(this);        // numberOfRows / cellForRow
//   table->setDelegate(this);          // heightForRow, didSelectRow, ...
//   table->reloadData();
//   ... in cellForRow: auto *cell = static_cast<GoodsCell *>(table->dequeueReusableCell("GoodsCell"));
//
// Scrolling is reported by ScrollView's signals (didScroll, didEndDragging, ...).
class TableView : public ScrollView {
    Q_OBJECT
public:
    enum class Style { Plain, Grouped };
    enum class SeparatorStyle { None, SingleLine };
    enum class ScrollPosition { None, Top, Middle, Bottom };

    explicit TableView(QWidget *parent = nullptr, Style style = Style::Plain);
    ~TableView() override;

    Style style() const { return m_style; }
    void setDataSource(TableViewDataSource *dataSource) { m_dataSource = dataSource; }
    TableViewDataSource *dataSource() const { return m_dataSource; }
    void setDelegate(TableViewDelegate *delegate) { m_delegate = delegate; }
    TableViewDelegate *delegate() const { return m_delegate; }

    // Cells: a factory per reuse identifier. dequeueReusableCell returns a pooled cell (after its
    // prepareForReuse) or a new one from the factory; nullptr for an unknown identifier.
    void registerCell(const QString &reuseIdentifier, std::function<TableCell *()> factory);
    TableCell *dequeueReusableCell(const QString &reuseIdentifier);

    // Asks the data source again: counts, heights, the visible cells. Clears the selection.
    void reloadData();

    int numberOfSections() const { return int(m_sections.size()); }
    int numberOfRows(int section) const;
    qreal rowHeight() const { return m_rowHeight; }
    void setRowHeight(qreal height) { m_rowHeight = height; }
    qreal sectionHeaderHeight() const { return m_sectionHeaderHeight; }
    void setSectionHeaderHeight(qreal height) { m_sectionHeaderHeight = height; }
    qreal sectionFooterHeight() const { return m_sectionFooterHeight; }
    void setSectionFooterHeight(qreal height) { m_sectionFooterHeight = height; }

    // A view above the first section / below the last one, at its own height. The table owns it.
    void setTableHeaderView(QWidget *view);
    QWidget *tableHeaderView() const { return m_tableHeaderView; }
    void setTableFooterView(QWidget *view);
    QWidget *tableFooterView() const { return m_tableFooterView; }

    SeparatorStyle separatorStyle() const { return m_separatorStyle; }
    void setSeparatorStyle(SeparatorStyle style);
    void setSeparatorColor(const QColor &color);
    bool allowsSelection() const { return m_allowsSelection; }
    void setAllowsSelection(bool on) { m_allowsSelection = on; }

    // Rows and cells. Rectangles are in content coordinates.
    TableCell *cellForRow(const IndexPath &indexPath) const;
    IndexPath indexPathForCell(const TableCell *cell) const;
    IndexPath indexPathForRow(const QPointF &contentPoint) const;
    QList<TableCell *> visibleCells() const;
    QList<IndexPath> indexPathsForVisibleRows() const;
    QRectF rectForRow(const IndexPath &indexPath) const;
    QRectF rectForSection(int section) const;
    QWidget *headerView(int section) const { return m_headerViews.view(section); }
    QWidget *footerView(int section) const { return m_footerViews.view(section); }

    IndexPath indexPathForSelectedRow() const { return m_selectedRow; }
    void selectRow(const IndexPath &indexPath, bool animated, ScrollPosition position = ScrollPosition::None);
    void deselectRow(const IndexPath &indexPath, bool animated);
    void scrollToRow(const IndexPath &indexPath, ScrollPosition position, bool animated);
    // Selects the row and tells the delegate, as a tap on it does: for a key press on a row.
    void pressRow(const IndexPath &indexPath);

    // Cell widgets alive: shown ones plus the reuse pools.
    int liveCellCount() const;

    void cancelTouches() override;

protected:
    void layoutContent() override;
    void resizeEvent(QResizeEvent *event) override;
    // A list shown again (its screen came back) shows no touched or selected row any more.
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    struct Section {
        qreal top = 0;
        qreal headerHeight = 0;
        std::vector<qreal> rowTops; // one more than rows: the end of the last row
        qreal footerHeight = 0;
        qreal bottom() const { return rowTops.back() + footerHeight; }
    };
    void computeLayout();
    void layoutCells();
    void placeSupplementary(bool header, int section, const QRectF &frame, bool visible);
    void updateContentSize();

    Style m_style;
    TableViewDataSource *m_dataSource = nullptr;
    TableViewDelegate *m_delegate = nullptr;
    ReusableCellPool<TableCell> m_cells;
    SupplementaryViews m_headerViews;
    SupplementaryViews m_footerViews;
    std::vector<Section> m_sections;
    qreal m_contentHeight = 0;
    qreal m_rowHeight = 44;
    qreal m_sectionHeaderHeight = 0;
    qreal m_sectionFooterHeight = 0;
    QPointer<QWidget> m_tableHeaderView;
    QPointer<QWidget> m_tableFooterView;
    SeparatorStyle m_separatorStyle = SeparatorStyle::SingleLine;
    QColor m_separatorColor = QColor(200, 199, 204);
    bool m_allowsSelection = true;
    bool m_inLayout = false;
    IndexPath m_selectedRow;
    IndexPath m_pressedRow;
    int m_layoutWidth = -1;
};

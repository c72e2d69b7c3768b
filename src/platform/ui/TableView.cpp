/*
 * Shows rows in sections while holding cells just for those in view. computeLayout() asks the data
 * source and delegate for counts and heights and stores positions in m_sections; layoutCells()
 * turns the scroll offset into the rows in view, lets other cells go and asks for missing ones.
 * Positions are in content coordinates; subtracting contentOffset() gives widget coordinates.
 * Changed data needs reloadData(), since scrolling and resizing reuse the stored positions.
 * Selection and press are kept as index paths, so they don't depend on a cell being there.
 */
#include "platform/ui/TableView.h"

#include "platform/ui/KeyPressable.h"

#include <QMouseEvent>
#include <algorithm>

// A delegate that leaves the heights alone gives the table's own values, the same that
// computeLayout() uses without a delegate.
qreal TableViewDelegate::heightForRow(TableView *tableView, const IndexPath &) {
    return tableView->rowHeight();
}

qreal TableViewDelegate::heightForHeader(TableView *tableView, int) {
    return tableView->sectionHeaderHeight();
}

qreal TableViewDelegate::heightForFooter(TableView *tableView, int) {
    return tableView->sectionFooterHeight();
}

TableView::TableView(QWidget *parent, Style style) : ScrollView(parent), m_style(style) {
    setAlwaysBounceVertical(true);
}

TableView::~TableView() = default;

void TableView::registerCell(const QString &reuseIdentifier, std::function<TableCell *()> factory) {
    m_cells.registerCell(reuseIdentifier, std::move(factory));
}

TableCell *TableView::dequeueReusableCell(const QString &reuseIdentifier) {
    return m_cells.dequeue(reuseIdentifier, this);
}

int TableView::numberOfRows(int section) const {
    if (section < 0 || section >= int(m_sections.size()))
        return 0;
    // rowTops holds one entry more than there are rows, the last being the bottom of the last row.
    return int(m_sections[size_t(section)].rowTops.size()) - 1;
}

void TableView::setTableHeaderView(QWidget *view) {
    // The table owns the view, so a replaced one is deleted, once control is back in the event
    // loop. Passing the same view again re-measures its height, from which the sections' positions
    // are counted.
    if (m_tableHeaderView && m_tableHeaderView != view)
        m_tableHeaderView->deleteLater();
    m_tableHeaderView = view;
    if (view) {
        view->setParent(this);
        view->show();
    }
    computeLayout();
    layoutCells();
}

void TableView::setTableFooterView(QWidget *view) {
    if (m_tableFooterView && m_tableFooterView != view)
        m_tableFooterView->deleteLater();
    m_tableFooterView = view;
    if (view) {
        view->setParent(this);
        view->show();
    }
    computeLayout();
    layoutCells();
}

void TableView::setSeparatorStyle(SeparatorStyle style) {
    m_separatorStyle = style;
    // Cells that come into view later get the style in layoutCells().
    for (TableCell *cell : m_cells.shown())
        cell->setSeparatorVisible(style == SeparatorStyle::SingleLine);
}

void TableView::setSeparatorColor(const QColor &color) {
    m_separatorColor = color;
    for (TableCell *cell : m_cells.shown())
        cell->setSeparatorColor(color);
}

void TableView::reloadData() {
    // Cells and section views go first, as their index paths may stand for other rows after the
    // new count. The selection is dropped without telling the delegate.
    m_cells.recycleAll();
    m_headerViews.clear();
    m_footerViews.clear();
    m_selectedRow = {};
    m_pressedRow = {};
    computeLayout();
    layoutCells();
}

// Walks down the content once, adding heights to y. With a table header of 100, a section header
// of 20, two rows of 44 and a section footer of 10, top is 100, rowTops is {120, 164, 208} and the
// content height is 218.
void TableView::computeLayout() {
    m_sections.clear();
    qreal y = m_tableHeaderView ? m_tableHeaderView->height() : 0;
    // A negative count is taken as zero; cast to size_t it would ask for a huge vector.
    const int sections = m_dataSource ? qMax(0, m_dataSource->numberOfSections(this)) : 0;
    m_sections.resize(size_t(sections));
    for (int s = 0; s < sections; ++s) {
        Section &sec = m_sections[size_t(s)];
        sec.top = y;
        sec.headerHeight = m_delegate ? m_delegate->heightForHeader(this, s) : m_sectionHeaderHeight;
        y += sec.headerHeight;
        const int rows = qMax(0, m_dataSource->numberOfRows(this, s));
        sec.rowTops.resize(size_t(rows) + 1);
        for (int r = 0; r < rows; ++r) {
            sec.rowTops[size_t(r)] = y;
            y += m_delegate ? m_delegate->heightForRow(this, {s, r}) : m_rowHeight;
        }
        sec.rowTops[size_t(rows)] = y;
        sec.footerHeight = m_delegate ? m_delegate->heightForFooter(this, s) : m_sectionFooterHeight;
        y += sec.footerHeight;
    }
    if (m_tableFooterView)
        y += m_tableFooterView->height();
    m_contentHeight = y;
    updateContentSize();
}

void TableView::updateContentSize() {
    m_layoutWidth = width();
    // Setting the size may come back through layoutContent(). The flag keeps the cells from being
    // laid out there; the callers do it once afterwards.
    m_inLayout = true;
    setContentSize(QSizeF(width(), m_contentHeight));
    m_inLayout = false;
}

void TableView::resizeEvent(QResizeEvent *event) {
    ScrollView::resizeEvent(event);
    // A new width changes the content size, but row heights are not asked for again. Heights that
    // depend on the width need reloadData().
    if (width() != m_layoutWidth)
        updateContentSize();
    layoutCells();
}

void TableView::layoutContent() {
    ScrollView::layoutContent();
    if (!m_inLayout)
        layoutCells();
}

// Moves the frame from content to widget coordinates: a header at 300 with the offset at 250 lands
// at 50. Without a delegate the default heights still take up room, but there is no view to fill
// it.
void TableView::placeSupplementary(bool header, int section, const QRectF &frame, bool visible) {
    (header ? m_headerViews : m_footerViews)
        .place(this, section, frame.translated(-contentOffset()).toRect(), visible, [&]() -> QWidget * {
            if (!m_delegate)
                return nullptr;
            return header ? m_delegate->viewForHeader(this, section)
                          : m_delegate->viewForFooter(this, section);
        });
}

// Brings the views in line with the current offset. It can be repeated without new measuring: rows
// that already have a cell are just moved.
void TableView::layoutCells() {
    if (!m_dataSource || m_sections.empty())
        m_cells.recycleAll();
    const QPointF offset = contentOffset();
    const qreal top = offset.y(), bottom = offset.y() + height();
    const qreal w = width();

    if (m_tableHeaderView)
        m_tableHeaderView->setGeometry(
            QRectF(0, 0, w, m_tableHeaderView->height()).translated(-offset).toRect());
    if (m_tableFooterView) {
        const qreal h = m_tableFooterView->height();
        m_tableFooterView->setGeometry(QRectF(0, m_contentHeight - h, w, h).translated(-offset).toRect());
    }
    if (!m_dataSource)
        return;

    // The rows that intersect the visible band.
    std::vector<std::pair<IndexPath, QRectF>> wanted;
    for (int s = 0; s < int(m_sections.size()); ++s) {
        const Section &sec = m_sections[size_t(s)];
        const qreal secBottom = sec.bottom();
        const bool inView = secBottom > top && sec.top < bottom;
        const qreal rowsTop = sec.rowTops.front(), rowsBottom = sec.rowTops.back();
        // Plain tables keep the header of the section at the top in view.
        qreal headerY = sec.top;
        if (m_style == Style::Plain && sec.headerHeight > 0) {
            // The header stays at the visible top until its rows run out. For a section at 100
            // with a header of 30 and rows ending at 400, a visible top of 200 puts it at 200,
            // while 385 gives 370, so it slides out with the last row.
            const qreal pinned = top + contentInset().top();
            headerY = qMax(sec.top, qMin(pinned, rowsBottom - sec.headerHeight));
        }
        placeSupplementary(true, s, QRectF(0, headerY, w, sec.headerHeight), inView && sec.headerHeight > 0);
        placeSupplementary(false, s, QRectF(0, rowsBottom, w, sec.footerHeight),
                           inView && sec.footerHeight > 0 && rowsBottom < bottom && secBottom > top);
        // A section can be in view by its header or footer alone and then has no rows to place.
        if (!inView || rowsBottom <= top || rowsTop >= bottom)
            continue;
        const auto &tops = sec.rowTops;
        // Finds the last row starting at or above the visible top: with tops {0, 44, 88, 132} and
        // top 50, upper_bound stops at 88, index 2, so first is 1. The closing entry is left out
        // because it is no row. If the first row starts below the top, the result is -1 and is
        // raised to 0.
        auto first = std::upper_bound(tops.begin(), tops.end() - 1, top) - tops.begin() - 1;
        first = qMax<qsizetype>(0, first);
        for (qsizetype r = first; r < qsizetype(tops.size()) - 1 && tops[size_t(r)] < bottom; ++r) {
            const qreal h = tops[size_t(r) + 1] - tops[size_t(r)];
            // A row of zero height gets no cell but keeps its index.
            if (h <= 0 || tops[size_t(r) + 1] <= top)
                continue;
            wanted.push_back({IndexPath{s, int(r)}, QRectF(0, tops[size_t(r)], w, h)});
        }
    }
    // Rows that left the band give up their cells before new ones are asked for, so cellForRow()
    // can dequeue them.
    m_cells.keepOnly(wanted);
    for (const auto &[ip, frame] : wanted) {
        TableCell *cell = m_cells.cell(ip);
        const bool fresh = !cell;
        if (fresh) {
            cell = m_dataSource->cellForRow(this, ip);
            // Without a cell the row stays blank and is asked for again at the next layout.
            if (!cell)
                continue;
            if (cell->parentWidget() != this)
                cell->setParent(this);
            m_cells.show(ip, cell);
            cell->setSeparatorVisible(m_separatorStyle == SeparatorStyle::SingleLine);
            cell->setSeparatorColor(m_separatorColor);
            // The table holds the selection, so a selected row scrolled back into view is marked
            // again and a reused cell drops the mark of its former row.
            cell->setSelected(ip == m_selectedRow);
            cell->setHighlighted(false);
            // A row that a tap selects is pressed by Space and Return as well.
            if (m_allowsSelection && (!m_delegate || m_delegate->shouldHighlightRow(this, ip)))
                KeyPressable::make(cell, [this, cell] {
                    // The row is looked up at the time of the press, since cells move between
                    // rows. A cell without a row gives an invalid path and nothing is pressed.
                    if (const IndexPath at = indexPathForCell(cell); at.isValid() && m_allowsSelection)
                        pressRow(at);
                });
            else
                KeyPressable::remove(cell);
        }
        cell->setGeometry(frame.translated(-offset).toRect());
        if (fresh) {
            // Told after the cell has its place and before it is shown, so the delegate can rely
            // on its size and change it unseen.
            if (m_delegate)
                m_delegate->willDisplayCell(this, cell, ip);
            cell->show();
        }
    }
    // Pinned section headers stay above the rows sliding under them.
    for (QWidget *v : m_headerViews.views())
        v->raise();
}

TableCell *TableView::cellForRow(const IndexPath &indexPath) const {
    return m_cells.cell(indexPath);
}

IndexPath TableView::indexPathForCell(const TableCell *cell) const {
    return m_cells.indexPathFor(cell);
}

// Takes a point in content coordinates and looks at y alone. Headers, footers and the space around
// the sections give an invalid path.
IndexPath TableView::indexPathForRow(const QPointF &p) const {
    for (int s = 0; s < int(m_sections.size()); ++s) {
        const auto &tops = m_sections[size_t(s)].rowTops;
        if (tops.size() < 2 || p.y() < tops.front() || p.y() >= tops.back())
            continue;
        // A row owns its top edge but not its bottom: for tops {0, 44, 88}, y 44 gives row 1. Rows
        // of zero height can't be hit, as upper_bound passes over equal tops.
        const auto r = std::upper_bound(tops.begin(), tops.end(), p.y()) - tops.begin() - 1;
        return {s, int(r)};
    }
    return {};
}

QList<TableCell *> TableView::visibleCells() const {
    return m_cells.cells();
}

QList<IndexPath> TableView::indexPathsForVisibleRows() const {
    return m_cells.indexPaths();
}

QRectF TableView::rectForRow(const IndexPath &ip) const {
    // A path out of range gives a null rectangle, by which scrollToRow() knows to do nothing.
    if (ip.section < 0 || ip.section >= int(m_sections.size()) || ip.row < 0 ||
        ip.row >= numberOfRows(ip.section))
        return {};
    const auto &tops = m_sections[size_t(ip.section)].rowTops;
    return QRectF(0, tops[size_t(ip.row)], width(), tops[size_t(ip.row) + 1] - tops[size_t(ip.row)]);
}

QRectF TableView::rectForSection(int section) const {
    if (section < 0 || section >= int(m_sections.size()))
        return {};
    const Section &sec = m_sections[size_t(section)];
    return QRectF(0, sec.top, width(), sec.bottom() - sec.top);
}

// Selection from code: whether selection is allowed isn't checked and the delegate isn't told.
// None means no scrolling here, while scrollToRow() with None scrolls as far as needed to show the
// row.
void TableView::selectRow(const IndexPath &ip, bool animated, ScrollPosition position) {
    if (m_selectedRow.isValid() && m_selectedRow != ip) {
        if (TableCell *old = m_cells.cell(m_selectedRow))
            old->setSelected(false, animated);
    }
    m_selectedRow = ip;
    if (TableCell *cell = m_cells.cell(ip))
        cell->setSelected(true, animated);
    if (position != ScrollPosition::None)
        scrollToRow(ip, position, animated);
}

void TableView::pressRow(const IndexPath &ip) {
    if (!ip.isValid() || !m_allowsSelection)
        return;
    // Kept because selectRow() overwrites it. Pressing the selected row again reports
    // didSelectRow() with no deselection before it.
    const IndexPath old = m_selectedRow;
    selectRow(ip, false);
    if (!m_delegate)
        return;
    if (old.isValid() && old != ip)
        m_delegate->didDeselectRow(this, old);
    m_delegate->didSelectRow(this, ip);
}

void TableView::deselectRow(const IndexPath &ip, bool animated) {
    if (TableCell *cell = m_cells.cell(ip))
        cell->setSelected(false, animated);
    if (m_selectedRow == ip)
        m_selectedRow = {};
}

void TableView::scrollToRow(const IndexPath &ip, ScrollPosition position, bool animated) {
    const QRectF r = rectForRow(ip);
    if (r.isNull())
        return;
    // Rows are fitted into the band between the insets, not the full height.
    const qreal visibleTop = contentInset().top();
    const qreal visibleHeight = height() - contentInset().top() - contentInset().bottom();
    qreal y = contentOffset().y();
    switch (position) {
    case ScrollPosition::None:
        // Moves just far enough: in a view 400 high without insets at offset 100, a row from 480
        // to 524 ends below 500, so y becomes 124. A row in full view causes no move.
        if (r.top() < y + visibleTop)
            y = r.top() - visibleTop;
        else if (r.bottom() > y + visibleTop + visibleHeight)
            y = r.bottom() - visibleTop - visibleHeight;
        break;
    case ScrollPosition::Top:
        y = r.top() - visibleTop;
        break;
    case ScrollPosition::Middle:
        // In the same view that row's centre is 502, so y becomes 302 and the row sits halfway
        // down.
        y = r.center().y() - visibleTop - visibleHeight / 2;
        break;
    case ScrollPosition::Bottom:
        y = r.bottom() - visibleTop - visibleHeight;
        break;
    }
    // Rows near either end can't reach the wanted place within the scroll range, so they stop as
    // close as it allows.
    y = qBound(minimumContentOffset().y(), y, maximumContentOffset().y());
    setContentOffset(QPointF(contentOffset().x(), y), animated);
}

int TableView::liveCellCount() const {
    return m_cells.liveCount();
}

void TableView::cancelTouches() {
    if (!m_pressedRow.isValid())
        return;
    const IndexPath ip = m_pressedRow;
    // Cleared before the delegate is told, so a nested call finds no press to cancel.
    m_pressedRow = {};
    if (TableCell *cell = m_cells.cell(ip))
        cell->setHighlighted(false);
    if (m_delegate)
        m_delegate->didUnhighlightRow(this, ip);
}

void TableView::showEvent(QShowEvent *event) {
    ScrollView::showEvent(event);
    // Each showing starts without a press or a selection. The delegate hears of the press ending,
    // but not of the deselection.
    cancelTouches();
    if (m_selectedRow.isValid())
        deselectRow(m_selectedRow, false);
}

void TableView::mousePressEvent(QMouseEvent *event) {
    m_pressedRow = {};
    if (event->button() != Qt::LeftButton || !m_allowsSelection) {
        // An ignored mouse event goes on to the parent widget.
        event->ignore();
        return;
    }
    const IndexPath ip = indexPathForRow(event->position() + contentOffset());
    TableCell *cell = m_cells.cell(ip);
    if (!ip.isValid() || !cell) {
        event->ignore();
        return;
    }
    event->accept();
    // The press is accepted but not remembered, so the release selects nothing.
    if (m_delegate && !m_delegate->shouldHighlightRow(this, ip))
        return;
    m_pressedRow = ip;
    cell->setHighlighted(true);
    if (m_delegate)
        m_delegate->didHighlightRow(this, ip);
}

void TableView::mouseReleaseEvent(QMouseEvent *event) {
    if (!m_pressedRow.isValid()) {
        event->ignore();
        return;
    }
    // Copied first, because cancelTouches() clears it.
    const IndexPath pressed = m_pressedRow;
    const IndexPath here = indexPathForRow(event->position() + contentOffset());
    cancelTouches();
    // A release on another row ends the press without selecting. Qt also delivers releases from
    // outside the widget, and the row lookup ignores x, so the bounds are checked as well.
    if (here != pressed || !rect().contains(event->position().toPoint()))
        return;
    event->accept();
    // Here the old row is dropped and reported before the new one is stored, whereas pressRow()
    // reports it after.
    if (m_selectedRow.isValid() && m_selectedRow != pressed) {
        const IndexPath old = m_selectedRow;
        deselectRow(old, false);
        if (m_delegate)
            m_delegate->didDeselectRow(this, old);
    }
    m_selectedRow = pressed;
    if (TableCell *cell = m_cells.cell(pressed))
        cell->setSelected(true);
    if (m_delegate)
        m_delegate->didSelectRow(this, pressed);
}

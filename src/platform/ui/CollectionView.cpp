/*
 * Shows sections of items in lines that wrap at the view's width, with cells only for the items in
 * view. computeLayout() asks for the sizes and stores frames in content coordinates; layoutCells()
 * compares these with the scroll offset, drops cells no longer wanted and fetches new ones.
 * reloadData() and a change of width run both, layoutContent() only the second. Mouse and key
 * presses meet in pressItem(), which changes the selection and then tells the delegate. The
 * selection is kept as index paths, so it does not depend on a cell being there.
 */
#include "platform/ui/CollectionView.h"

#include "platform/ui/KeyPressable.h"

#include <QMouseEvent>
#include <algorithm>

// The delegate's default answers come from the flow layout, so a delegate overrides only the
// values it wants to vary by item or section.
QSizeF CollectionViewDelegate::sizeForItem(CollectionView *cv, const IndexPath &) {
    return cv->flowLayout().itemSize;
}

QMarginsF CollectionViewDelegate::insetForSection(CollectionView *cv, int) {
    return cv->flowLayout().sectionInset;
}

qreal CollectionViewDelegate::minimumLineSpacing(CollectionView *cv, int) {
    return cv->flowLayout().minimumLineSpacing;
}

qreal CollectionViewDelegate::minimumInteritemSpacing(CollectionView *cv, int) {
    return cv->flowLayout().minimumInteritemSpacing;
}

QSizeF CollectionViewDelegate::referenceSizeForHeader(CollectionView *cv, int) {
    return cv->flowLayout().headerReferenceSize;
}

QSizeF CollectionViewDelegate::referenceSizeForFooter(CollectionView *cv, int) {
    return cv->flowLayout().footerReferenceSize;
}

CollectionView::CollectionView(QWidget *parent) : ScrollView(parent) {
    // Cells and section views sit still in the content view, which slides as one opaque widget:
    // a scroll step then moves the pixels already drawn and paints only the strip that comes
    // into view, instead of repainting every cell at its new place.
    contentView()->setAutoFillBackground(true);
    setAlwaysBounceVertical(true);
}

CollectionView::~CollectionView() = default;

void CollectionView::registerCell(const QString &reuseIdentifier, std::function<CollectionCell *()> factory) {
    m_cells.registerCell(reuseIdentifier, std::move(factory));
}

CollectionCell *CollectionView::dequeueReusableCell(const QString &reuseIdentifier) {
    return m_cells.dequeue(reuseIdentifier, contentView());
}

int CollectionView::numberOfItems(int section) const {
    if (section < 0 || section >= int(m_sections.size()))
        return 0;
    return int(m_sections[size_t(section)].items.size());
}

void CollectionView::reloadData() {
    // Cells, section views, selection and press are dropped before the new layout, since the old
    // index paths may stand for other items, or none, in the new data.
    m_cells.recycleAll();
    m_headerViews.clear();
    m_footerViews.clear();
    m_selected.clear();
    m_pressed = {};
    computeLayout();
    layoutCells();
}

void CollectionView::computeLayout() {
    // Without a delegate, a plain one serves for the length of this call, so the code below needs
    // no null checks.
    CollectionViewDelegate fallback;
    CollectionViewDelegate *d = m_delegate ? m_delegate : &fallback;
    const qreal w = width();
    m_sections.clear();
    // A negative count is taken as none. Without a data source there are no sections, and the
    // content height becomes 0.
    const int sections = m_dataSource ? qMax(0, m_dataSource->numberOfSections(this)) : 0;
    m_sections.resize(size_t(sections));
    qreal y = 0;
    for (int s = 0; s < sections; ++s) {
        Section &sec = m_sections[size_t(s)];
        sec.top = y;
        const qreal headerH = qMax<qreal>(0, d->referenceSizeForHeader(this, s).height());
        sec.header = QRectF(0, y, w, headerH);
        y += headerH;
        const QMarginsF inset = d->insetForSection(this, s);
        const qreal lineSpacing = d->minimumLineSpacing(this, s);
        const qreal itemSpacing = d->minimumInteritemSpacing(this, s);
        const qreal available = w - inset.left() - inset.right();
        const int n = qMax(0, m_dataSource->numberOfItems(this, s));
        // Each size is asked for once, then used to break the lines, to find their height and to
        // set the frames.
        std::vector<QSizeF> sizes(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i)
            sizes[size_t(i)] = d->sizeForItem(this, {s, i});
        sec.items.resize(size_t(n));
        y += inset.top();
        int i = 0;
        bool firstLine = true;
        qreal fullLineSpacing = -1; // of the full lines so far, for a short last line to line up
        while (i < n) {
            // Fill a line with as many items as fit at the minimum spacing.
            int j = i;
            qreal used = 0, lineH = 0;
            while (j < n) {
                // The spacing counts only between items. With 320 available, items 100 wide and a
                // spacing of 10, the line grows to 100, 210 and 320; a fourth item would need 430
                // and starts the next line.
                const qreal add = sizes[size_t(j)].width() + (j > i ? itemSpacing : 0);
                // The test on j > i lets the first item in whatever its width, so an item wider
                // than the view still gets a line and the outer loop moves on. The 0.001 absorbs
                // rounding, so that items filling the width exactly stay together.
                if (j > i && used + add > available + 0.001)
                    break;
                used += add;
                lineH = qMax(lineH, sizes[size_t(j)].height());
                ++j;
            }
            if (!firstLine)
                y += lineSpacing;
            firstLine = false;
            const int count = j - i;
            qreal spacing = itemSpacing;
            // Full lines spread their items over the width; a last line with room for more keeps
            // the gaps of the full lines above, so that its items stand in their columns.
            const bool full = j < n || used + itemSpacing + sizes[size_t(j - 1)].width() > available + 0.001;
            // With 320 available, items 90 wide and a spacing of 10, three items use 290 and a
            // fourth does not fit: the gaps become 10 + 30 / 2 = 25. A last line of two uses 190
            // and has room for a third, so it takes the 25 of the line above, or keeps 10 if there
            // was no full line. The count test avoids a division by zero for a single item.
            if (full && count > 1) {
                spacing = itemSpacing + (available - used) / (count - 1);
                fullLineSpacing = spacing;
            } else if (fullLineSpacing >= 0) {
                spacing = fullLineSpacing;
            }
            qreal x = inset.left();
            for (int k = i; k < j; ++k) {
                const QSizeF sz = sizes[size_t(k)];
                // An item lower than its line is centred in it: one 40 high in a line of 60 starts
                // 10 further down.
                sec.items[size_t(k)] = QRectF(x, y + (lineH - sz.height()) / 2, sz.width(), sz.height());
                x += sz.width() + spacing;
            }
            // Lines are stored from top to bottom, each with its items from i up to but not
            // including j. The binary search in layoutCells() depends on this order.
            sec.lines.push_back({y, y + lineH, i, j});
            y += lineH;
            i = j;
        }
        y += inset.bottom();
        const qreal footerH = qMax<qreal>(0, d->referenceSizeForFooter(this, s).height());
        sec.footer = QRectF(0, y, w, footerH);
        y += footerH;
        sec.bottom = y;
    }
    m_contentHeight = y;
    // Lets resizeEvent() skip the layout when only the height changed, as the lines depend on the
    // width alone.
    m_layoutWidth = width();
    // While this is set, a layoutContent() call caused by the new content size places no cells.
    // Callers of computeLayout() therefore call layoutCells() themselves afterwards.
    m_inLayout = true;
    setContentSize(QSizeF(w, m_contentHeight));
    m_inLayout = false;
}

void CollectionView::resizeEvent(QResizeEvent *event) {
    ScrollView::resizeEvent(event);
    if (width() != m_layoutWidth && m_dataSource)
        computeLayout();
    layoutCells();
}

void CollectionView::layoutContent() {
    ScrollView::layoutContent();
    if (!m_inLayout)
        layoutCells();
}

// The data source is used unchecked here, so a caller must have tested it, as layoutCells() does.
void CollectionView::placeSupplementary(bool header, int section, const QRectF &frame, bool visible) {
    (header ? m_headerViews : m_footerViews).place(contentView(), section, frame.toRect(), visible, [&] {
        return m_dataSource->viewForSupplementaryElement(this, header ? "header" : "footer", section);
    });
}

void CollectionView::layoutCells() {
    if (!m_dataSource)
        return;
    const QPointF offset = contentOffset();
    const qreal top = offset.y(), bottom = offset.y() + height();
    std::vector<std::pair<IndexPath, QRectF>> wanted;
    for (int s = 0; s < int(m_sections.size()); ++s) {
        const Section &sec = m_sections[size_t(s)];
        auto visible = [&](const QRectF &r) {
            // A frame that merely touches an edge is out of view, and a header or footer without
            // height is not shown.
            return r.height() > 0 && r.bottom() > top && r.top() < bottom;
        };
        // Done for each section, before the test that skips those out of view, so that a header or
        // footer that has scrolled away is also reported as not visible.
        placeSupplementary(true, s, sec.header, visible(sec.header));
        placeSupplementary(false, s, sec.footer, visible(sec.footer));
        if (sec.bottom <= top || sec.top >= bottom)
            continue;
        // The binary search finds the first line that ends below the top edge, and the walk stops
        // at the first line starting at or past the bottom edge. A scroll step in a long section
        // so looks at few lines.
        auto line = std::lower_bound(sec.lines.begin(), sec.lines.end(), top,
                                     [](const Line &l, qreal y) { return l.bottom <= y; });
        for (; line != sec.lines.end() && line->top < bottom; ++line) {
            for (int i = line->first; i < line->last; ++i) {
                const QRectF &r = sec.items[size_t(i)];
                // An item can be lower than its line and so be out of view while the line is not;
                // each one is tested by itself. An empty frame gets no cell.
                if (r.bottom() > top && r.top() < bottom && !r.isEmpty())
                    wanted.push_back({IndexPath{s, i}, r});
            }
        }
    }
    // Comes before new cells are asked for, so that those no longer wanted can be handed out again
    // by dequeueReusableCell().
    m_cells.keepOnly(wanted);
    for (const auto &[ip, frame] : wanted) {
        CollectionCell *cell = m_cells.cell(ip);
        // Only a cell new to this index path is set up and announced; one already shown just gets
        // its frame.
        const bool fresh = !cell;
        if (fresh) {
            cell = m_dataSource->cellForItem(this, ip);
            // Without a cell the place stays empty, and the data source is asked again at the next
            // pass.
            if (!cell)
                continue;
            if (cell->parentWidget() != contentView())
                cell->setParent(contentView());
            m_cells.show(ip, cell);
            // A reused cell may still carry the state of its former item, so both flags are set
            // here. This is also how an item selected while out of view gets its look.
            cell->setSelected(m_selected.contains(ip));
            cell->setHighlighted(false);
            // An item that a tap selects is pressed by Space and Return as well.
            if (m_allowsSelection && (!m_delegate || m_delegate->shouldHighlightItem(this, ip)))
                KeyPressable::make(cell, [this, cell] {
                    // The index path is looked up at the time of the press, because the cell may
                    // have been let go or given to another item since. Selection may have been
                    // switched off meanwhile as well.
                    if (const IndexPath at = indexPathForCell(cell); at.isValid() && m_allowsSelection)
                        pressItem(at);
                });
            else
                KeyPressable::remove(cell);
        }
        cell->setGeometry(frame.toRect());
        if (fresh) {
            if (m_delegate)
                m_delegate->willDisplayCell(this, cell, ip);
            // Shown after willDisplayCell(), so that the delegate can finish the cell before it is
            // seen.
            cell->show();
        }
    }
}

IndexPath CollectionView::indexPathForCell(const CollectionCell *cell) const {
    return m_cells.indexPathFor(cell);
}

// Expects a point in content coordinates. A point in a header, footer, inset or gap gives an
// invalid index path.
IndexPath CollectionView::indexPathForItem(const QPointF &p) const {
    for (int s = 0; s < int(m_sections.size()); ++s) {
        const Section &sec = m_sections[size_t(s)];
        if (p.y() < sec.top || p.y() >= sec.bottom)
            continue;
        for (const Line &l : sec.lines) {
            if (p.y() < l.top || p.y() >= l.bottom)
                continue;
            for (int i = l.first; i < l.last; ++i) {
                if (sec.items[size_t(i)].contains(p))
                    return {s, i};
            }
        }
    }
    return {};
}

QList<IndexPath> CollectionView::indexPathsForVisibleItems() const {
    return m_cells.indexPaths();
}

QList<CollectionCell *> CollectionView::visibleCells() const {
    return m_cells.cells();
}

QRectF CollectionView::frameForItem(const IndexPath &ip) const {
    // A path outside the current layout gives a null rectangle, which scrollToItem() takes as
    // nothing to do.
    if (ip.section < 0 || ip.section >= int(m_sections.size()) || ip.row < 0 ||
        ip.row >= numberOfItems(ip.section))
        return {};
    return m_sections[size_t(ip.section)].items[size_t(ip.row)];
}

QWidget *CollectionView::supplementaryView(const QString &kind, int section) const {
    // A kind other than "header" is taken as the footer.
    return kind == "header" ? m_headerViews.view(section) : m_footerViews.view(section);
}

QList<IndexPath> CollectionView::indexPathsForSelectedItems() const {
    return m_selected;
}

void CollectionView::selectItem(const IndexPath &ip, bool) {
    // One item at most is selected after this call, and the delegate is not told; pressItem() does
    // that. An item without a cell needs no update, since layoutCells() sets the flag when its
    // cell comes.
    for (const IndexPath &old : std::as_const(m_selected)) {
        if (CollectionCell *cell = m_cells.cell(old))
            cell->setSelected(false);
    }
    m_selected = {ip};
    if (CollectionCell *cell = m_cells.cell(ip))
        cell->setSelected(true);
}

void CollectionView::deselectItem(const IndexPath &ip, bool) {
    m_selected.removeAll(ip);
    if (CollectionCell *cell = m_cells.cell(ip))
        cell->setSelected(false);
}

void CollectionView::scrollToItem(const IndexPath &ip, bool animated) {
    QRectF r = frameForItem(ip);
    if (r.isNull())
        return;
    const Section &section = m_sections[size_t(ip.section)];
    // An item of the first line brings the section's top inset into view too: with a header ending
    // at 50 and an inset of 10, the top moves from 60 to 50.
    if (!section.lines.empty() && ip.row < section.lines.front().last)
        r.setTop(section.header.bottom());
    // The item comes into the part inside the insets: under a see-through bar, below the bar.
    const QMarginsF in = contentInset();
    scrollRectToVisible(r.adjusted(-in.left(), -in.top(), in.right(), in.bottom()), animated);
}

int CollectionView::liveCellCount() const {
    return m_cells.liveCount();
}

void CollectionView::cancelTouches() {
    // Ends a press without selecting. With m_pressed cleared, the release that follows is ignored.
    if (CollectionCell *cell = m_cells.cell(m_pressed))
        cell->setHighlighted(false);
    m_pressed = {};
}

void CollectionView::mousePressEvent(QMouseEvent *event) {
    m_pressed = {};
    // Mouse positions are relative to the view and item frames to the content, so the scroll
    // offset is added.
    const IndexPath ip = indexPathForItem(event->position() + contentOffset());
    CollectionCell *cell = m_cells.cell(ip);
    if (event->button() != Qt::LeftButton || !m_allowsSelection || !cell) {
        // An ignored press goes on to the parent widget, as Qt does with mouse events.
        event->ignore();
        return;
    }
    event->accept();
    // The press stays accepted, but m_pressed remains invalid, so the release on such an item
    // selects nothing.
    if (m_delegate && !m_delegate->shouldHighlightItem(this, ip))
        return;
    m_pressed = ip;
    cell->setHighlighted(true);
}

void CollectionView::mouseReleaseEvent(QMouseEvent *event) {
    if (!m_pressed.isValid()) {
        event->ignore();
        return;
    }
    // Copied first, because cancelTouches() clears m_pressed.
    const IndexPath pressed = m_pressed;
    cancelTouches();
    // After a release over another item or a gap the highlight is gone and the selection stays as
    // it was.
    if (indexPathForItem(event->position() + contentOffset()) != pressed)
        return;
    event->accept();
    pressItem(pressed);
}

void CollectionView::pressItem(const IndexPath &pressed) {
    // Copied before selectItem() replaces the list, so that the items that lost the selection can
    // still be reported.
    const QList<IndexPath> old = m_selected;
    selectItem(pressed, false);
    if (m_delegate) {
        // The delegate hears of the change once it is complete, deselected items first. Pressing
        // the item already selected reports no deselection, but didSelectItem() is called again.
        for (const IndexPath &o : old) {
            if (o != pressed)
                m_delegate->didDeselectItem(this, o);
        }
        m_delegate->didSelectItem(this, pressed);
    }
}

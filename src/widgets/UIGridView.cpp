/*
 * Turns a delegate's cell count, column count and sizes into table rows that each hold one line of
 * cells. The grid is its own table data source and delegate: the table asks it for row count,
 * heights and rows, and it answers from the delegate its owner set, or as an empty table while
 * there is none. During the building of a row, m_tempCell is what dequeueReusableCell can hand to
 * the delegate. A tap on a cell comes back through cellPressed, which reads the place from the
 * cell.
 */
#include "widgets/UIGridView.h"

#include "widgets/EzUITapGestureRecognizer.h"

UIGridView::UIGridView(QWidget *parent) : TableView(parent) {
    setUp();
}

void UIGridView::setUp() {
    setDataSource(this);
    setDelegate(this);
    setSeparatorStyle(SeparatorStyle::None);
}

UIGridViewCell *UIGridView::dequeueReusableCell() {
    UIGridViewCell *cell = m_tempCell;
    m_tempCell = nullptr;
    return cell;
}

int UIGridView::numberOfRows(TableView *, int) {
    if (!m_uiGridViewDelegate)
        return 0;
    const int n = m_uiGridViewDelegate->numberOfCellsOfGridView(this);
    const int k = m_uiGridViewDelegate->numberOfColumnsOfGridView(this);
    if (n <= 0 || k <= 0)
        return 0;
    // Rounds up so that a part-filled last row counts: 7 cells in 3 columns give (7 + 3 - 1) / 3 =
    // 3 rows.
    return (n + k - 1) / k;
}

qreal UIGridView::heightForRow(TableView *, const IndexPath &ip) {
    return m_uiGridViewDelegate ? m_uiGridViewDelegate->heightForRowAt(this, ip.row) : 0;
}

TableCell *UIGridView::cellForRow(TableView *, const IndexPath &ip) {
    auto *row = new UIGridViewRow(this);
    if (!m_uiGridViewDelegate)
        return row;
    const int r = ip.row;
    const int n = m_uiGridViewDelegate->numberOfCellsOfGridView(this);
    const int k = m_uiGridViewDelegate->numberOfColumnsOfGridView(this);
    const qreal h = m_uiGridViewDelegate->heightForRowAt(this, r);
    row->resize(width(), int(h));
    QWidget *content = row->contentView();
    content->setGeometry(row->rect());
    qreal x = 0;
    for (int c = 0; c < k; ++c) {
        const qreal w = m_uiGridViewDelegate->widthForColumnAt(this, c);
        const qreal p = c == 0 ? m_padding : 0;
        const qreal s = m_sepWidth;
        // With sepWidth 5, padding 10 and columns 100 wide, cell 0 spans 15 to 115 with its line
        // at 115, and cell 1 spans 120 to 220 with its line at 220.
        row->addColumnLine(QRectF(x + s + p + w, 0, 0.5, h - s), m_columnLineColor);
        const QList<UIGridViewCell *> placed =
            content->findChildren<UIGridViewCell *>(Qt::FindDirectChildrenOnly);
        if (k * r + c < n) {
            m_tempCell = c < placed.size() ? placed[c] : nullptr;
            UIGridViewCell *cell = m_uiGridViewDelegate->cellForRowAt(this, r, c);
            // Withdraws an offer the delegate did not take, so a later dequeue outside this call
            // gets nothing.
            m_tempCell = nullptr;
            if (!cell)
                continue;
            if (cell->parentWidget() != content) {
                cell->setParent(content);
                if (!cell->findChild<EzUITapGestureRecognizer *>(QString(), Qt::FindDirectChildrenOnly)) {
                    // The cell can be gone by the time the tap is handled; the pointer is then
                    // null and cellPressed drops the tap.
                    QPointer<UIGridViewCell> tapped = cell;
                    auto *tap = new EzUITapGestureRecognizer(cell, [this, tapped] { cellPressed(tapped); });
                    tap->setObject(QVariant::fromValue<QObject *>(cell));
                    // The cell still sees its touch (highlight), and a drag of the grid stays a drag.
                    tap->setCancelsTouchesInView(false);
                    tap->setKeyboardPressable(true);
                }
            }
            cell->show();
            cell->setRowIndex(uint(r));
            cell->setColIndex(uint(c));
            cell->setGeometry(QRectF(x + s + p, 0, w, h - s).toRect());
            x += w + s + p;
        } else if (c < placed.size()) {
            placed[c]->hide();
        }
    }
    return row;
}

void UIGridView::cellPressed(UIGridViewCell *cell) {
    if (m_uiGridViewDelegate && cell)
        m_uiGridViewDelegate->didSelectRowAt(this, int(cell->rowIndex()), int(cell->colIndex()), cell);
}

UIGridViewRow *UIGridView::rowView(int row) const {
    // The cast holds because cellForRow above builds every row as a UIGridViewRow.
    return static_cast<UIGridViewRow *>(TableView::cellForRow(IndexPath{0, row}));
}

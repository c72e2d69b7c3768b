#pragma once
#include <QColor>
#include <QPointer>

#include "platform/ui/TableView.h"
#include "widgets/UIGridViewCell.h"
#include "widgets/UIGridViewDelegate.h"
#include "widgets/UIGridViewRow.h"

// Cells in rows and columns on a table: each table row is one grid row holding up to
// numberOfColumns cells side by side. Before every cell sits a gap of sepWidth (the first of a row
// also `padding`), after it a 0.5-point column line of columnLineColor, below it sepWidth free.
// Rows are built anew each time they come into view, together with their cells.
class UIGridView : public TableView, private TableViewDataSource, private TableViewDelegate {
    Q_OBJECT
public:
    explicit UIGridView(QWidget *parent = nullptr);

    UIGridViewDelegate *uiGridViewDelegate() const { return m_uiGridViewDelegate; }
    void setUiGridViewDelegate(UIGridViewDelegate *delegate) { m_uiGridViewDelegate = delegate; }
    qreal sepWidth() const { return m_sepWidth; }
    void setSepWidth(qreal width) { m_sepWidth = width; }
    qreal padding() const { return m_padding; }
    void setPadding(qreal padding) { m_padding = padding; }
    QColor columnLineColor() const { return m_columnLineColor; }
    void setColumnLineColor(const QColor &color) { m_columnLineColor = color; }

    // The cell on offer while a row is built (none, rows being new); cleared when taken.
    using TableView::cellForRow;
    using TableView::dequeueReusableCell;
    using TableView::numberOfRows;
    UIGridViewCell *dequeueReusableCell();
    UIGridViewCell *tempCell() const { return m_tempCell; }

    void cellPressed(UIGridViewCell *cell);
    // The grid row shown for table row `row`, or nullptr when it is out of view.
    UIGridViewRow *rowView(int row) const;

protected:
    void setUp();

private:
    int numberOfRows(TableView *, int) override;
    TableCell *cellForRow(TableView *, const IndexPath &indexPath) override;
    qreal heightForRow(TableView *, const IndexPath &indexPath) override;
    qreal heightForHeader(TableView *, int) override { return 0; }
    qreal heightForFooter(TableView *, int) override { return 0; }
    bool shouldHighlightRow(TableView *, const IndexPath &) override { return false; }

    UIGridViewDelegate *m_uiGridViewDelegate = nullptr;
    qreal m_sepWidth = 0;
    qreal m_padding = 0;
    QColor m_columnLineColor = Qt::transparent;
    QPointer<UIGridViewCell> m_tempCell;
};

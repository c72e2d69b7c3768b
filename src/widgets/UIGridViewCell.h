#pragma once
#include "widgets/NViewButton.h"

// A cell of a grid: a touch-highlight panel whose subviews take no touches of their own, so a tap
// anywhere in the cell is the cell's. The grid sets the cell's place each time it lays it out.
class UIGridViewCell : public NViewButton {
    Q_OBJECT
public:
    explicit UIGridViewCell(QWidget *parent = nullptr);

    uint rowIndex() const { return m_rowIndex; }
    void setRowIndex(uint row) { m_rowIndex = row; }
    uint colIndex() const { return m_colIndex; }
    void setColIndex(uint column) { m_colIndex = column; }

    void addSubview(QWidget *view);

protected:
    void childEvent(QChildEvent *event) override;

private:
    uint m_rowIndex = 0;
    uint m_colIndex = 0;
};

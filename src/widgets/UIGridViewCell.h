#pragma once
#include <QWidget>

// A cell of a grid. Everything inside takes no touches of its own, so a tap anywhere in the cell
// is the cell's; the grid sets the cell's place each time it lays it out.
class UIGridViewCell : public QWidget {
    Q_OBJECT
public:
    explicit UIGridViewCell(QWidget *parent = nullptr);

    uint rowIndex() const { return m_rowIndex; }
    void setRowIndex(uint row) { m_rowIndex = row; }
    uint colIndex() const { return m_colIndex; }
    void setColIndex(uint column) { m_colIndex = column; }

    void addSubview(QWidget *view);

signals:
    // A press and release inside the cell (a drag of the list in between cancels it).
    void tapped(UIGridViewCell *cell);

protected:
    void childEvent(QChildEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    uint m_rowIndex = 0;
    uint m_colIndex = 0;
    bool m_pressed = false;
};

#pragma once
#include <QColor>
#include <QList>
#include <QRectF>

#include "platform/ui/TableCell.h"

// One row of a grid: holds the row's cells side by side and draws the column lines.
class UIGridViewRow : public TableCell {
    Q_OBJECT
public:
    explicit UIGridViewRow(QWidget *parent = nullptr);

    void addColumnLine(const QRectF &frame, const QColor &color);
    QList<QRectF> columnLines() const { return m_lines; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<QRectF> m_lines;
    QColor m_lineColor;
};

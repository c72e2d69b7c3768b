#include "widgets/UIGridViewRow.h"

#include <QPainter>

// Rows are made anew for every showing, so they carry no reuse identifier: the table drops them
// when they scroll out.
UIGridViewRow::UIGridViewRow(QWidget *parent) : TableCell(QString(), parent) {
    setSelectionStyle(SelectionStyle::None);
    setBackgroundColor(Qt::transparent);
}

void UIGridViewRow::addColumnLine(const QRectF &frame, const QColor &color) {
    m_lines.append(frame);
    m_lineColor = color;
    update();
}

void UIGridViewRow::paintEvent(QPaintEvent *event) {
    TableCell::paintEvent(event);
    if (!m_lineColor.isValid() || m_lineColor.alpha() == 0)
        return;
    QPainter p(this);
    for (const QRectF &r : std::as_const(m_lines))
        p.fillRect(r, m_lineColor);
}

/*
 * Shows an order through OrderRowTexts and adds only a right-aligned status label of its own. The
 * constructor makes the labels, reload() fills them and resizeEvent() places them.
 */
#include "money/OrderCell.h"

#include <QLabel>

#include "money/Order.h"
#include "widgets/Palette.h"
#include "widgets/PlainLabel.h"

OrderCell::OrderCell(QWidget *parent) : TableViewCell(QStringLiteral("OrderCell"), parent) {
    m_texts.make(contentView(),
                 PlainLabel::make(contentView(), 12, Palette::mutedText, Qt::AlignRight | Qt::AlignVCenter));
    resize(320, 84);
}

void OrderCell::reload(const Order *order) {
    if (!order)
        return;
    m_texts.fill(order, QStringLiteral("不详"), QStringLiteral("不详"));
    // Read from the labels, so it comes after fill().
    setAccessibleName(m_texts.spoken());
}

void OrderCell::resizeEvent(QResizeEvent *event) {
    TableViewCell::resizeEvent(event);
    const int w = width();
    // With no arrow to clear, the commission shares the status label's right edge.
    m_texts.layout(w, w - 15);
    m_texts.confirmstatusLabel->setGeometry(w - 15 - 60, 8, 60, 18);
}

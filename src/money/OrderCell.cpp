#include "money/OrderCell.h"

#include <QLabel>

#include "money/Order.h"
#include "money/OrderStatus.h"
#include "widgets/PlainLabel.h"

OrderCell::OrderCell(QWidget *parent) : TableViewCell(QStringLiteral("OrderCell"), parent) {
    QWidget *c = contentView();
    const QColor dark(51, 51, 51), grey(153, 153, 153);
    m_ordernoLabel = PlainLabel::make(c, 13, dark);
    m_advertisenameLabel = PlainLabel::make(c, 12, grey);
    m_orderamountLabel = PlainLabel::make(c, 12, grey);
    m_ordertimeLabel = PlainLabel::make(c, 12, grey);
    m_cfmcomLabel = PlainLabel::make(c, 16, QColor(255, 136, 102), Qt::AlignRight | Qt::AlignVCenter);
    m_confirmstatusLabel = PlainLabel::make(c, 12, grey, Qt::AlignRight | Qt::AlignVCenter);
    resize(320, 84);
}

void OrderCell::reload(const Order *order) {
    if (!order)
        return;
    m_ordernoLabel->setText(QStringLiteral("订单号：%1").arg(order->orderno()));
    m_orderamountLabel->setText(QStringLiteral("成交额:￥%1").arg(order->orderamount()));
    m_cfmcomLabel->setText(order->cfmcom() == QLatin1String("0.00")
                               ? QStringLiteral("不详")
                               : QStringLiteral("￥%1").arg(order->cfmcom()));
    m_ordertimeLabel->setText(QStringLiteral("下单时间：%1").arg(order->ordertime()));
    m_confirmstatusLabel->setText(OrderStatus::word(order->confirmstatus()));
    m_advertisenameLabel->setText(order->advertisename());
}

void OrderCell::resizeEvent(QResizeEvent *event) {
    TableViewCell::resizeEvent(event);
    const int w = width();
    m_ordernoLabel->setGeometry(15, 8, w - 100, 18);
    m_confirmstatusLabel->setGeometry(w - 15 - 60, 8, 60, 18);
    m_advertisenameLabel->setGeometry(15, 28, w - 150, 16);
    m_orderamountLabel->setGeometry(15, 46, w - 150, 16);
    m_ordertimeLabel->setGeometry(15, 64, w - 120, 16);
    m_cfmcomLabel->setGeometry(w - 15 - 110, 38, 110, 22);
}

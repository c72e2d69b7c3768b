#include "money/NewOrderCell.h"

#include <QLabel>

#include "framework/util/CustomBorder.h"
#include "money/Order.h"
#include "money/OrderStatus.h"
#include "platform/ui/Image.h"
#include "widgets/PictureView.h"
#include "widgets/PlainLabel.h"

NewOrderCell::NewOrderCell(QWidget *parent) : TableCell(QStringLiteral("NewOrderCell"), parent) {
    QWidget *c = contentView();
    const QColor dark(51, 51, 51), grey(153, 153, 153);
    m_ordernoLabel = PlainLabel::make(c, 13, dark);
    m_advertisenameLabel = PlainLabel::make(c, 12, grey);
    m_orderamountLabel = PlainLabel::make(c, 12, grey);
    m_ordertimeLabel = PlainLabel::make(c, 12, grey);
    m_cfmcomLabel = PlainLabel::make(c, 16, QColor(255, 136, 102), Qt::AlignRight | Qt::AlignVCenter);
    m_confirmstatusLabel = PlainLabel::make(c, 11, Qt::white, Qt::AlignCenter);
    m_imgArrow = new PictureView(c);
    m_imgArrow->setContentMode(PictureView::ScaleAspectFit);
    m_imgArrow->setPixmap(Image::imageNamed(QStringLiteral("more_arrow")));
    m_vLine = new QWidget(c);
    resize(320, kHeight);
}

void NewOrderCell::reload(const Order *order) {
    if (!order)
        return;
    // The border is drawn at the line's size of the moment, so the line is placed first.
    m_vLine->setGeometry(0, height() - 1, width(), 1);
    CustomBorder::removeAllBorder(m_vLine);
    CustomBorder::addBottomBorderWithBorderWidth(m_vLine, 0.5, CustomBorder::defaultColor());
    m_imgArrow->setHidden(order->unionid() != QLatin1String("baichuan"));
    setSelectionStyle(SelectionStyle::None);
    m_ordernoLabel->setText(QStringLiteral("订单号：%1").arg(order->orderno()));
    m_orderamountLabel->setText(QStringLiteral("成交额:￥%1").arg(order->orderamount()));
    m_cfmcomLabel->setText(order->cfmcom() == QLatin1String("0.00")
                               ? QStringLiteral("0")
                               : QStringLiteral("￥%1").arg(order->cfmcom()));
    m_ordertimeLabel->setText(QStringLiteral("下单时间：%1").arg(order->ordertime()));
    // A code outside 1–3 shows nothing rather than what the reused row showed before.
    m_confirmstatusLabel->setText(OrderStatus::word(order->confirmstatus()));
    PlainLabel::setBackground(m_confirmstatusLabel, OrderStatus::colour(order->confirmstatus()));
    m_advertisenameLabel->setText(order->advertisename());
}

void NewOrderCell::resizeEvent(QResizeEvent *event) {
    TableCell::resizeEvent(event);
    const int w = width();
    m_ordernoLabel->setGeometry(15, 8, w - 100, 18);
    m_confirmstatusLabel->setGeometry(w - 15 - 48, 9, 48, 16);
    m_advertisenameLabel->setGeometry(15, 28, w - 150, 16);
    m_orderamountLabel->setGeometry(15, 46, w - 150, 16);
    m_ordertimeLabel->setGeometry(15, 64, w - 120, 16);
    m_cfmcomLabel->setGeometry(w - 30 - 110, 38, 110, 22);
    m_imgArrow->setGeometry(w - 22, 42, 8, 14);
    m_vLine->setGeometry(0, height() - 1, w, 1);
}

/*
 * Shows one commission order as a list row on top of the shared OrderRowTexts block. The
 * constructor builds the widgets once, reload() writes an order into them and resizeEvent() places
 * them, so filling and resizing do not depend on each other.
 */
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
    m_texts.make(c, PlainLabel::make(c, 11, Qt::white, Qt::AlignCenter));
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
    // The arrow marks the rows that react to a tap: OrderViewController::didSelectRow() tests for
    // the same "baichuan", so the two tests have to change together.
    m_imgArrow->setHidden(order->unionid() != QLatin1String("baichuan"));
    setSelectionStyle(SelectionStyle::None);
    m_texts.fill(order, QStringLiteral("0"), QString());
    // spoken() reads the labels back, so it has to follow fill().
    setAccessibleName(m_texts.spoken());
    PlainLabel::setBackground(m_texts.confirmstatusLabel, OrderStatus::colour(order->confirmstatus()));
}

void NewOrderCell::resizeEvent(QResizeEvent *event) {
    TableCell::resizeEvent(event);
    const int w = width();
    // The commission ends left of the arrow: at a width of 320 its right edge is 290 and the arrow
    // starts at 298.
    m_texts.layout(w, w - 30);
    m_texts.confirmstatusLabel->setGeometry(w - 15 - 48, 9, 48, 16);
    m_imgArrow->setGeometry(w - 22, 42, 8, 14);
    m_vLine->setGeometry(0, height() - 1, w, 1);
}

#include "money/IncomeCell.h"

#include <QLabel>

#include "framework/util/DecimalText.h"
#include "framework/util/ShownNumber.h"
#include "money/IncomeDetail.h"
#include "platform/ui/Screen.h"
#include "widgets/Palette.h"
#include "widgets/PlainLabel.h"

IncomeCell::IncomeCell(QWidget *parent) : TableViewCell(QStringLiteral("IncomeCell"), parent) {
    const int w = Screen::width();
    setContentBackgroundColor(Qt::white);
    ordernoLabel = PlainLabel::make(contentView(), QRect(15, 10, w - 140, 20), 14, Palette::text);
    orderamountLabel =
        PlainLabel::make(contentView(), QRect(15, 30, w - 140, 18), 12, Palette::secondaryText);
    ordertimeLabel = PlainLabel::make(contentView(), QRect(15, 48, w - 140, 18), 12, Palette::mutedText);
    cfmcomLabel = PlainLabel::make(contentView(), QRect(w - 125, 26, 110, 22), 16, Palette::orange);
    cfmcomLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setSeparatorVisible(true);
}

void IncomeCell::reload(const IncomeDetail *detail) {
    // Shown as received; amounts never reach the console.
    ordernoLabel->setText(detail->orderno());
    // A red packet or a bonus has no order behind it: a zero there is no order amount to show.
    const QString orderAmount = ShownNumber::plainAmount(detail->orderamount());
    orderamountLabel->setText(DecimalText::isZeroText(orderAmount) ? QString() : orderAmount);
    cfmcomLabel->setText(ShownNumber::plainAmount(detail->amount()));
    ordertimeLabel->setText(detail->ordertime());
}

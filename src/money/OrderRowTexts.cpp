/*
 * Makes, fills and places the labels common to both order rows, so that the cells pass in only
 * what differs. make() has to run first, because the other methods use the label pointers without
 * a check. The status label is made by the row and also placed by it, since layout() leaves it
 * alone.
 */
#include "money/OrderRowTexts.h"

#include <QLabel>

#include "framework/util/ShownNumber.h"
#include "money/Order.h"
#include "money/OrderStatus.h"
#include "widgets/Palette.h"
#include "widgets/PlainLabel.h"

void OrderRowTexts::make(QWidget *content, QLabel *status) {
    ordernoLabel = PlainLabel::make(content, 13, Palette::text);
    advertisenameLabel = PlainLabel::make(content, 12, Palette::mutedText);
    orderamountLabel = PlainLabel::make(content, 12, Palette::mutedText);
    ordertimeLabel = PlainLabel::make(content, 12, Palette::mutedText);
    cfmcomLabel = PlainLabel::make(content, 16, Palette::orange, Qt::AlignRight | Qt::AlignVCenter);
    confirmstatusLabel = status;
}

// Needs an order that is not null; both cells check that before the call. The zero test compares
// the exact text, so "0.00" gives `zeroCommission`, while "0" goes on to ShownNumber.
void OrderRowTexts::fill(const Order *order, const QString &zeroCommission, const QString &unreadCommission) {
    ordernoLabel->setText(QStringLiteral("订单号：%1").arg(order->orderno()));
    orderamountLabel->setText(ShownNumber::amount(QStringLiteral("成交额:￥%1"), order->orderamount()));
    // A commission that is no plain amount is not the zero one: it is not known.
    cfmcomLabel->setText(
        order->cfmcom() == QLatin1String("0.00")
            ? zeroCommission
            : ShownNumber::amount(QStringLiteral("￥%1"), order->cfmcom(), unreadCommission));
    ordertimeLabel->setText(QStringLiteral("下单时间：%1").arg(order->ordertime()));
    // A code outside 1–3 shows nothing rather than what the reused row showed before.
    confirmstatusLabel->setText(OrderStatus::word(order->confirmstatus()));
    advertisenameLabel->setText(order->advertisename());
}

QString OrderRowTexts::spoken() const {
    // Both texts go in with one arg() call, so a "%2" inside an order number is not taken for a
    // placeholder. simplified() drops the space left at the end when the status has no word.
    return QStringLiteral("%1 %2").arg(ordernoLabel->text(), confirmstatusLabel->text()).simplified();
}

void OrderRowTexts::layout(int width, int commissionRight) {
    ordernoLabel->setGeometry(15, 8, width - 100, 18);
    advertisenameLabel->setGeometry(15, 28, width - 150, 16);
    orderamountLabel->setGeometry(15, 46, width - 150, 16);
    ordertimeLabel->setGeometry(15, 64, width - 120, 16);
    // The text is right-aligned in a box 110 wide: a `commissionRight` of 290 puts it from 180 to
    // 290.
    cfmcomLabel->setGeometry(commissionRight - 110, 38, 110, 22);
}

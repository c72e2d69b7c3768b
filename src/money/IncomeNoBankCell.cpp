/*
 * Fills its row with one bordered white button and leaves the click to the table's owner, which
 * connects to the public btn.
 */
#include "money/IncomeNoBankCell.h"

#include <QPushButton>

#include "framework/util/CustomBorder.h"
#include "platform/ui/Screen.h"
#include "widgets/Palette.h"

IncomeNoBankCell::IncomeNoBankCell(QWidget *parent) : TableCell(QStringLiteral("IncomeNoBankCell"), parent) {
    btn = new QPushButton(QStringLiteral("+ 绑定银行卡，收入可提现"), contentView());
    // 10 above and 45 high leave another 10 below in IncomeViewController's 65-high row.
    btn->setGeometry(15, 10, Screen::width() - 30, 45);
    btn->setCursor(Qt::PointingHandCursor);
    btn->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: white; font-size: 14px; }")
                           .arg(Palette::css(Palette::mutedText)));
    awakeFromNib();
}

void IncomeNoBankCell::awakeFromNib() {
    CustomBorder::addBorder(btn, 0.5, 2);
}

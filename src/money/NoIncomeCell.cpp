/*
 * Lays out a fixed row with a centred hint and a share button. Both are placed once, from the
 * screen's width, and do not follow a later resize. No click is connected here: the owner does
 * that through the public `btn`.
 */
#include "money/NoIncomeCell.h"

#include <QLabel>
#include <QPushButton>

#include "framework/util/CustomBorder.h"
#include "platform/ui/Screen.h"
#include "widgets/Looks.h"
#include "widgets/Palette.h"

NoIncomeCell::NoIncomeCell(QWidget *parent) : TableCell(QStringLiteral("NoIncomeCell"), parent) {
    const int w = Screen::width();
    setSelectionStyle(SelectionStyle::None);
    auto *text =
        new QLabel(QStringLiteral("还没有收入哦，分享店铺给好友，好友购买后就有佣金啦"), contentView());
    text->setGeometry(15, 50, w - 30, 40);
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    text->setStyleSheet(Looks::text(Palette::mutedText, 14));
    btn = new QPushButton(QStringLiteral("分享店铺"), contentView());
    // Centred: on a screen 320 wide the button starts at (320 - 120) / 2 = 100.
    btn->setGeometry((w - 120) / 2, 110, 120, 36);
    btn->setCursor(Qt::PointingHandCursor);
    btn->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: white; font-size: 15px; }")
                           .arg(Palette::css(Palette::orange)));
    CustomBorder::addBorder(btn, 0.5, 2);
}

NoIncomeCell *NoIncomeCell::instanceNoShareRecordCell() {
    // The cell is made without a parent, so the caller has to take it over.
    return new NoIncomeCell;
}

/*
 * Shows a hint and a button below it, both centred on the screen width. Nothing is connected to
 * the button here, so whoever creates the cell has to handle its click.
 */
#include "store/NoShareRecordCell.h"

#include <QLabel>
#include <QPushButton>

#include "framework/util/CustomBorder.h"
#include "platform/ui/Screen.h"
#include "widgets/Looks.h"
#include "widgets/Palette.h"

NoShareRecordCell::NoShareRecordCell(QWidget *parent)
    : TableCell(QStringLiteral("NoShareRecordCell"), parent) {
    const int w = Screen::width();
    setSelectionStyle(SelectionStyle::None);
    auto *text = new QLabel(QStringLiteral("还没有分享记录哦，去店铺分享宝贝给好友吧"), contentView());
    text->setGeometry(15, 50, w - 30, 40);
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    text->setStyleSheet(Looks::text(Palette::mutedText, 14));
    btn = new QPushButton(QStringLiteral("去分享"), contentView());
    // At w = 375 the button starts at 127 and leaves 128 pixels on its right.
    btn->setGeometry((w - 120) / 2, 110, 120, 36);
    btn->setCursor(Qt::PointingHandCursor);
    btn->setStyleSheet(
        QStringLiteral("QPushButton { %1 background: white; }").arg(Looks::text(Palette::orange, 15)));
    CustomBorder::addBorder(btn, 0.5, 2);
}

// The cell comes without a parent, so it belongs to the caller until it is given one.
NoShareRecordCell *NoShareRecordCell::instanceNoShareRecordCell() {
    return new NoShareRecordCell;
}

/*
 * Shows a fixed text over a button; btn is public, so whoever shows the row can connect the click.
 */
#include "store/GoodsEmptyCell.h"

#include <QLabel>
#include <QPushButton>

#include "framework/util/CustomBorder.h"
#include "platform/ui/Nib.h"
#include "platform/ui/Screen.h"

GoodsEmptyCell::GoodsEmptyCell(QWidget *parent) : TableViewCell(QStringLiteral("GoodsEmptyCell"), parent) {
    const int w = Screen::width();
    auto *text = new QLabel(QStringLiteral("店铺里还没有商品，快去选货吧"), contentView());
    text->setAlignment(Qt::AlignCenter);
    text->setGeometry(0, 80, w, 30);
    btn = new QPushButton(QStringLiteral("立即选货"), contentView());
    btn->setObjectName(QStringLiteral("btn"));
    // Centred: at 320 wide, (320 - 120) / 2 puts it at x 100.
    btn->setGeometry((w - 120) / 2, 130, 120, 36);
    CustomBorder::addBorder(btn, 0.5, 2);
    // The row itself is no choice, so a tap outside the button shows no selection.
    setSelectionStyle(SelectionStyle::None);
    resize(w, 250);
}

GoodsEmptyCell *GoodsEmptyCell::instanceGoodsEmptyCell() {
    return Nib::load<GoodsEmptyCell>(QStringLiteral("GoodsEmptyCell"));
}

#include "store/NoShareRecordCell.h"

#include <QLabel>
#include <QPushButton>

#include "framework/util/CustomBorder.h"
#include "platform/ui/Screen.h"

NoShareRecordCell::NoShareRecordCell(QWidget *parent)
    : TableCell(QStringLiteral("NoShareRecordCell"), parent) {
    const int w = Screen::width();
    setSelectionStyle(SelectionStyle::None);
    auto *text = new QLabel(QStringLiteral("还没有分享记录哦，去店铺分享宝贝给好友吧"), contentView());
    text->setGeometry(15, 50, w - 30, 40);
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    text->setStyleSheet(QStringLiteral("color: rgb(153, 153, 153); font-size: 14px;"));
    btn = new QPushButton(QStringLiteral("去分享"), contentView());
    btn->setGeometry((w - 120) / 2, 110, 120, 36);
    btn->setCursor(Qt::PointingHandCursor);
    btn->setStyleSheet(
        QStringLiteral("QPushButton { color: rgb(255, 136, 102); background: white; font-size: 15px; }"));
    CustomBorder::addBorder(btn, 0.5, 2);
}

NoShareRecordCell *NoShareRecordCell::instanceNoShareRecordCell() {
    return new NoShareRecordCell;
}

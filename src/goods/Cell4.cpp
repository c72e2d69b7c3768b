/*
 * Builds six flat, framed buttons with fixed titles and lays them out as a grid of two rows by
 * three columns.
 */
#include "goods/Cell4.h"

#include <QPushButton>

#include "framework/util/CustomBorder.h"
#include "widgets/Palette.h"

Cell4::Cell4(QWidget *parent) : CollectionCell(QStringLiteral("Cell4"), parent) {
    const QStringList titles{"热门推荐", "每日上新", "高佣金", "包邮", "正品", "好评"};
    QPushButton **fields[] = {&btn1, &btn2, &btn3, &btn4, &btn5, &btn6};
    for (int i = 0; i < 6; ++i) {
        auto *b = new QPushButton(titles.at(i), contentView());
        b->setFlat(true);
        b->setStyleSheet(
            QStringLiteral("QPushButton { color: %1; font-size: 12px; background: white; border: none; }")
                .arg(Palette::css(Palette::secondaryText)));
        *fields[i] = b;
    }
    // The borders go on the buttons, so this has to follow the loop that creates them.
    awakeFromNib();
}

void Cell4::awakeFromNib() {
    for (QPushButton *b : buttons())
        CustomBorder::addNewAllBorder(b);
}

void Cell4::resizeEvent(QResizeEvent *event) {
    CollectionCell::resizeEvent(event);
    const int w = width() / 3;
    const int h = height() / 2;
    const QList<QPushButton *> all = buttons();
    // The last column takes what the division leaves over: at a width of 320 the columns are 106,
    // 106 and 108.
    for (int i = 0; i < 6; ++i)
        all.at(i)->setGeometry((i % 3) * w, (i / 3) * h, i % 3 == 2 ? width() - 2 * w : w, h);
}

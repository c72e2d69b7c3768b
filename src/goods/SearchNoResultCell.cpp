/*
 * Shows a fixed picture with a line of text below it, both centred across the cell.
 */
#include "goods/SearchNoResultCell.h"

#include <QLabel>

#include "platform/ui/Image.h"
#include "platform/ui/Screen.h"
#include "widgets/Looks.h"
#include "widgets/Palette.h"

SearchNoResultCell::SearchNoResultCell(QWidget *parent)
    : CollectionCell(QStringLiteral("SearchNoResultCell"), parent) {
    img = new QLabel(contentView());
    img->setScaledContents(true);
    img->setPixmap(Image::imageNamed("search_no_result.png"));
    lbText = new QLabel(QStringLiteral("没有找到相关商品"), contentView());
    lbText->setTextFormat(Qt::PlainText);
    lbText->setAlignment(Qt::AlignCenter);
    lbText->setStyleSheet(Looks::text(Palette::mutedText, 14));
    resize(Screen::width() - 1, 160);
}

SearchNoResultCell *SearchNoResultCell::instanceSearchNoResultCell(QWidget *parent) {
    return new SearchNoResultCell(parent);
}

void SearchNoResultCell::resizeEvent(QResizeEvent *event) {
    CollectionCell::resizeEvent(event);
    const int side = 80;
    // The 34 is the gap of 10 plus the text's 24. At height 160 the picture starts at (160 − 80 −
    // 34) / 2 = 23, and the text runs from 112 to 136. Below 114 the picture stays at the top
    // edge.
    img->setGeometry((width() - side) / 2, qMax(0, (height() - side - 34) / 2), side, side);
    lbText->setGeometry(0, img->geometry().bottom() + 10, width(), 24);
}

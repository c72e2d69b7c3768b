/*
 * Shows a picture with a line of text below it, across the screen width, in a row that cannot be
 * selected. The content is fixed at construction, so there is nothing to reload.
 */
#include "store/SearchNoResultTbvCell.h"

#include <QLabel>

#include "platform/ui/Image.h"
#include "platform/ui/Nib.h"
#include "platform/ui/Screen.h"

SearchNoResultTbvCell::SearchNoResultTbvCell(QWidget *parent)
    : TableCell(QStringLiteral("SearchNoResultTbvCell"), parent) {
    const int w = Screen::width();
    auto *picture = new QLabel(contentView());
    picture->setPixmap(Image::imageNamed(QStringLiteral("nodata.png")));
    picture->setAlignment(Qt::AlignCenter);
    picture->setGeometry(0, 50, w, 110);
    auto *text = new QLabel(QStringLiteral("没有找到相关的商品"), contentView());
    text->setAlignment(Qt::AlignCenter);
    text->setGeometry(0, 170, w, 30);
    setSelectionStyle(SelectionStyle::None);
    // The text ends at 170 + 30 = 200, so a height of 250 leaves 50 pixels below, as many as above
    // the picture.
    resize(w, 250);
}

SearchNoResultTbvCell *SearchNoResultTbvCell::instanceSearchNoResultCell() {
    return Nib::load<SearchNoResultTbvCell>(QStringLiteral("SearchNoResultTbvCell"));
}

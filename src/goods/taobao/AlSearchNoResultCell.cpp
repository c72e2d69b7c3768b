/*
 * Shows a picture above a grey line of text as a table row, both made once in the constructor and
 * placed again at each resize.
 */
#include "goods/taobao/AlSearchNoResultCell.h"

#include <QLabel>

#include "platform/ui/Image.h"

AlSearchNoResultCell::AlSearchNoResultCell(const QString &reuseIdentifier, QWidget *parent)
    : TableCell(reuseIdentifier, parent) {
    imgView = new QLabel(contentView());
    imgView->setPixmap(Image::imageNamed("al_no_result.png"));
    imgView->setScaledContents(true);
    lbText = new QLabel(QStringLiteral("没有找到相关商品"), contentView());
    lbText->setAlignment(Qt::AlignCenter);
    QFont f = lbText->font();
    f.setPixelSize(13);
    lbText->setFont(f);
    QPalette p = lbText->palette();
    p.setColor(QPalette::WindowText, QColor(137, 137, 137));
    lbText->setPalette(p);
}

void AlSearchNoResultCell::resizeEvent(QResizeEvent *event) {
    TableCell::resizeEvent(event);
    // Half the picture's width of 50 is taken off the middle: at width 320 it starts at 135.
    imgView->setGeometry(width() / 2 - 25, 20, 50, 50);
    lbText->setGeometry(0, 80, width(), 20);
}

/*
 * Lays out a goods row once, in the constructor, and refills it through reload. Price and
 * commission texts come from the formatters of two other shop cells.
 */
#include "store/GoodsCell.h"

#include <QLabel>

#include "platform/image/ImageLoader.h"
#include "platform/ui/Screen.h"
#include "store/Goods.h"
#include "store/MyShopGoodsCell.h"
#include "store/MyShopProductCell.h"
#include "widgets/NViewButton.h"
#include "widgets/PictureView.h"
#include "widgets/PlainLabel.h"

GoodsCell::GoodsCell(QWidget *parent) : TableViewCell(QStringLiteral("GoodsCell"), parent) {
    const int w = Screen::width();
    QWidget *c = contentView();
    imgView = new PictureView(c);
    imgView->setGeometry(10, 10, 70, 70);
    titleLabel = PlainLabel::make(c, QRect(90, 8, w - 100, 32), 12, QColor());
    titleLabel->setWordWrap(true);
    priceLabel = PlainLabel::make(c, QRect(90, 44, 90, 16), 12, QColor());
    commissionLabel = PlainLabel::make(c, QRect(180, 44, w - 190, 16), 12, QColor());
    advertisenameLabel = PlainLabel::make(c, QRect(90, 62, w - 100, 16), 12, QColor());
    // Made after the picture, so it lies over its lowest 20 points: both end at y 80.
    statusLabel = PlainLabel::make(c, QRect(10, 60, 70, 20), 12, QColor());
    statusLabel->setText(QStringLiteral("已下架"));
    statusLabel->setAlignment(Qt::AlignCenter);
    const int third = w / 3;
    btnShare = new NViewButton(QRect(0, 90, third, 36), c);
    btnEye = new NViewButton(QRect(third, 90, third, 36), c);
    // The last button takes what the division leaves: at 320 wide, the first two get 106 and this
    // one 108.
    btnCopy = new NViewButton(QRect(2 * third, 90, w - 2 * third, 36), c);
    resize(w, 126);
}

// The picture and the texts are written on each call, null goods giving empty ones, so a reused
// row keeps nothing of the goods before.
void GoodsCell::reload(const Goods *goods, int rowIndex) {
    ImageLoader::shared()->setImage(imgView, goods ? goods->imageurl() : QString());
    titleLabel->setText(goods ? goods->title() : QString());
    advertisenameLabel->setText(goods ? goods->advdesc() : QString());
    priceLabel->setText(goods ? MyShopGoodsCell::priceText(goods->couponprice(), goods->price()) : QString());
    commissionLabel->setText(goods ? MyShopProductCell::commissionText(goods->commission()) : QString());
    // Status "1" is the one value that hides the label.
    statusLabel->setHidden(goods && goods->status() == QLatin1String("1"));
    for (NViewButton *b : {btnShare, btnEye, btnCopy})
        b->setProperty("tag", rowIndex);
}

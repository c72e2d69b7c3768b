#include "store/GoodsCell.h"

#include <QLabel>

#include "platform/image/ImageLoader.h"
#include "platform/ui/Screen.h"
#include "store/Goods.h"
#include "store/MyShopGoodsCell.h"
#include "store/MyShopProductCell.h"
#include "widgets/NViewButton.h"
#include "widgets/PictureView.h"

namespace {
QLabel *label(QWidget *parent, const QRect &frame) {
    auto *l = new QLabel(parent);
    l->setTextFormat(Qt::PlainText);
    l->setGeometry(frame);
    QFont font = l->font();
    font.setPixelSize(12);
    l->setFont(font);
    return l;
}
} // namespace

GoodsCell::GoodsCell(QWidget *parent) : TableViewCell(QStringLiteral("GoodsCell"), parent) {
    const int w = Screen::width();
    QWidget *c = contentView();
    imgView = new PictureView(c);
    imgView->setGeometry(10, 10, 70, 70);
    titleLabel = label(c, QRect(90, 8, w - 100, 32));
    titleLabel->setWordWrap(true);
    priceLabel = label(c, QRect(90, 44, 90, 16));
    commissionLabel = label(c, QRect(180, 44, w - 190, 16));
    advertisenameLabel = label(c, QRect(90, 62, w - 100, 16));
    statusLabel = label(c, QRect(10, 60, 70, 20));
    statusLabel->setText(QStringLiteral("已下架"));
    statusLabel->setAlignment(Qt::AlignCenter);
    const int third = w / 3;
    btnShare = new NViewButton(QRect(0, 90, third, 36), c);
    btnEye = new NViewButton(QRect(third, 90, third, 36), c);
    btnCopy = new NViewButton(QRect(2 * third, 90, w - 2 * third, 36), c);
    resize(w, 126);
}

void GoodsCell::reload(const Goods *goods, int rowIndex) {
    ImageLoader::shared()->setImage(imgView, goods ? goods->imageurl() : QString());
    titleLabel->setText(goods ? goods->title() : QString());
    advertisenameLabel->setText(goods ? goods->advdesc() : QString());
    priceLabel->setText(goods ? MyShopGoodsCell::priceText(goods->couponprice(), goods->price()) : QString());
    commissionLabel->setText(goods ? MyShopProductCell::commissionText(goods->commission()) : QString());
    statusLabel->setHidden(goods && goods->status() == QLatin1String("1"));
    for (NViewButton *b : {btnShare, btnEye, btnCopy})
        b->setProperty("tag", rowIndex);
}

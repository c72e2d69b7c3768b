/*
 * Builds a goods tile of 150 by 250 pixels at fixed positions and fills it from a Goods record in
 * reload(), which can run again for another item. The price text is the one of the goods row,
 * while the commission has its own form here, without the "佣金:" in front.
 */
#include "store/MyShopProductCell.h"

#include <QLabel>
#include <QPushButton>

#include "framework/util/DecimalText.h"
#include "framework/util/ShownNumber.h"
#include "platform/image/ImageLoader.h"
#include "store/Goods.h"
#include "store/MyShopGoodsCell.h"
#include "widgets/PictureView.h"
#include "widgets/PlainLabel.h"
#include "widgets/RLabel.h"

QString MyShopProductCell::commissionText(const QString &commission) {
    // Tested in its plain form: an amount that yields no plain text and one that is zero both end
    // as "不详".
    const QString c = ShownNumber::plainAmount(commission);
    return c.isEmpty() || DecimalText::isZeroText(c) ? QStringLiteral("不详") : QStringLiteral("￥%1").arg(c);
}

MyShopProductCell::MyShopProductCell(QWidget *parent)
    : CollectionCell(QStringLiteral("MyShopProductCell"), parent) {
    QWidget *c = contentView();
    resize(150, 250);
    img = new PictureView(c);
    img->setGeometry(0, 0, 150, 150);
    lbTitle = PlainLabel::make(c, QRect(4, 152, 142, 32), 12, QColor());
    lbTitle->setWordWrap(true);
    lbPrice = PlainLabel::make(c, QRect(4, 186, 70, 16), 12, QColor());
    lbProfit = PlainLabel::make(c, QRect(76, 186, 70, 16), 12, QColor());
    lbFrom = PlainLabel::make(c, QRect(4, 204, 142, 14), 12, QColor());
    lbSellOut = new RLabel(QRect(45, 60, 60, 24), c);
    lbSellOut->setText(QStringLiteral("已下架"));
    lbSellOut->setAlignment(Qt::AlignCenter);
    const QStringList titles{QStringLiteral("分享"), QStringLiteral("预览"), QStringLiteral("编辑"),
                             QStringLiteral("删除")};
    QList<QPushButton *> buttons;
    for (int i = 0; i < 4; ++i) {
        auto *b = new QPushButton(titles.at(i), c);
        b->setFlat(true);
        // Four buttons of 37 pixels take 148 of the tile's 150.
        b->setGeometry(i * 37, 220, 37, 28);
        buttons << b;
    }
    // The indexes follow the order of the titles above, so a change to one needs the other.
    btnShare = buttons.at(0);
    btnReview = buttons.at(1);
    btnEdit = buttons.at(2);
    btnDel = buttons.at(3);
}

void MyShopProductCell::reload(const Goods *goods, int rowIndex) {
    ImageLoader::shared()->setImage(img, goods ? goods->imageurl() : QString());
    lbTitle->setText(goods ? goods->title() : QString());
    lbFrom->setText(goods ? goods->advdesc() : QString());
    lbPrice->setText(goods ? MyShopGoodsCell::priceText(goods->couponprice(), goods->price()) : QString());
    lbProfit->setText(goods ? commissionText(goods->commission()) : QString());
    // The label is hidden only for the status "1", so it also shows without goods. The buttons
    // stay enabled either way, unlike those of the goods row.
    lbSellOut->setHidden(goods && goods->status() == QLatin1String("1"));
    for (QPushButton *b : {btnShare, btnReview, btnEdit, btnDel})
        b->setProperty("tag", rowIndex);
}

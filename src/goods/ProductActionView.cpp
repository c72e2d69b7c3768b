/*
 * Lays the sheet out once at fixed coordinates, 300 points high and as wide as the screen, then
 * fills it from one product. The constructor makes the views, hands the three buttons to the base
 * class with their indexes and ends with awakeFromNib(), which gives the starting texts and the
 * borders. reload() writes the product's values over these and closes gaps between the badges by
 * moving their frames, so it counts on the places the constructor gave them.
 */
#include "goods/ProductActionView.h"

#include <QLabel>

#include "framework/util/CustomBorder.h"
#include "framework/util/ShownNumber.h"
#include "goods/GoodsNumbers.h"
#include "platform/image/ImageLoader.h"
#include "platform/ui/Image.h"
#include "platform/ui/Screen.h"
#include "services/Product.h"
#include "widgets/Looks.h"
#include "widgets/Palette.h"
#include "widgets/PlainLabel.h"
#include "widgets/RButton.h"
#include "widgets/RButton1.h"

namespace {
QLabel *badge(QWidget *parent, const QRect &frame, const QString &picture) {
    auto *v = new QLabel(parent);
    v->setGeometry(frame);
    v->setScaledContents(true);
    v->setPixmap(Image::imageNamed(picture));
    return v;
}
} // namespace

ProductActionView::ProductActionView(QWidget *parent) : ActionContent(parent) {
    const int w = Screen::width();
    setFixedSize(w, 300);
    Looks::fill(this, Qt::white);

    imgView = new QLabel(this);
    imgView->setGeometry(15, 15, 80, 80);
    imgView->setScaledContents(true);
    titleLabel = PlainLabel::make(this, QRect(105, 13, w - 120, 34), 13, Palette::text);
    titleLabel->setWordWrap(true);
    titleLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    priceLabel = PlainLabel::make(this, QRect(105, 49, w - 120, 16), 12, Palette::price);
    volumeLabel = PlainLabel::make(this, QRect(105, 65, w - 120, 15), 11, Palette::mutedText);
    lbOrigin = PlainLabel::make(this, QRect(105, 80, w - 120, 15), 11, Palette::mutedText);
    // On a screen 375 wide a column is 115: the badges stand at x 15, 130 and 245, and each label
    // is 95 wide, so the first ends at 128, just short of the second badge.
    const int third = (w - 30) / 3;
    p1View = badge(this, QRect(15, 112, 14, 14), "badge_promise.png");
    p1Label = PlainLabel::make(this, QRect(33, 110, third - 20, 18), 11, Palette::secondaryText);
    p2View = badge(this, QRect(15 + third, 112, 14, 14), "badge_freight.png");
    p2Label = PlainLabel::make(this, QRect(33 + third, 110, third - 20, 18), 11, Palette::secondaryText);
    p3View = badge(this, QRect(15 + 2 * third, 112, 14, 14), "badge_cod.png");
    p3Label = PlainLabel::make(this, QRect(33 + 2 * third, 110, third - 20, 18), 11, Palette::secondaryText);
    p1Label->setText(QStringLiteral("正品保证"));
    p2Label->setText(QStringLiteral("卖家包邮"));
    p3Label->setText(QStringLiteral("货到付款"));
    vLine1 = new QWidget(this);
    vLine1->setGeometry(0, 105, w, 30);
    // The strip spans the badge row and is made after it, so without lower() it would lie over the
    // badges.
    vLine1->lower();
    vLine2 = new QWidget(this);
    vLine2->setGeometry(0, 135, w, 10);
    vLine2->lower();
    b1 = new RButton1(QRect(15, 150, w - 30, 40), this);
    b2 = new RButton(QRect(15, 198, w - 30, 40), this);
    b3 = new RButton(QRect(15, 246, w - 30, 40), this);
    addActionButton(b1, 1);
    addActionButton(b2, 2);
    // Closes the sheet without an index that means anything.
    addActionButton(b3, 0);
    // Comes last because it uses the buttons, both strips and imgView through their pointers.
    awakeFromNib();
}

ProductActionView *ProductActionView::instanceProductActionView(QWidget *parent) {
    return new ProductActionView(parent);
}

void ProductActionView::awakeFromNib() {
    b1->setText(QStringLiteral("添至店铺"));
    b2->setText(QStringLiteral("购买返佣"));
    b3->setText(QStringLiteral("取消"));
    CustomBorder::addBottomBorder(vLine1);
    CustomBorder::addBottomBorder(vLine2);
    CustomBorder::addAllBorder(imgView);
}

void ProductActionView::reload(const Product *product) {
    // With no product the sheet keeps the texts it has.
    if (!product)
        return;
    ImageLoader::shared()->setImage(imgView, product->imageurl());
    titleLabel->setText(product->title());
    lbOrigin->setText(QStringLiteral("来源：%1").arg(product->advdesc()));
    priceLabel->setText(GoodsNumbers::priceLine(product->couponprice(), product->price(),
                                                product->commission(), QStringLiteral("       ")));
    volumeLabel->setHidden(GoodsNumbers::noSales(product->volume()));
    volumeLabel->setText(ShownNumber::count(QStringLiteral("销量：%1"), product->volume()));
    p1View->setHidden(!product->promise());
    p1Label->setHidden(!product->promise());
    p2View->setHidden(!product->freightpayer());
    p2Label->setHidden(!product->freightpayer());
    p3View->setHidden(!product->cashondelivery());
    p3Label->setHidden(!product->cashondelivery());
    // Text and enabled state both follow added(), so a product already added shows a button that
    // can't be pressed.
    b1->setText(product->added() ? QStringLiteral("已添加") : QStringLiteral("添至店铺"));
    b1->setEnabled(!product->added());

    // The shown badges close up from the left.
    if (p1View->isHidden()) {
        // isHidden() reads the flag set just above, so this works before the sheet is on screen.
        // p3 has to take p2's place before p2 moves to p1's; in the other order both would land on
        // p1's.
        p3View->setGeometry(p2View->geometry());
        p3Label->setGeometry(p2Label->geometry());
        p2View->setGeometry(p1View->geometry());
        p2Label->setGeometry(p1Label->geometry());
    }
    if (p2View->isHidden()) {
        // With p1 and p2 both hidden, p2 already has p1's frame, so at width 375 p3 goes from 245
        // to 130 and then to 15. The moves start from the current frames, which reload() doesn't
        // put back, so they fit one call per sheet.
        p3View->setGeometry(p2View->geometry());
        p3Label->setGeometry(p2Label->geometry());
    }
}

/*
 * Lays out one goods row at pixel positions derived from the screen width and fills it from a
 * Goods record. The constructor builds the widgets once; reload() then rewrites only texts,
 * picture, visibility, enabled state and tags, so the same cell can be filled again for another
 * row. The price and commission texts come from static helpers that need no cell, and the goods
 * tile shares the price one.
 */
#include "store/MyShopGoodsCell.h"

#include <QLabel>
#include <QPushButton>

#include "framework/util/ShownNumber.h"
#include "platform/image/ImageLoader.h"
#include "platform/ui/Image.h"
#include "platform/ui/Screen.h"
#include "store/Goods.h"
#include "widgets/Palette.h"
#include "widgets/PictureView.h"
#include "widgets/PlainLabel.h"

namespace {
// Absent, zero or not a plain amount: nothing to show of it.
bool missingOrZero(const QString &amount) {
    return ShownNumber::isZeroOrNone(amount);
}

QPushButton *rowButton(QWidget *parent, const QString &title, const QRect &frame) {
    auto *b = new QPushButton(title, parent);
    b->setFlat(true);
    b->setGeometry(frame);
    QFont font = b->font();
    font.setPixelSize(12);
    b->setFont(font);
    return b;
}

void framed(QWidget *v) {
    // The rule has no selector, so Qt would apply it to children of the view as well. The four
    // panes have none: their content is parented to the content view and lies over them.
    v->setStyleSheet(QStringLiteral("border: 0.5px solid %1;").arg(Palette::css(Palette::hairline)));
}
} // namespace

QString MyShopGoodsCell::priceText(const QString &couponprice, const QString &price) {
    return ShownNumber::amount(QStringLiteral("￥%1"), ShownNumber::salePrice(couponprice, price));
}

QString MyShopGoodsCell::profitText(const QString &commission) {
    return missingOrZero(commission) ? QStringLiteral("佣金:不详")
                                     : QStringLiteral("佣金:￥%1").arg(ShownNumber::plainAmount(commission));
}

MyShopGoodsCell::MyShopGoodsCell(QWidget *parent) : TableCell(QStringLiteral("MyShopGoodsCell"), parent) {
    const int w = Screen::width();
    QWidget *c = contentView();
    setSelectionStyle(SelectionStyle::None);
    v1 = new QWidget(c);
    v1->setGeometry(0, 0, w, 84);
    v2 = new QWidget(c);
    v2->setGeometry(0, 84, w / 4, 36);
    v3 = new QWidget(c);
    v3->setGeometry(w / 4, 84, w / 4, 36);
    v4 = new QWidget(c);
    v4->setGeometry(w / 2, 84, w / 2, 36);
    for (QWidget *v : {v1, v2, v3, v4})
        framed(v);
    img = new PictureView(QRect(10, 10, 64, 64), c);
    img->look().borderWidth = 0.5;
    img->look().borderColor = Palette::hairline;
    lbTitle = PlainLabel::make(c, QRect(84, 8, w - 94, 34), 14, Palette::text);
    lbTitle->setWordWrap(true);
    // No width yet: reload() sizes this strip to the source text.
    imgBg = new PictureView(QRect(84, 46, 0, 15), c);
    imgBg->setPixmap(Image::imageNamed(QStringLiteral("img_bg.png")));
    lbFrom = PlainLabel::make(c, QRect(86, 46, 80, 15), 11, Qt::white);
    lbPrice = PlainLabel::make(c, QRect(84, 62, 100, 18), 14, Palette::orange);
    lbProfit = PlainLabel::make(c, QRect(190, 62, w - 200, 18), 12, Palette::secondaryText);
    // Covers the lowest 22 pixels of the picture, which ends at 10 + 64 = 74, as 52 + 22 does.
    imgSellOut = PlainLabel::make(c, QRect(10, 52, 64, 22), 12, Qt::white);
    imgSellOut->setText(QStringLiteral("已下架"));
    imgSellOut->setAlignment(Qt::AlignCenter);
    imgSellOut->setStyleSheet(QStringLiteral("background: %1;").arg(Palette::css(Palette::dimming)));
    // v2 and v3 share the button's parent, so their geometry can be taken over unchanged.
    btnReview = rowButton(c, QStringLiteral("预览"), v2->geometry());
    btnEdit = rowButton(c, QStringLiteral("编辑"), v3->geometry());
    btnDel = rowButton(c, QStringLiteral("删除"), QRect(w / 2, 84, w / 4, 36));
    // Multiplied before dividing, to lose less in the rounding. At w = 375 this starts at 281 and
    // is 93 wide, while the delete button covers 187 to 280.
    btnShare = rowButton(c, QStringLiteral("分享"), QRect(w * 3 / 4, 84, w / 4, 36));
    // These two stay empty, without size and hidden, but reload() tags them like the others.
    btnShare1 = rowButton(c, QString(), QRect(0, 0, 0, 0));
    btnShare2 = rowButton(c, QString(), QRect(0, 0, 0, 0));
    btnShare1->hide();
    btnShare2->hide();
    arrBtn = {btnReview, btnEdit, btnDel, btnShare};
    btnReview->setObjectName(QStringLiteral("btnReview"));
    btnEdit->setObjectName(QStringLiteral("btnEdit"));
    btnDel->setObjectName(QStringLiteral("btnDel"));
    btnShare->setObjectName(QStringLiteral("btnShare"));
    resize(w, 120);
}

// Without goods the texts are emptied, so nothing of the row shown before stays behind.
void MyShopGoodsCell::reload(const Goods *goods, int rowIndex) {
    ImageLoader::shared()->setImage(img, goods ? goods->imageurl() : QString());
    lbTitle->setText(goods ? goods->title() : QString());
    const QString from = goods ? goods->advdesc() : QString();
    lbFrom->setText(from);
    // 12 pixels for each character of the 11 pixel font, plus 5: a source of 4 characters gives a
    // strip 53 wide. The label follows, 2 pixels further right.
    imgBg->setGeometry(imgBg->x(), imgBg->y(), int(from.size()) * 12 + 5, 15);
    lbFrom->setGeometry(imgBg->x() + 2, imgBg->y(), imgBg->width(), 15);
    lbPrice->setText(goods ? priceText(goods->couponprice(), goods->price()) : QString());
    lbProfit->setText(goods ? profitText(goods->commission()) : QString());
    // Only the status "1" counts as on sale. Any other status, or no goods, shows the mark and
    // disables sharing and deleting, while preview and edit stay enabled.
    const bool onSale = goods && goods->status() == QLatin1String("1");
    imgSellOut->setVisible(!onSale);
    // Reads the price back from its label, so it has to come after lbPrice is filled.
    const QString spoken = goods ? QStringLiteral("%1 %2").arg(goods->title(), lbPrice->text()) : QString();
    setAccessibleName(onSale ? spoken : spoken + QStringLiteral(" 已下架"));
    btnShare->setEnabled(onSale);
    btnDel->setEnabled(onSale);
    for (QPushButton *b : {btnShare, btnEdit, btnReview, btnDel, btnShare1, btnShare2})
        b->setProperty("tag", rowIndex);
}

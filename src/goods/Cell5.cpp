/*
 * Draws one goods tile and reports presses of its add button. The constructor creates the views
 * and has them laid out and decorated; reload() then fills them from a Product, which is held by a
 * guarded pointer and not owned here. setBtnState() derives the button's look from that product,
 * so it runs after each change of product in reload(). layoutViews() is shared by set-up and
 * resizing and works from the tile's current size.
 */
#include "goods/Cell5.h"

#include <QLabel>
#include <QPushButton>

#include "framework/util/CustomBorder.h"
#include "framework/util/ShownNumber.h"
#include "goods/Cell5Delegate.h"
#include "goods/GoodsNumbers.h"
#include "platform/image/ImageLoader.h"
#include "platform/ui/Image.h"
#include "services/Product.h"
#include "widgets/Looks.h"
#include "widgets/Palette.h"
#include "widgets/PlainLabel.h"

Cell5::Cell5(const QString &reuseIdentifier, QWidget *parent) : CollectionCell(reuseIdentifier, parent) {
    QWidget *c = contentView();
    Looks::fill(c, Qt::white);
    bdView = new QWidget(c);
    // The frame covers the whole tile, so it must let mouse events through.
    bdView->setAttribute(Qt::WA_TransparentForMouseEvents);
    img = new QLabel(c);
    img->setScaledContents(true);
    img->setAlignment(Qt::AlignCenter);
    imgBg = new QLabel(c);
    imgBg->setScaledContents(true);
    lbShop = PlainLabel::make(c, 10, Qt::white);
    lbGoodsTitle = PlainLabel::make(c, 12, Palette::text);
    lbGoodsTitle->setWordWrap(true);
    lbGoodsTitle->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lbPrice = PlainLabel::make(c, 14, Palette::price);
    lbSaleCount = PlainLabel::make(c, 10, Palette::mutedText);
    lbSaleCount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lbProfit = PlainLabel::make(c, 11, Palette::orange);
    vBtnBg = new QWidget(c);
    btnAdd = new QPushButton(c);
    btnAdd->setFlat(true);
    btnAdd->setStyleSheet(
        "QPushButton { color: white; font-size: 11px; border: none; background: transparent; }");
    imgTick = new QLabel(c);
    imgTick->setPixmap(Image::imageNamed("goods_tick.png"));
    imgTick->setScaledContents(true);
    lbline = new QWidget(c);
    connect(btnAdd, &QPushButton::clicked, this, [this] { btnStockClick(btnAdd); });
    awakeFromNib();
}

Cell5 *Cell5::instanceProductCell(QWidget *parent) {
    return new Cell5(QStringLiteral("Cell5"), parent);
}

void Cell5::awakeFromNib() {
    layoutViews();
    CustomBorder::addAllBorder(bdView);
    CustomBorder::addBorder(img, 0.5, 0);
    CustomBorder::addLeftBorderWithBorderWidth(lbline, 0.5, Qt::white);
    vBtnBg->setAttribute(Qt::WA_StyledBackground);
    imgBg->setPixmap(Image::imageNamed("img_bg.png"));
    setBtnState();
}

void Cell5::layoutViews() {
    // A side that is not yet positive falls back to a 145 by 225 tile.
    const int w = width() > 0 ? width() : 145;
    const int h = height() > 0 ? height() : 225;
    // At least 80 pixels stay below the picture for the texts and the button: 145 by 225 gives a
    // square of 145, while 200 by 225 also stops at 145.
    const int pic = std::min(w, h - 80);
    bdView->setGeometry(0, 0, w, h);
    img->setGeometry(0, 0, w, pic);
    // The width is carried over because reload() fits it to the source text; a new layout must not
    // undo that.
    imgBg->setGeometry(0, pic - 20, imgBg->width() > 0 ? imgBg->width() : 5, 15);
    lbShop->setGeometry(3, pic - 20, w - 6, 15);
    lbGoodsTitle->setGeometry(5, pic + 4, w - 10, 30);
    lbPrice->setGeometry(5, pic + 36, w / 2 + 10, 18);
    lbSaleCount->setGeometry(w / 2, pic + 36, w / 2 - 5, 18);
    lbProfit->setGeometry(5, h - 24, w - 72, 18);
    vBtnBg->setGeometry(w - 64, h - 26, 59, 22);
    btnAdd->setGeometry(w - 64, h - 26, 59, 22);
    imgTick->setGeometry(w - 62, h - 22, 12, 12);
    lbline->setGeometry(w - 66, h - 26, 1, 22);
}

void Cell5::resizeEvent(QResizeEvent *event) {
    CollectionCell::resizeEvent(event);
    // The old picture size has to be read before layoutViews() changes it, or the comparison below
    // would never find a difference.
    const QSize picture = img->size();
    layoutViews();
    // The picture fitted to the old size would be scaled again at every paint.
    if (product && img->size() != picture)
        ImageLoader::shared()->setFittedImage(img, product->imageurl(), true);
}

void Cell5::prepareForReuse() {
    CollectionCell::prepareForReuse();
    // The pending load belongs to the former goods, so it is called off before the label is
    // emptied for the next ones.
    ImageLoader::shared()->cancel(img);
    img->clear();
    product = nullptr;
}

void Cell5::reload(Product *goods) {
    // Set before anything else, since setBtnState() reads the member and not the argument.
    product = goods;
    if (!goods) {
        img->clear();
        setAccessibleName(QString());
        setBtnState();
        return;
    }
    // Scaled to the tile once and kept so: a reused tile shows it again at no cost.
    ImageLoader::shared()->setFittedImage(img, goods->imageurl());
    lbShop->setText(goods->advdesc());
    // The strip behind the source text is sized by character count, 12 pixels each plus 5: four
    // characters give 53. Its position stays as layoutViews() set it.
    imgBg->setGeometry(imgBg->x(), imgBg->y(), 12 * int(goods->advdesc().size()) + 5, 15);
    lbGoodsTitle->setText(goods->title());
    const QString price = GoodsNumbers::shownPrice(goods->couponprice(), goods->price());
    lbPrice->setText(price.isEmpty() ? QString() : QStringLiteral("¥%1").arg(price));
    setAccessibleName(QStringLiteral("%1 %2").arg(goods->title(), lbPrice->text()).simplified());
    lbSaleCount->setText(ShownNumber::count(QStringLiteral("售出%1件"), goods->volume()));
    lbSaleCount->setHidden(GoodsNumbers::noSales(goods->volume()));
    // A zero commission is shown as unknown rather than as an amount of 0.
    lbProfit->setText(GoodsNumbers::isZero(goods->commission())
                          ? QStringLiteral("佣金不详")
                          : QStringLiteral("佣金 ¥%1").arg(ShownNumber::plainAmount(goods->commission())));
    setBtnState();
}

// The add button's ground: rounded by 2, in the colour of its state. A style sheet costs a
// restyle, so a reused tile whose colour stays keeps the one it has.
void Cell5::paintButtonGround(const QColor &colour) {
    // m_groundColour starts as an invalid colour, which equals no real one, so the first call does
    // paint.
    if (colour == m_groundColour)
        return;
    m_groundColour = colour;
    Looks::fill(vBtnBg, colour);
    vBtnBg->setStyleSheet(QStringLiteral("background: %1; border-radius: 2px;").arg(Palette::css(colour)));
}

// Added wins over locked. Locked goods keep the normal caption but get the grey ground and a
// disabled button; without a product the button looks ready, and btnStockClick() then has nothing
// to hand on.
void Cell5::setBtnState() {
    const bool added = product && product->added();
    const bool locked = product && product->isLock();
    if (added) {
        paintButtonGround(kDoneColor);
        btnAdd->setEnabled(false);
        btnAdd->setText(QStringLiteral("已添加"));
        imgTick->show();
    } else {
        imgTick->hide();
        btnAdd->setText(QStringLiteral("添至店铺"));
        btnAdd->setEnabled(!locked);
        paintButtonGround(locked ? kDoneColor : Palette::orange);
    }
}

void Cell5::btnStockClick(QPushButton *sender) {
    if (delegate && product)
        delegate->btnAddClick(product);
    // Disabled at once so that a second press cannot send the same goods again; the next
    // setBtnState() decides afresh from the product's flags.
    if (sender)
        sender->setEnabled(false);
}

/*
 * Shows one product as a grid tile and tracks a press on its add button. The constructor only
 * makes the views; their places come from resizeEvent(), and their contents from reload(). A press
 * goes through the cell: setTouchAddButton() starts it, and the cell's own mouse release ends it
 * and sets `add`.
 */
#include "goods/ProductCell.h"

#include <QLabel>
#include <QMouseEvent>

#include "framework/util/ShownNumber.h"
#include "goods/AddButton.h"
#include "goods/GoodsNumbers.h"
#include "platform/image/ImageLoader.h"
#include "services/Product.h"
#include "widgets/Palette.h"
#include "widgets/PlainLabel.h"

ProductCell::ProductCell(QWidget *parent) : UIGridViewCell(parent) {
    imgView = new QLabel;
    imgView->setScaledContents(true);
    titleLabel = PlainLabel::make(nullptr, 12, Palette::text);
    titleLabel->setWordWrap(true);
    priceLabel = PlainLabel::make(nullptr, 12, Palette::price);
    volumeLabel = PlainLabel::make(nullptr, 10, Palette::mutedText);
    addButton = new AddButton;
    addTitleLabel = PlainLabel::make(addButton, 11, Qt::white);
    addTitleLabel->setAlignment(Qt::AlignCenter);
    for (QWidget *v : {static_cast<QWidget *>(imgView), static_cast<QWidget *>(titleLabel),
                       static_cast<QWidget *>(priceLabel), static_cast<QWidget *>(volumeLabel),
                       static_cast<QWidget *>(addButton)})
        addSubview(v);
    awakeFromNib();
}

ProductCell *ProductCell::instanceProductCell(QWidget *parent) {
    return new ProductCell(parent);
}

QWidget *ProductCell::addButtonWidget() const {
    return addButton;
}

void ProductCell::awakeFromNib() {
    addButton->setTitleLabel(addTitleLabel);
}

void ProductCell::resizeEvent(QResizeEvent *event) {
    UIGridViewCell::resizeEvent(event);
    const int w = width();
    // The picture is a square as wide as the cell unless that leaves less than 70 for the texts: a
    // 170 × 240 cell gives 170, a 170 × 200 one 130. Below a height of 70 it is 0, never negative.
    const int pic = std::max(0, std::min(w, height() - 70));
    imgView->setGeometry(0, 0, w, pic);
    titleLabel->setGeometry(4, pic + 2, w - 8, 30);
    priceLabel->setGeometry(4, pic + 32, w - 8, 16);
    volumeLabel->setGeometry(4, pic + 48, w / 2, 16);
    addButton->setGeometry(w - 64, pic + 46, 60, 20);
    // Relative to addButton, its parent, so the title moves with the button.
    addTitleLabel->setGeometry(0, 0, 60, 20);
}

void ProductCell::reload(Product *goods) {
    // Stored even when null; the views then keep what they last showed.
    product = goods;
    if (!goods)
        return;
    ImageLoader::shared()->setImage(imgView, goods->imageurl());
    titleLabel->setText(goods->title());
    priceLabel->setText(GoodsNumbers::priceLine(goods->couponprice(), goods->price(), goods->commission(),
                                                QStringLiteral("/")));
    volumeLabel->setHidden(GoodsNumbers::noSales(goods->volume()));
    volumeLabel->setText(ShownNumber::count(QStringLiteral("售出%1件"), goods->volume()));
    addButton->setEnabled(!goods->added());
}

void ProductCell::added(bool flag) {
    addButton->setEnabled(!flag);
}

void ProductCell::setTouchAddButton(bool flag) {
    // A disabled button, as for a product already added, starts no press, and a false flag doesn't
    // cancel one.
    if (flag && addButton->isEnabled()) {
        m_touchAddButton = true;
        addButton->touchBegan();
    }
}

void ProductCell::mouseReleaseEvent(QMouseEvent *event) {
    if (m_touchAddButton) {
        addButton->touchEnded();
        m_touchAddButton = false;
        // Set before the base class handles the release, so whatever that sets off already finds
        // `add` true.
        add = true;
    }
    UIGridViewCell::mouseReleaseEvent(event);
}

/*
 * Builds, places and fills the widgets of one goods cell, and turns raw commission values into
 * what the cell may show. makeViews has to come first, because the other view methods use the
 * pointers it sets; fillViews then runs for each product the cell shows. The badge's width depends
 * on the shop text, so fillViews sets it and layoutViews keeps it when the cell is laid out again.
 */
#include "goods/taobao/ALProductViews.h"

#include <QLabel>
#include <QPushButton>

#include "framework/util/CustomBorder.h"
#include "framework/util/DecimalText.h"
#include "framework/util/ShownNumber.h"
#include "platform/image/ImageLoader.h"
#include "platform/ui/Image.h"
#include "services/Product.h"
#include "widgets/Looks.h"
#include "widgets/Palette.h"
#include "widgets/PlainLabel.h"

namespace {
// Without a focus policy, a click on the button leaves the keyboard focus where it was.
QPushButton *button(QWidget *parent, const QString &title, const QString &look) {
    auto *b = new QPushButton(title, parent);
    b->setFlat(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setStyleSheet(look);
    return b;
}

// Corner radius 2 and the grey 220 border of 0.5 points (drawn as one device pixel).
const QString kBorderedLook = QStringLiteral("QPushButton { color: %1; font-size: 12px; background: white;"
                                             " border: 1px solid %2; border-radius: 2px; }"
                                             "QPushButton:disabled { color: rgb(180,180,180); }")
                                  .arg(Palette::css(Palette::secondaryText), Palette::css(Palette::border));
const QString kBuyLook =
    QStringLiteral("QPushButton { color: white; font-size: 12px; background: %1; border: none;"
                   " border-radius: 2px; }")
        .arg(Palette::css(Palette::price));
} // namespace

void ALProductViews::makeViews(QWidget *content) {
    Looks::fill(content, Qt::white);
    vLine = new QWidget(content);
    vLine->setAttribute(Qt::WA_TransparentForMouseEvents);
    img = new QLabel(content);
    img->setScaledContents(true);
    // Siblings made later lie on top, so the badge and its text must be made after the picture
    // they cover.
    imgSNBg = new QLabel(content);
    imgSNBg->setScaledContents(true);
    lbShopName = PlainLabel::make(content, 10, Qt::white);
    lbTitle = PlainLabel::make(content, 13, Palette::text);
    lbTitle->setWordWrap(true);
    // Top alignment keeps a title of one line at the upper edge of its box instead of in the
    // middle.
    lbTitle->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lbPrice = PlainLabel::make(content, 14, Palette::price);
    lbProfit = PlainLabel::make(content, 12, Palette::orange);
    btnCollect = button(content, QStringLiteral("收藏"), kBorderedLook);
    btnScreencap = button(content, QStringLiteral("截图"), kBorderedLook);
    btnBug = button(content, QStringLiteral("购买"), kBuyLook);
}

void ALProductViews::lookViews() {
    CustomBorder::addBorder(img, 0.5, 0);
    imgSNBg->setPixmap(Image::imageNamed("img_bg.png"));
}

void ALProductViews::layoutViews(int width) {
    const int w = width > 0 ? width : 320;
    vLine->setGeometry(0, 0, w, 1);
    img->setGeometry(10, 10, 105, 105);
    // Keeps the width that fillViews gave the badge. The fallback of 5 equals what fillViews sets
    // for an empty text.
    imgSNBg->setGeometry(10, 100, imgSNBg->width() > 0 ? imgSNBg->width() : 5, 15);
    lbShopName->setGeometry(12, 100, 101, 15);
    lbTitle->setGeometry(125, 10, w - 135, 34);
    lbPrice->setGeometry(125, 48, w - 135, 18);
    lbProfit->setGeometry(125, 68, w - 135, 16);
    // The buttons share what the left start of 125, the right margin of 10 and two gaps of 6 leave
    // over. At width 320 that is 173 / 3 = 57 each, so they start at 125, 188 and 251.
    const int bw = (w - 125 - 10 - 2 * 6) / 3;
    btnCollect->setGeometry(125, 89, bw, 26);
    btnScreencap->setGeometry(125 + bw + 6, 89, bw, 26);
    btnBug->setGeometry(125 + 2 * (bw + 6), 89, bw, 26);
}

void ALProductViews::fillViews(const Product *product, const QString &price, const QString &profit) {
    // A reused cell keeps exactly one top line.
    CustomBorder::removeTopBorder(vLine);
    CustomBorder::addTopBorder(vLine);
    ImageLoader::shared()->setImage(img, product->imageurl());
    lbPrice->setText(price);
    lbProfit->setText(profit);
    lbTitle->setText(product->title());
    lbShopName->setText(product->advdesc());
    // Each UTF-16 unit of the text counts 12, plus 5 for the edges: four characters give 53.
    imgSNBg->setGeometry(imgSNBg->x(), imgSNBg->y(), int(product->advdesc().size()) * 12 + 5, 15);
}

void ALProductViews::clearViews() {
    // The load is cancelled before the picture is cleared, so a late answer for the former product
    // does not fill the label again.
    ImageLoader::shared()->cancel(img);
    img->clear();
}

bool ALProductViews::commissionUnknown(const QString &commission) {
    // The first test covers zero and missing values, the second negative ones such as "-3".
    return ShownNumber::isZeroOrNone(commission) ||
           DecimalText(ShownNumber::plainAmount(commission)).isNegative();
}

QString ALProductViews::rateText(const QString &commissionrate) {
    if (!ShownNumber::isAmount(commissionrate))
        return {};
    return QString::asprintf("%.2f", commissionrate.trimmed().toDouble() / 100);
}

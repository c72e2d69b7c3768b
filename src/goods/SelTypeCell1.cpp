/*
 * Shows one entry as a picture tile with three full-size layers, created in stacking order: the
 * picture, the shade that dims it, then the selection mark on top. Both selection layers start
 * hidden, and reloadNewData switches them together.
 */
#include "goods/SelTypeCell1.h"

#include <QLabel>

#include "framework/util/CustomBorder.h"
#include "goods/Advarray.h"
#include "goods/category.h"
#include "platform/image/ImageLoader.h"
#include "platform/ui/Image.h"
#include "widgets/Looks.h"

SelTypeCell1::SelTypeCell1(QWidget *parent) : CollectionCell(QStringLiteral("SelTypeCell1"), parent) {
    imgBg = new QLabel(contentView());
    imgBg->setScaledContents(true);
    vSelBg = new QWidget(contentView());
    Looks::fill(vSelBg, QColor(0, 0, 0, 90));
    imgSel = new QLabel(contentView());
    imgSel->setScaledContents(true);
    resize(106, 44);
    awakeFromNib();
}

void SelTypeCell1::awakeFromNib() {
    CustomBorder::addNewAllBorder(this);
    imgSel->setPixmap(Image::imageNamed("img_sel.png"));
    imgSel->hide();
    vSelBg->hide();
}

void SelTypeCell1::resizeEvent(QResizeEvent *event) {
    CollectionCell::resizeEvent(event);
    imgBg->setGeometry(rect());
    vSelBg->setGeometry(rect());
    imgSel->setGeometry(rect());
}

// The load is cancelled before the picture is cleared, so a late arrival for the former entry does
// not land in the reused cell.
void SelTypeCell1::prepareForReuse() {
    CollectionCell::prepareForReuse();
    ImageLoader::shared()->cancel(imgBg);
    imgBg->clear();
}

// Only a category supplies a picture address; an Advarray passes an empty one. A null entry fails
// both casts and shows unselected.
void SelTypeCell1::reloadNewData(const QObject *entry) {
    const auto *c = qobject_cast<const category *>(entry);
    const auto *a = qobject_cast<const Advarray *>(entry);
    ImageLoader::shared()->setImage(imgBg, c ? c->imgsrc() : QString());
    const bool chosen = c ? c->isSel() : a ? a->isSel() : false;
    imgSel->setVisible(chosen);
    vSelBg->setVisible(chosen);
}

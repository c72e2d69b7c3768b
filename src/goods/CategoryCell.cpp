/*
 * Shows one entry as a square picture with a centred name below, laid out again on each resize.
 */
#include "goods/CategoryCell.h"

#include <QLabel>

#include "goods/Advarray.h"
#include "goods/category.h"
#include "platform/image/ImageLoader.h"
#include "widgets/Looks.h"
#include "widgets/Palette.h"

CategoryCell::CategoryCell(QWidget *parent) : UIGridViewCell(parent) {
    imgView = new QLabel;
    imgView->setScaledContents(true);
    titleView = new QLabel;
    titleView->setTextFormat(Qt::PlainText);
    titleView->setAlignment(Qt::AlignCenter);
    titleView->setStyleSheet(Looks::text(Palette::text, 12));
    addSubview(imgView);
    addSubview(titleView);
    resize(80, 80);
}

CategoryCell *CategoryCell::instanceCategoryCell(QWidget *parent) {
    return new CategoryCell(parent);
}

void CategoryCell::resizeEvent(QResizeEvent *event) {
    UIGridViewCell::resizeEvent(event);
    // The square leaves 20 px across and 30 px down, and never goes negative. At 80 x 80 the side
    // is min(60, 50) = 50, so the picture sits at x 15, y 5 to 55, and the title starts at 58.
    const int side = qMax(0, qMin(width() - 20, height() - 30));
    imgView->setGeometry((width() - side) / 2, 5, side, side);
    titleView->setGeometry(0, height() - 22, width(), 18);
}

void CategoryCell::reload(const QObject *entry) {
    // At most one cast succeeds; null or another type gives an empty title.
    const auto *c = qobject_cast<const category *>(entry);
    const auto *a = qobject_cast<const Advarray *>(entry);
    ImageLoader::shared()->setImage(imgView, c ? c->imgsrc() : QString());
    titleView->setText(c ? c->name() : a ? a->name() : QString());
}

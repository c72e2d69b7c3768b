/*
 * Shows one product and passes its button taps to the delegate. `reload` fills the views, and
 * `setBtnState` derives the collect button from the item's collected and locked flags and from
 * `cvType`.
 */
#include "goods/taobao/ALProductCVCell.h"

#include <QLabel>
#include <QPushButton>

#include "framework/util/ShownNumber.h"
#include "goods/taobao/ALProductCVCellDelegate.h"
#include "services/Product.h"

ALProductCVCell::ALProductCVCell(const QString &reuseIdentifier, QWidget *parent)
    : CollectionCell(reuseIdentifier, parent) {
    makeViews(this);
}

void ALProductCVCell::resizeEvent(QResizeEvent *event) {
    CollectionCell::resizeEvent(event);
    layoutViews(width());
}

void ALProductCVCell::prepareForReuse() {
    CollectionCell::prepareForReuse();
    clearViews();
    product = nullptr;
}

// This may change the shared item and not just the cell: the badge text filled in here is also
// what `ALGoodsCollectRequest::loadData` reads from it.
void ALProductCVCell::reload(Product *item) {
    product = item;
    if (!item) {
        clearViews();
        setBtnState();
        return;
    }
    // The item itself takes the merchant's name as its badge text.
    if (!item->advertisename().isEmpty() && item->advdesc().isEmpty())
        item->setAdvdesc(item->advertisename());
    const QString profit = ALProductViews::commissionUnknown(item->commission())
                               ? QStringLiteral("佣金不详")
                               : QStringLiteral("佣金:¥%1").arg(ShownNumber::plainAmount(item->commission()));
    fillViews(item, ShownNumber::amount(QStringLiteral("价格:¥%1"), item->price()), profit);
    setBtnState();
}

void ALProductCVCell::setBtnState() {
    const bool collected = product && product->collected();
    const bool locked = product && product->isLock();
    // In type 0 a collected item keeps a live button, which deletes it; in the other type it is
    // disabled, so a tap there can only collect.
    if (cvType == 0) {
        btnCollect->setText(collected ? QStringLiteral("删除") : QStringLiteral("收藏"));
        btnCollect->setEnabled(!locked);
        return;
    }
    // A collected item reads "已收藏"; one whose collect call runs stays "收藏", greyed.
    btnCollect->setText(collected ? QStringLiteral("已收藏") : QStringLiteral("收藏"));
    btnCollect->setEnabled(!collected && !locked);
}

void ALProductCVCell::btnCollectClick() {
    // The delegate may destroy the item during its call, so it is guarded and checked again
    // afterwards.
    QPointer<Product> item = product;
    if (delegate && item) {
        if (item->collected())
            delegate->delCollectProduct(item);
        else
            delegate->addCollectProduct(item);
    }
    // The lock is set after the delegate returns and would overwrite an unlock made during the
    // call; the queued one in `ALItemPages::releaseAfterTap` runs later and so takes effect.
    if (item)
        item->setIsLock(true);
    btnCollect->setEnabled(false);
}

void ALProductCVCell::btnScreencapClick() {
    if (delegate && product)
        delegate->Screencap(product);
}

void ALProductCVCell::btnBugClick() {
    if (delegate && product)
        delegate->bugProduct(product);
}

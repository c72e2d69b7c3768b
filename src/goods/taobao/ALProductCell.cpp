/*
 * Fills a reusable list row with one goods item and passes its button clicks to the delegate.
 * reload() stores the item, writes the texts, then lets setBtnState() derive the collect button
 * from the item's collected and lock flags. The item is held by a QPointer, so a click after its
 * deletion finds null and reports nothing.
 */
#include "goods/taobao/ALProductCell.h"

#include <QLabel>
#include <QPushButton>

#include "framework/util/ShownNumber.h"
#include "goods/taobao/ALProductCellDelegate.h"
#include "services/Product.h"

ALProductCell::ALProductCell(const QString &reuseIdentifier, QWidget *parent)
    : TableCell(reuseIdentifier, parent) {
    setSelectionStyle(SelectionStyle::None);
    makeViews(this);
}

void ALProductCell::resizeEvent(QResizeEvent *event) {
    TableCell::resizeEvent(event);
    layoutViews(width());
}

void ALProductCell::prepareForReuse() {
    TableCell::prepareForReuse();
    clearViews();
    product = nullptr;
}

void ALProductCell::reload(Product *item) {
    product = item;
    if (!item) {
        clearViews();
        setBtnState();
        return;
    }
    const QString rate = ALProductViews::rateText(item->commissionrate());
    // Either an unknown commission or an empty rate gives the "unknown" text; otherwise a rate of
    // "5.5" reads "佣金率 5.5％".
    const QString profit = ALProductViews::commissionUnknown(item->commission()) || rate.isEmpty()
                               ? QStringLiteral("佣金不详")
                               : QStringLiteral("佣金率 %1％").arg(rate);
    fillViews(item, ShownNumber::amount(QStringLiteral("¥%1"), item->price()), profit);
    setBtnState();
}

void ALProductCell::setBtnState() {
    // Collected wins over locked, so a collected item keeps its own label even during a call.
    if (product && product->collected()) {
        btnCollect->setText(QStringLiteral("已收藏"));
        btnCollect->setEnabled(false);
        return;
    }
    btnCollect->setText(QStringLiteral("收藏"));
    btnCollect->setEnabled(!(product && product->isLock()));
}

void ALProductCell::btnCollectClick() {
    if (delegate && product)
        delegate->addCollectProduct(product);
    // Blocks a second tap at once; the button stays disabled until setBtnState() runs again
    // through a reload.
    btnCollect->setEnabled(false);
}

void ALProductCell::btnScreencapClick() {
    if (delegate && product)
        delegate->Screencap(product);
}

void ALProductCell::btnBugClick() {
    if (delegate && product)
        delegate->bugProduct(product);
}

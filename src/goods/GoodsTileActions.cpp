/*
 * Carries an add from a tile or the goods sheet to the view model's add steps and keeps the grid's
 * entries in line with it. A grid first gets its items from copiesOf; add then sends and locks,
 * and the caller must pass the outcome to addFinished to unlock. Running adds are held by the view
 * model, not the tiles, so they outlast a replaced page.
 */
#include "goods/GoodsTileActions.h"

#include <QPointer>

#include "framework/BaseViewController.h"
#include "framework/ItemActions.h"
#include "goods/GoodsAddRequest.h"
#include "goods/GoodsAddSteps.h"
#include "goods/ItemCall.h"
#include "goods/ProductActionView.h"
#include "goods/ProductViewModel.h"
#include "platform/VariantValue.h"
#include "services/Product.h"
#include "widgets/ActionView.h"

namespace GoodsTileActions {

QList<Product *> copiesOf(const QList<Product *> &page, ProductViewModel *viewModel, QObject *owner) {
    ItemActions *adds = viewModel->goodsAddSteps()->actions();
    QList<Product *> copies;
    for (const Product *p : page) {
        Product *copy = Model::copyOf(p, owner);
        // Locks set by add sit on the earlier copies, so a reloaded page takes them again from the
        // running adds.
        copy->setIsLock(adds->isRunning(copy->itemid()));
        copies << copy;
    }
    return copies;
}

bool add(ProductViewModel *viewModel, const Product *item, const QList<Product *> &goods) {
    const QString itemid = item->itemid();
    if (ItemCall::integerValue(itemid) <= 0)
        return false;
    viewModel->goodsAddSteps()->add(itemid);
    // Matching by id locks duplicates too, and item itself need not be in the list.
    for (Product *p : goods)
        if (p->itemid() == itemid)
            p->setIsLock(true);
    return true;
}

// Matches by id, so copies made after the add was sent are updated too; a failure leaves the added
// mark as it was.
void addFinished(const QList<Product *> &goods, const QString &itemid, bool success) {
    for (Product *p : goods) {
        if (p->itemid() != itemid)
            continue;
        p->setIsLock(false);
        if (success)
            p->setAdded(true);
    }
}

void showSheet(BaseViewController *screen, ProductViewModel *viewModel, Product *item) {
    ProductActionView *content = ProductActionView::instanceProductActionView();
    content->reload(item);
    auto *sheet = new ActionView(content);
    sheet->setTag(1);
    // The sheet's own copy of the item: the list may reload while the sheet is open.
    const Product *goods = Model::copyOf(item, sheet);
    // Becomes null if the view model is destroyed while the sheet is open, and the handler then
    // does nothing.
    QPointer<ProductViewModel> vm(viewModel);
    QObject::connect(sheet, &ActionView::clickIndexChanged, screen,
                     [screen, goods, vm](const QVariant &index) {
                         if (!goods || !vm)
                             return;
                         // Any index other than 1 or 2 has no effect here.
                         const qint64 n = integerValue(index);
                         if (n == 1)
                             vm->goodsAddSteps()->add(goods->itemid()); // locks no tile
                         else if (n == 2)
                             screen->showUrl(goods->linkurl(), QStringLiteral("详情"));
                     });
    sheet->show();
}

} // namespace GoodsTileActions

/*
 * Connects the shared goods search screen to `ProductViewModel`. Page requests go out through
 * `askForPage`, and goods, categories and merchants come back through the observers set in
 * `observeViewModel`. Tiles report their add button to `btnAddClick`; the result returns by item
 * id in `goodsAddFinished`, which updates the list data and redraws.
 */
#include "goods/ProductSearchViewController.h"

#include <QLineEdit>

#include "framework/ItemActions.h"
#include "framework/Response.h"
#include "goods/Cell5.h"
#include "goods/GoodsAddSteps.h"
#include "goods/GoodsTileActions.h"
#include "goods/ProductArray.h"
#include "goods/ProductListRequest.h"
#include "goods/ProductSearchHeadView.h"
#include "goods/ProductViewModel.h"
#include "platform/Observe.h"

namespace {
// Registration and dequeuing must use the same identifier, so both take it from here.
const QString kProductSearchGoodsCell = QStringLiteral("SEARCHCELL2");
}

void ProductSearchViewController::createViewModel() {
    m_productViewModel = SceneModel::create<ProductViewModel>(this);
    // Search mode is set before the view model is handed to the base class, and so before this
    // class observes it or sends a page.
    m_productViewModel->setSearch(true);
    setViewModel(m_productViewModel);
    setListCall(ListCall::of(m_productViewModel->productListRequest()));
}

void ProductSearchViewController::observeViewModel() {
    ProductViewModel *vm = m_productViewModel;
    observe(vm, &ProductViewModel::productArrayChanged, this,
            [this](ProductArray *page) { goodsArrived(page); });
    observe(vm, &ProductViewModel::categoryArrayChanged, this,
            [this](CategoryArray *categories) { categoriesArrived(categories); });
    observe(vm, &ProductViewModel::advarrayArrayChanged, this,
            [this](AdvarrayArray *merchants) { merchantsArrived(merchants); });
    connect(vm, &ProductViewModel::goodsAddFinished, this, &ProductSearchViewController::goodsAddFinished);
    // After the view model's own observer, which has filled the response by then.
    connect(vm->productListRequest(), &Request::stateChanged, this, [this] {
        if (m_productViewModel->productListRequest()->failed())
            listFailed(m_productViewModel->productListResponse());
    });
}

bool ProductSearchViewController::askForPage(int page) {
    ProductListRequest *request = m_productViewModel->productListRequest();
    // The page number stays in the request after sending, so `putPageBack` has to restore it when
    // the page did not arrive.
    request->setPageindex(page);
    m_productViewModel->SEND_NO_CACHE_ACTION(request);
    return true;
}

void ProductSearchViewController::putPageBack(const QVariant &arrivedPage) {
    // An invalid value means no page number to return to, and the request keeps the one it has.
    if (arrivedPage.isValid())
        m_productViewModel->productListRequest()->setPageindex(arrivedPage);
}

void ProductSearchViewController::viewDidAppear(bool animated) {
    // The field takes the keyboard on every appearance, which shows the history.
    productSearchHeadView()->sb()->tf()->setFocus();
    GoodsSearchViewController::viewDidAppear(animated);
}

void ProductSearchViewController::firstAppearance() {
    // Opened with a banner, the screen searches its keyword at once, as if the user had typed it.
    // The text must be in the field before `ClickSearch` runs.
    if (banner()) {
        productSearchHeadView()->sb()->tf()->setText(banner()->keyword());
        ClickSearch();
    }
    attachRefreshers();
}

void ProductSearchViewController::registerGoodsCell(CollectionView *collectionView) {
    collectionView->registerCell(kProductSearchGoodsCell, [] { return new Cell5(kProductSearchGoodsCell); });
}

CollectionCell *ProductSearchViewController::goodsCell(CollectionView *collectionView, Product *item) {
    // The cast is unchecked. It holds because `registerGoodsCell` makes `Cell5` tiles under this
    // identifier.
    auto *tile = static_cast<Cell5 *>(collectionView->dequeueReusableCell(kProductSearchGoodsCell));
    tile->reload(item);
    // Set on each use, since a dequeued tile may have served another row before.
    tile->delegate = this;
    return tile;
}

QSizeF ProductSearchViewController::goodsSize() const {
    const qreal w = mainBounds().width();
    // Sizes are drawn for a width of 320 and scaled. Two tiles share the width less 30 scaled
    // points: 320 gives 145 by 225, and 640 gives 290 by 450.
    const qreal g = w / 320.0;
    return {(w - 30 * g) / 2, 225 * g};
}

void ProductSearchViewController::goodsTapped(Product *item) {
    setProduct(item);
    GoodsTileActions::showSheet(this, m_productViewModel, item);
}

bool ProductSearchViewController::isBusy(const Product *item) const {
    // Looked up by item id, so the answer does not depend on which `Product` object stands for the
    // goods.
    return m_productViewModel->goodsAddSteps()->actions()->isRunning(item->itemid());
}

void ProductSearchViewController::btnAddClick(Product *product) {
    if (!product)
        return;
    setProduct(product);
    GoodsTileActions::add(m_productViewModel, product, mArrData());
    // After the tile has disabled its button: a locked tile stays so, any other is enabled again.
    QMetaObject::invokeMethod(this, &ProductSearchViewController::redraw, Qt::QueuedConnection);
}

void ProductSearchViewController::goodsAddFinished(const QString &itemid, bool success) {
    // The list data is updated first, because the redraw builds the tiles from it.
    GoodsTileActions::addFinished(mArrData(), itemid, success);
    redraw();
}

/*
 * Runs the Taobao goods search by filling in the hooks of the shared search page. Setting a page
 * index on the list request leads the view model to send it, and its replies come back through the
 * observers to the page's arrival methods. Collecting an item locks its matching rows until
 * collectFinished() unlocks them, with m_collecting remembering what was sent. Screenshot taps
 * travel as a segue whose sender is the detail address.
 */
#include "goods/taobao/ALProductSearchViewController.h"

#include <QLineEdit>

#include "framework/ItemActions.h"
#include "framework/Response.h"
#include "goods/ProductArray.h"
#include "goods/ProductSearchHeadView.h"
#include "goods/taobao/ALGoodsCollectRequest.h"
#include "goods/taobao/ALItemPages.h"
#include "goods/taobao/ALProductCVCell.h"
#include "goods/taobao/ALProductListRequest.h"
#include "goods/taobao/ALProductViewModel.h"
#include "platform/Observe.h"
#include "platform/ui/StoryboardSegue.h"

namespace {
const QString kALSearchGoodsCell = QStringLiteral("SEARCHCELL2");
}

void ALProductSearchViewController::createViewModel() {
    m_alProductViewModel = SceneModel::create<ALProductViewModel>(this);
    // The flag goes on the request before the view model is handed to the page, so no call can
    // leave without it.
    m_alProductViewModel->alProductListRequest()->setSearchflag(QStringLiteral("1"));
    m_alProductViewModel->setSearch(true);
    setViewModel(m_alProductViewModel);
    setListCall(ListCall::of(m_alProductViewModel->alProductListRequest()));
}

void ALProductSearchViewController::observeViewModel() {
    ALProductViewModel *vm = m_alProductViewModel;
    observe(vm, &ALProductViewModel::productArrayChanged, this,
            [this](ProductArray *page) { goodsArrived(page); });
    observe(vm, &ALProductViewModel::categoryArrayChanged, this,
            [this](CategoryArray *categories) { categoriesArrived(categories, false); });
    observe(vm, &ALProductViewModel::advarrayArrayChanged, this,
            [this](AdvarrayArray *merchants) { merchantsArrived(merchants); });
    connect(vm, &ALProductViewModel::collectFinished, this, &ALProductSearchViewController::collectFinished);
    // After the view model's own observer, which has put the page back by then.
    connect(vm->alProductListRequest(), &Request::stateChanged, this, [this] {
        // The signal fires for other state changes too; only a failure is passed on.
        if (m_alProductViewModel->alProductListRequest()->failed())
            listFailed(m_alProductViewModel->productListResponse());
    });
}

bool ALProductSearchViewController::askForPage(int page) {
    // Nothing is asked before the first search; after it the page sends the call (the view
    // model's rule).
    ALProductListRequest *request = m_alProductViewModel->alProductListRequest();
    // Null means no keyword was ever set. An empty but non-null keyword passes this check.
    if (request->keyword().isNull())
        return false;
    request->setPageindex(page);
    return true;
}

void ALProductSearchViewController::willSearch(const QString &text) {
    m_alProductViewModel->alProductListRequest()->setSortfield(QStringLiteral("new"));
    // The sort bar then marks "new".
    Banner *previous = banner();
    // The new banner is installed before the old one is dropped, so banner() never points to a
    // deleted object. Only a banner parented to this screen is deleted; an opener's banner belongs
    // elsewhere. deleteLater() keeps the old one alive until control is back in the event loop,
    // for a caller still reading it.
    auto *searched = new Banner(this);
    searched->setKeyword(text);
    searched->setSortfield(QStringLiteral("new"));
    setBanner(searched);
    if (previous && previous->parent() == this)
        previous->deleteLater();
}

void ALProductSearchViewController::viewLoaded() {
    if (Banner *opener = banner()) {
        productSearchHeadView()->sb()->tf()->setText(opener->keyword());
        ClickSearch();
    }
}

void ALProductSearchViewController::firstAppearance() {
    attachRefreshers();
    productSearchHeadView()->sb()->tf()->setFocus();
}

void ALProductSearchViewController::registerGoodsCell(CollectionView *collectionView) {
    collectionView->registerCell(kALSearchGoodsCell, [] { return new ALProductCVCell(kALSearchGoodsCell); });
}

CollectionCell *ALProductSearchViewController::goodsCell(CollectionView *collectionView, Product *item) {
    // The cast holds because the factory registered under this identifier creates only
    // ALProductCVCell.
    auto *cell = static_cast<ALProductCVCell *>(collectionView->dequeueReusableCell(kALSearchGoodsCell));
    // Set on every dequeue and before reload(), as the cell may be new and still have type 0 and
    // no delegate.
    cell->cvType = 1;
    cell->delegate = this;
    cell->reload(item);
    return cell;
}

QSizeF ALProductSearchViewController::goodsSize() const {
    // A cell as wide as the screen, with no insets, makes the grid show one item per line.
    return {qreal(mainBounds().width()), 125};
}

void ALProductSearchViewController::goodsTapped(Product *item) {
    bugProduct(item);
}

void ALProductSearchViewController::bugProduct(Product *item) {
    if (!item)
        return;
    setProduct(item);
    ALItemPages::openItem(item, this);
}

bool ALProductSearchViewController::isBusy(const Product *item) const {
    // Running calls are looked up by openiid, so an item without one is never busy.
    return !item->openiid().isEmpty() && m_alProductViewModel->collectActions()->isRunning(item->openiid());
}

void ALProductSearchViewController::setLocked(const QString &openiid, const QString &itemid, bool locked) {
    // Rows sharing a non-empty itemid are locked together even if their openiid differs. The
    // emptiness test keeps rows that lack an itemid from all matching each other.
    for (Product *p : mArrData())
        if (p->openiid() == openiid || (!itemid.isEmpty() && p->itemid() == itemid))
            p->setIsLock(locked);
}

void ALProductSearchViewController::addCollectProduct(Product *item) {
    if (!item)
        return;
    setProduct(item);
    // Without an openiid no call is sent, so no outcome would ever come to unlock the row; the
    // button is released by a redraw instead.
    if (item->openiid().isEmpty()) {
        ALItemPages::releaseAfterTap(item, this, [this] { redraw(); });
        return;
    }
    // Recorded before the call goes out, so that its outcome finds the item in m_collecting.
    m_collecting.add(item);
    m_alProductViewModel->alGoodsCollectRequest()->loadData(item);
    setLocked(item->openiid(), item->itemid(), true);
    redraw();
}

void ALProductSearchViewController::collectFinished(const QString &openiid, const QString &itemid,
                                                    bool success) {
    // Uses the same match as the locking did, so each row locked through its itemid is released
    // too, on success and on failure.
    setLocked(openiid, itemid, false);
    QList<Product *> rows;
    for (Product *p : mArrData())
        if (p->openiid() == openiid)
            rows << p;
    // A new search may have replaced the rows: the item as it was sent is recorded then.
    m_collecting.finished(openiid, rows, success);
    redraw();
}

void ALProductSearchViewController::Screencap(Product *item) {
    if (item)
        performSegueWithIdentifier(QStringLiteral("SearchToDetails"),
                                   ALItemPages::detailAddress(item->openiid()));
}

void ALProductSearchViewController::prepareForSegue(StoryboardSegue *segue, const QVariant &sender) {
    QObject *destination = segue->destinationViewController();
    // Only a text sender is an address; with any other sender the destination is left as it is.
    if (destination && sender.typeId() == QMetaType::QString)
        destination->setProperty("url", sender);
}

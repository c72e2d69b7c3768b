#include "goods/CatalogueGridViewController.h"

#include <QEvent>

#include "framework/FeatureContract.h"
#include "framework/PageBinding.h"
#include "framework/PullControls.h"
#include "framework/Response.h"
#include "framework/SessionChanges.h"
#include "goods/Cell5.h"
#include "goods/GoodsTileActions.h"
#include "goods/ProductArray.h"
#include "goods/ProductListRequest.h"
#include "goods/ProductViewModel.h"
#include "goods/SearchNoResultCell.h"
#include "goods/SelSortfieldCell.h"
#include "goods/SortCodes.h"
#include "platform/Observe.h"
#include "platform/VariantValue.h"
#include "platform/system/NotificationCenter.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "widgets/HUD.h"
#include "widgets/Palette.h"

namespace {
const QString kSortBarCell = QStringLiteral("SelSortfieldCell");
const QString kGoodsCell = QStringLiteral("GoodsCell");
const QString kNoResultCell = QStringLiteral("SearchNoResultCell");

// The same goods in the same order, field by field (the app's own marks too).
bool sameGoods(const QList<Product *> &a, const QList<Product *> &b) {
    if (a.size() != b.size() || a.isEmpty())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a.at(i)->toJson() != b.at(i)->toJson() || a.at(i)->isLock() != b.at(i)->isLock())
            return false;
    return true;
}
} // namespace

CatalogueGridViewController::CatalogueGridViewController(QObject *parent)
    : BaseViewController(parent), m_pages(new PageBinding(this)) {
    m_pages->setAsk([this](int page) { sendList(page); });
    m_pages->setQuery([this] { return QVariant(query()); },
                      [this](const QVariant &shown) { putQueryBack(shown.toMap()); });
    // The rows are the screen's own copies: those replaced go (not those kept, see pageArrived).
    connect(m_pages, &PageBinding::rowsChanged, this, [this](const QVariantList &gone) {
        const QVariantList kept = m_pages->rows();
        for (const QVariant &row : gone)
            if (!kept.contains(row))
                delete row.value<QObject *>();
    });
    // A goods added to or removed from the store anywhere, also after its page was asked, shows
    // so here ("已添加" or the add button).
    m_pages->readChanges(SessionChanges::marks(SessionChanges::StoreGoods, "itemid", "added"));
    connect(m_pages, &PageBinding::rowsMarked, this, [this] {
        if (m_cv)
            m_cv->reloadData();
    });
}

CatalogueGridViewController::~CatalogueGridViewController() {
    // The back-to-top button may sit on the window: it goes with the screen.
    if (m_scrollBtn)
        delete m_scrollBtn.data();
}

void CatalogueGridViewController::createViewModel() {
    m_productViewModel = SceneModel::create<ProductViewModel>(this);
    // Kept as the base's view model too, so error code 1 of a list call returns to sign-in.
    setViewModel(m_productViewModel);
}

void CatalogueGridViewController::loadGrid(bool withSortBar) {
    m_hasSortBar = withSortBar;
    m_firstAppearance = true;
    m_mainBounds = QRect(QPoint(0, 0), Screen::size());
    m_cv = new CollectionView(view());
    m_cv->setGeometry(gridFrame());
    // The screen's own ground, drawn by the grid itself so that scrolling moves pixels.
    m_cv->setBackgroundColor(Palette::background);
    view()->installEventFilter(this);
    m_cv->setAlwaysBounceVertical(true);
    m_cv->setDataSource(this);
    m_cv->setDelegate(this);
    m_cv->registerCell(kSortBarCell, [] { return new SelSortfieldCell; });
    m_cv->registerCell(kGoodsCell, [] { return new Cell5(kGoodsCell); });
    m_cv->registerCell(kNoResultCell, [] { return SearchNoResultCell::instanceSearchNoResultCell(); });
    connect(m_cv, &ScrollView::didScroll, this, &CatalogueGridViewController::scrollViewDidScroll);

    ProductViewModel *vm = m_productViewModel;
    observe(vm, &ProductViewModel::productArrayChanged, this, [this](ProductArray *page) {
        if (page)
            pageArrived(page);
    });
    observe(vm->productListResponse(), &Response::successChanged, this,
            [this](bool success) { listCallEnded(success); });
    // After the view model's own observer, which has filled the response by then.
    connect(vm->productListRequest(), &Request::stateChanged, this, [this] {
        ProductListRequest *request = m_productViewModel->productListRequest();
        if (!request->failed())
            return;
        m_pages->failed(request->pageindex().toInt());
        // The goods and the page stay; the failure is shown (nothing for error code 1, which
        // returns to sign-in).
        HUD::error(m_productViewModel->productListResponse());
    });
    connect(vm, &ProductViewModel::goodsAddFinished, this, &CatalogueGridViewController::goodsAddFinished);

    m_scrollBtn = ScrollBtn::initWithXib();
    m_scrollBtn->setScrollBtn(m_cv, QPointF(m_mainBounds.width() - 30, m_mainBounds.height() - 30));
}

QRect CatalogueGridViewController::gridFrame() {
    return view()->rect();
}

bool CatalogueGridViewController::eventFilter(QObject *watched, QEvent *event) {
    if (watched == view() && event->type() == QEvent::Resize && m_cv)
        m_cv->setGeometry(gridFrame());
    return BaseViewController::eventFilter(watched, event);
}

void CatalogueGridViewController::showLoadingOverlay() {
    HUD::wait1In(view());
}

void CatalogueGridViewController::addPullControlsOnce() {
    if (!m_firstAppearance)
        return;
    m_firstAppearance = false;
    addHeader();
    addFooter();
}

void CatalogueGridViewController::putScrollBtnOnWindow() {
    if (m_scrollBtn)
        m_scrollBtn->putOnWindow(qobject_cast<Window *>(view()->window()));
}

void CatalogueGridViewController::takeScrollBtnOffWindow() {
    if (m_scrollBtn)
        m_scrollBtn->takeOffWindow();
}

void CatalogueGridViewController::addHeader() {
    auto *header = PullControls::attachHeader(m_cv, this);
    m_header = header;
    firstLoad();
}

void CatalogueGridViewController::firstLoad() {
    if (m_header)
        PullControls::reportRefreshing(m_header);
}

void CatalogueGridViewController::addFooter() {
    auto *footer = PullControls::attachFooter(m_cv, this);
    m_footer = footer;
    PullControls::followEnd(footer, m_pages);
}

void CatalogueGridViewController::handlePullLoader(QObject *refreshView, int state) {
    BaseViewController::handlePullLoader(refreshView, state);
    if (state == 0)
        m_pages->reload();
    else if (!m_pages->more() && m_footer)
        m_footer->endRefreshing(); // page 1 is on its way: nothing asked
}

void CatalogueGridViewController::sendFirstPage() {
    m_pages->newQuery();
}

void CatalogueGridViewController::sendList(int page) {
    ProductListRequest *request = m_productViewModel->productListRequest();
    request->setPageindex(page);
    willSendList(page);
    m_productViewModel->SEND_NO_CACHE_ACTION(request);
}

QVariantMap CatalogueGridViewController::query() const {
    return {{QStringLiteral("sortfield"), m_productViewModel->productListRequest()->sortfield()}};
}

void CatalogueGridViewController::putQueryBack(const QVariantMap &query) {
    const QString sortfield = query.value(QStringLiteral("sortfield")).toString();
    m_productViewModel->productListRequest()->setSortfield(sortfield.isEmpty() ? QString() : sortfield);
    SelSortfieldCell::showSortIn(view(), sortfield);
}

QList<Product *> CatalogueGridViewController::goods() const {
    return m_pages->rowsOf<Product>();
}

int CatalogueGridViewController::lastArrivedPage() const {
    return m_pages->page();
}

void CatalogueGridViewController::applySortCode(int code) {
    if (m_header)
        m_header->beginRefreshing();
    m_productViewModel->productListRequest()->setSortfield(SortCodes::sortfieldForCode(code));
    sendFirstPage();
}

void CatalogueGridViewController::selSortfieldCell(int code) {
    applySortCode(code);
}

void CatalogueGridViewController::listCallEnded(bool success) {
    if (m_header)
        m_header->endRefreshing();
    if (m_footer)
        m_footer->endRefreshing();
    if (!success)
        HUD::finished1();
}

bool CatalogueGridViewController::pageArrived(ProductArray *page) {
    HUD::finished1();
    const int number = m_productViewModel->productListRequest()->pageindex().toInt();
    // The screen's own copies: the next page replaces the view model's.
    const QList<Product *> copies = GoodsTileActions::copiesOf(page->data(), m_productViewModel, this);
    // A page 1 of the goods shown changes nothing on screen: no layout, no scroll to the top,
    // so a tap in progress lands on the goods it was pressed on.
    if (number == 1 && sameGoods(copies, goods())) {
        qDeleteAll(copies);
        return m_pages->arrived(number, m_pages->rows(), int(integerValue(page->total())));
    }
    QVariantList arrived;
    for (Product *copy : copies)
        arrived << QVariant::fromValue<QObject *>(copy);
    // The grid ends once it holds the reply's total, or with a page without goods.
    if (!m_pages->arrived(number, arrived, int(integerValue(page->total())))) {
        qDeleteAll(copies);
        return false;
    }
    if (number == 1 && arrived.isEmpty())
        m_tableInit = true;
    m_cv->reloadData();
    if (number == 1 && m_cv->numberOfSections() > 0 && m_cv->numberOfItems(0) > 0)
        m_cv->scrollToItem({0, 0}, true);
    return true;
}

void CatalogueGridViewController::redraw() {
    if (m_cv)
        m_cv->reloadData();
}

void CatalogueGridViewController::btnAddClick(Product *product) {
    if (!product)
        return;
    m_product = product;
    GoodsTileActions::add(m_productViewModel, product, goods());
    // After the tile has disabled its button: a locked tile stays so, any other is enabled again.
    QMetaObject::invokeMethod(this, &CatalogueGridViewController::redraw, Qt::QueuedConnection);
}

void CatalogueGridViewController::goodsAddFinished(const QString &itemid, bool success) {
    GoodsTileActions::addFinished(goods(), itemid, success);
    redraw();
}

int CatalogueGridViewController::numberOfSections(CollectionView *) {
    return m_hasSortBar ? 2 : 1;
}

int CatalogueGridViewController::numberOfItems(CollectionView *, int section) {
    if (section != goodsSection())
        return 1;
    if (m_pages->count() > 0)
        return m_pages->count();
    return m_tableInit ? 1 : 0;
}

CollectionCell *CatalogueGridViewController::cellForItem(CollectionView *collectionView,
                                                         const IndexPath &indexPath) {
    CollectionCell *cell = nullptr;
    if (indexPath.section != goodsSection()) {
        auto *bar = static_cast<SelSortfieldCell *>(collectionView->dequeueReusableCell(kSortBarCell));
        bar->reloadNewData(m_banner);
        bar->delegate = this;
        cell = bar;
    } else if (m_pages->count() == 0) {
        cell = collectionView->dequeueReusableCell(kNoResultCell);
    } else {
        auto *tile = static_cast<Cell5 *>(collectionView->dequeueReusableCell(kGoodsCell));
        tile->reload(m_pages->rowAt<Product>(indexPath.row));
        tile->delegate = this;
        cell = tile;
    }
    configureCell(cell, indexPath);
    return cell;
}

QSizeF CatalogueGridViewController::sizeForItem(CollectionView *, const IndexPath &indexPath) {
    const qreal w = m_mainBounds.width();
    const qreal g = w / 320.0;
    if (indexPath.section != goodsSection())
        return {w, 50};
    if (m_pages->count() == 0)
        return {w - 1, 160};
    return {(w - 30 * g) / 2, 225 * g};
}

QMarginsF CatalogueGridViewController::insetForSection(CollectionView *, int section) {
    if (section != goodsSection())
        return {};
    return {10, 10, 10, 10};
}

void CatalogueGridViewController::didSelectItem(CollectionView *, const IndexPath &indexPath) {
    // Only a goods tile opens the sheet: not the sort bar, not the no-result cell.
    if (indexPath.section != goodsSection())
        return;
    Product *chosen = m_pages->rowAt<Product>(indexPath.row);
    if (!chosen)
        return;
    m_product = chosen;
    GoodsTileActions::showSheet(this, m_productViewModel, chosen);
}

void CatalogueGridViewController::scrollViewDidScroll() {
    if (m_scrollBtn)
        m_scrollBtn->setOffSetY(m_cv->contentOffset().y());
}

#include "goods/taobao/ALCollectListViewController.h"

#include <QVBoxLayout>

#include "framework/PageBinding.h"
#include "framework/PullControls.h"
#include "framework/Response.h"
#include "goods/SearchNoResultCell.h"
#include "goods/SelSortfieldCell.h"
#include "goods/SortCodes.h"
#include "goods/taobao/ALCollectListRequest.h"
#include "goods/taobao/ALCollectListViewModel.h"
#include "goods/taobao/ALDelCollectRequest.h"
#include "goods/taobao/ALGoodsCollectRequest.h"
#include "goods/taobao/ALItemPages.h"
#include "goods/taobao/ALProductCVCell.h"
#include "goods/taobao/DataBaseSimple.h"
#include "platform/Observe.h"
#include "platform/VariantValue.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/StoryboardSegue.h"
#include "platform/ui/Window.h"
#include "widgets/HUD.h"

namespace {
const QString kSortCell = QStringLiteral("SEARCHCELL1");
const QString kCollectGoodsCell = QStringLiteral("SEARCHCELL2");
const QString kEmptyRecordCell = QStringLiteral("EmptyRecordCell");
const QString kEmptyFavouritesCell = QStringLiteral("EmptyFavouritesCell");

// The row an empty list shows instead of its goods.
std::function<CollectionCell *()> emptyRow(const QString &text) {
    return [text] {
        auto *empty = SearchNoResultCell::instanceSearchNoResultCell();
        empty->img->setPixmap(Image::imageNamed("nodata.png"));
        empty->lbText->setText(text);
        return empty;
    };
}
} // namespace

ALCollectListViewController::ALCollectListViewController(QObject *parent) : BaseViewController(parent) {}

ALCollectListViewController::~ALCollectListViewController() {
    delete m_scrollBtn; // it may lie on the window
}

ALCollectListViewModel *ALCollectListViewController::collectViewModel() const {
    return qobject_cast<ALCollectListViewModel *>(viewModel());
}

void ALCollectListViewController::createViewModel() {
    setViewModel(SceneModel::create<ALCollectListViewModel>(this));
}

Product *ALCollectListViewController::copyOf(const Product *item) {
    return Model::copyOf(item, this);
}

void ALCollectListViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    // 1. The screen's size, and the clear button shown.
    m_mainBounds = QRect(QPoint(0, 0), Screen::size());
    m_frist = true;
    showClearButton(true);
    // 2. The record, pruned towards its newest 100.
    m_mArrData2 = DataBaseSimple::shareInstance()->selectFromDB(this);
    if (m_mArrData2.size() > 99)
        DataBaseSimple::shareInstance()->deleteDBTime();
    // 3. The favourites, a page at a time; the rows are the screen's own copies.
    m_pages = new PageBinding(this);
    m_pages->setAsk([this](int page) {
        ALCollectListRequest *request = collectViewModel()->alCollectListRequest();
        request->setPageindex(page);
        if (page == 1)
            m_favouritesChanged = false;
        m_cv->reloadData();
        collectViewModel()->SEND_NO_CACHE_ACTION(request);
    });
    connect(m_pages, &PageBinding::rowsChanged, this, [](const QVariantList &gone) {
        for (const QVariant &row : gone)
            delete row.value<QObject *>();
    });
    // 4. The grid, filling the view, with the back-to-top button following its offset.
    m_cv = new CollectionView(view());
    auto *layout = new QVBoxLayout(view());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_cv);
    m_cv->setDataSource(this);
    m_cv->setDelegate(this);
    m_cv->registerCell(kSortCell, [] { return SelSortfieldCell::instanceSelSortfieldView(); });
    m_cv->registerCell(kCollectGoodsCell, [] { return new ALProductCVCell(kCollectGoodsCell); });
    m_cv->registerCell(kEmptyRecordCell, emptyRow(QStringLiteral("暂无浏览记录")));
    m_cv->registerCell(kEmptyFavouritesCell, emptyRow(QStringLiteral("暂无收藏")));
    connect(m_cv, &ScrollView::contentOffsetChanged, this, [this](const QPointF &offset) {
        if (m_scrollBtn)
            m_scrollBtn->setOffSetY(offset.y());
    });
    // 5. The favourites / browsing-record switch as the title, on the side that was asked for.
    m_sc = new SegmentedControl({QStringLiteral("我的收藏"), QStringLiteral("浏览记录")});
    m_sc->resize(160, 29);
    m_cvType = int(integerValue(m_btnType)) == 1 ? 1 : 0;
    m_sc->setSelectedSegmentIndex(m_cvType);
    connect(m_sc, &SegmentedControl::valueChanged, this, &ALCollectListViewController::segmentedControlClick);
    navigationItem()->setTitleView(m_sc);
    // 6. The view model's outcomes: favourites, their failure, collecting and cancelling.
    ALCollectListViewModel *vm = collectViewModel();
    observe(vm, &ALCollectListViewModel::productArrayChanged, this, [this](ProductArray *array) {
        endRefreshing();
        if (array)
            takeFavourites(array);
    });
    // After the view model has copied the failure into its own fields.
    connect(vm->alCollectListRequest(), &Request::stateChanged, this, [this](int) {
        if (collectViewModel()->alCollectListRequest()->failed())
            favouritesFailed();
    });
    connect(vm, &ALCollectListViewModel::collectFinished, this,
            &ALCollectListViewController::collectFinished);
    connect(vm, &ALCollectListViewModel::delCollectFinished, this,
            &ALCollectListViewController::delCollectFinished);
    // 7. The back-to-top button.
    m_scrollBtn = ScrollBtn::initWithXib();
    m_scrollBtn->setScrollBtn(m_cv, QPointF(m_mainBounds.width() - 30, m_mainBounds.height() - 30));
    // 8. The favourites side waits for its first page under the spinner.
    if (m_cvType == 0) {
        showClearButton(false);
        HUD::wait1In(view());
    }
}

// The screen keeps out of the base's appearance work: no page reports, no keyboard handling.
void ALCollectListViewController::viewWillAppear(bool) {}

void ALCollectListViewController::viewDidAppear(bool) {
    if (m_frist) {
        addHeader();
        addFooter();
        footerFollowsSegment();
        m_cv->reloadData();
        m_frist = false;
    }
    if (m_scrollBtn)
        m_scrollBtn->putOnWindow(qobject_cast<Window *>(view()->window()));
}

void ALCollectListViewController::viewWillDisappear(bool) {
    if (m_scrollBtn)
        m_scrollBtn->takeOffWindow();
}

void ALCollectListViewController::addHeader() {
    auto *header = PullControls::attachHeader(m_cv, this);
    m_refreshView1 = header;
    PullControls::reportRefreshing(header);
}

void ALCollectListViewController::addFooter() {
    auto *footer = PullControls::attachFooter(m_cv, this);
    m_refreshView2 = footer;
    PullControls::followEnd(footer, m_pages);
}

// The record is read whole: it has no pages to pull up for.
void ALCollectListViewController::footerFollowsSegment() {
    if (!m_refreshView2)
        return;
    m_refreshView2->setHidden(m_cvType == 1);
}

void ALCollectListViewController::endRefreshing() {
    if (m_refreshView1)
        m_refreshView1->endRefreshing();
    if (m_refreshView2)
        m_refreshView2->endRefreshing();
}

void ALCollectListViewController::handlePullLoader(QObject *refreshView, int state) {
    m_refreshState = state;
    BaseViewController::handlePullLoader(refreshView, state);
    // In the record a pull reads the record again; the favourites are not asked for. The first
    // appearance still loads the favourites once, whichever segment shows.
    if (m_cvType == 1 && !m_frist) {
        readRecord();
        m_cv->reloadData();
        endRefreshing();
        return;
    }
    if (m_frist)
        collectViewModel()->alCollectListRequest()->setSortfield(QStringLiteral("new"));
    // A pull-up while a page 1 is on its way asks nothing: its page would land in the new list.
    if (state == 0)
        m_pages->reload();
    else
        m_pages->more();
}

QList<Product *> ALCollectListViewController::mArrData1() const {
    return m_pages ? m_pages->rowsOf<Product>() : QList<Product *>();
}

void ALCollectListViewController::takeFavourites(ProductArray *array) {
    HUD::finished1();
    const int page = int(integerValue(collectViewModel()->alCollectListRequest()->pageindex()));
    QVariantList rows;
    for (const Product *p : array->data()) {
        Product *item = copyOf(p);
        item->setCollected(true);
        rows << QVariant::fromValue<QObject *>(item);
    }
    // They end once they hold the server's total, or with a page without items.
    if (!m_pages->arrived(page, rows, int(integerValue(array->total())))) {
        for (const QVariant &row : rows)
            delete row.value<QObject *>();
        return;
    }
    m_cv->reloadData();
    if (page == 1 && !m_pages->wentOn() && m_pages->count() > 0 && !m_mArrData2.isEmpty())
        m_cv->scrollToItem(IndexPath{0, 0}, true);
}

// The page stays the last one that arrived, so the next pull-up asks the failed one again.
void ALCollectListViewController::favouritesFailed() {
    ALCollectListRequest *request = collectViewModel()->alCollectListRequest();
    if (m_pages->failed(int(integerValue(request->pageindex()))))
        request->setPageindex(m_pages->page() > 0 ? QVariant(m_pages->page()) : QVariant());
    endRefreshing();
    HUD::finished1();
    HUD::error(collectViewModel());
}

void ALCollectListViewController::readRecord() {
    qDeleteAll(m_mArrData2);
    m_mArrData2 = DataBaseSimple::shareInstance()->selectFromDB(this);
}

void ALCollectListViewController::setLocked(const QString &openiid, bool locked) {
    for (const QList<Product *> &list : {mArrData1(), m_mArrData2})
        for (Product *p : list)
            if (p->openiid() == openiid)
                p->setIsLock(locked);
}

void ALCollectListViewController::releaseAfterTap(Product *item) {
    ALItemPages::releaseAfterTap(item, this, [this] { m_cv->reloadData(); });
}

void ALCollectListViewController::collectFinished(const QString &openiid, bool success) {
    setLocked(openiid, false);
    if (success) {
        m_favouritesChanged = true;
        DataBaseSimple::shareInstance()->noteCollected(openiid, true);
        for (Product *p : m_mArrData2)
            if (p->openiid() == openiid) {
                p->setCollected(true);
                DataBaseSimple::shareInstance()->updateDBWithProduct(p);
                break;
            }
        readRecord();
    }
    m_cv->reloadData();
}

void ALCollectListViewController::delCollectFinished(const QString &openiid, bool success) {
    setLocked(openiid, false);
    if (success) {
        DataBaseSimple::shareInstance()->noteCollected(openiid, false);
        for (Product *gone : mArrData1()) {
            if (gone->openiid() != openiid)
                continue;
            m_pages->removeRow(QVariant::fromValue<QObject *>(gone));
            gone->setCollected(false);
            if (m_product == gone)
                m_product = nullptr;
            DataBaseSimple::shareInstance()->changeProduct(gone);
            gone->deleteLater();
        }
        readRecord();
    }
    m_cv->reloadData();
}

void ALCollectListViewController::segmentedControlClick(int index) {
    m_cvType = index == 0 ? 0 : 1;
    footerFollowsSegment(); // before the reload, so that a shown footer goes below the new rows
    if (m_cvType == 0) {
        // A collect in the record has changed the favourites: they are asked again.
        if (m_favouritesChanged || (m_pages->count() == 0 && m_pages->waiting() != 1)) {
            m_refreshState = 0;
            m_pages->reload();
        }
        m_cv->reloadData();
    } else {
        readRecord();
        m_cv->reloadData();
    }
    showClearButton(m_cvType == 1);
}

// The bar owns its items and deletes one it takes off: the button is made again to come back.
void ALCollectListViewController::showClearButton(bool shown) {
    if (!shown) {
        navigationItem()->setRightBarButtonItem(nullptr);
        return;
    }
    if (m_rb1 && navigationItem()->rightBarButtonItem() == m_rb1)
        return;
    m_rb1 = new BarButtonItem(QStringLiteral("清空"), this);
    connect(m_rb1, &BarButtonItem::triggered, this, &ALCollectListViewController::rbClick);
    navigationItem()->setRightBarButtonItem(m_rb1);
}

void ALCollectListViewController::rbClick() {
    DataBaseSimple::shareInstance()->cleanDB();
    readRecord();
    m_cv->reloadData();
}

void ALCollectListViewController::selSortfieldCell(int code) {
    if (m_refreshView1)
        m_refreshView1->beginRefreshing();
    collectViewModel()->alCollectListRequest()->setSortfield(SortCodes::sortfieldForCode(code));
    m_refreshState = 0;
    m_pages->newQuery();
}

void ALCollectListViewController::openItem(Product *item) {
    if (!item)
        return;
    m_product = item;
    ALItemPages::openItem(item, this);
}

void ALCollectListViewController::bugProduct(Product *item) {
    openItem(item);
}

void ALCollectListViewController::addCollectProduct(Product *item) {
    m_product = item;
    if (item->openiid().isEmpty()) {
        releaseAfterTap(item);
        return;
    }
    collectViewModel()->alGoodsCollectRequest()->loadData(item);
    setLocked(item->openiid(), true);
    m_cv->reloadData();
}

void ALCollectListViewController::delCollectProduct(Product *item) {
    m_product = item;
    if (item->openiid().isEmpty()) {
        releaseAfterTap(item);
        return;
    }
    collectViewModel()->alDelCollectRequest()->setOpeniid(item->openiid());
    setLocked(item->openiid(), true);
    m_cv->reloadData();
}

void ALCollectListViewController::Screencap(Product *item) {
    performSegueWithIdentifier(QStringLiteral("CollectToDetails"),
                               ALItemPages::detailAddress(item->openiid()));
}

void ALCollectListViewController::prepareForSegue(StoryboardSegue *segue, const QVariant &sender) {
    QObject *destination = segue->destinationViewController();
    if (destination && sender.typeId() == QMetaType::QString)
        destination->setProperty("url", sender);
}

int ALCollectListViewController::numberOfSections(CollectionView *) {
    return m_cvType == 0 ? 2 : 1;
}

bool ALCollectListViewController::showsEmptyRow() const {
    if (m_cvType == 1)
        return m_mArrData2.isEmpty();
    // Once a page 1 has arrived: before it the spinner shows. Emptied by removals, the list
    // is empty only once the rows asked next are none.
    return m_pages->page() > 0 && m_pages->count() == 0 && !m_pages->waiting();
}

int ALCollectListViewController::numberOfItems(CollectionView *, int section) {
    // An empty list says so in one cell.
    if (m_cvType == 0 && section == 0)
        return 1;
    if (showsEmptyRow())
        return 1;
    return m_cvType == 1 ? int(m_mArrData2.size()) : m_pages->count();
}

CollectionCell *ALCollectListViewController::cellForItem(CollectionView *collectionView,
                                                         const IndexPath &indexPath) {
    if (m_cvType == 0 && indexPath.section == 0) {
        auto *bar = static_cast<SelSortfieldCell *>(collectionView->dequeueReusableCell(kSortCell));
        bar->delegate = this;
        bar->reloadNewData(m_banner);
        return bar;
    }
    if (showsEmptyRow())
        return collectionView->dequeueReusableCell(m_cvType == 1 ? kEmptyRecordCell : kEmptyFavouritesCell);
    auto *cell = static_cast<ALProductCVCell *>(collectionView->dequeueReusableCell(kCollectGoodsCell));
    cell->cvType = m_cvType;
    cell->delegate = this;
    Product *item = m_cvType == 0 ? m_pages->rowAt<Product>(indexPath.row) : m_mArrData2.value(indexPath.row);
    if (item && m_cvType == 0)
        item->setCollected(true);
    cell->reload(item);
    return cell;
}

QSizeF ALCollectListViewController::sizeForItem(CollectionView *, const IndexPath &indexPath) {
    const qreal w = Screen::width();
    if (m_cvType == 0 && indexPath.section == 0)
        return QSizeF(w, 50);
    return QSizeF(w, showsEmptyRow() ? 160 : 125);
}

void ALCollectListViewController::didSelectItem(CollectionView *, const IndexPath &indexPath) {
    if (m_cvType == 0) {
        if (indexPath.section == 1)
            openItem(m_pages->rowAt<Product>(indexPath.row));
        return;
    }
    openItem(m_mArrData2.value(indexPath.row));
}

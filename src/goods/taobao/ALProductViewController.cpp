#include "goods/taobao/ALProductViewController.h"

#include <QEvent>
#include <QPushButton>
#include <QScopedValueRollback>

#include "framework/ItemActions.h"
#include "framework/PageBinding.h"
#include "framework/PullControls.h"
#include "framework/Response.h"
#include "framework/SessionChanges.h"
#include "goods/CategoryArray.h"
#include "goods/ProductArray.h"
#include "goods/SortCodes.h"
#include "goods/taobao/ALGoodsCollectRequest.h"
#include "goods/taobao/ALItemPages.h"
#include "goods/taobao/ALProductCell.h"
#include "goods/taobao/ALProductListRequest.h"
#include "goods/taobao/ALProductViewModel.h"
#include "goods/taobao/AlSearchNoResultCell.h"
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
const QString kALProductCell = QStringLiteral("ALProductCell");
const QString kALProductNoResultCell = QStringLiteral("AlSearchNoResultCell");
} // namespace

ALProductViewController::ALProductViewController(QObject *parent)
    : BaseViewController(parent), m_pages(new PageBinding(this)) {
    // The view model sends the call when its page is set; a page 1 takes the bar's category.
    m_pages->setAsk([this](int page) {
        ALProductListRequest *request = alProductViewModel()->alProductListRequest();
        if (page == 1) {
            m_firstAsked = true;
            m_askedCategoryid = m_chosenCategoryid;
            request->setCategoryid(m_chosenCategoryid);
        }
        request->setPageindex(page);
    });
    // The category and the sort name the rows shown: a failed other query puts them back.
    m_pages->setQuery(
        [this] {
            const ALProductListRequest *request = alProductViewModel()->alProductListRequest();
            return QVariant(QStringList{request->categoryid(), request->sortfield()});
        },
        [this](const QVariant &shown) {
            const QStringList parts = shown.toStringList();
            if (parts.size() != 2)
                return;
            ALProductListRequest *request = alProductViewModel()->alProductListRequest();
            m_chosenCategoryid = m_askedCategoryid = parts.at(0);
            request->setCategoryid(parts.at(0));
            request->setSortfield(parts.at(1).isEmpty() ? QString() : parts.at(1));
            if (m_kindView)
                m_kindView->showChosen(parts.at(0));
            SelSortfieldCell::showSortIn(view(), parts.at(1));
        });
    // The rows are the screen's own copies: those replaced go.
    connect(m_pages, &PageBinding::rowsChanged, this, [](const QVariantList &gone) {
        for (const QVariant &row : gone)
            delete row.value<QObject *>();
    });
    // A goods collected or un-collected anywhere, also after its page was asked, shows so here.
    m_pages->readChanges(SessionChanges::marks(SessionChanges::CollectedGoods, "openiid", "collected"));
    connect(m_pages, &PageBinding::rowsMarked, this, [this] {
        if (m_tbv)
            m_tbv->reloadData();
    });
}

ALProductViewController::~ALProductViewController() {
    delete m_scrollBtn; // it may lie on the window
}

ALProductViewModel *ALProductViewController::alProductViewModel() const {
    return qobject_cast<ALProductViewModel *>(viewModel());
}

void ALProductViewController::createViewModel() {
    auto *vm = SceneModel::create<ALProductViewModel>(this);
    vm->alProductListRequest()->setSearchflag(QStringLiteral("2"));
    setViewModel(vm);
}

// The storyboard's table lies under the category bar; the sort bar takes 44 more points.
QRect ALProductViewController::tableFrame() {
    const QRect all = view()->rect();
    return QRect(0, 88, all.width(), qMax(0, all.height() - 88));
}

bool ALProductViewController::eventFilter(QObject *watched, QEvent *event) {
    // The list is read only for a resize of the view: during teardown other events come in
    // while the list is half gone.
    if (watched == view() && event->type() == QEvent::Resize && m_tbv)
        m_tbv->setGeometry(tableFrame());
    return BaseViewController::eventFilter(watched, event);
}

void ALProductViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    m_mainBounds = QRect(QPoint(0, 0), Screen::size());
    m_isFirst3 = true;
    m_slide = new NavigationBarSlide(this);
    m_tbv = new TableView(view());
    m_tbv->setGeometry(0, KindView::kBarHeight, m_mainBounds.width(),
                       qMax(0, view()->height() - KindView::kBarHeight));
    m_tbv->setSeparatorStyle(TableView::SeparatorStyle::None);
    m_rightButton = new BarButtonItem(Image::imageNamed("al_menu.png"), this);
    m_rightButton->barView()->setAccessibleName(QStringLiteral("菜单"));
    connect(m_rightButton, &BarButtonItem::triggered, this, &ALProductViewController::btnRbClick);
    navigationItem()->setRightBarButtonItem(m_rightButton);

    // 1. The record database is open before the first item is opened.
    DataBaseSimple::shareInstance();
    m_tbv->registerCell(kALProductCell, [] { return new ALProductCell(kALProductCell); });
    m_tbv->registerCell(kALProductNoResultCell,
                        [] { return new AlSearchNoResultCell(kALProductNoResultCell); });

    // 2. The search entry as the title.
    m_searchBarButton = SearchBarButton::titleOf(this);
    m_searchBarButton->btn->setText(QStringLiteral("搜正品货源"));

    // 3. The category bar, the sort bar under it, the table under both.
    m_kindView = KindView::barAtTop(view(), m_banner);
    m_selSortfieldView = SelSortfieldCell::instanceSelSortfieldView(view());
    m_selSortfieldView->setGeometry(0, m_kindView->y() + KindView::kBarHeight, m_mainBounds.width(), 44);
    m_selSortfieldView->stackUnder(m_kindView);
    m_selSortfieldView->reloadNewData(m_banner);
    m_selSortfieldView->delegate = this;
    m_selSortfieldView->show();
    m_tbv->setGeometry(tableFrame());
    view()->installEventFilter(this);

    // 4. The table answers to this screen.
    m_tbv->setDataSource(this);
    m_tbv->setDelegate(this);

    // 5. The list call's filters: the banner's, or none; sorted by commission rate.
    ALProductViewModel *vm = alProductViewModel();
    ALProductListRequest *request = vm->alProductListRequest();
    if (m_banner) {
        m_chosenCategoryid = m_banner->categoryid();
        request->setCategoryid(m_banner->categoryid());
        request->setKeyword(m_banner->keyword());
        request->setAdvuid(m_banner->advuid());
        m_isFirst1 = true;
    } else {
        request->setCategoryid(QString());
        request->setKeyword(QString());
        request->setAdvuid(QString());
        m_isFirst1 = false;
    }
    request->setSortfield(QStringLiteral("commrate"));

    // 6. Observations.
    observe(vm, &ALProductViewModel::categoryArrayChanged, this, [this](CategoryArray *categories) {
        if (!categories)
            return;
        const QList<CategoryEntry *> list = categories->category();
        if (int(list.size()) == m_count)
            return;
        const QScopedValueRollback arriving(m_listsArriving, true);
        m_kindView->reload(QList<QObject *>(list.cbegin(), list.cend()));
        m_count = int(list.size());
    });
    observe(m_kindView.data(), &KindView::selectKeyChanged, this, [this](const QString &key) {
        m_refreshState = 0;
        if (m_isFirst1) {
            // The banner's filter stays for the first load.
            m_isFirst1 = false;
            return;
        }
        // The bar's value before it has a list is no choice.
        if (key.isEmpty())
            return;
        m_chosenCategoryid = key;
        // Until the opening's page 1 goes out a choice waits for it: that send carries it.
        if (!m_firstAsked)
            return;
        // A list that arrives chooses its first entry by itself. When a reply brought it, its page
        // is held against the choice as it arrives (pageArrived); otherwise the choice is asked.
        if (m_listsArriving) {
            QMetaObject::invokeMethod(this, &ALProductViewController::askChoiceUnlessAsked,
                                      Qt::QueuedConnection);
            return;
        }
        if (m_refreshView1)
            m_refreshView1->beginRefreshing();
        sendFirstPage();
    });
    observe(vm, &ALProductViewModel::productArrayChanged, this, [this](ProductArray *page) {
        if (page)
            pageArrived(page);
    });
    observe(vm->productListResponse(), &Response::successChanged, this,
            [this](bool success) { listCallEnded(success); });
    // After the view model's own observer, which has filled the response by then.
    connect(vm->alProductListRequest(), &Request::stateChanged, this, [this] {
        if (!alProductViewModel()->alProductListRequest()->failed())
            return;
        // The rows and the page stay (the view model has put the page back); error code 1
        // returns to sign-in and shows nothing.
        m_pages->failed(m_pages->waiting());
        HUD::error(alProductViewModel()->productListResponse());
    });
    connect(vm, &ALProductViewModel::collectFinished, this, &ALProductViewController::collectFinished);

    // 7. The title bar's menu.
    m_alPopupView = ALPopupView::instanceALPopupView(view());
    m_alPopupView->raise();
    connect(m_alPopupView, &ALPopupView::selBtnChanged, this, [this](const QVariant &selBtn) {
        if (selBtn.isValid())
            performSegueWithIdentifier(QStringLiteral("ALCollectListViewController"), selBtn);
    });

    // 8. The spinner inside the screen's view until the first list outcome.
    HUD::wait1In(view());

    // 9. The back-to-top button follows the table's scrolling.
    m_scrollBtn = ScrollBtn::initWithXib();
    m_scrollBtn->setScrollBtn(m_tbv, QPointF(m_mainBounds.width() - 30, m_mainBounds.height() - 30));
    connect(m_tbv, &ScrollView::didScroll, this, &ALProductViewController::scrollViewDidScroll);
    connect(m_tbv, &ScrollView::didEndDragging, this, &ALProductViewController::scrollViewDidEndDragging);
    connect(m_tbv, &ScrollView::didEndDecelerating, this,
            &ALProductViewController::scrollViewDidEndDecelerating);

    // 10. The commission-rate button, pressed in code. The opening's one page 1 goes out once the
    // cached categories have been read, so that it carries the bar's choice from them.
    m_selSortfieldView->btnClick(m_selSortfieldView->selBtn5);
    if (vm->cacheRead())
        firstLoad();
    else
        connect(vm, &ALProductViewModel::cacheReadFinished, this, &ALProductViewController::firstLoad,
                Qt::SingleShotConnection);
}

void ALProductViewController::firstLoad() {
    m_canAsk = true;
    if (!m_firstAsked)
        sendFirstPage();
}

void ALProductViewController::askChoiceUnlessAsked() {
    if (m_pages->waiting() != 0 || m_askedCategoryid == m_chosenCategoryid)
        return;
    if (m_refreshView1)
        m_refreshView1->beginRefreshing();
    sendFirstPage();
}

// Appearance.

void ALProductViewController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    // The favourites screen may have collected or cancelled a row's item meanwhile.
    DataBaseSimple::shareInstance()->takeCollectedMarks(mArrData());
    m_tbv->reloadData();
}

void ALProductViewController::viewDidAppear(bool animated) {
    BaseViewController::viewDidAppear(animated);
    if (m_isFirst3) {
        m_isFirst3 = false;
        addHeader();
        addFooter();
    }
    if (m_scrollBtn)
        m_scrollBtn->putOnWindow(qobject_cast<Window *>(view()->window()));
}

void ALProductViewController::viewWillDisappear(bool animated) {
    BaseViewController::viewWillDisappear(animated);
    if (m_scrollBtn)
        m_scrollBtn->takeOffWindow();
    // The screen opened from here, or the one under it, comes up with its bar.
    if (ishidden())
        m_slide->putBack();
}

// Pulls and sorts.

void ALProductViewController::addHeader() {
    // No report of its own at once: the opening's page 1 is asked once, with the bar's choice.
    m_refreshView1 = PullControls::attachHeader(m_tbv, this);
}

void ALProductViewController::addFooter() {
    m_refreshView2 = PullControls::attachFooter(m_tbv, this);
    PullControls::followEnd(m_refreshView2, m_pages);
}

void ALProductViewController::endRefreshing() {
    if (m_refreshView1)
        m_refreshView1->endRefreshing();
    if (m_refreshView2)
        m_refreshView2->endRefreshing();
}

void ALProductViewController::handlePullLoader(QObject *refreshView, int state) {
    BaseViewController::handlePullLoader(refreshView, state);
    if (state == 0) {
        m_refreshState = 0;
        m_pages->reload();
        return;
    }
    // Nothing while page 1 of a new query is on its way: a next page of the old one would land
    // in it.
    if (!m_pages->more()) {
        if (m_refreshView2)
            m_refreshView2->endRefreshing();
        return;
    }
    m_refreshState = 1;
}

void ALProductViewController::sendFirstPage() {
    m_refreshState = 0;
    // Before the cached categories are read the filters only wait for the opening's page 1.
    if (!m_canAsk)
        return;
    m_pages->newQuery();
}

void ALProductViewController::applySortCode(int code) {
    if (m_refreshView1)
        m_refreshView1->beginRefreshing();
    alProductViewModel()->alProductListRequest()->setSortfield(SortCodes::sortfieldForCode(code));
    sendFirstPage();
}

void ALProductViewController::selSortfieldCell(int code) {
    applySortCode(code);
}

void ALProductViewController::selConditionCell(int code) {
    if (code == 10)
        return;
    applySortCode(code);
}

// Replies.

void ALProductViewController::pageArrived(ProductArray *page) {
    // The goods shown are those of the bar's category. A page 1 asked before the bar had its list
    // (none was cached, and this reply brought it) is not shown: the bar's choice is asked instead.
    if (m_pages->waiting() == 1 && m_askedCategoryid != m_chosenCategoryid) {
        sendFirstPage();
        return;
    }
    HUD::finished1();
    ItemActions *collects = alProductViewModel()->collectActions();
    const int number = alProductViewModel()->alProductListRequest()->pageindex().toString().toInt();
    QVariantList arrived;
    for (const Product *p : page->data()) {
        // The screen's own copies: the next reply replaces the view model's.
        auto *copy = static_cast<Product *>(p->copy(this));
        copy->setIsLock(collects->isRunning(copy->openiid()));
        arrived << QVariant::fromValue<QObject *>(copy);
    }
    // A page nobody waits for any more (a new query asked page 1) is dropped.
    // The list ends once it holds the reply's total, or with a page without items.
    if (!m_pages->arrived(number, arrived, int(integerValue(page->total())))) {
        for (const QVariant &row : arrived)
            delete row.value<QObject *>();
        return;
    }
    if (number == 1 && arrived.isEmpty())
        m_tableInit = true;
    m_tbv->reloadData();
    if (number == 1 && !arrived.isEmpty())
        m_tbv->scrollToRow({0, 0}, TableView::ScrollPosition::None, true);
}

QList<Product *> ALProductViewController::mArrData() const {
    return m_pages->rowsOf<Product>();
}

void ALProductViewController::listCallEnded(bool success) {
    endRefreshing();
    // A page that arrives hides the overlay itself, unless it is not the one to show.
    if (!success)
        HUD::finished1();
}

QList<Product *> ALProductViewController::rowsOf(const QString &openiid, const QString &itemid) const {
    QList<Product *> rows;
    for (Product *p : mArrData())
        if ((!itemid.isEmpty() && p->itemid() == itemid) || (!openiid.isEmpty() && p->openiid() == openiid))
            rows << p;
    return rows;
}

// The outcome names its item: a row opened meanwhile is not the one collected.
void ALProductViewController::collectFinished(const QString &openiid, const QString &itemid, bool success) {
    const QList<Product *> rows = rowsOf(openiid, itemid);
    for (Product *p : rows)
        p->setIsLock(false);
    m_collecting.finished(openiid, rows, success);
    m_tbv->reloadData();
}

// Rows.

int ALProductViewController::numberOfRows(TableView *, int) {
    if (m_pages->count() > 0)
        return m_pages->count();
    return m_tableInit ? 1 : 0;
}

TableCell *ALProductViewController::cellForRow(TableView *tableView, const IndexPath &indexPath) {
    if (m_pages->count() == 0)
        return tableView->dequeueReusableCell(kALProductNoResultCell);
    auto *cell = static_cast<ALProductCell *>(tableView->dequeueReusableCell(kALProductCell));
    cell->delegate = this;
    cell->reload(m_pages->rowAt<Product>(indexPath.row));
    return cell;
}

void ALProductViewController::didSelectRow(TableView *, const IndexPath &indexPath) {
    openItem(m_pages->rowAt<Product>(indexPath.row)); // the empty-state row opens nothing
}

// Row actions.

void ALProductViewController::openItem(Product *item) {
    if (!item)
        return;
    m_product = item;
    ALItemPages::openItem(item, this);
}

void ALProductViewController::bugProduct(Product *item) {
    openItem(item);
}

void ALProductViewController::addCollectProduct(Product *item) {
    if (!item)
        return;
    m_product = item;
    // An item without an open id sends nothing and locks nothing.
    if (!item->openiid().isEmpty()) {
        m_collecting.add(item);
        alProductViewModel()->alGoodsCollectRequest()->loadData(item);
        for (Product *p : rowsOf(item->openiid(), item->itemid()))
            p->setIsLock(true);
    }
    // After the row has disabled its button (reloading now could hand that cell to another
    // row): locked rows stay disabled, any other is usable again.
    QMetaObject::invokeMethod(m_tbv, &TableView::reloadData, Qt::QueuedConnection);
}

void ALProductViewController::Screencap(Product *item) {
    if (item)
        performSegueWithIdentifier(QStringLiteral("ProductToDetails"),
                                   ALItemPages::detailAddress(item->openiid()));
}

void ALProductViewController::btnRbClick() {
    if (m_alPopupView)
        m_alPopupView->Click();
}

// A number is the favourites screen's segment, a text the item page's address.
void ALProductViewController::prepareForSegue(StoryboardSegue *segue, const QVariant &sender) {
    QObject *destination = segue->destinationViewController();
    if (!destination)
        return;
    switch (sender.typeId()) {
    case QMetaType::QString:
        destination->setProperty("url", sender);
        break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        destination->setProperty("btnType", sender);
        break;
    default:
        break;
    }
}

// The navigation bar while scrolling (without a banner only).

void ALProductViewController::scrollViewDidScroll() {
    const qreal y = m_tbv->contentOffset().y();
    if (m_scrollBtn)
        m_scrollBtn->setOffSetY(y);
    if (!m_banner)
        m_slide->scrolled(y, m_tbv->contentSize().height(), m_tbv->isDragging());
}

void ALProductViewController::scrollViewDidEndDragging(bool) {
    m_slide->endDragging();
}

void ALProductViewController::scrollViewDidEndDecelerating() {
    m_slide->endDecelerating(m_tbv->contentOffset().y());
}

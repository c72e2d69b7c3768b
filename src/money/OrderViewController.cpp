#include "money/OrderViewController.h"

#include <QLabel>

#include "framework/Response.h"
#include "framework/UserInfo.h"
#include "framework/util/ShownNumber.h"
#include "money/NewOrderCell.h"
#include "money/Order.h"
#include "money/OrderArray.h"
#include "money/OrderHeadView.h"
#include "money/OrderListRequest.h"
#include "money/OrderViewModel.h"
#include "platform/Observe.h"
#include "platform/store/ObjectCache.h"
#include "platform/ui/Nib.h"
#include "services/ALBug.h"
#include "services/Product.h"
#include "widgets/HUD.h"
#include "widgets/NoDataCell.h"

namespace {
const QString kCellId = QStringLiteral("NewOrderCell");
const QString kEmptyCellId = QStringLiteral("NoDataCell");

Order *orderOf(const QVariant &item) {
    return qobject_cast<Order *>(item.value<QObject *>());
}
} // namespace

OrderViewModel *OrderViewController::orderViewModel() const {
    return qobject_cast<OrderViewModel *>(viewModel());
}

void OrderViewController::createViewModel() {
    setViewModel(SceneModel::create<OrderViewModel>(this));
}

QList<Order *> OrderViewController::orders() const {
    return m_tableView ? m_tableView->itemsOf<Order>() : QList<Order *>();
}

void OrderViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    setTitle(QStringLiteral("订单明细"));
    m_firstAppearance = true;
    OrderViewModel *vm = orderViewModel();
    OrderListRequest *request = vm->orderListRequest();

    m_tableView = SceneTableView::fillView(this);
    m_tableView->registerCell(kCellId, [] { return Nib::load<NewOrderCell>(kCellId); });
    m_tableView->registerCell(kEmptyCellId, [] { return NoDataCell::instanceNoDataCell(); });
    m_tableView->setSeparatorStyle(TableView::SeparatorStyle::None);

    m_orderHeadView = OrderHeadView::instanceOrderHeadView();
    m_orderHeadView->resize(view()->width() > 0 ? view()->width() : 320, OrderHeadView::kHeight);
    m_tableView->setTableHeaderView(m_orderHeadView);

    observe(vm, &OrderViewModel::orderArrayChanged, this, [this](OrderArray *orders) {
        if (orders)
            showOrders(orders, true);
    });
    observe(vm->orderListResponse(), &Response::successChanged, this, [this, request](bool success) {
        if (success)
            return;
        if (request->failed()) {
            m_tableView->pageFailed(request->pageindex().toInt());
        } else {
            m_tableView->endAllRefreshing();
        }
        HUD::finished1();
    });
    observe(m_orderHeadView, &OrderHeadView::statusChanged, this, [this, request](const QString &status) {
        request->setStatus(status);
        m_tableView->pages()->newQuery();
    });

    ObjectCache::sharedCache()->objectForKey(
        UserInfo::cacheKey(QStringLiteral("orderArray")), this,
        [this](const QJsonValue &cached) { cachedOrdersArrived(cached); });

    m_tableView->setPageSize(request->pagesize().toInt());
    m_tableView->pages()->setAsk([vm](int page) { vm->loadPage(page); });
    m_tableView->pages()->reload();

    HUD::wait1In(view());
}

void OrderViewController::cachedOrdersArrived(const QJsonValue &cached) {
    // Once a live reply or a new sign-in came, the cached copy is older than what is shown.
    if (!m_cacheWanted)
        return;
    m_cacheWanted = false;
    auto *orders = Model::initModelFromDictionary<OrderArray>(cached);
    if (!orders)
        return;
    showOrders(orders, false);
    delete orders;
}

void OrderViewController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    // The load has just asked for page 1. Coming back keeps the rows and the place in them
    // (a pull-down refreshes); only a list left empty by a failure asks page 1 again.
    if (m_hasAppeared)
        m_tableView->pages()->retryIfEmpty();
    m_hasAppeared = true;
}

void OrderViewController::viewDidAppear(bool animated) {
    BaseViewController::viewDidAppear(animated);
    if (!m_firstAppearance)
        return;
    m_tableView->addHeader();
    m_tableView->addFooter();
    m_firstAppearance = false;
    m_tableView->reloadData();
}

void OrderViewController::loginSuccess() {
    if (!isViewLoaded())
        return;
    // Another account's orders never stay on screen while the new user's page is on its way.
    clearAccount();
    m_tableView->pages()->reload();
}

void OrderViewController::logoutSuccess() {
    if (isViewLoaded())
        clearAccount();
}

void OrderViewController::clearAccount() {
    // A stored page still being read is the signed-out account's too.
    m_cacheWanted = false;
    m_tableInit = false;
    clearRows();
    setAmounts(QString(), QString());
}

void OrderViewController::handlePullLoader(QObject *refreshView, int state) {
    BaseViewController::handlePullLoader(refreshView, state);
    m_tableView->pull(state);
}

void OrderViewController::showOrders(const OrderArray *orders, bool live) {
    if (live) {
        m_cacheWanted = false;
        m_tableInit = true;
    }
    const QVariantList before = m_tableView->dataArray();
    const int page = live ? orderViewModel()->orderListRequest()->pageindex().toInt() : 1;
    QVariantList items;
    for (const Order *order : orders->data())
        items << QVariant::fromValue<QObject *>(Model::copyOf(order, this));
    const bool shown = live ? m_tableView->pageArrived(page, items, orders->total())
                            : m_tableView->showStored(items, orders->total());
    if (!shown) {
        for (const QVariant &item : items)
            delete orderOf(item);
        return;
    }
    if (page == 1)
        for (const QVariant &item : before)
            if (Order *old = orderOf(item))
                old->deleteLater();
    if (live) {
        setAmounts(ShownNumber::amount(QStringLiteral("￥%1"), orders->yestodaycom()),
                   ShownNumber::amount(QStringLiteral("￥%1"), orders->totalcom2()));
    }
    m_tableView->reloadData();
    if (live)
        HUD::finished1();
}

void OrderViewController::setAmounts(const QString &yestodaycom, const QString &totalcom2) {
    m_orderHeadView->yestodaycomLable()->setText(yestodaycom);
    m_orderHeadView->totolcomLabel()->setText(totalcom2);
}

void OrderViewController::clearRows() {
    const QVariantList before = m_tableView->dataArray();
    m_tableView->pages()->clear();
    m_tableView->endAllRefreshing();
    for (const QVariant &item : before)
        if (Order *old = orderOf(item))
            old->deleteLater();
    m_tableView->reloadData();
}

int OrderViewController::numberOfRows(TableView *, int) {
    const int count = int(m_tableView->dataArray().size());
    if (count == 0)
        return m_tableInit ? 1 : 0;
    return count;
}

TableCell *OrderViewController::cellForRow(TableView *tableView, const IndexPath &indexPath) {
    const QVariantList items = m_tableView->dataArray();
    if (items.isEmpty())
        return tableView->dequeueReusableCell(kEmptyCellId);
    auto *cell = static_cast<NewOrderCell *>(tableView->dequeueReusableCell(kCellId));
    cell->reload(orderOf(items.value(indexPath.row)));
    return cell;
}

qreal OrderViewController::heightForRow(TableView *, const IndexPath &) {
    return m_tableView->dataArray().isEmpty() ? kEmptyRowHeight : NewOrderCell::kHeight;
}

void OrderViewController::didSelectRow(TableView *tableView, const IndexPath &indexPath) {
    tableView->deselectRow(indexPath, false);
    const Order *order = orderOf(m_tableView->dataArray().value(indexPath.row));
    if (!order || order->unionid() != QLatin1String("baichuan"))
        return;
    Product product;
    product.setOpeniid(order->productno());
    product.setAdvuid(order->advertiseuid());
    product.setCommissionrate(order->commissionrate());
    product.setCommission(order->expcom());
    ALBug::showItemDetailByProduct(&product, this);
}

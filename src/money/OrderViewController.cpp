/*
 * Runs the order list by joining the filter header, the paged table, the list request and a stored
 * page. viewDidLoad() connects them and asks for page 1. The stored page and the live replies both
 * end in showOrders(), which gives the table copies of the orders and frees those it does not
 * hold. m_cacheWanted tells whether the stored page may still be shown, m_tableInit whether an
 * empty list gets its placeholder row, and m_placeInView holds the scroll place for the next live
 * page 1.
 */
#include "money/OrderViewController.h"

#include <QLabel>
#include <QSet>
#include <algorithm>
#include <utility>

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

// An order is the same order in every reply by its id (its order number when it has none).
QString orderRowKey(const QVariant &item) {
    const Order *order = orderOf(item);
    if (!order)
        return {};
    return order->uuid().isEmpty() ? order->orderno() : order->uuid();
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
    // A view that has no width yet would give an empty header, so 320 is used until then.
    m_orderHeadView->resize(view()->width() > 0 ? view()->width() : 320, OrderHeadView::kHeight);
    m_tableView->setTableHeaderView(m_orderHeadView);

    observe(vm, &OrderViewModel::orderArrayChanged, this, [this](OrderArray *orders) {
        if (orders)
            showOrders(orders, true);
    });
    // Only the unsuccessful end is handled here; the rows of a good reply come through
    // orderArrayChanged above.
    observe(vm->orderListResponse(), &Response::successChanged, this, [this, request](bool success) {
        if (success)
            return;
        if (request->failed()) {
            // The place was held for this page 1. Once that has failed it is dropped, so that a
            // later page 1 does not scroll the list to an outdated spot.
            if (m_tableView->pageFailed(request->pageindex().toInt()) && request->pageindex().toInt() == 1)
                m_placeInView.clear();
        } else {
            m_tableView->endAllRefreshing();
        }
        HUD::finished1();
    });
    // The rows in view belong to the previous filter, so their place is of no use. The status has
    // to be on the request before newQuery(), because the pages are asked for through that same
    // request.
    observe(m_orderHeadView, &OrderHeadView::statusChanged, this, [this, request](const QString &status) {
        m_placeInView.clear();
        request->setStatus(status);
        m_tableView->pages()->newQuery();
    });

    ObjectCache::sharedCache()->objectForKey(
        UserInfo::cacheKey(QStringLiteral("orderArray")), this,
        [this](const QJsonValue &cached) { cachedOrdersArrived(cached); });

    // The page size, row key, page loader and query go in before reload(), which asks for page 1
    // through them. The size is read from the request so that the table and the server count pages
    // alike.
    m_tableView->setPageSize(request->pagesize().toInt());
    m_tableView->pages()->setRowKey(orderRowKey);
    m_tableView->pages()->setAsk([vm](int page) { vm->loadPage(page); });
    // The first function reads the current filter and the second puts one back. It uses
    // showStatus(), because the header's setter would set off the statusChanged observer and with
    // it a new query.
    m_tableView->pages()->setQuery([request] { return QVariant(request->status()); },
                                   [this, request](const QVariant &status) {
                                       const QString shown = status.toString();
                                       request->setStatus(shown.isEmpty() ? QString() : shown);
                                       m_orderHeadView->showStatus(request->status());
                                   });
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
    // Passing false leaves the commission figures and m_tableInit untouched, so a stored page
    // without orders does not bring up the placeholder row.
    showOrders(orders, false);
    // showOrders() has handed the table copies, so the parsed model is no longer needed.
    delete orders;
}

void OrderViewController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    // The load has just asked for page 1. Coming back shows the server's orders and figures of
    // now in place: page 1 goes over the rows, new orders at the top, and the orders in view
    // stay where they were.
    if (m_hasAppeared && m_tableView->pages()->waiting() != 1) {
        // Taken before the refresh is asked for, while the old rows are still there; showOrders()
        // uses it when page 1 arrives.
        m_placeInView = placeInView();
        m_tableView->pages()->refresh(m_tableView->pageSize());
    }
    m_hasAppeared = true;
}

// Gives each visible order's key with its distance from the top of the view. A row that begins at
// 530 in a list scrolled to 560 gets 530 - 560 = -30: its first 30 points are scrolled away.
QList<OrderViewController::PlaceOfRow> OrderViewController::placeInView() const {
    // At the top nothing is held: new orders show there.
    const qreal top = m_tableView->contentOffset().y();
    if (top <= m_tableView->minimumContentOffset().y())
        return {};
    QList<IndexPath> shown = m_tableView->indexPathsForVisibleRows();
    // keepPlace() settles on the first entry it finds again, so the topmost order has to come
    // first.
    std::sort(shown.begin(), shown.end(),
              [](const IndexPath &a, const IndexPath &b) { return a.row < b.row; });
    QList<PlaceOfRow> place;
    const QVariantList items = m_tableView->dataArray();
    for (const IndexPath &path : shown)
        if (const QString key = orderRowKey(items.value(path.row)); !key.isEmpty())
            place.append({key, m_tableView->rectForRow(path).top() - top});
    return place;
}

// Scrolls so that the first remembered order still in the list sits at its old distance from the
// top. If two new rows of 84 push the order from 530 to 698, its offset of -30 gives 698 + 30 =
// 728. Orders that are gone are passed over.
void OrderViewController::keepPlace(const QList<PlaceOfRow> &place) {
    const QVariantList items = m_tableView->dataArray();
    qreal top = m_tableView->minimumContentOffset().y();
    for (const PlaceOfRow &row : place) {
        qsizetype at = 0;
        while (at < items.size() && orderRowKey(items.at(at)) != row.key)
            ++at;
        if (at < items.size()) {
            // The bounds matter when the list has become shorter: the wanted offset could
            // otherwise lie beyond its end.
            top = qBound(m_tableView->minimumContentOffset().y(),
                         m_tableView->rectForRow({0, int(at)}).top() - row.offset,
                         m_tableView->maximumContentOffset().y());
            break;
        }
    }
    // None of the orders in view is left: the list starts again at the top.
    m_tableView->setContentOffset({m_tableView->contentOffset().x(), top});
}

void OrderViewController::viewDidAppear(bool animated) {
    BaseViewController::viewDidAppear(animated);
    if (!m_firstAppearance)
        return;
    // Added once, on the first appearance only; the flag keeps later appearances from adding them
    // again.
    m_tableView->addHeader();
    m_tableView->addFooter();
    m_firstAppearance = false;
    m_tableView->reloadData();
}

void OrderViewController::showNewOrders() {
    // Under another screen the list asks when it shows again.
    if (!isViewLoaded() || !isAppeared())
        return;
    // The new orders come at the top: the list goes there to show them.
    m_placeInView.clear();
    m_tableView->setContentOffset(
        {m_tableView->contentOffset().x(), m_tableView->minimumContentOffset().y()});
    // With page 1 already on its way or a refresh running, that reply brings the new orders and no
    // second request is made.
    PageBinding *pages = m_tableView->pages();
    if (pages->waiting() != 1 && !pages->refreshing())
        pages->refresh(m_tableView->pageSize());
}

void OrderViewController::loginSuccess() {
    // A screen not loaded yet has nothing to clear, and viewDidLoad() asks for page 1 itself.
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
    m_placeInView.clear();
    // Reset before clearRows() reloads the table, so that the emptied list has no rows at all
    // instead of the placeholder, until a live reply comes.
    m_tableInit = false;
    clearRows();
    setAmounts(QString(), QString());
}

// In state 0 the held place is dropped before the table acts, so the page 1 that follows does not
// scroll back to it.
void OrderViewController::handlePullLoader(QObject *refreshView, int state) {
    BaseViewController::handlePullLoader(refreshView, state);
    if (state == 0)
        m_placeInView.clear();
    m_tableView->pull(state);
}

void OrderViewController::showOrders(const OrderArray *orders, bool live) {
    if (live) {
        // Done before it is known whether the table takes the page: any live reply rules out the
        // stored copy.
        m_cacheWanted = false;
        m_tableInit = true;
    }
    // Taken before the table changes, since the rows to free are found by comparing this list with
    // the one afterwards.
    const QVariantList before = m_tableView->dataArray();
    // The reply carries no page number, so it is read from the request; a stored copy counts as
    // page 1.
    const int page = live ? orderViewModel()->orderListRequest()->pageindex().toInt() : 1;
    // A later page checking the orders kept below a page 1 replaces rows above and in view.
    const QList<PlaceOfRow> place =
        live && page > 1 && m_tableView->pages()->checksRows() ? placeInView() : QList<PlaceOfRow>();
    QVariantList items;
    // The table gets its own copies because `orders` stays with the caller, and
    // cachedOrdersArrived() deletes it straight after this call.
    for (const Order *order : orders->data())
        items << QVariant::fromValue<QObject *>(Model::copyOf(order, this));
    // The stored page goes in with a null query, the value that stands for all orders.
    const bool shown = live ? m_tableView->pageArrived(page, items, orders->total())
                            : m_tableView->showStored(items, orders->total(), QVariant(QString()));
    // The copies the list did not take (a page nobody waits for, an order shown already) and
    // the rows it let go.
    QSet<QObject *> rows;
    for (const QVariant &item : m_tableView->dataArray())
        rows.insert(item.value<QObject *>());
    for (const QVariant &item : items)
        if (!rows.contains(item.value<QObject *>()))
            delete orderOf(item);
    // Nothing was taken, so the rows, the figures and the scroll place stay as they are.
    if (!shown)
        return;
    // Rows that were on screen go through deleteLater(), which keeps them valid until control is
    // back in the event loop. The unused copies above were never shown and are deleted at once.
    for (const QVariant &item : before)
        if (Order *old = orderOf(item); old && !rows.contains(old))
            old->deleteLater();
    // The figures come from live replies only, and the total shown is `totalcom2`, not `totalcom`.
    if (live) {
        setAmounts(ShownNumber::amount(QStringLiteral("￥%1"), orders->yestodaycom()),
                   ShownNumber::amount(QStringLiteral("￥%1"), orders->totalcom2()));
    }
    // Has to come before keepPlace(), which measures the new rows.
    m_tableView->reloadData();
    // exchange() empties the member as it hands the place over, so it is used for one reply only.
    if (live && page == 1 && !m_placeInView.isEmpty())
        keepPlace(std::exchange(m_placeInView, {}));
    else if (!place.isEmpty())
        keepPlace(place);
    if (live)
        HUD::finished1();
}

void OrderViewController::setAmounts(const QString &yestodaycom, const QString &totalcom2) {
    m_orderHeadView->yestodaycomLable()->setText(yestodaycom);
    m_orderHeadView->totolcomLabel()->setText(totalcom2);
}

void OrderViewController::clearRows() {
    // Copied before clear(), because the orders could not be reached for deletion afterwards.
    const QVariantList before = m_tableView->dataArray();
    m_tableView->pages()->clear();
    m_tableView->endAllRefreshing();
    for (const QVariant &item : before)
        if (Order *old = orderOf(item))
            old->deleteLater();
    m_tableView->reloadData();
}

// An empty list has one row, the placeholder, once a live reply has come, and none before that.
// cellForRow() and heightForRow() rely on this: with no orders, the row they are asked for is the
// placeholder.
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
    // The cast is unchecked and relies on kCellId being registered with a NewOrderCell in
    // viewDidLoad().
    auto *cell = static_cast<NewOrderCell *>(tableView->dequeueReusableCell(kCellId));
    cell->reload(orderOf(items.value(indexPath.row)));
    return cell;
}

qreal OrderViewController::heightForRow(TableView *, const IndexPath &) {
    return m_tableView->dataArray().isEmpty() ? kEmptyRowHeight : NewOrderCell::kHeight;
}

void OrderViewController::didSelectRow(TableView *tableView, const IndexPath &indexPath) {
    tableView->deselectRow(indexPath, false);
    // On the placeholder row value() finds nothing and the order is null, so the tap ends at the
    // check below.
    const Order *order = orderOf(m_tableView->dataArray().value(indexPath.row));
    if (!order || order->unionid() != QLatin1String("baichuan"))
        return;
    // Lives only until this method returns. Its commission is taken from `expcom`, not from the
    // `cfmcom` that the row shows.
    Product product;
    product.setOpeniid(order->productno());
    product.setAdvuid(order->advertiseuid());
    product.setCommissionrate(order->commissionrate());
    product.setCommission(order->expcom());
    ALBug::showItemDetailByProduct(&product, this);
}

/*
 * Shows the withdrawal records page by page under a header with the totals. The paging base asks
 * for a page through loadPage(), the view model sends the request, and its signal brings the page
 * back to be copied into the table. Success and failure are both reported to the base with the
 * request's page number.
 */
#include "money/CashRecordViewController.h"

#include "framework/Response.h"
#include "framework/SceneTableView.h"
#include "money/CashRecordArray.h"
#include "money/CashRecordCell.h"
#include "money/CashRecordHead.h"
#include "money/CashRecordRequest.h"
#include "money/CashRecordViewModel.h"
#include "platform/Observe.h"
#include "widgets/NoDataCell.h"
#include "widgets/PictureView.h"

CashRecordViewController::CashRecordViewController(QObject *parent) : PagedListViewController(parent) {
    setTitle(QStringLiteral("提现记录"));
}

CashRecordViewModel *CashRecordViewController::model() const {
    return qobject_cast<CashRecordViewModel *>(viewModel());
}

void CashRecordViewController::createViewModel() {
    setViewModel(SceneModel::create<CashRecordViewModel>(this));
}

void CashRecordViewController::viewDidLoad() {
    PagedListViewController::viewDidLoad();
    SceneTableView *table = tableView();
    table->registerCell(QStringLiteral("CashRecordCell"), [] { return new CashRecordCell; });
    table->registerCell(QStringLiteral("NoDataCell"), [] {
        NoDataCell *empty = NoDataCell::instanceNoDataCell();
        empty->changeImage(QString(), QStringLiteral("尚未有提现记录！"));
        empty->hidePicture();
        return empty;
    });
    m_cashRecordHead = CashRecordHead::instanceCashRecordHead();
    table->setTableHeaderView(m_cashRecordHead);
    connect(model(), &CashRecordViewModel::cashRecordArrayChanged, this, [this](CashRecordArray *page) {
        if (!page)
            return;
        QVariantList items;
        // The rows get copies, because the view model deletes its page when the next one arrives,
        // while earlier rows may still be on show.
        for (CashRecord *record : page->data())
            items << QVariant::fromValue(static_cast<QObject *>(Model::copyOf(record, this)));
        // The reply is filed under the page number still set on the request.
        showPage(model()->cashRecordRequest()->pageindex().toInt(), items, page->total().toInt());
        m_cashRecordHead->show(page);
    });
    connect(model()->cashRecordResponse(), &Response::successChanged, this, [this](bool success) {
        if (!success)
            pageFailed(model()->cashRecordRequest()->pageindex().toInt());
    });
    // Comes after the table and both connections are set up, so a page that arrives finds them
    // ready.
    bindPage();
}

void CashRecordViewController::loadPage(int page) {
    model()->loadPage(page);
}

int CashRecordViewController::numberOfRows(TableView *, int) {
    const int n = itemCount();
    // An empty list counts one row once the table is initialised, and cellForRow() fills it with
    // the empty cell.
    return n == 0 && tableInit() ? 1 : n;
}

TableCell *CashRecordViewController::cellForRow(TableView *table, const IndexPath &indexPath) {
    const QVariantList items = tableView()->dataArray();
    if (items.isEmpty()) {
        return table->dequeueReusableCell(QStringLiteral("NoDataCell"));
    }
    // The cast holds because this identifier is registered above with a factory for
    // CashRecordCell.
    auto *cell = static_cast<CashRecordCell *>(table->dequeueReusableCell(QStringLiteral("CashRecordCell")));
    cell->reload(qobject_cast<CashRecord *>(items.value(indexPath.row).value<QObject *>()));
    return cell;
}

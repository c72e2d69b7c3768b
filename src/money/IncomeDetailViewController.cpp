/*
 * Shows income entries page by page under a header with the total. loadPage() passes a page number
 * to the view model; a good reply comes back through incomeDetailArrayChanged, whose handler
 * copies the entries, hands them to showPage() and fills the header, while a failed one goes to
 * pageFailed(). The row callbacks turn an empty list into one placeholder row whose button opens
 * the sharing screen.
 */
#include "money/IncomeDetailViewController.h"

#include <QLabel>
#include <QPushButton>

#include "framework/Response.h"
#include "framework/SceneTableView.h"
#include "framework/util/ShownNumber.h"
#include "money/IncomeCell.h"
#include "money/IncomeDetailArray.h"
#include "money/IncomeDetailRequest.h"
#include "money/IncomeDetailView.h"
#include "money/IncomeDetailViewModel.h"
#include "money/NoIncomeCell.h"
#include "widgets/HUD.h"

IncomeDetailViewController::IncomeDetailViewController(QObject *parent) : PagedListViewController(parent) {
    setTitle(QStringLiteral("收入明细"));
}

IncomeDetailViewModel *IncomeDetailViewController::model() const {
    return qobject_cast<IncomeDetailViewModel *>(viewModel());
}

void IncomeDetailViewController::createViewModel() {
    setViewModel(SceneModel::create<IncomeDetailViewModel>(this));
}

void IncomeDetailViewController::viewDidLoad() {
    PagedListViewController::viewDidLoad();
    SceneTableView *table = tableView();
    // cellForRow() casts dequeued cells without a check, so each identifier must stay paired with
    // the type made here.
    table->registerCell(QStringLiteral("IncomeCell"), [] { return new IncomeCell; });
    table->registerCell(QStringLiteral("NoIncomeCell"),
                        [] { return NoIncomeCell::instanceNoShareRecordCell(); });
    m_incomeDetailView = IncomeDetailView::instanceIncomeDetailView();
    table->setTableHeaderView(m_incomeDetailView);
    connect(model(), &IncomeDetailViewModel::incomeDetailArrayChanged, this, [this](IncomeDetailArray *page) {
        if (!page)
            return;
        // The view model deletes its page when the next one arrives, so the rows get copies
        // parented to this controller.
        QVariantList items;
        for (IncomeDetail *detail : page->data())
            items << QVariant::fromValue(static_cast<QObject *>(Model::copyOf(detail, this)));
        // The page number is read back from the request, where loadPage() left it.
        showPage(model()->incomeDetailRequest()->pageindex().toInt(), items, page->total().toInt());
        m_incomeDetailView->totolcomLabel->setText(
            ShownNumber::amount(QStringLiteral("%1"), page->totalamount()));
        HUD::finished1();
    });
    connect(model()->incomeDetailResponse(), &Response::successChanged, this, [this](bool success) {
        if (!success)
            pageFailed(model()->incomeDetailRequest()->pageindex().toInt());
    });
    bindPage();

    HUD::wait1In(view());
}

void IncomeDetailViewController::loadPage(int page) {
    model()->loadPage(page);
}

void IncomeDetailViewController::btnClick() {
    performSegueWithIdentifier(QStringLiteral("ShareShopViewController"), static_cast<QObject *>(this));
}

// With no entries there are 0 rows until tableInit() is true, then 1 for the placeholder; 20
// entries give 20 rows.
int IncomeDetailViewController::numberOfRows(TableView *, int) {
    const int n = itemCount();
    return n == 0 && tableInit() ? 1 : n;
}

TableCell *IncomeDetailViewController::cellForRow(TableView *table, const IndexPath &indexPath) {
    const QVariantList items = tableView()->dataArray();
    if (items.isEmpty()) {
        auto *empty = static_cast<NoIncomeCell *>(table->dequeueReusableCell(QStringLiteral("NoIncomeCell")));
        // The cell may come back with its earlier connection; without this, one tap would run
        // btnClick() twice.
        empty->btn->disconnect(this);
        connect(empty->btn, &QPushButton::clicked, this, &IncomeDetailViewController::btnClick);
        return empty;
    }
    auto *cell = static_cast<IncomeCell *>(table->dequeueReusableCell(QStringLiteral("IncomeCell")));
    cell->reload(qobject_cast<IncomeDetail *>(items.value(indexPath.row).value<QObject *>()));
    return cell;
}

// Tests for emptiness as cellForRow() does, so the height fits the kind of cell returned.
qreal IncomeDetailViewController::heightForRow(TableView *, const IndexPath &) {
    return tableView()->dataArray().isEmpty() ? NoIncomeCell::kHeight : IncomeCell::kHeight;
}

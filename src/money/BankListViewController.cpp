/*
 * Lists the bound cards and keeps the table in step with the view model. Loading the view
 * registers the cells, listens for card changes, observes the view model and then sends the
 * request. A reply comes back through bankArrayChanged and fills the table, while a failure just
 * ends the refresh. The row methods read cards() afresh on each call, so counts, cells and taps
 * follow the view model's current list.
 */
#include "money/BankListViewController.h"

#include "framework/FeatureContract.h"
#include "framework/Response.h"
#include "framework/SceneTableView.h"
#include "money/BankArray.h"
#include "money/BankCell.h"
#include "money/BankHeadView.h"
#include "money/BankRequest.h"
#include "money/BankViewModel.h"
#include "platform/Observe.h"
#include "platform/system/NotificationCenter.h"
#include "widgets/NoDataCell.h"

BankViewModel *BankListViewController::bankViewModel() const {
    return qobject_cast<BankViewModel *>(viewModel());
}

// Empty both before the first reply and when there is no view model.
QList<Bank *> BankListViewController::cards() const {
    BankArray *array = bankViewModel() ? bankViewModel()->bankArray() : nullptr;
    return array ? array->data() : QList<Bank *>();
}

void BankListViewController::createViewModel() {
    setViewModel(SceneModel::create<BankViewModel>(this));
}

void BankListViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    NotificationCenter *center = NotificationCenter::defaultCenter();
    for (const char *name : {Notifications::bankAddSuccess, Notifications::bankEditSuccess})
        center->addObserver(this, name, [this](const Notification &) { bankAddSuccess(); });

    m_tableView = SceneTableView::fillView(this);
    m_tableView->registerCell(QStringLiteral("BankCell"), [] { return new BankCell; });
    m_tableView->registerCell(QStringLiteral("NoDataCell"), [] { return NoDataCell::instanceNoDataCell(); });
    m_tableView->addHeader();

    m_bankHeadView = BankHeadView::instanceBankHeadView();
    m_tableView->setTableHeaderView(m_bankHeadView);

    BankViewModel *vm = bankViewModel();
    // A null array is skipped, so m_tableInit turns true only for a real reply, even one with no
    // cards.
    observe(vm, &BankViewModel::bankArrayChanged, this, [this](BankArray *array) {
        if (!array)
            return;
        // Set before reloadData(), because numberOfRows() reads it to decide on the empty row.
        m_tableInit = true;
        QVariantList items;
        for (Bank *bank : array->data())
            items << QVariant::fromValue(static_cast<QObject *>(bank));
        m_tableView->showAll(items);
        m_tableView->reloadData();
    });
    observe(vm->bankResponse(), &Response::successChanged, this, [this](bool success) {
        if (!success)
            m_tableView->endAllRefreshing();
    });
    // Sent last, when the observers above are already in place for the reply.
    vm->SEND_NO_CACHE_ACTION(vm->bankRequest());
}

void BankListViewController::bankAddSuccess() {
    bankViewModel()->SEND_NO_CACHE_ACTION(bankViewModel()->bankRequest());
}

void BankListViewController::handlePullLoader(QObject *refreshView, int state) {
    BaseViewController::handlePullLoader(refreshView, state);
    if (state == 0)
        bankAddSuccess();
}

int BankListViewController::numberOfRows(TableView *, int) {
    const int count = int(cards().size());
    // No cards gives 0 rows before the first reply and 1 row, the empty cell, after it; 3 cards
    // give 3.
    return count == 0 && m_tableInit ? 1 : count;
}

TableCell *BankListViewController::cellForRow(TableView *tableView, const IndexPath &indexPath) {
    const QList<Bank *> list = cards();
    if (list.isEmpty())
        return tableView->dequeueReusableCell(QStringLiteral("NoDataCell"));
    auto *cell = static_cast<BankCell *>(tableView->dequeueReusableCell(QStringLiteral("BankCell")));
    cell->reload(list.value(indexPath.row));
    return cell;
}

qreal BankListViewController::heightForRow(TableView *, const IndexPath &) {
    return BankCell::kHeight;
}

void BankListViewController::didSelectRow(TableView *tableView, const IndexPath &indexPath) {
    const QList<Bank *> list = cards();
    // value() returns null past the end, so a tap on the empty row only clears the selection.
    if (Bank *bank = list.value(indexPath.row))
        cardTapped(bank);
    else
        tableView->deselectRow(indexPath, true);
}

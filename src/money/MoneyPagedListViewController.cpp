/*
 * Loads a list page by page, with the table view's page number as the only trigger. A pull sets
 * the number, the observer from bindPage() calls loadPage(), and showPage() or pageFailed() gives
 * the outcome back to the table. bindPage() needs the table view made in viewDidLoad().
 */
#include "money/MoneyPagedListViewController.h"

#include "framework/SceneTableView.h"
#include "platform/Observe.h"

MoneyPagedListViewController::MoneyPagedListViewController(QObject *parent) : BaseViewController(parent) {
    setHidesBottomBarWhenPushed(true);
}

void MoneyPagedListViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    m_tableView = SceneTableView::fillView(this);
}

void MoneyPagedListViewController::bindPage() {
    observe(m_tableView, &SceneTableView::pageChanged, this, [this](int page) {
        if (!m_restoringPage)
            loadPage(page);
    });
    m_tableView->setPageSize(20);
}

void MoneyPagedListViewController::viewDidAppear(bool animated) {
    BaseViewController::viewDidAppear(animated);
    if (!m_isFirst)
        return;
    m_tableView->addHeader();
    m_tableView->addFooter();
    m_isFirst = false;
}

void MoneyPagedListViewController::handlePullLoader(QObject *refreshView, int state) {
    BaseViewController::handlePullLoader(refreshView, state);
    // 0 starts again at page 1 and 1 asks for the next page, for instance 4 after 3.
    if (state == 0)
        m_tableView->setPage(1);
    else if (state == 1)
        m_tableView->setPage(m_tableView->page() + 1);
}

void MoneyPagedListViewController::showPage(const QVariantList &items, int total) {
    m_tableInit = true;
    m_tableView->setTotal(total);
    m_tableView->successWithNewArray(items);
    m_tableView->reloadData();
}

void MoneyPagedListViewController::pageFailed() {
    // While this is set, a page change raised by the table's own pageFailed() loads nothing;
    // otherwise a failure could start another request.
    m_restoringPage = true;
    m_tableView->pageFailed();
    m_restoringPage = false;
}

int MoneyPagedListViewController::itemCount() const {
    return int(m_tableView->dataArray().size());
}

void MoneyPagedListViewController::didSelectRow(TableView *tableView, const IndexPath &indexPath) {
    tableView->deselectRow(indexPath, true);
}

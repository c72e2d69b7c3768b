#include "framework/PagedListViewController.h"

#include "framework/SceneTableView.h"
#include "platform/Observe.h"

PagedListViewController::PagedListViewController(QObject *parent) : BaseViewController(parent) {
    setHidesBottomBarWhenPushed(true);
}

void PagedListViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    m_tableView = SceneTableView::fillView(this);
}

void PagedListViewController::bindPage(int pageSize) {
    observe(m_tableView, &SceneTableView::pageChanged, this, [this](int page) {
        if (!m_restoringPage)
            loadPage(page);
    });
    m_tableView->setPageSize(pageSize);
}

void PagedListViewController::viewDidAppear(bool animated) {
    BaseViewController::viewDidAppear(animated);
    if (!m_isFirst)
        return;
    m_tableView->addHeader();
    m_tableView->addFooter();
    m_isFirst = false;
}

void PagedListViewController::handlePullLoader(QObject *refreshView, int state) {
    BaseViewController::handlePullLoader(refreshView, state);
    if (state == 0)
        m_tableView->setPage(1);
    else if (state == 1)
        m_tableView->setPage(m_tableView->page() + 1);
}

void PagedListViewController::showPage(const QVariantList &items, int total) {
    m_tableInit = true;
    m_tableView->setTotal(total);
    m_tableView->successWithNewArray(items);
    m_tableView->reloadData();
}

void PagedListViewController::pageFailed() {
    m_restoringPage = true;
    m_tableView->pageFailed();
    m_restoringPage = false;
}

int PagedListViewController::itemCount() const {
    return int(m_tableView->dataArray().size());
}

void PagedListViewController::didSelectRow(TableView *tableView, const IndexPath &indexPath) {
    tableView->deselectRow(indexPath, true);
}

/*
 * Joins a table's page binding to the screen's own loading: the binding decides which page to ask,
 * loadPage sends the call, and its outcome comes back through showPage or pageFailed with the same
 * page number. viewDidLoad makes the table, so it has to run before bindPage or a reply. The
 * moment noted when page 1 is asked lets viewWillAppear tell whether the rows have fallen behind.
 */
#include "framework/PagedListViewController.h"

#include "framework/SceneTableView.h"
#include "framework/SessionChanges.h"

PagedListViewController::PagedListViewController(QObject *parent) : BaseViewController(parent) {
    setHidesBottomBarWhenPushed(true);
}

void PagedListViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    m_tableView = SceneTableView::fillView(this);
}

void PagedListViewController::bindPage(int pageSize) {
    m_tableView->setPageSize(pageSize);
    m_tableView->pages()->setAsk([this](int page) {
        // Later pages leave the moment alone: with page 1 asked at 5, a change at 7 and page 2
        // asked at 9, the first rows still count as out of date.
        if (page == 1)
            m_askedAt = SessionChanges::shared()->now();
        loadPage(page);
    });
    // Comes after setAsk, because reload asks page 1 through that function.
    m_tableView->pages()->reload();
}

void PagedListViewController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    // The rows were asked before a change the server took since (a withdrawal made from
    // another screen): they cannot know it, so the list asks again, keeping its place.
    if (!m_isFirst && m_tableView->pages()->asksPages() && SessionChanges::shared()->changedSince(m_askedAt))
        m_tableView->pages()->refresh(m_tableView->pageSize());
}

void PagedListViewController::viewDidAppear(bool animated) {
    BaseViewController::viewDidAppear(animated);
    // m_isFirst stays true until here, so the first viewWillAppear never refreshes and the
    // controls are added once.
    if (!m_isFirst)
        return;
    m_tableView->addHeader();
    m_tableView->addFooter();
    m_isFirst = false;
}

void PagedListViewController::handlePullLoader(QObject *refreshView, int state) {
    BaseViewController::handlePullLoader(refreshView, state);
    m_tableView->pull(state);
}

void PagedListViewController::showPage(int page, const QVariantList &items, int total) {
    if (!m_tableView->pageArrived(page, items, total))
        return;
    m_tableInit = true;
    m_tableView->reloadData();
}

void PagedListViewController::pageFailed(int page) {
    m_tableView->pageFailed(page);
}

int PagedListViewController::itemCount() const {
    return int(m_tableView->dataArray().size());
}

void PagedListViewController::didSelectRow(TableView *tableView, const IndexPath &indexPath) {
    tableView->deselectRow(indexPath, true);
}

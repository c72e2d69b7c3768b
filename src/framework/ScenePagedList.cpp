#include "framework/ScenePagedList.h"

#include "framework/ListFlashMessage.h"
#include "framework/PullControls.h"

void ScenePagedList::initPage() {
    setPageSize(10);
    m_pages.clear();
}

void ScenePagedList::addHeader() {
    auto *header = new SwellpullHeaderView(pagedScrollView());
    header->setRefreshStateChangeBlock([this](SwellpullBaseView *control, int state) {
        if (state == SwellpullBaseView::Refreshing && m_sceneDelegate)
            PullControls::reportPull(m_sceneDelegate, control, 0);
    });
    m_header = header;
    PullControls::followFirstLoad(header, &m_pages);
}

void ScenePagedList::addFooter() {
    auto *footer = new SwellpullFooterView(pagedScrollView());
    footer->setRefreshStateChangeBlock([this](SwellpullBaseView *control, int state) {
        if (state == SwellpullBaseView::Refreshing && m_sceneDelegate)
            PullControls::reportPull(m_sceneDelegate, control, 1);
    });
    m_footer = footer;
    PullControls::followRows(footer, &m_pages);
    // Rows that came before the footer may hold the whole list already.
    if (m_pages.hasRows())
        showEndInFooter();
}

void ScenePagedList::pull(int state) {
    if (state == 0)
        m_pages.reload();
    else if (state == 1 && !m_pages.more() && m_footer && !m_footer->isEnd())
        m_footer->endRefreshing(); // nothing asked: a page 1 is on its way
}

bool ScenePagedList::pageArrived(int page, const QVariantList &items, int total) {
    if (!m_pages.arrived(page, items, total))
        return false;
    endAllRefreshing();
    return true;
}

bool ScenePagedList::pageFailed(int page) {
    if (!m_pages.failed(page))
        return false;
    endAllRefreshing();
    return true;
}

bool ScenePagedList::showStored(const QVariantList &items, int total, const QVariant &query) {
    if (!m_pages.showStored(items, total, query))
        return false;
    endAllRefreshing();
    return true;
}

void ScenePagedList::showAll(const QVariantList &items, int total) {
    m_pages.showAll(items, total);
    endAllRefreshing();
}

void ScenePagedList::endAllRefreshing() {
    if (m_header)
        m_header->endRefreshing();
    showEndInFooter();
}

void ScenePagedList::showEndInFooter() {
    if (!m_footer)
        return;
    // The end: the server's total reached, or a page without rows; rows shown otherwise (a stored
    // copy, a whole list, a failed refresh) are complete at their total, unless a new query's or
    // rows a refresh has still to check.
    const bool complete = m_pages.ended() || (!m_pages.awaitsNewQuery() && !m_pages.checksRows() &&
                                              total() > 0 && total() == m_pages.count());
    if (complete) {
        if (!m_footer->isEnd())
            m_footer->setState(SwellpullBaseView::NoMoreData);
        return;
    }
    // Open again (a new page 1 was asked): the footer takes pulls again.
    m_footer->setIsEnd(false);
    m_footer->endRefreshing();
}

void ScenePagedList::flashMessage(const QString &text) {
    ListFlashMessage::show(pagedScrollView(), m_msgLabel, text);
}

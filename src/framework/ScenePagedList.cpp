#include "framework/ScenePagedList.h"

#include "framework/ListFlashMessage.h"

void ScenePagedList::initPage() {
    setPage(1);
    setPageSize(10);
    setTotal(0);
}

void ScenePagedList::addHeader() {
    auto *header = new SwellpullHeaderView(pagedScrollView());
    header->setRefreshStateChangeBlock([this](SwellpullBaseView *control, int state) {
        if (state == SwellpullBaseView::Refreshing && m_sceneDelegate)
            m_sceneDelegate->handlePullLoader(control, 0);
    });
    m_header = header;
}

void ScenePagedList::addFooter() {
    auto *footer = new SwellpullFooterView(pagedScrollView());
    footer->setRefreshStateChangeBlock([this](SwellpullBaseView *control, int state) {
        if (state == SwellpullBaseView::Refreshing && m_sceneDelegate)
            m_sceneDelegate->handlePullLoader(control, 1);
    });
    m_footer = footer;
}

void ScenePagedList::successWithNewArray(const QVariantList &items) {
    if (page() == 1) {
        m_dataArray.clear();
        m_hasDataArray = true;
    }
    m_dataArray.append(items);
    m_loadedPage = page();
    endAllRefreshing();
}

void ScenePagedList::pageFailed() {
    // The page did not arrive: the next pull asks for it again.
    if (page() != m_loadedPage)
        setPage(m_loadedPage);
    endAllRefreshing();
}

void ScenePagedList::endAllRefreshing() {
    if (m_header)
        m_header->endRefreshing();
    if (!m_footer)
        return;
    if (page() == 1)
        m_footer->setIsEnd(false);
    if (total() > 0 && total() == m_dataArray.size() && !m_footer->isEnd()) {
        m_footer->setState(SwellpullBaseView::NoMoreData);
        return;
    }
    if (!m_footer->isEnd())
        m_footer->endRefreshing();
}

void ScenePagedList::flashMessage(const QString &text) {
    ListFlashMessage::show(pagedScrollView(), m_msgLabel, text);
}

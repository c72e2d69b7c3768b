#include "widgets/SwellpullFooterView.h"

#include <cmath>

SwellpullFooterView::SwellpullFooterView(ScrollView *scrollView) {
    m_statusLabel->setText("上拉加载更多");
    setArrowRotation(M_PI);
    if (scrollView)
        setScrollView(scrollView);
}

void SwellpullFooterView::setScrollView(ScrollView *scrollView) {
    SwellpullBaseView::setScrollView(scrollView);
    if (!scrollView)
        return;
    watchScrollView(connect(scrollView, &ScrollView::contentSizeChanged, this, [this] {
        if (watching())
            adjustFrame();
    }));
    watchScrollView(
        connect(scrollView, &ScrollView::wheelPastBottom, this, &SwellpullFooterView::wheeledPastEnd));
    adjustFrame();
}

void SwellpullFooterView::layoutControls() {
    SwellpullBaseView::layoutControls();
    // One line of text: centred in the 64 points.
    const QRect r = m_statusLabel->geometry();
    m_statusLabel->move(qRound(frame().width() / 2 - r.width() / 2.0), qRound(32 - r.height() / 2.0));
}

qreal SwellpullFooterView::visibleHeight() const {
    if (!m_scrollView)
        return 0;
    return m_scrollView->height() - m_scrollViewInitInset.top() - m_scrollViewInitInset.bottom();
}

qreal SwellpullFooterView::contentBreakView() const {
    if (!m_scrollView)
        return 0;
    return m_scrollView->contentSize().height() - visibleHeight();
}

qreal SwellpullFooterView::validY() const {
    const qreal cb = contentBreakView();
    return (cb > 0 ? cb : 0) - m_scrollViewInitInset.top();
}

void SwellpullFooterView::initInsetTaken() {
    // Taken while the end's room is in the inset: the resting inset is the one under that room.
    if (m_endBottom < 0)
        return;
    m_scrollViewInitInset.setBottom(m_endBottom);
    m_endBottom = -1;
}

void SwellpullFooterView::adjustFrame() {
    if (!m_scrollView)
        return;
    const qreal content = m_scrollView->contentSize().height();
    const qreal y = m_endBottom >= 0 ? content : qMax(content, visibleHeight());
    setFrame(QRectF(0, y, m_scrollView->width(), kHeight));
}

void SwellpullFooterView::setState(int s) {
    if (s != NoMoreData && s == m_state)
        return;
    if (m_isEnd)
        return;
    const int previous = m_state;
    SwellpullBaseView::setState(s);
    showWordsOverRows();
    if (!m_scrollView)
        return;
    if (s != NoMoreData)
        adjustFrame(); // out of the end's place, if it was there
    switch (s) {
    case Pulling:
        showStatus("松开加载更多", 0);
        animatePulledEdge(m_scrollViewInitInset.bottom());
        break;
    case Normal:
        showStatus("上拉加载更多", M_PI);
        if (previous == Refreshing && contentBreakView() > 0 &&
            totalDataCountInScrollView() != m_lastRefreshCount) {
            // New rows came in below: keep the view where it is, no jump.
            QMarginsF inset = m_scrollView->contentInset();
            inset.setBottom(m_scrollViewInitInset.bottom());
            const QPointF kept = m_scrollView->contentOffset();
            m_scrollView->setContentInset(inset, false);
            m_scrollView->setContentOffset(kept);
        } else {
            animatePulledEdge(m_scrollViewInitInset.bottom());
        }
        break;
    case Refreshing:
        m_lastRefreshCount = totalDataCountInScrollView();
        showStatus("正在加载中", M_PI);
        animatePulledEdge(refreshingBottomInset());
        break;
    case NoMoreData:
        m_isEnd = true;
        m_lastRefreshCount = totalDataCountInScrollView();
        showStatus("没有更多了", M_PI);
        m_endBottom = m_scrollViewInitInset.bottom();
        adjustFrame();
        // The end's words sit below the room the list keeps under its last row (the
        // back-to-top button's band covers that room), so they are never under the band.
        animatePulledEdge(m_endBottom + kHeight);
        break;
    default:
        break;
    }
}

void SwellpullFooterView::setRowsShown(bool shown) {
    m_rowsShown = shown;
    showWordsOverRows();
}

void SwellpullFooterView::showWordsOverRows() {
    const bool atRest = m_state == Normal || m_state == NoMoreData;
    m_statusLabel->setVisible(m_rowsShown || !atRest);
    if (m_state == Normal)
        m_arrowImage->setVisible(m_rowsShown);
}

qreal SwellpullFooterView::refreshingBottomInset() const {
    qreal bottom = m_scrollViewInitInset.bottom() + kHeight;
    const qreal cb = contentBreakView();
    if (cb < 0)
        bottom -= cb;
    return bottom;
}

void SwellpullFooterView::wheeledPastEnd() {
    if (!m_scrollView || !watching() || m_scrollView->isDragging() || m_state == Refreshing)
        return;
    const QPointF rest = m_scrollView->contentOffset();
    if (m_isEnd || m_state == NoMoreData) {
        // Out from under the last row and back, as a pull would show it.
        m_scrollView->setContentOffset(rest + QPointF(0, kHeight));
        m_scrollView->setContentOffset(rest, true);
        return;
    }
    changeByUser(Refreshing);
    if (m_state != Refreshing)
        return;
    // Follow the widening inset down to where the control shows below the rows.
    const qreal end = m_scrollView->contentSize().height() + refreshingBottomInset() - m_scrollView->height();
    m_scrollView->setContentOffset(QPointF(rest.x(), qMax(rest.y(), end)), true);
}

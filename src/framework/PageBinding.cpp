#include "framework/PageBinding.h"

#include <utility>

void PageBinding::ask(int page, int shownOfIt, bool goesOn) {
    m_waiting = page;
    m_shownOfNext = shownOfIt;
    m_goesOn = goesOn;
    if (m_ask)
        m_ask(page);
}

void PageBinding::reload() {
    setEnded(false);
    ask(1);
}

void PageBinding::newQuery() {
    m_newQuery = true;
    reload();
}

bool PageBinding::more() {
    if (m_waiting == 1 || m_ended)
        return false;
    const int page = nextPage();
    // After removals the server's pages have moved back: the first row not shown lies at
    // m_reach - m_removed, perhaps in a page that arrived already.
    const int firstNotShown = m_reach - m_removed;
    const bool shifted = page > 1 && m_removed > 0 && m_pageSize > 0;
    const int from = shifted ? firstNotShown / m_pageSize + 1 : page;
    // A page 1 replaces the rows: none of it is left out.
    ask(from, shifted && from > 1 ? firstNotShown % m_pageSize : 0, shifted);
    return true;
}

int PageBinding::nextPage() const {
    // An empty page 1 that arrived is a result: only a failed one is asked again.
    return m_page == 0 || m_newQuery || (m_rows.isEmpty() && m_firstFailed) ? 1 : m_page + 1;
}

void PageBinding::setEnded(bool ended) {
    if (m_ended == ended)
        return;
    m_ended = ended;
    emit endedChanged(ended);
}

bool PageBinding::retryIfEmpty() {
    if (!m_rows.isEmpty() || !m_lastFailed || m_waiting)
        return false;
    reload();
    return true;
}

bool PageBinding::arrived(int page, const QVariantList &items, int total) {
    if (page <= 0 || page != m_waiting)
        return false;
    const int shown = int(qMin<qsizetype>(m_shownOfNext, items.size()));
    m_waiting = 0;
    m_shownOfNext = 0;
    m_wentOn = std::exchange(m_goesOn, false);
    m_lastFailed = false;
    m_page = page;
    m_pageSize = qMax(m_pageSize, int(items.size()));
    m_reach = (page - 1) * m_pageSize + int(items.size());
    m_removed = 0;
    if (page == 1) {
        m_firstFailed = false;
        m_newQuery = false;
        replaceRows(items, total);
    } else {
        m_total = total;
        // The rows that show already stay as they are; the page's own are added.
        m_rows.append(items.mid(shown));
        emit rowsChanged(items.mid(0, shown));
    }
    // After the rows: whoever hears the end finds them in place. The total must be met exactly:
    // a list holding more than it (the server's count changed between pages) goes on.
    if ((page >= m_endFrom && items.isEmpty()) || (m_total > 0 && count() == m_total))
        setEnded(true);
    return true;
}

bool PageBinding::failed(int page) {
    if (page <= 0 || page != m_waiting)
        return false;
    m_waiting = 0;
    m_lastFailed = true;
    if (page == 1)
        m_firstFailed = true;
    return true;
}

bool PageBinding::showStored(const QVariantList &items, int total) {
    if (m_page > 0)
        return false;
    replaceRows(items, total);
    return true;
}

void PageBinding::showAll(const QVariantList &items, int total) {
    m_page = 1;
    m_waiting = 0;
    m_lastFailed = false;
    replaceRows(items, total);
}

void PageBinding::clear() {
    m_page = 0;
    m_waiting = 0;
    m_lastFailed = false;
    m_firstFailed = false;
    m_newQuery = false;
    m_reach = 0;
    m_removed = 0;
    m_wentOn = false;
    setEnded(false);
    replaceRows({}, 0);
    m_hasRows = false;
}

bool PageBinding::removeRow(const QVariant &row) {
    const qsizetype at = m_rows.indexOf(row);
    if (at < 0)
        return false;
    m_rows.removeAt(at);
    ++m_removed;
    if (m_total > 0)
        --m_total;
    // A later page on its way was asked before the rows moved back: asked again where they are
    // now. An emptied list that goes on asks its next rows rather than showing none; asked
    // before the rows are heard to change, so that nobody takes it for an empty list.
    if (m_waiting > 1 || (m_rows.isEmpty() && !m_waiting && !m_ended && m_page > 0))
        more();
    emit rowsChanged({});
    return true;
}

void PageBinding::replaceRows(const QVariantList &items, int total) {
    const QVariantList gone = m_rows;
    m_rows = items;
    m_total = total;
    m_hasRows = true;
    emit rowsChanged(gone);
}

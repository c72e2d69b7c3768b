#include "framework/PageBinding.h"

void PageBinding::ask(int page) {
    m_waiting = page;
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
    ask(nextPage());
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
    m_waiting = 0;
    m_lastFailed = false;
    m_page = page;
    if (page == 1) {
        m_firstFailed = false;
        m_newQuery = false;
        replaceRows(items, total);
    } else {
        m_total = total;
        m_rows.append(items);
        emit rowsChanged({});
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
    setEnded(false);
    replaceRows({}, 0);
    m_hasRows = false;
}

bool PageBinding::removeRow(const QVariant &row) {
    const qsizetype at = m_rows.indexOf(row);
    if (at < 0)
        return false;
    m_rows.removeAt(at);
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

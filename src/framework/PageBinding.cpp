#include "framework/PageBinding.h"

#include <QSet>
#include <utility>

void PageBinding::ask(int page, int shownOfIt, bool goesOn) {
    m_waiting = page;
    m_shownOfNext = shownOfIt;
    m_goesOn = goesOn;
    if (m_ask)
        m_ask(page);
    // Read once the call is made: the screen may set the last of its fields as it sends.
    if (page == 1 && m_query)
        m_askedQuery = m_query();
}

void PageBinding::reload() {
    m_refreshSize = 0;
    setEnded(false);
    ask(1);
}

void PageBinding::refresh(int pageSize) {
    if (!m_key || m_page < 1 || m_newQuery || pageSize < 1) {
        reload();
        return;
    }
    // The rows stay, and so does their end, until page 1 tells what the server holds now.
    m_refreshSize = pageSize;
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
    const bool refreshed = page == 1 && m_refreshSize > 0;
    m_pageSize = qMax(m_pageSize, int(items.size()));
    m_reach = (page - 1) * m_pageSize + int(items.size());
    m_removed = 0;
    if (page == 1) {
        m_firstFailed = false;
        m_newQuery = false;
        m_shownQuery = m_askedQuery;
        const int refreshSize = std::exchange(m_refreshSize, 0);
        if (!refreshed || !putOnTop(items, total, refreshSize))
            replaceRows(items, total);
        else
            m_reach = int(m_rows.size()); // the rows kept below the new page 1 are reached too
    } else {
        m_total = total;
        // The rows that show already stay as they are; the page's own are added.
        m_rows.append(withoutRowsShown(items.mid(shown)));
        emit rowsChanged(items.mid(0, shown));
    }
    // After the rows: whoever hears the end finds them in place. The total must be met exactly:
    // a list holding more than it (the server's count changed between pages) goes on.
    const bool end = (page >= m_endFrom && items.isEmpty()) || (m_total > 0 && count() == m_total);
    // A refresh kept the end it had while on its way: now the rows decide it either way.
    if (end || refreshed)
        setEnded(end);
    return true;
}

bool PageBinding::failed(int page) {
    if (page <= 0 || page != m_waiting)
        return false;
    m_waiting = 0;
    m_lastFailed = true;
    if (page == 1) {
        m_firstFailed = true;
        m_refreshSize = 0;
        putShownQueryBack();
    }
    return true;
}

void PageBinding::putShownQueryBack() {
    // Rows of another query are shown: they, and the controls, stay that query's. With none
    // shown there is nothing to go back to, and the query asked stays chosen.
    if (!m_putQueryBack || !m_hasRows || !m_shownQuery.isValid() || m_shownQuery == m_askedQuery)
        return;
    m_newQuery = false;
    m_askedQuery = m_shownQuery;
    m_putQueryBack(m_shownQuery);
}

bool PageBinding::showStored(const QVariantList &items, int total, const QVariant &query) {
    if (m_page > 0)
        return false;
    if (query.isValid())
        m_shownQuery = query;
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
    m_refreshSize = 0;
    m_page = 0;
    m_waiting = 0;
    m_lastFailed = false;
    m_firstFailed = false;
    m_newQuery = false;
    m_reach = 0;
    m_removed = 0;
    m_wentOn = false;
    m_shownQuery = QVariant();
    m_askedQuery = QVariant();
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

bool PageBinding::putOnTop(const QVariantList &items, int total, int pageSize) {
    // A short page 1 is the whole list: nothing below it is left to keep.
    if (items.size() < pageSize)
        return false;
    QSet<QString> top;
    for (const QVariant &item : items)
        if (const QString key = m_key(item); !key.isEmpty())
            top.insert(key);
    qsizetype last = m_rows.size() - 1;
    while (last >= 0 && !top.contains(m_key(m_rows.at(last))))
        --last;
    if (last < 0)
        return false;
    const QVariantList gone = m_rows.mid(0, last + 1);
    m_rows = items + m_rows.mid(last + 1);
    m_total = total;
    m_hasRows = true;
    // The rows held are the head of the server's list: the next page goes on after them (a row
    // it brings again is not added twice).
    m_page = int(m_rows.size() / pageSize);
    emit rowsChanged(gone);
    return true;
}

QVariantList PageBinding::withoutRowsShown(const QVariantList &items) const {
    if (!m_key)
        return items;
    QSet<QString> shown;
    for (const QVariant &row : m_rows)
        shown.insert(m_key(row));
    QVariantList added;
    for (const QVariant &item : items) {
        const QString key = m_key(item);
        if (!key.isEmpty() && shown.contains(key))
            continue;
        if (!key.isEmpty())
            shown.insert(key);
        added << item;
    }
    return added;
}

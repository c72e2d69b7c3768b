#include "framework/PageBinding.h"

#include <QMetaObject>
#include <QSet>
#include <utility>

void PageBinding::ask(int page, int shownOfIt, bool goesOn) {
    m_waiting = page;
    m_shownOfNext = shownOfIt;
    m_goesOn = goesOn;
    m_askedAt = SessionChanges::shared()->now();
    if (m_ask)
        m_ask(page);
    // Read once the call is made: the screen may set the last of its fields as it sends.
    if (page == 1 && m_query)
        m_askedQuery = m_query();
}

void PageBinding::reload() {
    // The end of the rows shown, for a page 1 that fails and leaves them (a page 1 on its way
    // has opened the list already; a refresh on its way kept the end).
    if (m_waiting != 1 || m_refreshSize > 0)
        m_rowsEnded = m_ended;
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
    // A refresh asks its own pages.
    if (m_waiting == 1 || m_ended || m_refreshSize > 0)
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
    // What the person changed since the page was asked speaks over it; a row taken out moved the
    // server's later pages back, as a row removed does.
    QVariantList gone;
    const QVariantList fresh = readRows(items.mid(shown), m_askedAt, &gone);
    const int left = total > 0 ? qMax(0, total - int(gone.size())) : total;
    m_waiting = 0;
    m_shownOfNext = 0;
    m_wentOn = std::exchange(m_goesOn, false);
    m_lastFailed = false;
    m_page = page;
    const bool refreshed = page == 1 && m_refreshSize > 0;
    const bool checked = page > 1 && m_checkSize > 0;
    m_pageSize = qMax(m_pageSize, int(items.size()));
    m_reach = (page - 1) * m_pageSize + int(items.size());
    m_removed = int(gone.size());
    if (page == 1) {
        m_firstFailed = false;
        m_newQuery = false;
        m_checkSize = 0;
        m_shownQuery = m_askedQuery;
        const int refreshSize = std::exchange(m_refreshSize, 0);
        if (!refreshed || !putOnTop(fresh, left, refreshSize, int(items.size())))
            replaceRows(fresh, left);
        else if (m_checkSize > 0)
            m_refreshSize = refreshSize; // the refresh goes on with the rows kept below page 1
        else
            m_reach = int(m_rows.size()); // the rows kept below the new page 1 are reached too
    } else if (checked) {
        checkRows(fresh, left, int(items.size()));
    } else {
        m_total = left;
        // The rows that show already stay as they are; the page's own are added.
        m_rows.append(withoutRowsShown(fresh));
        emit rowsChanged(items.mid(0, shown));
    }
    if (!gone.isEmpty())
        emit rowsChanged(gone);
    // After the rows: whoever hears the end finds them in place. The total must be met exactly:
    // a list holding more than it (the server's count changed between pages) goes on.
    // Rows still to be checked are no end.
    const bool end =
        m_checkSize == 0 && ((page >= m_endFrom && items.isEmpty()) || (m_total > 0 && count() == m_total));
    // A refresh kept the end it had while on its way: now the rows decide it either way.
    if (end || refreshed || checked)
        setEnded(end);
    if (m_checkSize > 0 && m_refreshSize > 0)
        askNextCheck(page + 1);
    return true;
}

bool PageBinding::failed(int page) {
    if (page <= 0 || page != m_waiting)
        return false;
    m_waiting = 0;
    m_lastFailed = true;
    if (page == 1)
        m_firstFailed = true;
    // A refresh stops at its failed page; rows it has not checked yet are no end: a pull-up
    // asks that page again.
    m_refreshSize = 0;
    if (m_checkSize > 0)
        setEnded(false);
    if (page == 1) {
        putShownQueryBack();
        // The rows stay, and so does their end: a pull-up asks nothing past it.
        if (m_rowsEnded && !m_rows.isEmpty() && !m_newQuery && m_checkSize == 0)
            setEnded(true);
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
    // A stored copy is older than any change of the session.
    replaceReadingEveryChange(items, total);
    if (query.isValid())
        showStoredQuery(query);
    return true;
}

void PageBinding::putControlsBack() {
    if (!m_putQueryBack || !m_hasRows || !m_shownQuery.isValid() || m_waiting == 1)
        return;
    m_newQuery = false;
    m_askedQuery = m_shownQuery;
    m_putQueryBack(m_shownQuery);
}

void PageBinding::showStoredQuery(const QVariant &query) {
    m_shownQuery = query;
    if (!m_putQueryBack || !m_query || m_query() == query)
        return;
    // The controls name the stored rows' query, whenever the copy comes: before the first call,
    // over a call on its way (asked anew with that query) or after one that failed.
    m_askedQuery = query;
    m_putQueryBack(query);
    if (m_waiting == 1) {
        m_newQuery = false;
        reload();
    } else if (m_page == 0) {
        m_newQuery = false;
    }
}

void PageBinding::showAll(const QVariantList &items, int total) {
    m_page = 1;
    m_waiting = 0;
    m_lastFailed = false;
    replaceReadingEveryChange(items, total);
}

void PageBinding::replaceReadingEveryChange(const QVariantList &items, int total) {
    QVariantList gone;
    const QVariantList kept = readRows(items, 0, &gone);
    replaceRows(kept, total > 0 ? qMax(0, total - int(gone.size())) : total);
    if (!gone.isEmpty())
        emit rowsChanged(gone);
}

void PageBinding::clear() {
    m_refreshSize = 0;
    m_checkSize = 0;
    m_page = 0;
    m_waiting = 0;
    m_lastFailed = false;
    m_firstFailed = false;
    m_newQuery = false;
    m_reach = 0;
    m_removed = 0;
    m_wentOn = false;
    m_rowsEnded = false;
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
    if (at < m_checked)
        --m_checked;
    ++m_removed;
    if (m_total > 0)
        --m_total;
    emit rowsMoved();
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
    if (!gone.isEmpty())
        emit rowsMoved();
    emit rowsChanged(gone);
}

bool PageBinding::putOnTop(const QVariantList &items, int total, int pageSize, int pageRows) {
    // A short page 1 is the whole list: nothing below it is left to keep.
    if (pageRows < pageSize)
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
    // The server's total changed by what page 1 shows (rows new at the top, rows gone from the
    // rows it replaces): the rows kept below it stand. Otherwise rows below left or joined the
    // list, and the server's next pages check them.
    const bool totalTold = m_total > 0 && total == m_total + int(items.size()) - int(last + 1);
    const bool kept = last + 1 < m_rows.size();
    const QVariantList gone = m_rows.mid(0, last + 1);
    m_rows = items + m_rows.mid(last + 1);
    m_total = total;
    m_hasRows = true;
    // The rows held are the head of the server's list: the next page goes on after them (a row
    // it brings again is not added twice).
    m_page = int(m_rows.size() / pageSize);
    if (kept && !totalTold) {
        m_checkSize = pageSize;
        m_checked = int(items.size());
        m_checkTo = int(m_rows.size());
        m_page = 1;
        m_reach = int(items.size());
    }
    emit rowsMoved();
    emit rowsChanged(gone);
    return true;
}

void PageBinding::checkRows(const QVariantList &items, int total, int pageRows) {
    // The head is the server's pages so far; this page goes below it, and the rows kept that it
    // holds are reached: the rows kept before them have left the list.
    QVariantList head = m_rows.mid(0, m_checked);
    QVariantList rest = m_rows.mid(m_checked);
    QSet<QString> keys;
    for (const QVariant &row : head)
        keys.insert(m_key(row));
    for (const QVariant &item : items) {
        const QString key = m_key(item);
        if (!key.isEmpty() && keys.contains(key))
            continue;
        if (!key.isEmpty())
            keys.insert(key);
        head << item;
    }
    qsizetype last = rest.size() - 1;
    while (last >= 0 && !keys.contains(m_key(rest.at(last))))
        --last;
    QVariantList gone = rest.mid(0, last + 1);
    rest = rest.mid(last + 1);
    // Done when the server's list ends here, every row kept is reached, or a page past the rows
    // shown reaches none of them (they left the list).
    if (pageRows < m_checkSize || rest.isEmpty() || (last < 0 && head.size() >= m_checkTo)) {
        gone += rest;
        rest.clear();
        m_checkSize = 0;
        m_refreshSize = 0;
    }
    m_checked = int(head.size());
    m_rows = head + rest;
    m_total = total;
    if (!gone.isEmpty())
        emit rowsMoved();
    emit rowsChanged(gone);
}

void PageBinding::askNextCheck(int page) {
    m_waiting = page;
    m_shownOfNext = 0;
    m_goesOn = false;
    // Not from inside the reply's own handling: the call is sent afresh once that is over.
    QMetaObject::invokeMethod(
        this,
        [this, page] {
            if (m_waiting == page && m_refreshSize > 0 && m_ask)
                m_ask(page);
        },
        Qt::QueuedConnection);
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

void PageBinding::readChanges(SessionChanges::RowReading reading) {
    if (!m_reading)
        connect(SessionChanges::shared(), &SessionChanges::noted, this, [this] { changeNoted(); });
    m_reading = std::move(reading);
}

QVariantList PageBinding::readRows(const QVariantList &items, qint64 since, QVariantList *gone) const {
    if (!m_reading)
        return items;
    QVariantList kept;
    for (const QVariant &item : items) {
        if (m_reading(item, since) == SessionChanges::Reading::Gone)
            *gone << item;
        else
            kept << item;
    }
    return kept;
}

void PageBinding::changeNoted() {
    // The change just noted is the only one after the moment before it.
    const qint64 since = SessionChanges::shared()->now() - 1;
    QVariantList gone;
    bool marked = false;
    for (const QVariant &row : std::as_const(m_rows)) {
        const SessionChanges::Reading read = m_reading(row, since);
        marked = marked || read == SessionChanges::Reading::Marked;
        if (read == SessionChanges::Reading::Gone)
            gone << row;
    }
    // A row another screen removed leaves as one removed here (its record stays with its owner).
    for (const QVariant &row : std::as_const(gone))
        removeRow(row);
    if (marked || !gone.isEmpty())
        emit rowsMarked();
}

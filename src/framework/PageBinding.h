#pragma once
#include <QList>
#include <QObject>
#include <QVariantList>
#include <functional>

#include "framework/SessionChanges.h"

// The paging of a list, the same for every list screen: page 1 replaces the rows, a later page
// adds to them, and the page number moves on only when its page arrives. A pull-up does nothing
// while a page 1 is on its way; a new page 1 (pull-down, sort, filter, sign-in, an event) drops
// every page still on its way; an empty list after a failure asks page 1 again.
// Every list ends: once it holds exactly the total its replies count, or with the first page
// that arrives without rows; from then on a pull-up asks nothing until a new page 1 is asked.
// A new query (another sort, filter or keyword) is not a refresh: the rows on screen are the
// old query's, so until its page 1 arrives a pull-up asks its page 1 again.
// A refresh whose page 1 does not account for the server's total (rows left or joined below
// it) checks the rows kept below page 1 against the server's next pages, one by one, in place.
// A row the person removed shifts the server's later pages back by one: the next pull-up asks
// the page that now holds the first row not shown and leaves out the rows of it already shown,
// so every row shows once; a list emptied so while the server holds more asks on by itself.
// The screen says how a page is asked for and hands each reply or failure over with the page
// it answers:
//   pages->setAsk([=](int page) { request->setPageindex(page); send(request); });
//   pages->reload();                       // pull-down, an event, a sign-in
//   pages->newQuery();                     // sort, filter, keyword
//   pages->more();                         // pull-up
//   pages->refresh(pageSize);              // shown again: page 1 over the rows, in place
//   pages->arrived(page, items, total);    // false: a page nobody waits for any more
//   pages->failed(page);
// A list that shows what the person changes reads its rows against the session's changes
// (readChanges): a page that lands takes every change made since it was asked (a removed row
// stays out, an added or collected mark stays), and the rows held take each change as it is made.
// The controls that choose the query (sort, filter, keyword, platform) name the query whose
// rows are shown: the screen says how its query reads and how it is put back, and a new query
// whose page 1 fails over rows of another one puts that one back (the rows stay its own).
//   pages->setQuery([=] { return QVariant(request->sortfield()); },
//                   [=](const QVariant &q) { request->setSortfield(q.toString()); showSort(...); });
class PageBinding : public QObject {
    Q_OBJECT
public:
    using Ask = std::function<void(int page)>;
    // A row's identity across replies (an order's id); an empty text names no row.
    using RowKey = std::function<QString(const QVariant &row)>;
    // The query as the screen names it now (what the next page 1 asks), and how the screen's
    // call and controls go back to one.
    using Query = std::function<QVariant()>;
    using PutQueryBack = std::function<void(const QVariant &query)>;

    explicit PageBinding(QObject *parent = nullptr) : QObject(parent) {}

    void setAsk(Ask ask) { m_ask = std::move(ask); }
    // Pages are asked (a list shown whole at once asks none).
    bool asksPages() const { return bool(m_ask); }
    // A page from `firstPage` on (1 unless told) that arrives without rows ends the list
    // (`ended`), so an empty page 1 is a result, not asked again. A list whose first page is not
    // a page of the same rows (the home tab's) ends from page 2.
    void endAtEmptyPage(int firstPage) { m_endFrom = qMax(1, firstPage); }
    // Rows of one key are one record: a later page never adds a row already shown (the server's
    // list moved between pages), and refresh() can bring the rows up to date in place.
    void setRowKey(RowKey key) { m_key = std::move(key); }
    bool hasRowKey() const { return bool(m_key); }
    // Reads every row against the person's changes (SessionChanges::marks, ::drops).
    void readChanges(SessionChanges::RowReading reading);
    // The screen's query: read when a page 1 is asked, put back when a page 1 of another query
    // fails over rows shown.
    void setQuery(Query query, PutQueryBack putBack) {
        m_query = std::move(query);
        m_putQueryBack = std::move(putBack);
    }

    // Asks page 1 of the same query, dropping whatever is on its way; an ended list is open again.
    void reload();
    // Asks page 1 of another query (sort, filter, keyword), as reload; the rows shown until that
    // page arrives are the old query's, so a pull-up meanwhile asks page 1 again.
    void newQuery();
    // Asks the page after the last one that arrived (again, if it is on its way already); page 1
    // when no page 1 arrived, or it failed last on an empty list, or a new query's page 1 has not
    // arrived yet. Nothing while a page 1 is on its way, nor once the list has ended. True if it
    // asked.
    bool more();
    // Asks page 1 of the same query to bring the rows shown up to date in place (the list shown
    // again): a full page 1 that holds one of the rows replaces the rows down to the last it
    // holds and keeps those after it, so new rows show at the top and nothing shows twice; the
    // next page asked goes on from the rows held, `pageSize` a page. When the server's total
    // tells that rows below page 1 left the list or joined it, pages 2, 3, ... follow by
    // themselves and each replaces the rows it reaches, until the rows kept are reached, the
    // server's list ends, or a page past the rows shown brings none of them (they left). A page
    // of it that fails stops it there: a pull-up goes on with it. Any other page 1 replaces the
    // rows. Without a row key, before a page arrived or under a new query: reload().
    void refresh(int pageSize);
    // The controls back at the query of the rows shown (a search field emptied, then left for
    // the rows it did not change).
    void putControlsBack();
    // Page 1 again when the list is empty after a failure and nothing is on its way.
    bool retryIfEmpty();

    // A reply for `page`: page 1 replaces the rows, a later page adds to them. False (and
    // nothing changes) when that page is not the one on its way.
    bool arrived(int page, const QVariantList &items, int total = 0);
    // The page did not arrive: the page number stays. False when it was not on its way.
    bool failed(int page);
    // Rows to show until the first page arrives (a stored copy, with the query it was stored
    // with when the list has one); false once one has.
    bool showStored(const QVariantList &items, int total = 0, const QVariant &query = {});
    // The whole list at once (a list that is not paged): page 1, nothing awaited.
    void showAll(const QVariantList &items, int total = 0);
    // Nothing shown and nothing awaited (another account, a fresh start).
    void clear();
    // Forgets the page on its way (a call the screen did not send after all).
    void drop() { m_waiting = 0; }
    // Takes out a row the user removed (from the server too); false when it is not among the
    // rows. The last row gone from a list that has not ended asks the next rows.
    bool removeRow(const QVariant &row);

    QVariantList rows() const { return m_rows; }
    int count() const { return int(m_rows.size()); }
    // The record at `index` (null past the end or of another type), in constant time: what a
    // cell reads.
    template <class T> T *rowAt(int index) const {
        return index >= 0 && index < m_rows.size() ? qobject_cast<T *>(m_rows.at(index).value<QObject *>())
                                                   : nullptr;
    }
    // The records among the rows, the whole list (one cast a row).
    template <class T> QList<T *> rowsOf() const {
        QList<T *> records;
        for (const QVariant &row : m_rows)
            if (T *record = qobject_cast<T *>(row.value<QObject *>()))
                records << record;
        return records;
    }
    // The last page that arrived (0 before the first); the page on its way (0 when none).
    int page() const { return m_page; }
    int waiting() const { return m_waiting; }
    int total() const { return m_total; }
    // Rows have been shown (a page or a stored copy), possibly none.
    bool hasRows() const { return m_hasRows; }
    // The last answer was a failure.
    bool lastFailed() const { return m_lastFailed; }
    // The list has ended (its total reached, or a page without rows): nothing more to ask.
    bool ended() const { return m_ended; }
    // A new query's page 1 has not arrived: the rows are the old query's.
    bool awaitsNewQuery() const { return m_newQuery; }
    // A refresh is on its way (its page 1, or a page after it checking the rows kept).
    bool refreshing() const { return m_refreshSize > 0; }
    // Rows kept below a refresh's page 1 are not yet checked: the next page that arrives
    // replaces the rows it reaches, in place.
    bool checksRows() const { return m_checkSize > 0; }
    // The query the rows answer (invalid when no page or stored copy said so).
    QVariant shownQuery() const { return m_shownQuery; }
    // The last page that arrived went on from the rows shown (a pull-up after removals), a
    // page 1 too: the person's place stays.
    bool wentOn() const { return m_wentOn; }

signals:
    // The rows changed; `gone` holds the rows that were replaced (for their owner to delete).
    void rowsChanged(const QVariantList &gone);
    void endedChanged(bool ended);
    // Rows held took a change the person made (a mark, a row gone): for the screen to redraw.
    void rowsMarked();
    // Rows shown were put anew or one left, so others may lie where it was (a page added below
    // moves none).
    void rowsMoved();

private:
    void ask(int page, int shownOfIt = 0, bool goesOn = false);
    void replaceRows(const QVariantList &items, int total);
    int nextPage() const;
    void setEnded(bool ended);
    // The refresh's page 1 over the rows; false when it shares none of them.
    bool putOnTop(const QVariantList &items, int total, int pageSize, int pageRows);
    QVariantList withoutRowsShown(const QVariantList &items) const;
    // The items without those the changes since `since` took out (added to `gone`).
    QVariantList readRows(const QVariantList &items, qint64 since, QVariantList *gone) const;
    // The rows replaced by `items` read against every change of the session (rows of no moment).
    void replaceReadingEveryChange(const QVariantList &items, int total);
    void changeNoted();
    // A page checking the rows kept below a refresh's page 1 (`pageRows` as the server sent it).
    void checkRows(const QVariantList &items, int total, int pageRows);
    // The next page of the check, asked once the reply that called for it is done with.
    void askNextCheck(int page);
    void putShownQueryBack();
    // A stored copy's query becomes the controls' and the call's.
    void showStoredQuery(const QVariant &query);

    Ask m_ask;
    RowKey m_key;
    SessionChanges::RowReading m_reading;
    // The session's moment when the page on its way was asked.
    qint64 m_askedAt = 0;
    // The page size of the refresh on its way (0: none).
    int m_refreshSize = 0;
    // The page size of the check of the rows kept below a refresh's page 1 (0: none), how many
    // rows at the head are the server's pages checked so far, and how many rows the check
    // covers at least (the rows shown when it began).
    int m_checkSize = 0;
    int m_checked = 0;
    int m_checkTo = 0;
    QVariantList m_rows;
    int m_page = 0;
    int m_waiting = 0;
    int m_total = 0;
    bool m_hasRows = false;
    bool m_lastFailed = false;
    // The last answer for a page 1 was a failure.
    bool m_firstFailed = false;
    int m_endFrom = 1;
    bool m_ended = false;
    // The rows shown had ended when the page 1 on its way was asked.
    bool m_rowsEnded = false;
    bool m_newQuery = false;
    // The most rows a page brought: the server's page size, as far as it shows.
    int m_pageSize = 0;
    // How far into the server's list the pages that arrived reach, and how many of those rows
    // were removed since.
    int m_reach = 0;
    int m_removed = 0;
    // The rows at the head of the page on its way that show already; whether it goes on from
    // the rows shown.
    int m_shownOfNext = 0;
    bool m_goesOn = false;
    bool m_wentOn = false;
    Query m_query;
    PutQueryBack m_putQueryBack;
    // The query of the rows shown, and the one the page 1 on its way asks.
    QVariant m_shownQuery;
    QVariant m_askedQuery;
};

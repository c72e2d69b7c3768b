#include <QTest>

#include "framework/PageBinding.h"
#include "framework/SessionChanges.h"
#include "support/TestMain.h"
#include "support/TestWait.h"

namespace {
// The rows of a page: page * 100 + 0, 1, ...
QVariantList pageRows(int page, int count) {
    QVariantList rows;
    for (int i = 0; i < count; ++i)
        rows << page * 100 + i;
    return rows;
}

// Page `page` of the server's keyed rows, `size` a page.
QVariantList keyedPage(const QStringList &server, int page, int size) {
    QVariantList rows;
    for (const QString &row : server.mid((page - 1) * size, size))
        rows << row;
    return rows;
}

// The keyed rows shown, as their texts.
QStringList keyedRowsShown(const PageBinding &pages) {
    QStringList rows;
    for (const QVariant &row : pages.rows())
        rows << row.toString();
    return rows;
}

// "1:20,2:5" -> the rows of page 1 (20 of them), then of page 2 (5).
QVariantList rowsOf(const QString &pages) {
    QVariantList rows;
    for (const QString &part : pages.split(',', Qt::SkipEmptyParts)) {
        const QStringList pageAndCount = part.split(':');
        rows += pageRows(pageAndCount.at(0).toInt(), pageAndCount.at(1).toInt());
    }
    return rows;
}

// Plays the steps of a sequence on `pages` (see sequences_data); false at an unknown step.
bool play(PageBinding &pages, const QString &steps, int &refused) {
    for (const QString &step : steps.split(' ', Qt::SkipEmptyParts)) {
        const QStringList numbers = step.mid(1).split(':');
        const int n = numbers.value(0).toInt();
        switch (step.at(0).toLatin1()) {
        case 'R':
            pages.reload();
            break;
        case 'N':
            pages.newQuery();
            break;
        case 'M':
            pages.more();
            break;
        case 'E':
            pages.retryIfEmpty();
            break;
        case 'a': {
            const int total = numbers.size() > 2 ? numbers.at(2).toInt() : 100;
            refused += pages.arrived(n, pageRows(n, numbers.value(1).toInt()), total) ? 0 : 1;
            break;
        }
        case 'f':
            refused += pages.failed(n) ? 0 : 1;
            break;
        case 's':
            pages.showStored(pageRows(1, n));
            break;
        case 'C':
            pages.clear();
            break;
        default:
            qWarning("unknown step %s", qPrintable(step));
            return false;
        }
    }
    return true;
}
// A record with an id and a mark, as the goods rows are.
class MarkedRow : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString itemid MEMBER itemid)
    Q_PROPERTY(bool added MEMBER added)
public:
    MarkedRow(const QString &id, bool mark, QObject *parent) : QObject(parent), itemid(id), added(mark) {}
    QString itemid;
    bool added = false;
};
QVariantList markedRows(const QStringList &ids, bool added, QObject *parent) {
    QVariantList rows;
    for (const QString &id : ids)
        rows << QVariant::fromValue<QObject *>(new MarkedRow(id, added, parent));
    return rows;
}
QStringList idsOf(const QVariantList &rows) {
    QStringList ids;
    for (const QVariant &row : rows)
        ids << row.value<QObject *>()->property("itemid").toString();
    return ids;
}
} // namespace

class TestPageBinding : public QObject {
    Q_OBJECT
private slots:
    // Steps: R a new page 1 of the same query (pull-down, sign-in), N page 1 of a new query
    // (sort, filter, keyword), M a pull-up, E an appearance (asks page 1 again if the list is
    // empty after a failure), aN:C page N arrives with C rows (aN:C:T: of a total T, else 100),
    // fN page N fails, sC a stored copy of C rows, C cleared (another account).
    void sequences_data() {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QList<int>>("asks");
        QTest::addColumn<QString>("rows");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("waiting");
        QTest::addColumn<int>("dropped");
        QTest::newRow("page 1 replaces nothing") << "R a1:20" << QList<int>{1} << "1:20" << 1 << 0 << 0;
        QTest::newRow("later pages append")
            << "R a1:20 M a2:20 M a3:5" << QList<int>{1, 2, 3} << "1:20,2:20,3:5" << 3 << 0 << 0;
        QTest::newRow("a new page 1 replaces every page")
            << "R a1:20 M a2:20 R a1:10" << QList<int>{1, 2, 1} << "1:10" << 1 << 0 << 0;
        QTest::newRow("a failed page keeps the number and is asked again")
            << "R a1:20 M f2 M a2:3" << QList<int>{1, 2, 2} << "1:20,2:3" << 2 << 0 << 0;
        QTest::newRow("pull-up while the first page 1 is on its way")
            << "R M" << QList<int>{1} << "" << 0 << 1 << 0;
        QTest::newRow("pull-up while a sort's page 1 is on its way")
            << "R a1:20 R M a1:20" << QList<int>{1, 1} << "1:20" << 1 << 0 << 0;
        QTest::newRow("a page on its way is dropped by a new page 1")
            << "R a1:20 M R a2:20 a1:20" << QList<int>{1, 2, 1} << "1:20" << 1 << 0 << 1;
        QTest::newRow("a late page after the new page 1 arrived")
            << "R a1:20 M R a1:20 a2:20" << QList<int>{1, 2, 1} << "1:20" << 1 << 0 << 1;
        QTest::newRow("a late failure after a new page 1")
            << "R a1:20 M R f2 a1:5" << QList<int>{1, 2, 1} << "1:5" << 1 << 0 << 1;
        QTest::newRow("pull-up after a failed first load asks page 1")
            << "R f1 M a1:20" << QList<int>{1, 1} << "1:20" << 1 << 0 << 0;
        QTest::newRow("an empty list after a failure asks page 1 again")
            << "R f1 E" << QList<int>{1, 1} << "" << 0 << 1 << 0;
        QTest::newRow("an empty list without a failure is not asked again")
            << "R a1:0 E" << QList<int>{1} << "" << 1 << 0 << 0;
        QTest::newRow("a list with rows after a failure is not asked again")
            << "R a1:20 M f2 E" << QList<int>{1, 2} << "1:20" << 1 << 0 << 0;
        QTest::newRow("nothing again while page 1 is on its way")
            << "R f1 E E" << QList<int>{1, 1} << "" << 0 << 1 << 0;
        QTest::newRow("a pull-up while the next page is on its way asks it again")
            << "R a1:20 M M a2:5" << QList<int>{1, 2, 2} << "1:20,2:5" << 2 << 0 << 0;
        QTest::newRow("a pull-up on an empty result asks nothing")
            << "R a1:0 M a1:4" << QList<int>{1} << "" << 1 << 0 << 1;
        QTest::newRow("a reply nobody asked for") << "a1:20 a2:20" << QList<int>{} << "" << 0 << 0 << 2;
        QTest::newRow("a stored copy until page 1 arrives")
            << "s7 R a1:20" << QList<int>{1} << "1:20" << 1 << 0 << 0;
        QTest::newRow("a stored copy after page 1 is refused")
            << "R a1:20 s7" << QList<int>{1} << "1:20" << 1 << 0 << 0;
        QTest::newRow("pull-up under a stored copy asks page 1")
            << "s7 M a1:20" << QList<int>{1} << "1:20" << 1 << 0 << 0;
        QTest::newRow("cleared: what was on its way is dropped")
            << "R a1:20 M C a2:20" << QList<int>{1, 2} << "" << 0 << 0 << 1;
        QTest::newRow("cleared, then a new page 1")
            << "R a1:20 C R a1:3" << QList<int>{1, 1} << "1:3" << 1 << 0 << 0;
        QTest::newRow("a new query keeps the old rows until its page 1 arrives")
            << "R a1:20 M a2:20 N f1" << QList<int>{1, 2, 1} << "1:20,2:20" << 2 << 0 << 0;
        QTest::newRow("a new query's page 1 failed: a pull-up asks page 1")
            << "R a1:20 M a2:20 N f1 M a1:5" << QList<int>{1, 2, 1, 1} << "1:5" << 1 << 0 << 0;
        QTest::newRow("a new query's page 1 failed twice, then its pages")
            << "R a1:20 N f1 M f1 M a1:3 M a2:3" << QList<int>{1, 1, 1, 1, 2} << "1:3,2:3" << 2 << 0 << 0;
        QTest::newRow("pull-up while a new query's page 1 is on its way")
            << "R a1:20 N M" << QList<int>{1, 1} << "1:20" << 1 << 1 << 0;
        QTest::newRow("a pull-down after a new query's failure is still the new query")
            << "R a1:20 M a2:20 N f1 R f1 M" << QList<int>{1, 2, 1, 1, 1} << "1:20,2:20" << 2 << 1 << 0;
        QTest::newRow("a failed pull-down of the same query: the next page")
            << "R a1:20 M a2:20 R f1 M" << QList<int>{1, 2, 1, 3} << "1:20,2:20" << 2 << 3 << 0;
        QTest::newRow("a late page of the old query is dropped")
            << "R a1:20 M N a2:20 a1:3" << QList<int>{1, 2, 1} << "1:3" << 1 << 0 << 1;
        QTest::newRow("cleared during a new query: page 1")
            << "R a1:20 N C M" << QList<int>{1, 1, 1} << "" << 0 << 1 << 0;
    }
    void sequences() {
        QFETCH(QString, steps);
        QFETCH(QList<int>, asks);
        QFETCH(QString, rows);
        QFETCH(int, page);
        QFETCH(int, waiting);
        QFETCH(int, dropped);
        PageBinding pages;
        QList<int> asked;
        pages.setAsk([&](int n) { asked << n; });
        int refused = 0;
        QVERIFY(play(pages, steps, refused));
        QCOMPARE(asked, asks);
        QCOMPARE(pages.rows(), rowsOf(rows));
        QCOMPARE(pages.page(), page);
        QCOMPARE(pages.waiting(), waiting);
        QCOMPARE(refused, dropped);
    }

    // Every list ends (steps as in sequences): `from` is the first page that can end it without
    // rows (0: not told, page 1).
    void endOfAList_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QList<int>>("asks");
        QTest::addColumn<bool>("ended");
        QTest::addColumn<int>("endings"); // times it was heard to end
        QTest::newRow("an empty later page ends it")
            << 0 << "R a1:20 M a2:0 M M M M" << QList<int>{1, 2} << true << 1;
        QTest::newRow("an empty page 1 is a result") << 0 << "R a1:0 M M M E" << QList<int>{1} << true << 1;
        QTest::newRow("a refresh opens it again")
            << 0 << "R a1:20 M a2:0 M R a1:20 M a2:0 M M" << QList<int>{1, 2, 1, 2} << true << 2;
        QTest::newRow("a new query after an empty result")
            << 0 << "R a1:0 M R a1:3 M" << QList<int>{1, 1, 2} << false << 1;
        QTest::newRow("while the refresh is on its way")
            << 0 << "R a1:20 M a2:0 R M" << QList<int>{1, 2, 1} << false << 1;
        QTest::newRow("a failed first page: once per pull-up")
            << 0 << "R f1 M f1 M f1 M a1:4" << QList<int>{1, 1, 1, 1} << false << 0;
        QTest::newRow("a failed refresh of an empty result asks page 1")
            << 0 << "R a1:0 R f1 M" << QList<int>{1, 1, 1} << false << 1;
        QTest::newRow("a failed refresh under rows asks the next page")
            << 0 << "R a1:20 R f1 M" << QList<int>{1, 1, 2} << false << 0;
        QTest::newRow("a failed later page is asked again")
            << 0 << "R a1:20 M f2 M a2:0 M" << QList<int>{1, 2, 2} << true << 1;
        QTest::newRow("a late empty page ends nothing")
            << 0 << "R a1:20 M R a2:0 a1:20 M" << QList<int>{1, 2, 1, 2} << false << 0;
        QTest::newRow("cleared: open again")
            << 0 << "R a1:20 M a2:0 C M" << QList<int>{1, 2, 1} << false << 1;
        QTest::newRow("from page 2: an empty page 1 asks page 2")
            << 2 << "R a1:0 M a2:0 M M" << QList<int>{1, 2} << true << 1;
        QTest::newRow("from page 2: pages with rows, then none")
            << 2 << "R a1:4 M a2:20 M a3:0 M" << QList<int>{1, 2, 3} << true << 1;
        QTest::newRow("from page 2: a failed first page is asked again")
            << 2 << "R f1 M" << QList<int>{1, 1} << false << 0;
        QTest::newRow("every list: an empty page ends it, an empty page 1 too")
            << 0 << "R a1:20 M a2:0 M R a1:0 M" << QList<int>{1, 2, 1} << true << 2;
        QTest::newRow("the total reached ends it")
            << 0 << "R a1:20:25 M a2:5:25 M M" << QList<int>{1, 2} << true << 1;
        QTest::newRow("a total reached with page 1") << 0 << "R a1:7:7 M M" << QList<int>{1} << true << 1;
        QTest::newRow("more rows than the total: on to an empty page")
            << 0 << "R a1:20:15 M a2:20:15 M a3:0:15 M" << QList<int>{1, 2, 3} << true << 1;
        QTest::newRow("a new query opens an ended list")
            << 0 << "R a1:20 M a2:0 N M f1 M a1:20 M" << QList<int>{1, 2, 1, 1, 2} << false << 1;
        QTest::newRow("from page 2: the total reached ends it")
            << 2 << "R a1:4:24 M a2:20:24 M" << QList<int>{1, 2} << true << 1;
    }
    void endOfAList() {
        QFETCH(int, from);
        QFETCH(QString, steps);
        QFETCH(QList<int>, asks);
        QFETCH(bool, ended);
        QFETCH(int, endings);
        PageBinding pages;
        if (from > 0)
            pages.endAtEmptyPage(from);
        QList<int> asked;
        pages.setAsk([&](int n) { asked << n; });
        int heard = 0;
        connect(&pages, &PageBinding::endedChanged, this, [&](bool end) {
            QCOMPARE(end, pages.ended());
            heard += end ? 1 : 0;
        });
        int refused = 0;
        QVERIFY(play(pages, steps, refused));
        QCOMPARE(asked, asks);
        QCOMPARE(pages.ended(), ended);
        QCOMPARE(heard, endings);
    }

    // A row removed (from the server too) moves the server's later pages back: every row the
    // server holds still shows once, in its order, to the end, and a list emptied so is never
    // seen empty while the server holds more. Steps: R page 1, M a pull-up, xI the row shown
    // at index I is removed; the page on its way is answered at once from what the server
    // holds then; pull-ups follow to the end.
    void removalsShiftNothing_data() {
        QTest::addColumn<bool>("counted"); // the replies count the server's rows
        QTest::addColumn<QString>("steps");
        QTest::addColumn<int>("emptyShown"); // times the list showed no rows on its way
        const QList<std::pair<const char *, QString>> cases = {
            {"one of page 1", "R x3"},
            {"one of page 2", "R M x15"},
            {"three across pages", "R M x0 x12 x5"},
            {"a whole page's worth", "R M x0 x0 x0 x0 x0 x0 x0 x0 x0 x0 x0"},
            {"while the next page is on its way", "R M w M x2"},
            {"after the end", "R M M M x4 x20"},
            {"then a refresh", "R M x1 x2 R"},
            {"every row shown, while more are held", "R x0 x0 x0 x0 x0 x0 x0 x0 x0 x0"},
        };
        for (const auto &[name, steps] : cases) {
            QTest::addRow("%s, a count", name) << true << steps << 0;
            QTest::addRow("%s, no count", name) << false << steps << 0;
        }
    }
    void removalsShiftNothing() {
        QFETCH(bool, counted);
        QFETCH(QString, steps);
        QFETCH(int, emptyShown);
        const int pageSize = 10;
        QVariantList server;
        for (int i = 0; i < 25; ++i)
            server << i;
        PageBinding pages;
        int asked = 0;
        pages.setAsk([&](int n) { asked = n; });
        int empties = 0;
        connect(&pages, &PageBinding::rowsChanged, this,
                [&] { empties += pages.count() == 0 && pages.page() > 0 && !pages.waiting() ? 1 : 0; });
        const auto answer = [&] {
            const int page = asked;
            QVERIFY(page > 0);
            QVERIFY(pages.arrived(page, server.mid((page - 1) * pageSize, pageSize),
                                  counted ? server.size() : 0));
        };
        // w: the page asked next waits until after the step that follows.
        bool hold = false;
        for (const QString &step : steps.split(' ', Qt::SkipEmptyParts)) {
            if (step == "R")
                pages.reload();
            else if (step == "M")
                pages.more();
            else if (step == "w")
                hold = true;
            else if (step.startsWith('x')) {
                const QVariant row = pages.rows().value(step.mid(1).toInt());
                QVERIFY(row.isValid());
                server.removeOne(row);
                QVERIFY(pages.removeRow(row));
                hold = false;
            }
            if (pages.waiting() && !hold)
                answer();
        }
        for (int pull = 0; pull < 10 && !pages.ended(); ++pull) {
            if (!pages.waiting())
                QVERIFY(pages.more());
            answer();
        }
        QVERIFY(pages.ended());
        QCOMPARE(pages.rows(), server);
        QCOMPARE(empties, emptyShown);
    }

    void aCellReadsItsRowByIndex() {
        PageBinding pages;
        QObject first, second;
        pages.showAll({QVariant::fromValue<QObject *>(&first), 7, QVariant::fromValue<QObject *>(&second)});
        QCOMPARE(pages.rowAt<QObject>(0), &first);
        QCOMPARE(pages.rowAt<QObject>(2), &second);
        QCOMPARE(pages.rowAt<QObject>(1), nullptr); // not a record
        QCOMPARE(pages.rowAt<QObject>(3), nullptr);
        QCOMPARE(pages.rowAt<QObject>(-1), nullptr);
        QCOMPARE(pages.rowAt<PageBinding>(0), nullptr); // a record of another type
    }

    void replacedRowsGoToTheirOwner() {
        PageBinding pages;
        QList<QVariantList> gone;
        connect(&pages, &PageBinding::rowsChanged, this, [&](const QVariantList &rows) { gone << rows; });
        pages.reload();
        pages.arrived(1, pageRows(1, 2), 4);
        pages.more();
        pages.arrived(2, pageRows(2, 2), 4);
        pages.reload();
        pages.arrived(1, pageRows(1, 1), 1);
        QCOMPARE(gone, (QList<QVariantList>{{}, {}, rowsOf("1:2,2:2")}));
        QCOMPARE(pages.total(), 1);
        pages.clear();
        QCOMPARE(gone.last(), rowsOf("1:1"));
        QVERIFY(!pages.hasRows());
    }

    // A list shown again asks page 1 and puts it over the rows (`held` rows on the server, 20 a
    // page, `pulls` pull-ups before, then `added` new rows at the top and `removed` gone from
    // it): right after, the rows are the head of the server's list of now, `shown` of them, the
    // rows that were replaced go to their owner, and pulling up to the end shows every row of
    // the server once, in order. Twice over.
    void aRefreshPutsPageOneOverTheRows_data() {
        QTest::addColumn<int>("held");
        QTest::addColumn<int>("pulls");
        QTest::addColumn<int>("added");
        QTest::addColumn<int>("removed");
        QTest::addColumn<QList<int>>("shown"); // after the first refresh, after the second
        QTest::newRow("nothing changed, one page") << 47 << 0 << 0 << 0 << QList<int>{20, 20};
        QTest::newRow("nothing changed, to the end") << 47 << 2 << 0 << 0 << QList<int>{47, 47};
        QTest::newRow("new ones over one page") << 47 << 0 << 3 << 0 << QList<int>{23, 26};
        QTest::newRow("new ones over two pages") << 47 << 1 << 3 << 0 << QList<int>{43, 46};
        QTest::newRow("new ones over the whole list") << 47 << 2 << 3 << 0 << QList<int>{50, 53};
        QTest::newRow("some gone under two pages") << 47 << 1 << 0 << 2 << QList<int>{38, 36};
        QTest::newRow("new and gone") << 47 << 1 << 3 << 2 << QList<int>{41, 42};
        QTest::newRow("more new than a page") << 47 << 1 << 25 << 0 << QList<int>{20, 20};
        QTest::newRow("a short list grows") << 5 << 0 << 3 << 0 << QList<int>{8, 11};
        QTest::newRow("a short list empties") << 5 << 0 << 0 << 5 << QList<int>{0, 0};
    }
    void aRefreshPutsPageOneOverTheRows() {
        QFETCH(int, held);
        QFETCH(int, pulls);
        QFETCH(int, added);
        QFETCH(int, removed);
        QFETCH(QList<int>, shown);
        const int size = 20;
        QStringList server;
        for (int i = 1; i <= held; ++i)
            server << QString("row-%1").arg(i);
        PageBinding pages;
        pages.setRowKey([](const QVariant &row) { return row.toString(); });
        QList<int> asked;
        pages.setAsk([&](int n) { asked << n; });
        const auto answer = [&] {
            const int n = pages.waiting();
            QVERIFY(pages.arrived(n, keyedPage(server, n, size), int(server.size())));
        };
        const auto shownRows = [&] { return keyedRowsShown(pages); };
        pages.reload();
        answer();
        for (int pull = 0; pull < pulls; ++pull) {
            QVERIFY(pages.more());
            answer();
        }
        for (int time = 0; time < 2; ++time) {
            server = server.mid(removed);
            for (int i = added; i >= 1; --i)
                server.prepend(QString("new-%1-%2").arg(time).arg(i));
            const QVariantList before = pages.rows();
            QVariantList gone;
            connect(&pages, &PageBinding::rowsChanged, this, [&](const QVariantList &rows) { gone = rows; });
            asked.clear();
            pages.refresh(size);
            QCOMPARE(asked, QList<int>{1});
            answer();
            disconnect(&pages, &PageBinding::rowsChanged, this, nullptr);
            const QStringList rows = shownRows();
            QCOMPARE(rows.size(), shown.at(time));
            QCOMPARE(rows, server.mid(0, rows.size()));
            // The replaced rows go, the rows kept are the end of the list.
            QCOMPARE(gone, before.mid(0, gone.size()));
            const QVariantList kept = before.mid(gone.size());
            QCOMPARE(pages.rows().mid(pages.rows().size() - kept.size()), kept);
            QCOMPARE(pages.ended(), rows.size() == server.size());
        }
        for (int pull = 0; pull < 10 && pages.more(); ++pull)
            answer();
        QVERIFY(pages.ended());
        QCOMPARE(shownRows(), server);
    }

    // A list shown again after rows below its page 1 left the server's list or joined it (an
    // order confirmed under a status filter), `held` rows on the server, 20 a page, `pulls`
    // pull-ups before. Changes, one string each time (twice over): "^N" N new rows at the top,
    // "-A..B" rows A to B leave, "+A:N" N rows join after row A, "f" the first page after page 1
    // fails (a pull-up then goes on with it). Once the refresh is over (its pages asked in turn,
    // never more than one past the rows shown), the rows are the head of the server's list of
    // now, once each and in order, none that left stays, and at least as many as stayed of the
    // rows shown; the list has ended only when it holds the server's all. Pulling up to the end
    // then shows every row of the server once, in order.
    void aRefreshChecksTheRowsKeptBelowPageOne_data() {
        QTest::addColumn<int>("held");
        QTest::addColumn<int>("pulls");
        QTest::addColumn<QStringList>("changes");
        QTest::newRow("rows left below page 1") << 90 << 2 << QStringList{"-25..34", "-41..45"};
        QTest::newRow("rows left, the list ends sooner") << 60 << 2 << QStringList{"-25..34", "^3 -51..52"};
        QTest::newRow("the last rows shown left") << 200 << 2 << QStringList{"-55..60", "-1..5"};
        QTest::newRow("rows joined between") << 90 << 2 << QStringList{"+30:5", "-10..12 +50:2"};
        QTest::newRow("new at the top, rows left below")
            << 90 << 1 << QStringList{"^4 -30..33", "^2 -21..22"};
        QTest::newRow("rows left on page 1 and below")
            << 90 << 2 << QStringList{"-5..6 -35..44", "-1..1 -20..30"};
        QTest::newRow("every row below page 1 left") << 90 << 2 << QStringList{"-21..90", "^2"};
        QTest::newRow("a page of the check fails") << 90 << 2 << QStringList{"-25..34 f", "-41..45 f"};
        QTest::newRow("fails, the list ends sooner") << 60 << 2 << QStringList{"-25..34 f", "-1..3 -40..41"};
    }
    void aRefreshChecksTheRowsKeptBelowPageOne() {
        QFETCH(int, held);
        QFETCH(int, pulls);
        QFETCH(QStringList, changes);
        const int size = 20;
        QStringList server;
        for (int i = 1; i <= held; ++i)
            server << QString("row-%1").arg(i);
        PageBinding pages;
        pages.setRowKey([](const QVariant &row) { return row.toString(); });
        QList<int> asked;
        pages.setAsk([&](int n) { asked << n; });
        bool failNext = false;
        // The page asked (by now) answered from what the server holds, or failed once when told.
        const auto answer = [&] {
            QVERIFY(TestWait::until([&] { return !asked.isEmpty() && asked.last() == pages.waiting(); }));
            const int n = pages.waiting();
            if (failNext && n > 1) {
                failNext = false;
                QVERIFY(pages.failed(n));
                return;
            }
            QVERIFY(pages.arrived(n, keyedPage(server, n, size), int(server.size())));
        };
        const auto shownRows = [&] { return keyedRowsShown(pages); };
        pages.reload();
        answer();
        for (int pull = 0; pull < pulls; ++pull) {
            QVERIFY(pages.more());
            answer();
        }
        for (int time = 0; time < 2; ++time) {
            const QStringList before = shownRows();
            QStringList left;
            for (const QString &change : changes.at(time).split(' ', Qt::SkipEmptyParts)) {
                if (change == "f") {
                    failNext = true;
                } else if (change.startsWith('^')) {
                    for (int i = change.mid(1).toInt(); i >= 1; --i)
                        server.prepend(QString("new-%1-%2").arg(time).arg(i));
                } else if (change.startsWith('-')) {
                    const QStringList range = change.mid(1).split("..");
                    for (int i = range.at(0).toInt(); i <= range.at(1).toInt(); ++i)
                        if (server.removeOne(QString("row-%1").arg(i)))
                            left << QString("row-%1").arg(i);
                } else if (change.startsWith('+')) {
                    const QStringList at = change.mid(1).split(':');
                    const qsizetype after = server.indexOf(QString("row-%1").arg(at.at(0)));
                    QVERIFY(after >= 0);
                    for (int i = at.at(1).toInt(); i >= 1; --i)
                        server.insert(after + 1, QString("joined-%1-%2-%3").arg(time).arg(at.at(0)).arg(i));
                }
            }
            const bool fails = failNext;
            asked.clear();
            pages.refresh(size);
            while (pages.waiting())
                answer();
            if (fails) {
                // Stopped at the failed page: the rows kept wait for a pull-up, which goes on.
                QVERIFY(pages.checksRows());
                QVERIFY(!pages.refreshing());
                QVERIFY(!pages.ended());
                QCOMPARE(asked, (QList<int>{1, 2}));
                for (int pull = 0; pull < 10 && pages.checksRows(); ++pull) {
                    QVERIFY(pages.more());
                    answer();
                }
            }
            QVERIFY(!pages.checksRows());
            const QStringList rows = shownRows();
            QCOMPARE(rows, server.mid(0, rows.size()));
            int stayed = 0;
            for (const QString &row : before)
                stayed += server.contains(row) ? 1 : 0;
            QVERIFY2(rows.size() >= qMin<qsizetype>(stayed, server.size()), qPrintable(rows.join(' ')));
            // Each page once, in turn (the failed one asked again by the pull-up).
            if (fails)
                asked.removeAt(1);
            for (int n = 0; n < asked.size(); ++n)
                QCOMPARE(asked.at(n), n + 1);
            QVERIFY(asked.size() <= rows.size() / size + 2);
            QCOMPARE(pages.ended(), rows.size() == server.size());
        }
        for (int pull = 0; pull < 10 && pages.more(); ++pull)
            answer();
        QVERIFY(pages.ended());
        QCOMPARE(shownRows(), server);
    }

    // Rows without their key, a refresh before any page, under a new query: a plain page 1. A
    // failed refresh keeps the rows and their end.
    void aRefreshWithoutRowsToKeep() {
        PageBinding pages;
        QList<int> asked;
        pages.setAsk([&](int n) { asked << n; });
        pages.refresh(20);
        QVERIFY(pages.arrived(1, pageRows(1, 20), 30));
        pages.more();
        QVERIFY(pages.arrived(2, pageRows(2, 10), 30));
        QVERIFY(pages.ended());
        pages.refresh(20); // no row key: page 1 replaces the rows
        QVERIFY(pages.arrived(1, pageRows(1, 20), 30));
        QCOMPARE(pages.rows(), rowsOf("1:20"));

        pages.setRowKey([](const QVariant &row) { return row.toString(); });
        pages.more();
        QVERIFY(pages.arrived(2, pageRows(2, 10), 30));
        pages.refresh(20);
        QVERIFY(pages.failed(1));
        QCOMPARE(pages.rows(), rowsOf("1:20,2:10"));
        QVERIFY(pages.ended());
        pages.newQuery();
        QVERIFY(pages.failed(1));
        pages.refresh(20); // the rows are another query's
        QVERIFY(pages.arrived(1, pageRows(1, 20), 21));
        QCOMPARE(pages.rows(), rowsOf("1:20"));
        QVERIFY(!pages.ended());
        QCOMPARE(asked, (QList<int>{1, 2, 1, 2, 1, 1, 1}));
    }

    // A page asked before a change and answered after it takes the change: a row removed stays
    // out (the later pages move back by it), a mark stays; a page asked after the change is the
    // server's word; the rows held take each change as it is made.
    void aPageReadsTheChangesSinceItWasAsked_data() {
        QTest::addColumn<bool>("drops");
        QTest::addColumn<bool>("askedAfter");
        QTest::newRow("removed, asked before") << true << false;
        QTest::newRow("removed, asked after") << true << true;
        QTest::newRow("marked, asked before") << false << false;
        QTest::newRow("marked, asked after") << false << true;
    }
    void aPageReadsTheChangesSinceItWasAsked() {
        QFETCH(bool, drops);
        QFETCH(bool, askedAfter);
        SessionChanges::shared()->clear();
        QObject owner;
        PageBinding pages;
        QList<int> asked;
        pages.setAsk([&](int n) { asked << n; });
        pages.readChanges(drops ? SessionChanges::drops(SessionChanges::StoreGoods, "itemid")
                                : SessionChanges::marks(SessionChanges::StoreGoods, "itemid", "added"));
        int marked = 0;
        connect(&pages, &PageBinding::rowsMarked, &owner, [&] { ++marked; });
        pages.reload();
        QVERIFY(pages.arrived(1, markedRows({"1", "2", "3"}, drops, &owner), 6));
        // Held rows take the change at once.
        SessionChanges::shared()->note(SessionChanges::StoreGoods, "2", !drops);
        QCOMPARE(marked, 1);
        QCOMPARE(idsOf(pages.rows()), drops ? QStringList({"1", "3"}) : QStringList({"1", "2", "3"}));
        if (!drops)
            QCOMPARE(pages.rowAt<MarkedRow>(1)->added, true);
        // A page 1 on its way when the person changes another row.
        pages.reload();
        SessionChanges::shared()->note(SessionChanges::StoreGoods, "1", !drops);
        if (askedAfter)
            pages.reload();
        // The server's answer as it was when it was asked: the changes not in it.
        QVERIFY(pages.arrived(1, markedRows({"1", "2", "3"}, drops, &owner), 6));
        if (drops) {
            // Only the change made after the page was asked is read: the one before it is the
            // server's to tell.
            QCOMPARE(idsOf(pages.rows()),
                     askedAfter ? QStringList({"1", "2", "3"}) : QStringList({"2", "3"}));
            QCOMPARE(pages.total(), askedAfter ? 6 : 5);
            // The next page goes on from the first row not shown, the server's page 1 again.
            asked.clear();
            QVERIFY(pages.more());
            QCOMPARE(asked, askedAfter ? QList<int>{2} : QList<int>{1});
        } else {
            QCOMPARE(pages.rowAt<MarkedRow>(0)->added, !askedAfter);
            QCOMPARE(pages.rowAt<MarkedRow>(1)->added, false);
        }
    }

    // The query the rows answer. Steps: =X the screen's controls choose query X, R and N as in
    // sequences, aN:C page N arrives with C rows, fN page N fails, sC:X a stored copy of C rows
    // of query X (sC: of none said), C cleared. Then: the query the screen is left on, how often
    // it was put back, and the page a pull-up asks.
    void aFailedQueryPutsTheRowsQueryBack_data() {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("query");
        QTest::addColumn<int>("putBack");
        QTest::addColumn<int>("next");
        QTest::newRow("a new query fails over rows") << "=A R a1:10 M a2:10 =B N f1"
                                                     << "A" << 1 << 3;
        QTest::newRow("a new query arrives") << "=A R a1:10 =B N a1:10"
                                             << "B" << 0 << 2;
        QTest::newRow("the last of two fails") << "=A R a1:10 =B N =C N f1"
                                               << "A" << 1 << 2;
        QTest::newRow("a first page fails: nothing to go back to") << "=A R f1"
                                                                   << "A" << 0 << 1;
        QTest::newRow("a new query over no rows fails") << "=A R f1 =B N f1"
                                                        << "B" << 0 << 1;
        QTest::newRow("a reload fails") << "=A R a1:10 R f1"
                                        << "A" << 0 << 2;
        QTest::newRow("a later page fails") << "=A R a1:10 =B N a1:10 M f2"
                                            << "B" << 0 << 2;
        QTest::newRow("a stored copy with its query") << "=B R s3:A f1"
                                                      << "A" << 1 << 1;
        QTest::newRow("a stored copy of the query asked") << "=A R s3:A f1"
                                                          << "A" << 0 << 1;
        QTest::newRow("a stored copy without one") << "=B R s3: f1"
                                                   << "B" << 0 << 1;
        QTest::newRow("another account") << "=A R a1:10 C =B N f1"
                                         << "B" << 0 << 1;
    }
    void aFailedQueryPutsTheRowsQueryBack() {
        QFETCH(QString, steps);
        QFETCH(QString, query);
        QFETCH(int, putBack);
        QFETCH(int, next);
        PageBinding pages;
        QString chosen;
        int asked = 0, puts = 0;
        pages.setAsk([&](int page) { asked = page; });
        pages.setQuery([&] { return QVariant(chosen); },
                       [&](const QVariant &shown) {
                           chosen = shown.toString();
                           ++puts;
                       });
        for (const QString &step : steps.split(' ', Qt::SkipEmptyParts)) {
            const QStringList parts = step.mid(1).split(':');
            switch (step.at(0).toLatin1()) {
            case '=':
                chosen = step.mid(1);
                break;
            case 'R':
                pages.reload();
                break;
            case 'N':
                pages.newQuery();
                break;
            case 'M':
                pages.more();
                break;
            case 'a':
                QVERIFY(
                    pages.arrived(parts.at(0).toInt(), pageRows(parts.at(0).toInt(), parts.at(1).toInt())));
                break;
            case 'f':
                QVERIFY(pages.failed(parts.at(0).toInt()));
                break;
            case 's':
                pages.showStored(pageRows(1, parts.at(0).toInt()), 0,
                                 parts.at(1).isEmpty() ? QVariant() : QVariant(parts.at(1)));
                break;
            case 'C':
                pages.clear();
                break;
            default:
                QFAIL(qPrintable("unknown step " + step));
            }
        }
        QCOMPARE(chosen, query);
        QCOMPARE(puts, putBack);
        QVERIFY(pages.more());
        QCOMPARE(asked, next);
    }

    void anAskThatFailsAtOnce() {
        // A call that cannot be sent fails inside the ask: the binding is ready for it.
        PageBinding pages;
        pages.setAsk([&](int n) { QVERIFY(pages.failed(n)); });
        pages.reload();
        QCOMPARE(pages.waiting(), 0);
        QVERIFY(pages.lastFailed());
        QVERIFY(pages.more());
    }
};

SF_TEST_MAIN(TestPageBinding)
#include "tst_pagebinding.moc"

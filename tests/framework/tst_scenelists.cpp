/*
 * Tests the paging, pull-to-refresh and banner behaviour shared by the table, collection, grid and
 * scroll views. Most tests play the server themselves: they ask for a page through pull() or
 * pages(), then hand over the answer with pageArrived() or pageFailed(), and check the data and
 * the footer state. The last test runs the whole circle: a mouse drag reaches ListScreen, which
 * calls pull(), the ask callback sends a PageRequest, and its outcome goes back into the list.
 * Pull state 0 stands for the header and 1 for the footer, and a footer at state 5 has reached the
 * end.
 */
#include <QJsonArray>
#include <QLabel>
#include <QTest>

#include "framework/BaseRequest.h"
#include "framework/BaseViewModel.h"
#include "framework/Response.h"
#include "framework/SceneCollectionView.h"
#include "framework/SceneGridView.h"
#include "framework/SceneGridViewDelegate.h"
#include "framework/SceneScrollView.h"
#include "framework/SceneTableView.h"
#include "platform/Observe.h"
#include "platform/ui/Animation.h"
#include "support/ApiFixture.h"
#include "support/MouseDrag.h"
#include "support/QueuedProbe.h"
#include "support/TestMain.h"

namespace {
const QString kPath = "/dt/test/pages/v1";

// Both fields are variants and stay unset until the list supplies them: the size through an
// observer and the index just before each send.
class PageRequest : public BaseRequest {
    Q_OBJECT
    SF_FIELD(QVariant, pageindex, setPageindex)
    SF_FIELD(QVariant, pagesize, setPagesize)
public:
    using BaseRequest::BaseRequest;
    void loadRequest() override {
        BaseRequest::loadRequest();
        setPATH(kPath);
    }
    QString sign() override { return signTokenForm(); }
};

class PageViewModel : public BaseViewModel {
    Q_OBJECT
public:
    using BaseViewModel::BaseViewModel;
    // Both pointers are null until loadSceneModel() has run. ListScreen::bind() uses the request
    // right after create(), so the model must be loaded by then.
    PageRequest *request = nullptr;
    Response *response = nullptr;

protected:
    void loadSceneModel() override {
        BaseViewModel::loadSceneModel();
        request = Request::create<PageRequest>(this);
        response = Response::response(this);
    }
};

// A list screen the way the app's screens use the list bases.
class ListScreen : public Scene, public TableViewDataSource, public SceneGridViewDelegate {
    Q_OBJECT
public:
    // Each pull as its sender and state, in order of arrival.
    QList<QPair<QObject *, int>> pulls;
    int scrolls = 0;
    // Null until bind(). A screen that was never bound only records pulls, which is enough for the
    // tests that look at delivery alone.
    SceneTableView *list = nullptr;
    PageViewModel *vm = nullptr;

    void handlePullLoader(QObject *refreshView, int state) override {
        Scene::handlePullLoader(refreshView, state);
        // Recorded before the check below, so pulls also count when there is no list to pass them
        // to.
        pulls.append({refreshView, state});
        if (!list || !vm)
            return;
        list->pull(state);
    }
    // Joins list, request and outcome. The list needs its initPage() first, as pages() is used
    // here at once. One request object serves all pages, so its pageindex tells the outcome
    // handler which page was answered.
    void bind(SceneTableView *table) {
        list = table;
        vm = SceneModel::create<PageViewModel>(this);
        list->pages()->setAsk([this](int page) {
            vm->request->setPageindex(page);
            vm->SEND_NO_CACHE_ACTION(vm->request);
        });
        // In the paging test initPage() has run before this, and the first call must still carry
        // pagesize 10, so the size already set has to reach the request as well as later changes.
        observe(list, &SceneTableView::pageSizeChanged, this,
                [this](int size) { vm->request->setPagesize(size); });
        // Runs on every state change; one that is neither a failure nor a success, such as the
        // start of sending, falls through both branches.
        connect(vm->request, &Request::stateChanged, this, [this] {
            PageRequest *r = vm->request;
            if (r->failed()) {
                // Passes the failed request on to the view model, where the paging test then finds
                // the server's message in msg().
                vm->response->initModelFailed(r, vm);
                list->pageFailed(r->pageindex().toInt());
            } else if (r->succeed()) {
                // The total may come as text, as the "25" of the paging test does.
                // QJsonValue::toInt() would give 0 for that, so it goes through QVariant, which
                // converts text and numbers alike. A missing total becomes 0, which means none is
                // known.
                list->pageArrived(r->pageindex().toInt(), r->output().value("data").toArray().toVariantList(),
                                  r->output().value("total").toVariant().toInt());
                // Has to follow pageArrived(), because numberOfRows() counts what is in
                // dataArray().
                list->reloadData();
            }
        });
    }
    int numberOfRows(TableView *, int) override { return int(list->dataArray().size()); }
    TableCell *cellForRow(TableView *tv, const IndexPath &) override {
        return tv->dequeueReusableCell("Row");
    }
    void sceneGridViewDidScroll(ScrollView *) override { ++scrolls; }
};

// Consecutive integers, so a wrong order or a doubled page shows in a plain comparison:
// numbers(100, 3) is 100, 101, 102, and a count of 0 gives an empty list.
QVariantList numbers(int from, int count) {
    QVariantList list;
    for (int i = 0; i < count; ++i)
        list.append(from + i);
    return list;
}
} // namespace

// Keeps one window at a time, which owns the list under test; cleanup() drops both after each
// test.
class TestSceneLists : public QObject {
    Q_OBJECT
    std::unique_ptr<QWidget> m_window;

    // Shows a new list of the given type in a 320 by 480 window. Replacing m_window deletes the
    // window before it together with its list, so a pointer from an earlier call in the same test
    // must not be used again.
    template <class List> List *make() {
        m_window = std::make_unique<QWidget>();
        m_window->resize(320, 480);
        auto *list = new List(m_window.get());
        list->setGeometry(0, 0, 320, 480);
        m_window->show();
        // QVERIFY returns without a value, which this function can't do, hence the lambda. If the
        // window never shows, the test is marked as failed but the list is still returned.
        [&] { QVERIFY(QTest::qWaitForWindowExposed(m_window.get())); }();
        return list;
    }
    // Drags 140 pixels down. The list must be at its top for this to pull the header and not just
    // scroll.
    void pullDown(ScrollView *list) { MouseDrag::drag(list, {160, 40}, {160, 180}); }
    void pullUp(ScrollView *list) {
        // Jumps to the end first, so the upward drag goes past the content and pulls the footer.
        list->setContentOffset(list->maximumContentOffset());
        MouseDrag::drag(list, {160, 440}, {160, 300});
    }

private slots:
    void initTestCase() { Animation::setScale(0); }
    void cleanup() { m_window.reset(); }

    void initPageAndPagesOfItems() {
        auto *list = make<SceneTableView>();
        list->initPage();
        QCOMPARE(list->page(), 0); // none arrived yet
        QCOMPARE(list->pageSize(), 10);
        QCOMPARE(list->total(), 0);
        QVERIFY(!list->hasDataArray());
        // A page has to be asked for before it is handed over, so each pageArrived() here follows
        // a reload() or more().
        list->pages()->reload();
        // Thirty items are accepted although the page size is 10: the size is what gets asked for,
        // not a limit on the answer.
        QVERIFY(list->pageArrived(1, numbers(0, 30)));
        list->pages()->reload();
        QVERIFY(list->pageArrived(1, numbers(100, 10))); // page 1 again: only these
        QCOMPARE(list->dataArray(), numbers(100, 10));
        QCOMPARE(list->page(), 1);
        list->pages()->more();
        QVERIFY(list->pageArrived(2, numbers(110, 10)));
        // Page 2 is appended, so 100 to 109 and 110 to 119 form one run of twenty.
        QCOMPARE(list->dataArray(), numbers(100, 20));
        QCOMPARE(list->page(), 2);
        list->pages()->reload();
        QVERIFY(list->pageArrived(1, {}));
        // An empty answer still counts as data, which lets a screen tell "nothing found" from
        // "nothing loaded yet".
        QVERIFY(list->hasDataArray());
        QVERIFY(list->dataArray().isEmpty());
    }

    void endStateNeedsExactlyTotal_data() {
        QTest::addColumn<int>("total");
        QTest::addColumn<QList<int>>("pages");
        QTest::addColumn<QList<int>>("footerStates");
        // The running sums are 10, 20 and 25, and only the last equals the total, so the footer
        // ends there.
        QTest::newRow("25 in 10, 10, 5") << 25 << QList<int>{10, 10, 5} << QList<int>{2, 2, 5};
        QTest::newRow("no total") << 0 << QList<int>{10, 10, 5} << QList<int>{2, 2, 2};
        // Here the sum goes from 10 to 20 and never equals 15. Passing the total isn't taken as
        // the end; as the next row shows, it then takes an empty page.
        QTest::newRow("more than total keeps loading") << 15 << QList<int>{10, 10} << QList<int>{2, 2};
        QTest::newRow("more than total, then an empty page")
            << 15 << QList<int>{10, 10, 0} << QList<int>{2, 2, 5};
        QTest::newRow("no total, ends at an empty page") << 0 << QList<int>{10, 10, 0} << QList<int>{2, 2, 5};
    }
    void endStateNeedsExactlyTotal() {
        QFETCH(int, total);
        QFETCH(QList<int>, pages);
        QFETCH(QList<int>, footerStates);
        auto *list = make<SceneTableView>();
        list->initPage();
        list->addHeader();
        list->addFooter();
        for (int i = 0; i < pages.size(); ++i) {
            // The first page is asked for as a header pull and the later ones as footer pulls.
            list->pull(i == 0 ? 0 : 1);
            // Calling pull() directly skips the drag, so the footer is put into its loading state
            // by hand. The check below then proves that the arriving page moved it on.
            list->footer()->setState(SwellpullBaseView::Refreshing);
            QVERIFY(list->pageArrived(i + 1, numbers(i * 10, pages[i]), total));
            QTRY_COMPARE(list->footer()->state(), footerStates[i]);
        }
        // The rest is about a list that has ended, so rows that finish at state 2 stop here.
        if (footerStates.last() != 5)
            return;
        QCOMPARE(list->footer()->statusLabel()->text(), QString("没有更多了"));
        list->endAllRefreshing(); // stays at the end
        // Lets queued calls run before the plain comparison. A waiting comparison would pass at
        // once and miss a footer that is reset a moment later.
        QVERIFY(queuedCallsRan());
        QCOMPARE(list->footer()->state(), 5);
        // Past the end a pull-up asks nothing.
        list->pull(1);
        QCOMPARE(list->pages()->waiting(), 0);
        // A refresh (page 1) unlocks the footer first.
        list->pull(0);
        // Ten items equal none of the totals that get this far (25, 15 and 0), so the footer must
        // be open again.
        QVERIFY(list->pageArrived(1, numbers(0, 10), total));
        QVERIFY(!list->footer()->isEnd());
        QTRY_COMPARE(list->footer()->state(), 2);
    }

    // An ended list asked for a new query whose page 1 fails: the footer takes pulls again, and
    // a pull-up asks that page 1.
    void aNewQueryOpensTheFooter() {
        auto *list = make<SceneTableView>();
        list->initPage();
        list->addHeader();
        list->addFooter();
        list->pull(0);
        QVERIFY(list->pageArrived(1, numbers(0, 10), 15));
        list->pull(1);
        // 10 + 5 equals the total of 15, which brings the list to its end before the new query.
        QVERIFY(list->pageArrived(2, numbers(10, 5), 15));
        QTRY_COMPARE(list->footer()->state(), 5);
        list->pages()->newQuery();
        QVERIFY(list->pageFailed(1));
        QVERIFY(!list->footer()->isEnd());
        QTRY_COMPARE(list->footer()->state(), 2);
        list->pull(1);
        // It is page 1 that is awaited, not page 3: after a failed new query the old page count no
        // longer applies.
        QCOMPARE(list->pages()->waiting(), 1);
        QVERIFY(list->pageArrived(1, numbers(100, 3), 3));
        QCOMPARE(list->dataArray(), numbers(100, 3));
        QTRY_COMPARE(list->footer()->state(), 5);
    }

    void headerWithoutFooter() {
        auto *list = make<SceneTableView>();
        list->initPage();
        list->addHeader();
        list->header()->beginRefreshing();
        QCOMPARE(list->header()->state(), 3);
        // There is no footer here, so ending all refreshing must cope with a list that has only a
        // header.
        list->endAllRefreshing();
        QTRY_COMPARE(list->header()->state(), 2);
        QVERIFY(!list->footer());
    }

    void pullsReachTheScreen() {
        ListScreen screen;
        auto *list = make<SceneTableView>();
        list->setSceneDelegate(&screen);
        list->initPage();
        list->addHeader();
        list->addFooter();
        pullDown(list);
        // Plays the part of an answer. The screen isn't bound, so nothing else would end the
        // refresh, and the header should be at rest before the next drag.
        list->endAllRefreshing();
        QTRY_COMPARE(list->header()->state(), 2);
        pullUp(list);
        QCOMPARE(screen.pulls, (QList<QPair<QObject *, int>>{{list->header(), 0}, {list->footer(), 1}}));

        // This deletes the table, so its header and footer had to be compared before.
        auto *scroll = make<SceneScrollView>();
        scroll->setSceneDelegate(&screen);
        scroll->setContentSize({320, 1000});
        scroll->addHeader();
        pullDown(scroll);
        QCOMPARE(screen.pulls.last(), qMakePair(static_cast<QObject *>(scroll->header()), 0));
        scroll->endAllRefreshing();
        QTRY_COMPARE(scroll->header()->state(), 2);
    }

    void collectionAndGridListsPageAlike() {
        ListScreen screen;
        auto *cv = make<SceneCollectionView>();
        cv->setSceneDelegate(&screen);
        cv->initPage();
        cv->addFooter();
        cv->pages()->reload();
        QVERIFY(cv->pageArrived(1, numbers(0, 3), 3));
        // Three items of a total of three end the list, just as in a table.
        QCOMPARE(cv->footer()->state(), 5);

        auto *grid = make<SceneGridView>();
        grid->setSceneDelegate(&screen);
        grid->initPage();
        grid->addHeader();
        pullDown(grid);
        QCOMPARE(screen.pulls.last().second, 0);
        QVERIFY(screen.scrolls > 0); // the grid passes its scrolling on
    }

    void flashMessageSlidesInAndGoes() {
        auto *list = make<SceneTableView>();
        list->flashMessage("网络不给力");
        // A guarded pointer, because the banner deletes itself; it turns null then, which is what
        // the wait further down looks for.
        QPointer<QLabel> banner = list->msgLabel();
        QVERIFY(banner);
        QCOMPARE(banner->text(), QString("网络不给力"));
        QCOMPARE(banner->geometry(), QRect(0, 0, 320, 20));
        list->flashMessage("again");
        QCOMPARE(list->msgLabel(), banner.data()); // the same banner, new text
        QCOMPARE(banner->text(), QString("again"));
        QTRY_VERIFY(!banner);
        QVERIFY(!list->msgLabel());
    }

    void pagingAgainstTheServer() {
        ApiFixture fx;
        fx.signIn();
        const QVariantList all = numbers(1, 25);
        fx.api.script(kPath, [all](const FakeRequest &r) {
            // Serves a slice of 1 to 25, cut off at the end of the data: index 3 with size 10 runs
            // from position 20 up to 24 and gives the five values 21 to 25.
            const int index = r.field("pageindex").toInt(), size = r.field("pagesize").toInt();
            QJsonArray page;
            for (int i = (index - 1) * size; i < qMin(int(all.size()), index * size); ++i)
                page.append(all[i].toInt());
            return FakeReply::ok({{"total", "25"}, {"data", page}});
        });
        ListScreen screen;
        auto *list = make<SceneTableView>();
        list->registerCell("Row", [] { return new TableCell; });
        list->setRowHeight(60);
        list->setDataSource(&screen);
        list->setSceneDelegate(&screen);
        // Must come before bind(), which sets the ask callback on pages().
        list->initPage();
        screen.bind(list);
        list->addHeader();
        list->addFooter();

        pullDown(list);
        QTRY_COMPARE(list->dataArray().size(), 10);
        QCOMPARE(fx.api.lastRequest(kPath).field("pageindex"), QString("1"));
        QCOMPARE(fx.api.lastRequest(kPath).field("pagesize"), QString("10"));
        QTRY_COMPARE(list->header()->state(), 2);
        // Rows of 60 in a height of 480 make exactly 8 visible cells, although 10 items are
        // loaded.
        QCOMPARE(list->visibleCells().size(), 8);

        pullUp(list);
        QTRY_COMPARE(list->dataArray().size(), 20);
        QCOMPARE(list->page(), 2);
        QTRY_COMPARE(list->footer()->state(), 2);

        // A failed page leaves the page where it was and ends the pull.
        fx.api.scriptOnce(kPath, FakeReply::refuse(7, "服务器忙"));
        pullUp(list);
        QTRY_COMPARE(list->footer()->state(), 2);
        // Page 3 was asked for, yet page() stays at 2, because only a page that arrives moves it.
        // The next pull therefore asks for 3 again.
        QCOMPARE(fx.api.lastRequest(kPath).field("pageindex"), QString("3"));
        QCOMPARE(list->page(), 2);
        QCOMPARE(list->dataArray().size(), 20);
        QCOMPARE(screen.vm->msg(), QString("服务器忙"));

        // The page is asked for again, and it is the last.
        pullUp(list);
        QTRY_COMPARE(list->dataArray().size(), 25);
        QCOMPARE(fx.api.lastRequest(kPath).field("pageindex"), QString("3"));
        QCOMPARE(list->page(), 3);
        QCOMPARE(list->dataArray().last().toInt(), 25);
        QTRY_COMPARE(list->footer()->state(), 5);
        QCOMPARE(list->footer()->statusLabel()->text(), QString("没有更多了"));

        // At the end a pull-up asks nothing.
        const int calls = fx.api.count(kPath);
        pullUp(list);
        // The probe gives the server another call to answer before the count is read, so a stray
        // page request would have had time to show.
        QVERIFY(fx.probe());
        QCOMPARE(fx.api.count(kPath), calls);

        // A failed refresh keeps everything; a good one starts again at page 1.
        fx.api.scriptOnce(kPath, FakeReply::refuse(7, "服务器忙"));
        // The list is still at its bottom after the last pull-up, and the header can only be
        // pulled from the top.
        list->setContentOffset({0, 0});
        pullDown(list);
        QTRY_COMPARE(list->header()->state(), 2);
        QCOMPARE(list->page(), 3);
        QCOMPARE(list->dataArray().size(), 25);
        pullDown(list);
        // The 25 items are replaced by the ten of page 1, and as 10 isn't the total of 25, the
        // footer takes pulls again.
        QTRY_COMPARE(list->dataArray().size(), 10);
        QCOMPARE(list->page(), 1);
        QTRY_COMPARE(list->footer()->state(), 2);
        QVERIFY(!list->footer()->isEnd());
    }
};

SF_TEST_MAIN(TestSceneLists)
#include "tst_scenelists.moc"

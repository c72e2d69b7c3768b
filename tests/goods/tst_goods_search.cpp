/*
 * Tests the goods search screen against a local API server, mostly by comparing the list requests
 * the server recorded with the goods, rows and keyword the screen then holds. A typical test
 * creates the fixture, signs in, calls open(), acts through search(), pullUp() or a chooser, and
 * waits in settled() for a number of list calls before it checks. Those numbers add up over the
 * fixture's life, and a first reply with categories makes the screen ask once more, so a first
 * search often takes two calls. Cache, user and screen size belong to the whole process and are
 * reset around each test. The last test walks through the whole app instead.
 */
#include <QApplication>
#include <QInputMethodEvent>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "account/LoginViewController.h"
#include "app/MainStoryboard.h"
#include "fakeapi/routes/GoodsRoutes.h"
#include "framework/SceneTableView.h"
#include "framework/UserInfo.h"
#include "goods/AdvarrayArray.h"
#include "goods/Banner.h"
#include "goods/CategoryArray.h"
#include "goods/Cell2.h"
#include "goods/Cell5.h"
#include "goods/HomeTabFixture.h"
#include "goods/ProductActionView.h"
#include "goods/ProductArray.h"
#include "goods/ProductIndexViewController.h"
#include "goods/ProductListRequest.h"
#include "goods/ProductSearchHeadView.h"
#include "goods/ProductSearchViewController.h"
#include "goods/ProductViewModel.h"
#include "goods/SearchBarButton.h"
#include "goods/SearchHistory.h"
#include "goods/SearchNoResultCell.h"
#include "goods/SearchTableViewCell.h"
#include "goods/SelSortfieldCell.h"
#include "goods/SideKindView.h"
#include "platform/image/ImageLoader.h"
#include "platform/store/ObjectCache.h"
#include "platform/store/UserDefaults.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Animation.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "screens/WebViewController.h"
#include "support/ApiFixture.h"
#include "support/MouseDrag.h"
#include "support/ShownScreen.h"
#include "support/TestMain.h"
#include "widgets/ActionView.h"
#include "widgets/DropButton.h"
#include "widgets/DropCell.h"
#include "widgets/NavSearchBar.h"
#include "widgets/Pickfold.h"
#include "widgets/RButton.h"
#include "widgets/RButton1.h"
#include "widgets/RLoginButton.h"
#include "widgets/SwellpullFooterView.h"
#include "widgets/UIGridView.h"
#include "widgets/UIGridViewRow.h"
#include <QToolButton>

// Test columns keep their values in a QVariant, which needs a custom type declared to the
// meta-type system; the "failure" column of aFailedPageKeepsThePage_data() holds a FakeReply.
Q_DECLARE_METATYPE(FakeReply)

namespace {
// The two paths whose requests the tests count, hold back or script: the goods list, and the
// adding of an item to the user's shop.
const QString kList = "/dt/sys/item/list/v1";
const QString kAdd = "/dt/shop/item/add/v1";

// Text as an input method commits it (the way Chinese text is typed), one character a time.
void typeText(QWidget *field, const QString &text) {
    // Each character is an event of its own, so the field's reactions to editing run once per
    // character. sendEvent() delivers at once, so the field holds the whole text on return.
    for (const QChar c : text) {
        QInputMethodEvent commit;
        commit.setCommitString(QString(c));
        QApplication::sendEvent(field, &commit);
    }
}
// The last alert may be absent or already dismissed, so both its existence and its state are
// asked.
bool alertShown() {
    return AlertView::lastAlert() && AlertView::lastAlert()->isShown();
}
// A minimal goods entry for scripted replies. The id also makes the title, so item("7") is titled
// 商品7. It is a string so that a test can pass one that is no number.
QJsonObject item(const QString &itemid) {
    return {
        {"itemid", itemid}, {"title", "商品" + itemid}, {"price", "9.90"}, {"linkurl", "http://x/" + itemid}};
}
} // namespace

// The catalogue goods search in a shown window, pushed over a plain screen, against the local
// API server (whose first category means every category here, as in the sample data).
class TestGoodsSearch : public QObject {
    Q_OBJECT

    ShownScreen ui;
    // Set by open(), or by hand in scenarioFromSignIn(). Most helpers read it unchecked, so they
    // need an open screen.
    ProductSearchViewController *screen = nullptr;

    // Shows a plain screen first, which is what leave() later goes back to, then pushes the search
    // screen over it. A banner has to be set before the push, because its keyword is searched on
    // the first appearance; an empty one leaves the property untouched. The waits matter to every
    // test: only after them may a search or a look at the history follow.
    void open(ApiFixture &fx, const QJsonObject &banner = {}) {
        FakeCatalogue::of(fx.api)->addAllCategory();
        ui.show(new ViewController);
        screen = ui.make<ProductSearchViewController>("ProductSearchViewController");
        QVERIFY(screen);
        if (!banner.isEmpty())
            screen->setProperty("banner", QVariant::fromValue<QObject *>(
                                              Model::initModelFromDictionary<Banner>(banner, screen)));
        ui.nav->pushViewController(screen, false);
        QVERIFY(screen->isViewLoaded());
        QVERIFY(TestWait::until([&] { return screen->isAppeared(); }));
        // The stored history has been read.
        QVERIFY(TestWait::until([&] { return screen->searchHistory()->isLoaded(); }));
    }
    // Goes back through the header's button as a user does, because the history is stored on
    // leaving. Waiting for the cache's pending work makes sure the write is finished before a test
    // reads the stored list or resets the cache.
    void leave() {
        QTest::mouseClick(head()->cancel2(), Qt::LeftButton);
        QVERIFY(TestWait::until([&] { return ui.nav->topViewController() != screen; }));
        ObjectCache::sharedCache()->waitForPendingWork();
    }
    // Takes the window down without storing anything by way of leave(). cleanup() calls it even
    // after a test has closed the screen itself, so a second call must do no harm.
    void close() {
        ui.close();
        screen = nullptr;
    }
    ProductSearchHeadView *head() const { return screen->productSearchHeadView(); }
    QLineEdit *field() const { return head()->sb()->tf(); }
    // The request object of the screen's view model. It shows what the screen holds for its next
    // call, such as a merchant chosen but not yet sent, while fx.api.lastRequest() shows what
    // really went out.
    ProductListRequest *request() const { return screen->productViewModel()->productListRequest(); }
    // Nothing is in flight and no pull control spins.
    bool settled(ApiFixture &fx, int calls) {
        // The number is the total since the fixture was made, not since the last step, and a
        // higher one passes too, so exact counts need a QCOMPARE afterwards. With 0 only the idle
        // state is awaited. A pull control that does not exist yet counts as idle. A timeout gives
        // false.
        return TestWait::until([&] {
            return fx.api.count(kList) >= calls && !request()->sending() &&
                   (!screen->refreshView1() || !screen->refreshView1()->isRefreshing()) &&
                   (!screen->refreshView2() || !screen->refreshView2()->isRefreshing());
        });
    }
    // Typed into the field and Return.
    void search(const QString &text) {
        // The old text is selected and deleted first, so the field holds just the new one. With an
        // empty text the typing is skipped and Return is pressed on an empty field, as the blank
        // searches need.
        field()->setFocus();
        field()->selectAll();
        QTest::keyClick(field(), Qt::Key_Delete);
        if (!text.isEmpty())
            typeText(field(), text);
        QTest::keyClick(field(), Qt::Key_Return);
    }
    // The table and the grid must take turns. Each of these two checks asks for its own view and
    // against the other, so both are false when both views show or neither does.
    bool historyShown() const { return screen->tableView()->isVisible() && !screen->cv()->isVisible(); }
    bool gridShown() const { return screen->cv()->isVisible() && !screen->tableView()->isVisible(); }
    // The texts of the history table's rows, top to bottom.
    QStringList rows() const {
        // Reloaded first, so that the rows are built from the history as it stands now. The clear
        // row has no text and comes out as an empty string: a history of B and A reads B, A and
        // "".
        screen->tableView()->reloadData();
        QStringList texts;
        for (int r = 0; r < screen->tableView()->numberOfRows(0); ++r) {
            auto *cell = qobject_cast<SearchTableViewCell *>(screen->tableView()->cellForRow({0, r}));
            // A row of another cell class is reported by this word and fails the comparison,
            // rather than crashing on a null pointer.
            texts << (cell ? cell->textLabel()->text() : QString("(none)"));
        }
        return texts;
    }
    // In the order of the screen's list, with repeats kept, so order and duplicates are compared
    // as well.
    QStringList ids() const {
        QStringList list;
        for (const Product *p : screen->mArrData())
            list << p->itemid();
        return list;
    }
    // Works out the expected answer from the catalogue itself: the goods whose title holds the
    // keyword, in catalogue order, cut to 20 a page. With 30 matches one page gives 20 ids and two
    // give all 30, since mid() stops at the end. An empty keyword matches every title.
    QStringList expectedIds(ApiFixture &fx, const QString &keyword, int pages = 1) const {
        QStringList list;
        for (const QJsonObject &g : FakeCatalogue::of(fx.api)->goods)
            if (g.value("title").toString().contains(keyword))
                list << g.value("itemid").toString();
        return list.mid(0, 20 * pages);
    }
    void pullUp() { MouseDrag::pullUpPastEnd(screen->cv()); }
    void pullDown() { MouseDrag::pullDownFromTop(screen->cv(), 120); }
    // The mouse wheel turned down over the results, to their end and past it.
    void wheelDown(int notches) { MouseDrag::wheel(screen->cv(), screen->cv()->rect().center(), notches); }
    // The category list as an earlier screen left it in the cache.
    void storeCachedCategories(ApiFixture &fx) {
        FakeCatalogue *cat = FakeCatalogue::of(fx.api);
        cat->addAllCategory();
        QJsonArray categories;
        for (const QJsonObject &c : cat->categories)
            categories.append(c);
        // Stored in the form of a reply's category list. The write is waited for, so that a screen
        // opened next finds it.
        ObjectCache::sharedCache()->setObject(QJsonObject{{"category", categories}}, "categoryArray");
        ObjectCache::sharedCache()->waitForPendingWork();
    }
    // Sets the header's key directly, without the drop-down. scenarioFromSignIn() makes the same
    // choice by taps.
    void chooseMerchant(const QString &id) { head()->setSelectKey(id); }
    void chooseCategory(int row) {
        // Calls the side list's selection handler in place of a tap. Row 0 is the category that
        // stands for all, so row 3 is expected to send categoryid 3.
        SideKindView *side = screen->skvSel();
        side->didSelectRow(side->tbv, {0, row});
    }
    // Section 1 holds the goods, between the sort bar in section 0 and the no-result cell in
    // section 2. The row is scrolled into view before its cell is asked for. The tests fetch the
    // tile again for each check, since an update may give the row another cell.
    Cell5 *tileOf(int row) {
        screen->cv()->scrollToItem({1, row}, false);
        return qobject_cast<Cell5 *>(screen->cv()->cellForItem({1, row}));
    }
    // Selects the tile as a tap would and looks for the sheet in the key window. Null means that
    // no sheet opened or that it holds other content. The first ActionView found is taken, so a
    // sheet opened earlier has to be dismissed before.
    ProductActionView *sheetOf(int row) {
        screen->didSelectItem(screen->cv(), {1, row});
        auto *sheet = Window::keyWindow()->findChild<ActionView *>();
        return sheet ? qobject_cast<ProductActionView *>(sheet->actionContent.data()) : nullptr;
    }

private slots:
    // Both settings hold for the whole process, so they are made once, before any screen exists.
    void initTestCase() {
        Animation::setScale(0);
        MainStoryboard::registerAll();
    }
    void init() {
        // Two tests set other sizes, so each test starts from this one again. A test that needs
        // another size sets it before open(), so that the screen is laid out for it from the
        // start.
        Screen::setSize({320, 568});
        // The rows of a data table share the data folder.
        ObjectCache::sharedCache()->removeAllObjects();
        // Without the wait, a test could start while the previous row's history is still being
        // removed.
        ObjectCache::sharedCache()->waitForPendingWork();
    }
    // Runs after each row, failed ones too, so it cannot count on the test having closed its
    // screen. The user is cleared after the window has gone, so no open screen is left to react to
    // it.
    void cleanup() {
        AlertView::dismissAll();
        close();
        ImageLoader::shared()->clearMemory();
        UserInfo::clear();
    }

    // Searches in order -> the rows shown (newest first) and the list stored on leaving (oldest
    // first); every search is sent, blank ones included, but only texts are kept.
    void history_data() {
        QTest::addColumn<QStringList>("searches");
        QTest::addColumn<QStringList>("shown");
        // eleven runs from t1 to t11 and lastTen from t11 down to t2: the history keeps ten texts,
        // and the eleventh pushes out the oldest, t1.
        QStringList eleven, lastTen;
        for (int n = 1; n <= 11; ++n)
            eleven << QString("t%1").arg(n);
        for (int n = 11; n >= 2; --n)
            lastTen << QString("t%1").arg(n);
        QTest::newRow("A, B") << QStringList{"A", "B"} << QStringList{"B", "A"};
        // A text searched again moves to the front and is not listed twice.
        QTest::newRow("A, B, A") << QStringList{"A", "B", "A"} << QStringList{"A", "B"};
        QTest::newRow("eleven texts") << eleven << lastTen;
        QTest::newRow("blank searches") << QStringList{"A", "", "  "} << QStringList{"A"};
    }
    void history() {
        QFETCH(QStringList, searches);
        QFETCH(QStringList, shown);
        ApiFixture fx;
        fx.signIn();
        open(fx);
        QCOMPARE(rows(), QStringList{"还没有搜索历史"});
        for (const QString &text : searches) {
            // Taken anew before each search. The first reply also makes the side list ask again,
            // so the total is not simply the number of searches made.
            const int before = fx.api.count(kList);
            search(text);
            QVERIFY(settled(fx, before + 1));
            QCOMPARE(fx.api.lastRequest(kList).field("keyword"), text);
        }
        // Focus on the field brings the history back in place of the goods.
        field()->setFocus();
        QVERIFY(historyShown());
        QCOMPARE(rows(), shown + QStringList{""});
        // The last row holds the clear button, without separator.
        auto *last =
            qobject_cast<SearchTableViewCell *>(screen->tableView()->cellForRow({0, int(shown.size())}));
        // isHidden() reads the line's own state; a negated isVisible() would also hold when only a
        // parent is hidden. The row's index equals the number of entries, as rows count from 0.
        QVERIFY(last && last->line->isHidden());
        QCOMPARE(screen->button()->parentWidget(), last->contentView());
        QCOMPARE(screen->button()->text(), QStringLiteral("清空搜索历史"));
        leave();
        // Turned round for the stored order: after A, B, A the table reads A, B and the stored
        // list B, A.
        const QStringList oldestFirst(shown.crbegin(), shown.crend());
        QCOMPARE(
            ObjectCache::sharedCache()->objectForKeyBlocking(UserInfo::cacheKey("search_history")).toArray(),
            QJsonArray::fromStringList(oldestFirst));
        QCOMPARE(UserDefaults::standardUserDefaults()->stringForKey("selKey"), QString(""));
    }

    // The history belongs to its user and outlives the cache's memory (a restart).
    void historyIsPerUserAndSurvivesARestart() {
        ApiFixture fx;
        UserInfo *first = fx.signIn("13800000001");
        Q_UNUSED(first);
        open(fx);
        search("连衣裙");
        QVERIFY(settled(fx, 1));
        // Leaving stores the first user's history. Closing the window alone would not go through
        // the header's button, and the last check would have nothing to find.
        leave();
        close();
        fx.signIn("13800000002");
        open(fx);
        // The other user starts with the notice of an empty history, although the cache holds the
        // first user's list.
        QCOMPARE(rows(), QStringList{"还没有搜索历史"});
        leave();
        close();
        // Without this reset the last check could pass on the copy in memory and would say nothing
        // about the one on disk.
        ObjectCache::reset();
        fx.signIn("13800000001");
        open(fx);
        QCOMPARE(rows(), (QStringList{"连衣裙", ""}));
    }

    // Events -> which list shows, the keyword and whether the back-to-results button shows.
    void contentSwitch_data() {
        // The steps are words that contentSwitch() carries out in order on a freshly opened
        // screen. The keyword column is that of the request, which can differ from the text in the
        // field: after "type x" the field reads 精选x while 精选 is still in force.
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<bool>("history");
        QTest::addColumn<QString>("keyword"); // "(none)" for an unset keyword
        QTest::addColumn<bool>("cancelShown");
        QTest::newRow("editing begins") << QStringList{"focus"} << true << "(none)" << true;
        QTest::newRow("Return") << QStringList{"search 精选"} << false << "精选" << false;
        QTest::newRow("typing after a search")
            << QStringList{"search 精选", "type x"} << true << "精选" << true;
        // Typing more leaves the keyword in force, but a deletion unsets it even when text
        // remains, and so does the clear button in the next row.
        QTest::newRow("a deletion with text left")
            << QStringList{"search 精选", "type x", "backspace"} << true << "(none)" << true;
        QTest::newRow("the clear button") << QStringList{"search 精选", "clear"} << true << "(none)" << true;
        // Back at the results, their search is in force again, and in view.
        QTest::newRow("back to the results")
            << QStringList{"search 精选", "backspace", "cancelToResult"} << false << "精选" << true;
        // Clearing the history empties the table only. The search made before stays in force.
        QTest::newRow("clear history")
            << QStringList{"search 精选", "focus", "clearHistory"} << true << "精选" << true;
        // The category is sent in this row and in the next; what differs is the keyword at that
        // moment. The backspace has unset it here, so the reply leaves the history in view. Mere
        // focus keeps it, so there the reply brings the goods forward.
        QTest::newRow("a reply without keyword keeps the history")
            << QStringList{"search 精选", "backspace", "category"} << true << "(none)" << true;
        QTest::newRow("a reply with keyword shows the goods")
            << QStringList{"search 精选", "focus", "category"} << false << "精选" << false;
    }
    void contentSwitch() {
        QFETCH(QStringList, steps);
        QFETCH(bool, history);
        QFETCH(QString, keyword);
        QFETCH(bool, cancelShown);
        ApiFixture fx;
        fx.signIn();
        open(fx);
        for (const QString &step : steps) {
            const int calls = fx.api.count(kList);
            if (step == "focus") {
                // A field that has the focus already gets no new focus event from setFocus(), and
                // the switch to the history hangs on that event, so the focus is dropped first.
                field()->clearFocus();
                field()->setFocus();
            } else if (step.startsWith("search ")) {
                // Skips the seven characters of "search ", leaving the text to type.
                search(step.mid(7));
                QVERIFY(settled(fx, calls + 1));
            } else if (step == "type x") {
                field()->setFocus();
                // The caret goes behind the text, so that the x is appended and not put in where
                // the caret happened to stand.
                QTest::keyClick(field(), Qt::Key_End);
                typeText(field(), "x");
            } else if (step == "backspace") {
                field()->setFocus();
                QTest::keyClick(field(), Qt::Key_Backspace);
                // Guards what the rows rely on: 精选 has two characters, so one backspace leaves
                // one. An emptied field would be another case.
                QVERIFY(!field()->text().isEmpty());
            } else if (step == "clear") {
                field()->setFocus();
                field()->findChild<QAction *>("clearAction")->trigger();
            } else if (step == "cancelToResult") {
                QTest::mouseClick(head()->cancel(), Qt::LeftButton);
            } else if (step == "clearHistory") {
                // Called for its effect: it builds the rows, so that the clear button sits in the
                // last of them before it is clicked.
                rows();
                QTest::mouseClick(screen->button(), Qt::LeftButton);
                QCOMPARE(rows(), QStringList{"还没有搜索历史"});
            } else if (step == "category") {
                chooseCategory(2);
                QVERIFY(settled(fx, calls + 1));
            }
        }
        QCOMPARE(historyShown(), history);
        QCOMPARE(gridShown(), !history);
        // QString treats a null and an empty string as equal, so a plain comparison could not tell
        // an unset keyword from a blank search. Null is turned into a word first.
        QCOMPARE(request()->keyword().isNull() ? QString("(none)") : request()->keyword(), keyword);
        QCOMPARE(head()->cancel()->isVisible(), cancelShown);
        // The field names the search in force (a field being edited may show more).
        if (!history)
            QCOMPARE(field()->text(), request()->keyword());
    }

    // What each action sends.
    // Opened from the goods index, which left the category and merchant lists in the cache: the
    // screen asks nothing before a search, the second time too; the first search asks once,
    // with the list's first category.
    void theOpeningAsksNothingBeforeASearch() {
        ApiFixture fx;
        fx.signIn();
        storeCachedCategories(fx);
        QJsonArray merchants;
        for (const QJsonObject &m : FakeCatalogue::of(fx.api)->platforms)
            merchants.append(m);
        // The merchants go into the cache beside the categories, so both lists are there when the
        // screen loads.
        ObjectCache::sharedCache()->setObject(QJsonObject{{"advarray", merchants}}, "advarrayArray");
        ObjectCache::sharedCache()->waitForPendingWork();
        // Before its search opening n finds n - 1 list calls, and n after it. The search adds just
        // one, because the first category was already chosen from the cache and the reply gives no
        // reason to ask again.
        for (int opening = 1; opening <= 2; ++opening) {
            open(fx);
            // Waits until the side list has made its choice, since that is the moment at which a
            // needless request would be sent. Looking at the count earlier would prove little.
            QTRY_COMPARE(screen->skvSel()->selectKey(), QString("0"));
            // A count that must not grow can only be trusted once a stray request has had its
            // chance to arrive, so probe() stands before each such check.
            QVERIFY(fx.probe());
            QCOMPARE(fx.api.count(kList), opening - 1);
            QVERIFY(historyShown());
            search(QStringLiteral("精选"));
            QVERIFY(settled(fx, opening));
            QVERIFY(fx.probe());
            QCOMPARE(fx.api.count(kList), opening);
            QCOMPARE(fx.api.lastRequest(kList).field("categoryid"), "0");
            QCOMPARE(fx.api.lastRequest(kList).field("keyword"), QStringLiteral("精选"));
            QCOMPARE(ids(), expectedIds(fx, QStringLiteral("精选")));
            leave();
            close();
        }
    }

    void whatIsSent_data() {
        // Each row names an action and the fields of the last list request after it. The action's
        // wording steers whatIsSent(): "alone" leaves out the search that otherwise comes first,
        // and ", search" adds one at the end.
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("sent");
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QString>("advuid");
        QTest::addColumn<QString>("categoryid");
        QTest::addColumn<QString>("sortfield"); // "(none)": not sent
        QTest::addColumn<QString>("pageindex");
        QTest::newRow("search") << "search" << true << "精选"
                                << ""
                                << "0"
                                << "default"
                                << "1";
        QTest::newRow("merchant with keyword") << "merchant" << true << "精选"
                                               << "jd"
                                               << "0"
                                               << "default"
                                               << "1";
        // Nothing is sent here, so the columns after "sent" are not compared; the test checks
        // instead that the choice is kept.
        QTest::newRow("merchant without keyword") << "merchant alone" << false << ""
                                                  << ""
                                                  << ""
                                                  << ""
                                                  << "";
        QTest::newRow("merchant, then a search") << "merchant alone, search" << true << "精选"
                                                 << "jd"
                                                 << "0"
                                                 << "default"
                                                 << "1";
        QTest::newRow("category") << "category" << true << "精选"
                                  << ""
                                  << "3"
                                  << "default"
                                  << "1";
        // Unlike a merchant, a category is sent at once even when no keyword is set, and the
        // keyword is then left out of the request.
        QTest::newRow("category without keyword") << "category alone" << true << "(none)"
                                                  << ""
                                                  << "3"
                                                  << "default"
                                                  << "1";
        // The place in this list is the code passed to selSortfieldCell(): code 3 must send
        // "pricedesc".
        const char *const codes[] = {"default", "new", "priceasc", "pricedesc", "volume", "commrate"};
        for (int code = 0; code < 6; ++code)
            QTest::newRow(qPrintable(QString("sort %1").arg(code)))
                << QString("sort %1").arg(code) << true << "精选"
                << ""
                << "0" << codes[code] << "1";
        // 7 lies outside the codes 0 to 5. The sort field is then left out, while the request
        // itself still goes.
        QTest::newRow("unknown sort") << "sort 7" << true << "精选"
                                      << ""
                                      << "0"
                                      << "(none)"
                                      << "1";
        QTest::newRow("pull-down") << "pull-down" << true << "精选"
                                   << ""
                                   << "0"
                                   << "default"
                                   << "1";
        // The one action here that asks page 2. All the others sent start again at page 1.
        QTest::newRow("pull-up") << "pull-up" << true << "精选"
                                 << ""
                                 << "0"
                                 << "default"
                                 << "2";
    }
    void whatIsSent() {
        QFETCH(QString, action);
        QFETCH(bool, sent);
        QFETCH(QString, keyword);
        QFETCH(QString, advuid);
        QFETCH(QString, categoryid);
        QFETCH(QString, sortfield);
        QFETCH(QString, pageindex);
        ApiFixture fx;
        fx.signIn();
        // With no search before it there has been no reply to fill the side list, so row 3 has to
        // come from the cache.
        if (action == "category alone")
            storeCachedCategories(fx);
        open(fx);
        // The first search's reply brings the categories: the side list takes the first one
        // ("0", every category) and asks again.
        if (!action.contains("alone")) {
            search("精选");
            QVERIFY(settled(fx, 2));
            QCOMPARE(fx.api.lastRequest(kList).field("categoryid"), "0");
        }
        // Cached lists: the side list has chosen its first category at load, and nothing is sent
        // before a search.
        if (action == "category alone") {
            QVERIFY(fx.probe());
            QCOMPARE(fx.api.count(kList), 0);
        }
        // Taken after the preparing search, so that its two calls are not mistaken for the
        // action's.
        const int before = fx.api.count(kList);
        if (action == "search")
            search("精选");
        // The conditions are not exclusive: "merchant alone, search" chooses the merchant here and
        // then searches in the next step.
        if (action == "merchant" || action.startsWith("merchant alone"))
            chooseMerchant("jd");
        if (action.endsWith(", search"))
            search("精选");
        if (action.startsWith("category"))
            chooseCategory(3);
        if (action.startsWith("sort "))
            screen->selSortfieldCell(action.mid(5).toInt());
        if (action == "pull-down")
            pullDown();
        if (action == "pull-up")
            pullUp();
        // Some actions send nothing, so there is no number of calls to wait for. The probe and a
        // settled() with 0 take its place.
        QVERIFY(fx.probe());
        QVERIFY(settled(fx, 0));
        if (!sent) {
            QCOMPARE(fx.api.count(kList), before);
            // The merchant is remembered in the request although nothing went out, which is why a
            // later search sends it.
            QCOMPARE(request()->advuid(), "jd");
            return;
        }
        // More than before, not just one more: a first search asks a second time once the
        // categories have come.
        QVERIFY(fx.api.count(kList) > before);
        const FakeRequest last = fx.api.lastRequest(kList);
        // has() tells a field that was not sent from one sent empty, a difference the "(none)"
        // rows depend on.
        QCOMPARE(last.has("keyword"), keyword != "(none)");
        if (keyword != "(none)")
            QCOMPARE(last.field("keyword"), keyword);
        QCOMPARE(last.field("advuid"), advuid);
        QCOMPARE(last.field("categoryid"), categoryid);
        QCOMPARE(last.has("sortfield"), sortfield != "(none)");
        if (sortfield != "(none)")
            QCOMPARE(last.field("sortfield"), sortfield);
        QCOMPARE(last.field("pageindex"), pageindex);
    }

    // After two pull-ups a search, a sort change and a merchant each ask page 1 and replace
    // the goods.
    void afterPagingANewQueryReplaces_data() {
        QTest::addColumn<QString>("action");
        QTest::newRow("search") << "search";
        QTest::newRow("sort") << "sort";
        QTest::newRow("merchant") << "merchant";
    }
    void afterPagingANewQueryReplaces() {
        QFETCH(QString, action);
        ApiFixture fx;
        fx.signIn();
        open(fx);
        // This keyword finds at least three full pages, so the two pull-ups bring 20 goods to 60.
        search("号");
        QVERIFY(settled(fx, 2));
        pullUp();
        QVERIFY(settled(fx, 3));
        pullUp();
        QVERIFY(settled(fx, 4));
        QCOMPARE(ids().size(), 60);
        QCOMPARE(fx.api.lastRequest(kList).field("pageindex"), "3");
        if (action == "search")
            search("精选");
        else if (action == "sort")
            screen->selSortfieldCell(4);
        else
            chooseMerchant("jd");
        // The fifth call is the new query, after two for the first search and one for each
        // pull-up.
        QVERIFY(settled(fx, 5));
        const FakeRequest last = fx.api.lastRequest(kList);
        QCOMPARE(last.field("pageindex"), "1");
        // 20 and not 80: the reply takes the place of the three pages and is not appended to them.
        QCOMPARE(ids().size(), 20);
        QCOMPARE(screen->refreshState(), 0);
    }

    // The results end once they hold the reply's total, or with a page without goods (page 1
    // when nothing is found). Past it neither the wheel nor a pull-up asks anything and the
    // footer says so, until another search; the same search a second time ends the same way.
    void theResultsEndAtTheirTotal() {
        ApiFixture fx;
        fx.signIn();
        open(fx);
        // An empty result stands between two equal searches, so the footer must leave its end
        // state for each new search and reach it again.
        for (const QString &keyword : {QString("精选"), QString("没有这种商品"), QString("精选")}) {
            const int before = fx.api.count(kList);
            search(keyword);
            QVERIFY(settled(fx, before + 1));
            QVERIFY(fx.probe());
            // Waited for twice, because the first reply with categories makes the side list ask
            // page 1 again. The footer is read only after that reply is in.
            QVERIFY(settled(fx, before + 1));
            SwellpullFooterView *footer = screen->refreshView2();
            // The bound stops the loop if the footer never reports its end. An empty result is at
            // its end already, so for it the loop does not run.
            for (int i = 0; i < 20 && !footer->isEnd(); ++i) {
                QCOMPARE(footer->statusLabel()->text(), QString("上拉加载更多"));
                const int calls = fx.api.count(kList);
                // Far enough to pass the end of the goods in one turn, which must ask for the next
                // page.
                wheelDown(400);
                QVERIFY(settled(fx, calls + 1));
            }
            QVERIFY(footer->isEnd());
            QCOMPARE(footer->statusLabel()->text(), QString("没有更多了"));
            // 100 pages are more than are asked for here, so the expected list is uncut and every
            // match must have arrived.
            QCOMPARE(ids(), expectedIds(fx, keyword, 100));
            // Every page with goods, and no empty one after them.
            QStringList asked, pages{"1"};
            // The requests made for the earlier keywords are skipped.
            for (const FakeRequest &r : fx.api.requestsTo(kList).mid(before))
                asked << r.field("pageindex");
            // The size is tested first, so that a single page 1 stays in the list.
            while (asked.size() > 1 && asked.at(1) == "1") // page 1 asked again as the categories came
                asked.removeFirst();
            // The number of pages rounded up: 30 goods give (30 + 19) / 20 = 2 and so the pages 1
            // and 2. No goods give 0, which leaves page 1 alone.
            for (int page = 2; page <= (ids().size() + 19) / 20; ++page)
                pages << QString::number(page);
            QCOMPARE(asked, pages);
            const int atTheEnd = fx.api.count(kList);
            // Small turns after the end, each of them a chance to ask again.
            for (int i = 0; i < 10; ++i)
                wheelDown(8);
            pullUp();
            QVERIFY(fx.probe());
            QCOMPARE(fx.api.count(kList), atTheEnd);
            QVERIFY(footer->isEnd());
        }
    }

    // A pull-up while page 1 of a new sort is on its way asks for nothing: a next page of the
    // old order would land in the new one.
    void aPullUpWaitsForTheNewFirstPage() {
        ApiFixture fx;
        fx.signIn();
        open(fx);
        search("号");
        QVERIFY(settled(fx, 2));
        // The server keeps back the reply to the sort change, so page 1 is certain to be under way
        // when the pull-up comes.
        fx.api.hold(kList);
        screen->selSortfieldCell(3);
        QVERIFY(TestWait::until([&] { return fx.api.heldCount(kList) == 1; }));
        int pulls = 0;
        // The screen's own block is wrapped and still called. The counter shows that the pull did
        // start the control; without it the unchanged number of requests could also mean that the
        // drag missed.
        const auto block = screen->refreshView2()->refreshStateChangeBlock();
        screen->refreshView2()->setRefreshStateChangeBlock(
            [&pulls, block](SwellpullBaseView *control, int state) {
                pulls += state == SwellpullBaseView::Refreshing;
                block(control, state);
            });
        pullUp();
        QCOMPARE(pulls, 1);
        QVERIFY(fx.probe());
        // Two calls for the search and the held one for the sort, none for the pull-up.
        QCOMPARE(fx.api.count(kList), 3);
        // The control must stop by itself, since no reply will come to end it.
        QVERIFY(TestWait::until([&] { return !screen->refreshView2()->isRefreshing(); }));
        fx.api.release(kList);
        QVERIFY(settled(fx, 3));
        QCOMPARE(ids().size(), 20);
        QCOMPARE(fx.api.lastRequest(kList).field("sortfield"), "pricedesc");
        // With the new first page in place a pull-up works again, and asks page 2 in the new
        // order.
        pullUp();
        QVERIFY(settled(fx, 4));
        QCOMPARE(fx.api.lastRequest(kList).field("pageindex"), "2");
        QCOMPARE(ids().size(), 40);
    }

    // A failed pull-up keeps the goods and the page, ends both controls and says so; the next
    // pull-up asks the same page.
    void aFailedPageKeepsThePage_data() {
        // Failures at different levels: an error status, a lost connection, a body that cannot be
        // parsed, and a well-formed reply in which the server refuses with a message of its own.
        QTest::addColumn<FakeReply>("failure");
        QTest::newRow("http 500") << FakeReply::status(500);
        QTest::newRow("dropped") << FakeReply::drop();
        QTest::newRow("not json") << FakeReply::raw("<html>");
        QTest::newRow("refused") << FakeReply::refuse(2, QStringLiteral("商品库维护中"));
    }
    void aFailedPageKeepsThePage() {
        QFETCH(FakeReply, failure);
        ApiFixture fx;
        fx.signIn();
        open(fx);
        search("号");
        QVERIFY(settled(fx, 2));
        const QStringList first = ids();
        // Scripted after the first page has loaded, so that only the pull-up meets the failure.
        fx.api.script(kList, failure);
        pullUp();
        QVERIFY(settled(fx, 3));
        QCOMPARE(fx.api.lastRequest(kList).field("pageindex"), "2");
        QVERIFY(TestWait::until([] { return alertShown(); }));
        // Only the refusal brings a text that can be compared. For the others it is enough that an
        // alert shows.
        if (QTest::currentDataTag() == QByteArray("refused"))
            QCOMPARE(AlertView::lastAlert()->message(), QStringLiteral("商品库维护中"));
        QCOMPARE(ids(), first);
        // The page is back at 1 although 2 was asked. Left at 2, the next pull-up would ask page 3
        // and skip twenty goods.
        QCOMPARE(request()->pageindex().toInt(), 1);
        QVERIFY(!screen->refreshView1()->isRefreshing());
        QVERIFY(!screen->refreshView2()->isRefreshing());
        AlertView::dismissAll();
        // The retry must get the catalogue's own answer again.
        fx.api.clearScripts();
        pullUp();
        QVERIFY(settled(fx, 4));
        QCOMPARE(fx.api.lastRequest(kList).field("pageindex"), "2");
        QCOMPARE(ids().size(), 40);
    }

    // An ended sign-in returns to sign-in, with no alert.
    void errorCodeOneReturnsToSignIn() {
        ApiFixture fx;
        fx.signIn();
        open(fx);
        // Code 1 means an ended sign-in. The code 2 used for the refused page is an ordinary
        // failure and shows its message in an alert.
        fx.api.script(kList, FakeReply::refuse(1, QStringLiteral("请先登录")));
        search("精选");
        QVERIFY(settled(fx, 1));
        QVERIFY(TestWait::until([&] { return ui.nav->presentedViewController() != nullptr; }));
        QCOMPARE(ui.nav->presentedViewController()->storyboardIdentifier(), QString("LoginNavController"));
        QVERIFY(!alertShown());
    }

    // A reply without "data" is an empty result.
    void aReplyWithoutDataIsAnEmptyResult() {
        ApiFixture fx;
        fx.signIn();
        open(fx);
        // The scripted reply brings no categories either, so the side list has no cause to ask
        // again and one call is all there is.
        fx.api.script(kList, FakeReply::ok({{"total", 0}}));
        search("精选");
        QVERIFY(settled(fx, 1));
        QVERIFY(ids().isEmpty());
        QVERIFY(!screen->isResult());
        // Section 2 holds one item, the no-result cell, just when a search has found nothing.
        QCOMPARE(screen->cv()->numberOfItems(2), 1);
    }

    // A late reply for an earlier keyword never replaces the newer one.
    void aLateReplyForAnEarlierKeywordIsNotShown() {
        ApiFixture fx;
        fx.signIn();
        open(fx);
        fx.api.hold(kList);
        search("礼盒");
        // The first search has to have reached the server before the second is typed, or there
        // would be no earlier reply to come late.
        QVERIFY(TestWait::until([&] { return fx.api.heldCount(kList) == 1; }));
        search("精选");
        QVERIFY(TestWait::until([&] { return fx.api.count(kList) == 2; }));
        fx.api.release(kList);
        // Two searches, and a third call that the side list makes once a reply has brought the
        // categories.
        QVERIFY(settled(fx, 3));
        QVERIFY(fx.probe());
        QVERIFY(settled(fx, 3));
        QCOMPARE(ids(), expectedIds(fx, "精选"));
        QCOMPARE(request()->keyword(), "精选");
    }

    // The add outcome acts on its own call's item: the tile pressed, not the one tapped since;
    // two entries of one item are locked by one press and unlocked by its reply.
    void addingActsOnTheCallsItem() {
        ApiFixture fx;
        fx.signIn();
        open(fx);
        // Goods 7 stands in the list twice with 8 between, so a lock or an outcome applied by row
        // would miss its twin.
        fx.api.script(kList,
                      FakeReply::ok({{"data", QJsonArray{item("7"), item("8"), item("7")}}, {"total", 3}}));
        search("x");
        QVERIFY(settled(fx, 1));
        QCOMPARE(ids(), (QStringList{"7", "8", "7"}));
        // Held, so that the locked state lasts long enough to be looked at.
        fx.api.hold(kAdd);
        Cell5 *tile = tileOf(0);
        QVERIFY(tile);
        QTest::mouseClick(tile->btnAdd, Qt::LeftButton);
        QVERIFY(TestWait::until([&] { return fx.api.heldCount(kAdd) == 1; }));
        QCOMPARE(fx.api.lastRequest(kAdd).field("itemid"), "7");
        // The model is locked for both entries at once; the tile's button is awaited below, since
        // the grid may show the change a little later.
        QVERIFY(screen->mArrData().at(0)->isLock() && screen->mArrData().at(2)->isLock());
        QVERIFY(!screen->mArrData().at(1)->isLock());
        QTRY_VERIFY(!tileOf(2)->btnAdd->isEnabled());
        QVERIFY(tileOf(1)->btnAdd->isEnabled());
        // Another tile's sheet is opened meanwhile.
        QVERIFY(sheetOf(1));
        // The screen's current product is now 8 while the add under way is for 7. Handling the
        // reply by the current product would mark the wrong goods.
        QCOMPARE(screen->product()->itemid(), "8");
        Window::keyWindow()->findChild<ActionView *>()->buttonCancel();
        fx.api.release(kAdd);
        // After the release both entries of 7 turn to added together, 8 stays as it was, and no
        // lock is left.
        QVERIFY(TestWait::until([&] { return screen->mArrData().at(0)->added(); }));
        QVERIFY(screen->mArrData().at(2)->added());
        QVERIFY(!screen->mArrData().at(1)->added());
        for (const Product *p : screen->mArrData())
            QVERIFY(!p->isLock());
        QVERIFY(FakeCatalogue::of(fx.api)->storeOf(fx.user->openid).contains("7"));
    }

    // An id that is not a positive integer is neither sent nor locked.
    void anItemWithoutAGoodIdSendsNothing() {
        ApiFixture fx;
        fx.signIn();
        open(fx);
        fx.api.script(kList, FakeReply::ok({{"data", QJsonArray{item("abc")}}, {"total", 1}}));
        search("x");
        QVERIFY(settled(fx, 1));
        QTest::mouseClick(tileOf(0)->btnAdd, Qt::LeftButton);
        // Checked right after the click: the id is refused before any lock is set, since without a
        // request no reply would come to lift it.
        QVERIFY(!screen->mArrData().at(0)->isLock());
        QTRY_VERIFY(tileOf(0)->btnAdd->isEnabled());
        QVERIFY(fx.probe());
        QCOMPARE(fx.api.count(kAdd), 0);
    }

    // The banner's keyword is searched on the first appearance only: coming back from a goods
    // page keeps the user's own search.
    void aBannerKeywordIsSearchedOnce() {
        ApiFixture fx;
        fx.signIn();
        open(fx, {{"event", "sysitem"}, {"keyword", "精选"}});
        // Nothing is typed here. One call is the banner's own search, the other the repeat once
        // the categories have come.
        QVERIFY(settled(fx, 2));
        QCOMPARE(field()->text(), "精选");
        QCOMPARE(ids(), expectedIds(fx, "精选"));
        search("礼盒");
        QVERIFY(settled(fx, 3));
        QCOMPARE(ids(), expectedIds(fx, "礼盒"));
        ProductActionView *sheet = sheetOf(0);
        QVERIFY(sheet);
        sheet->b2->click();
        QVERIFY(
            TestWait::until([&] { return qobject_cast<WebViewController *>(ui.nav->topViewController()); }));
        QCOMPARE(ui.nav->topViewController()->title(), QStringLiteral("详情"));
        // The search screen hides the navigation bar, so the page pushed over it has to bring the
        // bar back.
        QVERIFY(ui.nav->navigationBar()->isVisible());
        ui.nav->popViewControllerAnimated(false);
        QVERIFY(TestWait::until([&] { return screen->isAppeared(); }));
        QVERIFY(fx.probe());
        // Still 3 after the second appearance; a banner searched again would have made it 4.
        QCOMPARE(fx.api.count(kList), 3);
        QCOMPARE(request()->keyword(), "礼盒");
        QCOMPARE(ids(), expectedIds(fx, "礼盒"));
        // history() runs oldest first, the reverse of the table's rows.
        QCOMPARE(screen->history(), (QStringList{"精选", "礼盒"}));
    }

    // Grid sizes for the screen widths.
    void gridSizes_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<QSizeF>("tile");
        QTest::newRow("320") << 320 << QSizeF(145, 225);
        // Gaps and height grow with the width, 375 / 320 = 1.171875. The gaps take 30 * 1.171875 =
        // 35.15625, which leaves two tiles of 169.921875 each, 263.671875 high. At 320 the same
        // sum gives (320 - 30) / 2 = 145.
        QTest::newRow("375") << 375 << QSizeF((375 - 30 * 375 / 320.0) / 2, 225 * 375 / 320.0);
        QTest::newRow("414") << 414 << QSizeF((414 - 30 * 414 / 320.0) / 2, 225 * 414 / 320.0);
    }
    void gridSizes() {
        QFETCH(int, width);
        QFETCH(QSizeF, tile);
        Screen::setSize({width, 667});
        ApiFixture fx;
        fx.signIn();
        open(fx);
        CollectionView *cv = screen->cv();
        // The sort bar and the no-result cell take the full width and keep their heights of 50 and
        // 200 at every width; only the tiles are scaled.
        QCOMPARE(screen->sizeForItem(cv, {0, 0}), QSizeF(width, 50));
        QCOMPARE(screen->sizeForItem(cv, {1, 0}), tile);
        QCOMPARE(screen->sizeForItem(cv, {2, 0}), QSizeF(width, 200));
        QCOMPARE(screen->insetForSection(cv, 1), QMarginsF(10, 10, 10, 10));
        QCOMPARE(screen->insetForSection(cv, 0), QMarginsF());
        QCOMPARE(head()->geometry(), QRect(0, 0, width, 64));
        // The header takes the top 64, and the scene fills the rest: 667 - 64 = 603.
        QCOMPARE(screen->sceneView()->geometry(), QRect(0, 64, width, 667 - 64));
        QCOMPARE(cv->height(), 667 - 64);
        QVERIFY(!ui.nav->navigationBar()->isVisible());
        QCOMPARE(screen->scrollBtn()->parentWidget(), ui.window);
        // QRect::center() rounds to whole pixels, so the rectangle is converted first to get the
        // exact middle, 30 from the right and bottom edges of the window.
        QCOMPARE(QRectF(screen->scrollBtn()->geometry()).center(), QPointF(width - 30, 667 - 30));
    }

    // An empty result shows the sort bar and the no-result cell, which a result takes away.
    void anEmptyResultShowsTheSortBarAndTheNoResultCell() {
        ApiFixture fx;
        fx.signIn();
        open(fx);
        // Before any search the no-result cell is absent, so an empty list alone does not bring it
        // up.
        QCOMPARE(screen->cv()->numberOfItems(2), 0);
        search("无此商品");
        QVERIFY(settled(fx, 2));
        QVERIFY(gridShown());
        QCOMPARE(screen->cv()->numberOfSections(), 3);
        QCOMPARE(screen->cv()->numberOfItems(0), 1);
        QCOMPARE(screen->cv()->numberOfItems(1), 0);
        QCOMPARE(screen->cv()->numberOfItems(2), 1);
        QVERIFY(qobject_cast<SelSortfieldCell *>(screen->cv()->cellForItem({0, 0})));
        QVERIFY(qobject_cast<SearchNoResultCell *>(screen->cv()->cellForItem({2, 0})));
        // A tap on either opens nothing.
        screen->didSelectItem(screen->cv(), {0, 0});
        screen->didSelectItem(screen->cv(), {2, 0});
        QVERIFY(!Window::keyWindow()->findChild<ActionView *>());
        search("礼盒");
        QVERIFY(settled(fx, 3));
        QCOMPARE(ids().size(), 3);
        QCOMPARE(screen->cv()->numberOfItems(2), 0);
    }

    // The merchants' drop-down hangs over the sort bar under the header and hides all of it, at
    // every width: no strip of the bar shows under its last row.
    void theMerchantsCoverTheSortBar_data() {
        QTest::addColumn<int>("width");
        for (int width : {320, 375, 414})
            QTest::addRow("%d", width) << width;
    }
    void theMerchantsCoverTheSortBar() {
        QFETCH(int, width);
        // Set before open(), so that header, grid and drop-down are all laid out for this width.
        Screen::setSize({width, 667});
        ApiFixture fx;
        fx.signIn();
        open(fx);
        search("号");
        QVERIFY(settled(fx, 2));
        auto *bar = qobject_cast<SelSortfieldCell *>(screen->cv()->cellForItem({0, 0}));
        QVERIFY(bar && bar->isVisible());
        QTest::mouseClick(head()->b2(), Qt::LeftButton);
        Pickfold *drop = head()->dropDown();
        QVERIFY(drop);
        // The merchants fit in one row, the lowest the panel can be while it has any, so the bar
        // has to be covered by that row alone.
        QCOMPARE(drop->grid()->numberOfRows(0), 1);
        // The panel and the bar have different parents, so both are mapped into the window before
        // their edges are compared.
        const QRect panel(drop->mapTo(ui.window, QPoint()), drop->size());
        const QRect sortBar(bar->mapTo(ui.window, QPoint()), bar->size());
        QVERIFY2(panel.top() <= sortBar.top() && panel.bottom() >= sortBar.bottom(),
                 qPrintable(QStringLiteral("panel %1..%2, sort bar %3..%4")
                                .arg(panel.top())
                                .arg(panel.bottom())
                                .arg(sortBar.top())
                                .arg(sortBar.bottom())));
        QCOMPARE(panel.width(), width);
    }

    // The history table: an empty history is one centred row; entry rows highlight and search
    // again, the clear row does not; the table bounces only while the goods show.
    void theHistoryTable() {
        ApiFixture fx;
        fx.signIn();
        open(fx);
        SceneTableView *table = screen->tableView();
        QCOMPARE(table->numberOfRows(0), 1);
        auto *only = qobject_cast<SearchTableViewCell *>(table->cellForRow({0, 0}));
        QCOMPARE(only->textLabel()->text(), QStringLiteral("还没有搜索历史"));
        QVERIFY(only->textLabel()->alignment() & Qt::AlignHCenter);
        // The clear button may not have been made yet, as only a history with entries has a row
        // for it.
        QVERIFY(!screen->button() || !screen->button()->isVisible());
        QVERIFY(!screen->shouldHighlightRow(table, {0, 0}));
        QVERIFY(!table->bounces());
        search("精选");
        QVERIFY(settled(fx, 2));
        QVERIFY(table->bounces());
        search("礼盒");
        QVERIFY(settled(fx, 3));
        field()->setFocus();
        QCOMPARE(rows(), (QStringList{"礼盒", "精选", ""}));
        QCOMPARE(table->rectForRow({0, 0}).height(), 45);
        auto *cell = qobject_cast<SearchTableViewCell *>(table->cellForRow({0, 1}));
        QCOMPARE(cell->textLabel()->font().pixelSize(), 13);
        QVERIFY(cell->textLabel()->styleSheet().contains("137"));
        QVERIFY(screen->shouldHighlightRow(table, {0, 1}));
        QVERIFY(!screen->shouldHighlightRow(table, {0, 2}));
        QCOMPARE(screen->button()->geometry().size(), QSize(140, 25));
        QCOMPARE(screen->button()->y(), 10);
        // Selecting the clear row does nothing in itself; clearing belongs to the button inside
        // it.
        screen->didSelectRow(table, {0, 2});
        QVERIFY(historyShown());
        // Row 1 is the older of the two, 精选. Searched again it moves to the newest place, which is
        // the end of history() below.
        screen->didSelectRow(table, {0, 1});
        QVERIFY(settled(fx, 4));
        QCOMPARE(request()->keyword(), "精选");
        QCOMPARE(field()->text(), "精选");
        QVERIFY(gridShown());
        QCOMPARE(screen->history(), (QStringList{"礼盒", "精选"}));
    }

    // The demo's catalogue (--sample): titles share words, so that one keyword finds two pages
    // and one three goods; three merchants; the first category stands for all of them.
    void theSampleCatalogue_data() {
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QString>("categoryid");
        QTest::addColumn<int>("total");
        QTest::newRow("two pages") << "精选"
                                   << "0" << 30;
        QTest::newRow("three goods") << "礼盒"
                                     << "" << 3;
        QTest::newRow("none") << "无此商品"
                              << "0" << 0;
        // An empty keyword with the category for all finds the whole catalogue, 240 goods, of
        // which the reply still carries only the first 20.
        QTest::newRow("everything") << ""
                                    << "0" << 240;
        QTest::newRow("one category") << ""
                                      << "3" << 20;
    }
    void theSampleCatalogue() {
        QFETCH(QString, keyword);
        QFETCH(QString, categoryid);
        QFETCH(int, total);
        ApiFixture fx;
        fx.api.loadSampleData();
        fx.signIn();
        // The view model is driven without a screen, so one request is made and its reply can be
        // examined by itself.
        auto *vm = SceneModel::create<ProductViewModel>(this);
        ProductListRequest *call = vm->productListRequest();
        call->setKeyword(keyword);
        // An empty column leaves the category unset on the request, which is not the same as
        // asking for "0".
        if (!categoryid.isEmpty())
            call->setCategoryid(categoryid);
        call->setPageindex(1);
        vm->SEND_NO_CACHE_ACTION(call);
        QVERIFY(ApiFixture::waitForOutcome(call));
        QVERIFY(call->succeed());
        QCOMPARE(vm->productArray()->total().toInt(), total);
        // A page holds at most 20: a total of 30 gives 20 goods, a total of 3 gives 3.
        QCOMPARE(vm->productArray()->data().size(), qMin(total, 20));
        for (const Product *p : vm->productArray()->data()) {
            QVERIFY(p->title().contains(keyword));
            // Adding goods needs a positive whole number as id, so each sample entry must have
            // one.
            QVERIFY(p->itemid().toInt() > 0);
        }
        QCOMPARE(vm->advarrayArray()->advarray().size(), 3);
        QCOMPARE(vm->categoryArray()->category().first()->id(), "0");
        QCOMPARE(vm->categoryArray()->category().first()->name(), QStringLiteral("全部商品"));
    }

    // Through the app's own widgets from the start: sign-in, the home tab, the goods index, its
    // search button, a typed search, a merchant, "价格↑", a pull-up and an add from a tile's
    // sheet; the store tab's badge reads 1 and the history holds the keyword once the screen has
    // gone.
    void scenarioFromSignIn() {
        ApiFixture fx;
        // The sign-in is typed below and not done by signIn(), so the fixture's user is set here;
        // the check of the user's store at the end reads its openid.
        fx.user = &fx.api.makeUser("13800000000", "123456");
        FakeCatalogue::of(fx.api)->addAllCategory();
        HomeTab::startFresh();
        UserDefaults::standardUserDefaults()->setBool(true, "ProductTips");
        HomeTab tab;
        tab.open();
        QVERIFY(TestWait::until([&] {
            auto *flow = qobject_cast<NavigationController *>(tab.main->presentedViewController());
            return flow && qobject_cast<LoginViewController *>(flow->topViewController());
        }));
        auto *login = qobject_cast<LoginViewController *>(
            qobject_cast<NavigationController *>(tab.main->presentedViewController())->topViewController());
        QTest::keyClicks(login->userid(), "13800000000");
        QTest::keyClicks(login->userpwd(), "123456");
        QTest::mouseClick(login->btnLogin(), Qt::LeftButton);
        QVERIFY(TestWait::until([&] { return !tab.main->presentedViewController(); }));
        QVERIFY(tab.settled());
        tab.home->cv()->scrollToItem({1, 0}, false);
        auto *entries = qobject_cast<Cell2 *>(tab.home->cv()->cellForItem({1, 0}));
        QVERIFY(entries);
        QTest::mouseClick(entries->btn2, Qt::LeftButton);
        QVERIFY(TestWait::until([&] { return qobject_cast<ProductIndexViewController *>(tab.top()); }));
        auto *index = qobject_cast<ProductIndexViewController *>(tab.top());
        QVERIFY(TestWait::until([&] {
            // The goods index asks for the list itself. Its request is left to finish, so that it
            // does not mix with the counts that follow.
            return fx.api.count(kList) >= 1 && !index->productViewModel()->productListRequest()->sending();
        }));
        QTest::mouseClick(index->searchBarButton()->btn, Qt::LeftButton);
        QVERIFY(TestWait::until([&] { return qobject_cast<ProductSearchViewController *>(tab.top()); }));
        screen = qobject_cast<ProductSearchViewController *>(tab.top());
        QVERIFY(TestWait::until([&] { return screen->isAppeared() && screen->searchHistory()->isLoaded(); }));
        QVERIFY(!tab.nav()->navigationBar()->isVisible());
        // The index has already made list calls, so from here the counts are relative to this
        // number.
        const int atStart = fx.api.count(kList);

        typeText(field(), QStringLiteral("号"));
        QTest::keyClick(field(), Qt::Key_Return);
        QVERIFY(settled(fx, atStart + 1));
        QCOMPARE(ids().size(), 20);

        QTest::mouseClick(head()->b2(), Qt::LeftButton);
        Pickfold *drop = head()->dropDown();
        QVERIFY(drop);
        const auto cells =
            drop->grid()->rowView(0)->contentView()->findChildren<DropCell *>(Qt::FindDirectChildrenOnly);
        // The second cell is clicked, so at least two must exist.
        QVERIFY(cells.size() >= 2);
        MouseDrag::click(cells.at(1), cells.at(1)->rect().center());
        QCOMPARE(head()->selectKey(), "jd");
        QVERIFY(settled(fx, atStart + 2));
        QCOMPARE(fx.api.lastRequest(kList).field("advuid"), "jd");

        auto *bar = qobject_cast<SelSortfieldCell *>(screen->cv()->cellForItem({0, 0}));
        QVERIFY(bar);
        QPushButton *price = nullptr;
        // The button is found by its tag and not by its place in the bar.
        for (QPushButton *b : bar->arrBtn)
            if (SelSortfieldCell::tagOf(b) == 30002)
                price = b;
        QVERIFY(price);
        // Counted again, so that the waits below do not depend on how many calls the merchant's
        // choice made.
        const int beforeSort = fx.api.count(kList);
        QTest::mouseClick(price, Qt::LeftButton);
        QCOMPARE(price->text(), QStringLiteral("价格↑"));
        QVERIFY(settled(fx, beforeSort + 1));
        FakeRequest sorted = fx.api.lastRequest(kList);
        QCOMPARE(sorted.field("sortfield"), "priceasc");
        // The sort change keeps the merchant and the keyword and only goes back to page 1.
        QCOMPARE(sorted.field("advuid"), "jd");
        QCOMPARE(sorted.field("keyword"), QStringLiteral("号"));
        QCOMPARE(sorted.field("pageindex"), "1");

        pullUp();
        QVERIFY(settled(fx, beforeSort + 2));
        QCOMPARE(fx.api.lastRequest(kList).field("pageindex"), "2");
        QCOMPARE(ids().size(), 40);

        // Row 21 lies on the second page, which holds rows 20 to 39, so the add is tried on goods
        // that the pull-up brought.
        ProductActionView *sheet = sheetOf(21);
        QVERIFY(sheet);
        // Noted before the click, for the comparison with the user's store after the add.
        const QString added = screen->mArrData().at(21)->itemid();
        sheet->b1->click();
        QVERIFY(TestWait::until([&] { return tab.storeBadge() == "1"; }));
        QVERIFY(FakeCatalogue::of(fx.api)->storeOf(fx.user->openid).contains(added));

        // leave() cannot serve here, because it watches the navigation of the plain window while
        // this screen sits in the home tab's.
        QTest::mouseClick(head()->cancel2(), Qt::LeftButton);
        QVERIFY(TestWait::until([&] { return tab.top() == index; }));
        QVERIFY(tab.nav()->navigationBar()->isVisible());
        ObjectCache::sharedCache()->waitForPendingWork();
        QCOMPARE(
            ObjectCache::sharedCache()->objectForKeyBlocking(UserInfo::cacheKey("search_history")).toArray(),
            QJsonArray{QStringLiteral("号")});
        // The window belongs to the HomeTab fixture, so the pointer is dropped by hand before that
        // fixture closes.
        screen = nullptr;
        tab.close();
    }
};

SF_TEST_MAIN(TestGoodsSearch)
#include "tst_goods_search.moc"

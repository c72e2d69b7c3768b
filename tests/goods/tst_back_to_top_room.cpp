/*
 * Scrolls the lists that have a back-to-top button and checks that this button keeps its place,
 * covers no text or control of a row and goes away when something is laid over the list. There are
 * two ways to a list: open() pushes one of a few screens over a plain root and waits for its first
 * page, while openInFrame() builds the app's tab frame, puts the screen in its place there and
 * returns its button. The geometry helpers then compare button and rows in the coordinates of the
 * window in use. Screen size and sign-in are set before a screen is made, and cleanup() takes down
 * both kinds of window.
 */
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <optional>

#include "app/MainStoryboard.h"
#include "app/MainViewController.h"
#include "fakeapi/routes/GoodsRoutes.h"
#include "fakeapi/routes/StoreRoutes.h"
#include "framework/SceneTableView.h"
#include "framework/UserInfo.h"
#include "goods/Banner.h"
#include "goods/Cell5.h"
#include "goods/ProductIndexViewController.h"
#include "goods/ProductListRequest.h"
#include "goods/ProductSearchHeadView.h"
#include "goods/ProductViewController.h"
#include "goods/ProductViewModel.h"
#include "goods/SearchHistory.h"
#include "goods/SelConditionCell.h"
#include "goods/SideKindView.h"
#include "goods/taobao/ALProductCVCell.h"
#include "goods/taobao/ALProductListRequest.h"
#include "goods/taobao/ALProductSearchViewController.h"
#include "goods/taobao/ALProductViewController.h"
#include "goods/taobao/ALProductViewModel.h"
#include "goods/taobao/DataBaseSimple.h"
#include "platform/image/ImageLoader.h"
#include "platform/store/UserDefaults.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Animation.h"
#include "platform/ui/CollectionCell.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TableCell.h"
#include "platform/ui/Window.h"
#include "support/ApiFixture.h"
#include "support/MouseDrag.h"
#include "support/RegisteredScreens.h"
#include "support/Screenshot.h"
#include "support/ShownScreen.h"
#include "support/TestMain.h"
#include "widgets/NavSearchBar.h"
#include "widgets/ScrollBtn.h"

namespace {
// The screens whose lists have a back-to-top button, by their storyboard identifiers.
const QStringList kListsWithTheButton{"IndexViewController",           "KestrelhubViewController",
                                      "ProductIndexViewController",    "ProductViewController",
                                      "ProductSearchViewController",   "ALProductViewController",
                                      "ALProductSearchViewController", "ALCollectListViewController"};
// The list calls that open() counts: Taobao kinds ask the second, the other kinds the first.
const QString kCatalogue = QStringLiteral("/dt/sys/item/list/v1");
const QString kTaobao = QStringLiteral("/dt/sys/item/bclist/v1");
} // namespace

// The lists with a back-to-top button, in a shown window against the local server: at the end
// of the list the last row's button lies clear of the back-to-top button and takes the click.
class TestBackToTopRoom : public QObject {
    Q_OBJECT

    ShownScreen ui;

    // The screen of that kind pushed over a plain root, its first page shown.
    BaseViewController *open(ApiFixture &fx, const QString &kind) {
        ui.show(new ViewController);
        BaseViewController *screen = nullptr;
        // The last branch takes every other name, so a mistyped kind opens the Taobao search.
        if (kind == "goods index") {
            screen = ui.make<ProductIndexViewController>("ProductIndexViewController");
        } else if (kind == "zone list") {
            screen = ui.make<ProductViewController>("ProductViewController");
            // Set before the push, so that the screen has its banner by the time it is shown and
            // asks for its goods.
            screen->setProperty("banner",
                                QVariant::fromValue<QObject *>(Model::initModelFromDictionary<Banner>(
                                    QJsonObject{{"name", "女装专区"}}, screen)));
        } else if (kind == "Taobao list") {
            screen = ui.make<ALProductViewController>("ALProductViewController");
        } else {
            screen = ui.make<ALProductSearchViewController>("ALProductSearchViewController");
        }
        ui.nav->pushViewController(screen, false);
        if (auto *search = qobject_cast<ALProductSearchViewController *>(screen)) {
            // A search has no rows until a query is sent. Typing waits until the screen has
            // appeared and its history is loaded, so that neither happens in the middle of the
            // query.
            if (!TestWait::until([&] { return search->isAppeared() && search->searchHistory()->isLoaded(); }))
                return nullptr;
            QLineEdit *field = search->productSearchHeadView()->sb()->tf();
            field->setFocus();
            // Chinese text comes from an input method, so each character is sent as a commit
            // event, one after the other; Return then starts the search.
            for (const QChar c : QStringLiteral("淘宝")) {
                QInputMethodEvent commit;
                commit.setCommitString(QString(c));
                QApplication::sendEvent(field, &commit);
            }
            QTest::keyClick(field, Qt::Key_Return);
        }
        // Covers both "Taobao list" and "Taobao search".
        const QString path = kind.startsWith("Taobao") ? kTaobao : kCatalogue;
        // Every list call heard, the last one too (the goods index may ask page 1 again as it
        // opens): a reply heard during a click lays the grid out anew under the pointer.
        if (!TestWait::until([&] { return fx.api.count(path) >= 1 && rows(screen) == 20; }, 10000) ||
            !fx.probe() || !TestWait::until([&] { return !listSending(screen); }, 10000))
            return nullptr;
        return screen;
    }
    // Meant for the screens open() makes. The last cast is used unchecked, so a further kind needs
    // its own branch before it.
    static bool listSending(BaseViewController *screen) {
        if (auto *taobao = qobject_cast<ALProductViewController *>(screen))
            return taobao->alProductViewModel()->alProductListRequest()->sending();
        if (auto *grid = qobject_cast<CatalogueGridViewController *>(screen))
            return grid->productViewModel()->productListRequest()->sending();
        return qobject_cast<ALProductSearchViewController *>(screen)
            ->alProductViewModel()
            ->alProductListRequest()
            ->sending();
    }
    // For grids and searches only; the Taobao list scrolls a table and goes through
    // scrolledList().
    static CollectionView *listOf(BaseViewController *screen) {
        if (auto *grid = qobject_cast<CatalogueGridViewController *>(screen))
            return grid->cv();
        return qobject_cast<GoodsSearchViewController *>(screen)->cv();
    }
    // The list the back-to-top button scrolls, a table or a grid.
    static ScrollView *scrolledList(BaseViewController *screen) {
        if (auto *taobao = qobject_cast<ALProductViewController *>(screen))
            return taobao->tbv();
        return listOf(screen);
    }
    // Asks the screen for its own button, whereas buttonOn() finds one among the app's widgets
    // without knowing the kind of screen.
    static ScrollBtn *buttonOf(BaseViewController *screen) {
        if (auto *taobao = qobject_cast<ALProductViewController *>(screen))
            return taobao->scrollBtn();
        if (auto *grid = qobject_cast<CatalogueGridViewController *>(screen))
            return grid->scrollBtn();
        return qobject_cast<GoodsSearchViewController *>(screen)->scrollBtn();
    }
    // Counts the rows in the screen's data, not the cells drawn, so open() can tell a full page
    // from the few rows in view.
    static int rows(BaseViewController *screen) {
        if (auto *taobao = qobject_cast<ALProductViewController *>(screen))
            return int(taobao->mArrData().size());
        if (auto *grid = qobject_cast<CatalogueGridViewController *>(screen))
            return int(grid->goods().size());
        return int(qobject_cast<GoodsSearchViewController *>(screen)->mArrData().size());
    }
    // The button of the list's last row: a tile's add button, a Taobao row's buy button.
    static QPushButton *lastRowsButton(BaseViewController *screen) {
        CollectionView *cv = listOf(screen);
        // Goes from the last section back past empty ones: with 20 items in section 0 and none in
        // section 1, the answer is item 19 of section 0. When the cell found is of neither kind
        // the search goes on to an earlier section, and it may end in null.
        for (int section = cv->numberOfSections() - 1; section >= 0; --section) {
            if (cv->numberOfItems(section) == 0)
                continue;
            CollectionCell *cell = cv->cellForItem({section, cv->numberOfItems(section) - 1});
            if (auto *tile = qobject_cast<Cell5 *>(cell))
                return tile->btnAdd;
            if (auto *row = qobject_cast<ALProductCVCell *>(cell))
                return row->btnBug;
        }
        return nullptr;
    }

    // The app's frame, signed in; the screen at its place in it: a tab's root, or pushed on the
    // home tab's stack (a search with its results for a query).
    Window *frame = nullptr;
    // Deleted by cleanup() in its own right, after the frame.
    MainViewController *main = nullptr;
    // The frame once openInFrame() has made it, otherwise the window of `ui`. The helpers below
    // measure in this window, so they serve both ways of opening a screen.
    QWidget *shownIn() const { return frame ? static_cast<QWidget *>(frame) : ui.window; }
    // Null when the main controller cannot be made, when a search does not get ready, or when no
    // button turns up before the wait ends.
    ScrollBtn *openInFrame(const QString &identifier) {
        frame = new Window;
        main = qobject_cast<MainViewController *>(
            Storyboard::storyboardWithName("Main")->instantiateInitialViewController());
        if (!main)
            return nullptr;
        frame->setRootViewController(main);
        frame->makeKeyAndVisible();
        // A widget gets the keyboard focus only in the active window, and the search field needs
        // it for typing.
        QApplication::setActiveWindow(frame);
        ViewController *screen = nullptr;
        // The roots of the first two tabs are already in the frame and are not pushed; the second
        // tab only has to be selected. Every other screen goes onto the home tab's stack.
        if (identifier == "IndexViewController") {
            screen = main->rootOfTab(0);
        } else if (identifier == "KestrelhubViewController") {
            main->setSelectedIndex(1);
            screen = main->rootOfTab(1);
        } else {
            screen =
                Storyboard::storyboardWithName("Main")->instantiateViewControllerWithIdentifier(identifier);
            if (identifier == "ProductViewController")
                screen->setProperty("banner",
                                    QVariant::fromValue<QObject *>(Model::initModelFromDictionary<Banner>(
                                        QJsonObject{{"name", "女装专区"}}, screen)));
            main->rootOfTab(0)->navigationController()->pushViewController(screen, false);
            if (auto *search = qobject_cast<GoodsSearchViewController *>(screen)) {
                if (!TestWait::until(
                        [&] { return search->isAppeared() && search->searchHistory()->isLoaded(); }))
                    return nullptr;
                // Both searches pass the cast above, so the query is chosen by the narrower type.
                const bool taobao = qobject_cast<ALProductSearchViewController *>(screen);
                typeQuery(search->productSearchHeadView()->sb()->tf(),
                          taobao ? QStringLiteral("淘宝") : QStringLiteral("女装"));
            }
        }
        ScrollBtn *button = nullptr;
        // The condition assigns while it tests, so `button` ends up with what the last look found,
        // null if the wait ran out.
        TestWait::until([&] { return (button = buttonOn(screen)) != nullptr; });
        return button;
    }
    static void typeQuery(QLineEdit *field, const QString &query) {
        field->setFocus();
        for (const QChar c : query) {
            QInputMethodEvent commit;
            commit.setCommitString(QString(c));
            QApplication::sendEvent(field, &commit);
        }
        QTest::keyClick(field, Qt::Key_Return);
    }
    // The back-to-top button of the screen's list, wherever it lies.
    static ScrollBtn *buttonOn(ViewController *screen) {
        // Checked first, so view() is asked for only on a screen that has loaded it.
        if (!screen->isViewLoaded())
            return nullptr;
        // The button need not lie inside the screen's view, so all widgets are looked through and
        // the match is made by the list the button scrolls. A button with no list yet is passed
        // over.
        for (QWidget *widget : QApplication::allWidgets())
            if (auto *button = qobject_cast<ScrollBtn *>(widget);
                button && button->tbvOrCv() && screen->view()->isAncestorOf(button->tbvOrCv()))
                return button;
        return nullptr;
    }
    // The rect is already cut to the list, so it covers only what is in sight; the text serves the
    // failure messages. Scrolling moves and reuses cells, so parts are gathered anew for each look
    // and not kept.
    struct RowPart {
        const QWidget *widget;
        QString text;
        QRect rect;
    };
    // What the rows show a person: their texts and their controls, in the frame's coordinates.
    static bool inARow(const QWidget *widget) {
        // The walk starts at the widget itself, so a cell counts as being in a row too. Grid and
        // table cells both end it.
        for (const QWidget *up = widget; up; up = up->parentWidget())
            if (qobject_cast<const CollectionCell *>(up) || qobject_cast<const TableCell *>(up))
                return true;
        return false;
    }
    QList<RowPart> rowParts(ScrollView *list) const {
        // List and parts are mapped to the same window before they are cut against each other.
        // With the list's top at y 64, a label at y 50 and 30 high keeps its 16 points from 64 to
        // 79; a part wholly outside comes out empty and is left out below.
        const QRect listRect(list->mapTo(shownIn(), QPoint(0, 0)), list->size());
        QList<RowPart> parts;
        for (QWidget *part : list->findChildren<QWidget *>()) {
            if (!inARow(part))
                continue;
            QString text;
            // An empty label fails this test and the next, and is skipped as it shows nothing. A
            // button counts even without text, since it can be tapped.
            if (auto *label = qobject_cast<QLabel *>(part); label && !label->text().isEmpty())
                text = label->text();
            else if (auto *control = qobject_cast<QAbstractButton *>(part))
                text = QStringLiteral("button \"%1\"").arg(control->text());
            else
                continue;
            const QRect rect = QRect(part->mapTo(shownIn(), QPoint(0, 0)), part->size()) & listRect;
            if (part->isVisible() && !rect.isEmpty())
                parts << RowPart{part, text, rect};
        }
        return parts;
    }
    // Whether a row's part shows at a point of the frame, the back-to-top button aside: what lies
    // there is the part, in it, or (for a part that lets taps through) the row holding it.
    bool showsAt(ScrollBtn *top, const QWidget *part, const QPoint &at) const {
        // childAt() passes over widgets that are transparent for mouse events, so for this one
        // lookup the button is made so and the row beneath is found. It must be set back at once,
        // or later clicks would go through the button as well.
        top->setAttribute(Qt::WA_TransparentForMouseEvents, true);
        const QWidget *under = shownIn()->childAt(at);
        top->setAttribute(Qt::WA_TransparentForMouseEvents, false);
        return under && (under == part || part->isAncestorOf(under) || under->isAncestorOf(part));
    }
    // A row's text or control in sight under the button, or nothing.
    QString rowPartUnder(ScrollBtn *top, ScrollView *list) const {
        // Gathered once for the whole scan, as it walks every widget in the list. The points lie 2
        // apart: a button of 40 x 40 gives 20 x 20, or 400 of them.
        const QList<RowPart> parts = rowParts(list);
        const QRect topRect = top->geometry();
        for (int y = topRect.top(); y <= topRect.bottom(); y += 2)
            for (int x = topRect.left(); x <= topRect.right(); x += 2)
                for (const RowPart &part : parts)
                    if (part.rect.contains(x, y) && showsAt(top, part.widget, QPoint(x, y)))
                        return QStringLiteral("\"%1\" at %2,%3").arg(part.text).arg(x).arg(y);
        return {};
    }
    // A row's text or control in the list's lowest 200 points that does not show at its middle.
    QString rowPartHiddenAtTheFoot(ScrollBtn *top, ScrollView *list) const {
        const QRect listRect(list->mapTo(shownIn(), QPoint(0, 0)), list->size());
        // Judged at the middle of what is in sight, so a row cut by the list's edge is measured by
        // the rest of it. With the list's bottom at y 479, middles at 279 or lower down count.
        // showsAt() sets the back-to-top button aside, so what turns up here is covered by
        // something else.
        for (const RowPart &part : rowParts(list)) {
            const QPoint middle = part.rect.center();
            if (middle.y() >= listRect.bottom() - 200 && !showsAt(top, part.widget, middle))
                return QStringLiteral("\"%1\" at %2,%3").arg(part.text).arg(middle.x()).arg(middle.y());
        }
        return {};
    }

private slots:
    void initTestCase() {
        Animation::setScale(0);
        MainStoryboard::registerAll();
    }
    // Runs before each data row, ahead of any screen, so all of them start from the same three
    // settings and a cleaned database.
    void init() {
        UserDefaults::standardUserDefaults()->setBool(true, "ProductTips");
        UserDefaults::standardUserDefaults()->setBool(true, "IndexTips");
        UserDefaults::standardUserDefaults()->setBool(true, "KSHTips");
        DataBaseSimple::shareInstance()->cleanDB();
    }
    void cleanup() {
        AlertView::dismissAll();
        // Deleting null does nothing, so tests that never built the frame pass through here as
        // well. The pointers are then cleared, which also turns shownIn() back to the window of
        // `ui`.
        delete frame;
        delete main;
        frame = nullptr;
        main = nullptr;
        MainViewController::resetCounts();
        ui.close();
        DataBaseSimple::reset();
        ImageLoader::shared()->clearMemory();
        UserInfo::clear();
    }

    void theLastRowsButtonIsClearOfTheBackToTopButton_data() {
        // Three kinds at two sizes make six rows, named like "goods index 320x480". These kinds
        // all scroll a grid, which lastRowsButton() needs.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QSize>("screenSize");
        for (const char *kind : {"goods index", "zone list", "Taobao search"})
            for (const QSize size : {QSize(320, 480), QSize(414, 736)})
                QTest::addRow("%s %dx%d", kind, size.width(), size.height()) << QString(kind) << size;
    }
    void theLastRowsButtonIsClearOfTheBackToTopButton() {
        QFETCH(QString, kind);
        QFETCH(QSize, screenSize);
        // Set before open(), so that the screen is laid out for this size from the start.
        Screen::setSize(screenSize);
        ApiFixture fx;
        fx.signIn();
        BaseViewController *screen = open(fx, kind);
        QVERIFY(screen);
        CollectionView *cv = listOf(screen);
        ScrollBtn *top = buttonOf(screen);
        // The second round starts after the button has taken the list back to the top, which
        // catches a place that is right only the first time.
        for (int round = 1; round <= 2; ++round) {
            // At the end of the list, where the wheel or a drag leaves it.
            cv->setContentOffset(cv->maximumContentOffset());
            QTRY_VERIFY(top->isVisible());
            QPushButton *button = lastRowsButton(screen);
            QVERIFY(button);
            QVERIFY(button->isVisible());
            // The two buttons have different parents, so both rects are mapped to the window
            // before they are compared. They may touch but not share a point: a row's button
            // ending at y 399 is clear of one starting at 400.
            const QRect buttonRect(button->mapTo(ui.window, QPoint(0, 0)), button->size());
            const QRect topRect(top->mapTo(ui.window, QPoint(0, 0)), top->size());
            saveScreenshot(ui.window, QStringLiteral("back-to-top-%1-%2x%3")
                                          .arg(QString(kind).replace(' ', '-'))
                                          .arg(screenSize.width())
                                          .arg(screenSize.height()));
            QVERIFY2(
                !buttonRect.intersects(topRect),
                qPrintable(QString("round %1: the row's button at y %2-%3, the back-to-top button at %4-%5")
                               .arg(round)
                               .arg(buttonRect.top())
                               .arg(buttonRect.bottom())
                               .arg(topRect.top())
                               .arg(topRect.bottom())));
            // A click there reaches it (an added tile's button stays where it is, disabled).
            QCOMPARE(ui.window->childAt(buttonRect.center()), static_cast<QWidget *>(button));
            if (button->isEnabled()) {
                QSignalSpy clicked(button, &QPushButton::clicked);
                MouseDrag::click(button, button->rect().center());
                QCOMPARE(clicked.size(), 1);
                // Lets the click's request be answered and then takes away any alert it raised,
                // which could otherwise stand in the way of the click on the back-to-top button.
                QVERIFY(fx.probe());
                AlertView::dismissAll();
            }
            // Back to the top by the button itself, there again once the add's spinner has gone.
            QTRY_VERIFY(top->isVisible());
            MouseDrag::click(top, top->rect().center());
            // Any offset up to 10 counts as the top, and there the button has to hide again.
            QTRY_VERIFY(cv->contentOffset().y() <= 10);
            QTRY_VERIFY(!top->isVisible());
        }
    }

    // Every list with a back-to-top button, in the app's frame signed in against the local
    // server, at the four sizes: down the whole list a few points at a time and up again (the
    // goods index's and the Taobao list's bars hide and come back on the way), twice. The
    // button keeps one place wherever it shows; under it no row's text or control is in sight
    // (so a tap there reaches none); at the end of the list the last row is clear of it.
    void theButtonKeepsOnePlaceOverNoRowsTextOrControl_data() {
        // Eight lists at four sizes make 32 rows.
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<QSize>("screenSize");
        for (const QString &id : kListsWithTheButton)
            for (const QSize size : {QSize(320, 480), QSize(320, 568), QSize(375, 667), QSize(414, 736)})
                QTest::addRow("%s %dx%d", qPrintable(id), size.width(), size.height()) << id << size;
    }
    void theButtonKeepsOnePlaceOverNoRowsTextOrControl() {
        QFETCH(QString, identifier);
        QFETCH(QSize, screenSize);
        Screen::setSize(screenSize);
        ApiFixture fx;
        fx.signIn();
        // Fills the user's store and collection with 40 entries each, so that lists drawn from
        // them are long enough to scroll. The collected ids are padded to four digits: 7 becomes
        // AL0007.
        FakeStore::of(fx.api)->fillStore(fx.user->openid, 40);
        for (int n = 1; n <= 40; ++n)
            FakeCatalogue::of(fx.api)->collect(fx.user->openid,
                                               QStringLiteral("AL%1").arg(n, 4, 10, QChar('0')));
        ScrollBtn *top = openInFrame(identifier);
        QVERIFY(top);
        ScrollView *list = top->tbvOrCv();
        // Waits for the rows to be loaded and leaves room for the walk, which starts at 1001: an
        // end just past 1600 still gives about 47 steps each way.
        QVERIFY(TestWait::until([&] { return list->maximumContentOffset().y() > 1600; }, 10000));
        QVERIFY(fx.probe());
        const bool barsSlide =
            identifier == "ProductIndexViewController" || identifier == "ALProductViewController";
        for (int round = 1; round <= 2; ++round) {
            // Empty until the button first shows in this round; every later sighting must match
            // that rect exactly.
            std::optional<QRect> place;
            int steps = 0, shown = 0;
            bool barsHidden = false, barsShown = false;
            // Read once a round, so a list that grows on the way is walked only as far as it
            // reached here.
            const qreal end = list->maximumContentOffset().y();
            QList<qreal> offsets;
            // The way up starts from the end itself, so it usually stops at other offsets than the
            // way down. With an end of 1700 the way down finishes at 1690, and the way up goes
            // 1700, 1687 and so on to 1011.
            for (qreal y = 1001; y <= end; y += 13)
                offsets << y;
            for (qreal y = end; y > 1001; y -= 13)
                offsets << y;
            for (const qreal y : offsets) {
                list->setContentOffset(QPointF(0, y));
                // Lets the layout and the queued events of this scroll run first; without it the
                // geometry of the step before could be read.
                QCoreApplication::processEvents();
                ++steps;
                // The conditional picks which of the two flags is set. The bar counts as hidden
                // when it is wholly above the top edge: 44 high at y -44, its bottom is -1.
                if (NavigationController *nav = main->rootOfTab(0)->navigationController())
                    (nav->navigationBar()->geometry().bottom() < 0 ? barsHidden : barsShown) = true;
                // A step without the button has nothing to compare, but it still counts in `steps`
                // for the share checked after the walk.
                if (!top->isVisible())
                    continue;
                ++shown;
                if (!place)
                    place = top->geometry();
                QVERIFY2(top->geometry() == *place,
                         qPrintable(QString("round %1, offset %2: at %3,%4, first at %5,%6")
                                        .arg(round)
                                        .arg(y)
                                        .arg(top->x())
                                        .arg(top->y())
                                        .arg(place->x())
                                        .arg(place->y())));
                const QString covered = rowPartUnder(top, list);
                QVERIFY2(
                    covered.isEmpty(),
                    qPrintable(
                        QString("round %1, offset %2: %3 under the button").arg(round).arg(y).arg(covered)));
            }
            // Without this a button that hardly ever shows would pass the checks above. It must be
            // there at nine steps in ten: of 94 steps 85 are enough (850 against 846) and 84 are
            // not.
            QVERIFY2(
                shown * 10 >= steps * 9,
                qPrintable(QString("round %1: shown at %2 of %3 steps").arg(round).arg(shown).arg(steps)));
            // If the bars never moved, the walk would have proved nothing about the button's place
            // while they do.
            if (barsSlide)
                QVERIFY2(barsHidden && barsShown, "the bars did not both hide and come back");
            // At the end of the list every row in its foot shows whole.
            list->setContentOffset(list->maximumContentOffset());
            QCoreApplication::processEvents();
            QTRY_VERIFY(top->isVisible());
            const QString hidden = rowPartHiddenAtTheFoot(top, list);
            QVERIFY2(hidden.isEmpty(),
                     qPrintable(QString("round %1: %2 out of sight").arg(round).arg(hidden)));
            saveScreenshot(frame, QStringLiteral("back-to-top-place-%1-%2x%3")
                                      .arg(identifier)
                                      .arg(screenSize.width())
                                      .arg(screenSize.height()));
            // Ends the round at the top with the button hidden, so the next one starts as this one
            // did.
            MouseDrag::click(top, top->rect().center());
            QTRY_VERIFY(list->contentOffset().y() <= 10);
            QTRY_VERIFY(!top->isVisible());
        }
    }

    // The guard: a registered screen whose list has a back-to-top button has its rows above.
    void everyListWithTheButtonIsInTheTable_data() { RegisteredScreens::addRows(); }
    void everyListWithTheButtonIsInTheTable() {
        QFETCH(QString, identifier);
        ApiFixture fx;
        fx.signIn();
        Window window;
        ViewController *screen = RegisteredScreens::make(identifier);
        QVERIFY(screen);
        // A screen that holds other screens is not judged itself. It was never put into the
        // window, so it is deleted here, while the others leave through takeDown().
        if (RegisteredScreens::holdsScreens(screen)) {
            delete screen;
            return;
        }
        RegisteredScreens::show(window, screen);
        QVERIFY(fx.probe());
        // Read while the screen is still up and judged only after takeDown(), because a failing
        // check leaves the function at once.
        const bool hasButton = buttonOn(screen) != nullptr;
        RegisteredScreens::takeDown(window);
        // The table has to match in both directions: a screen with the button must be listed, and
        // a listed screen must have the button.
        QVERIFY2(!hasButton || kListsWithTheButton.contains(identifier),
                 qPrintable(identifier + " has a back-to-top button and no rows"));
        QVERIFY2(hasButton || !kListsWithTheButton.contains(identifier),
                 qPrintable(identifier + " has rows and no back-to-top button"));
    }

    // Something laid over the list (the search history, the open platform list) hides the
    // button; closed again, the button is back over the list, clear of its controls.
    void theButtonShowsOnlyOverItsList_data() {
        // The goods index is covered by its platform list, the Taobao search by its history. A
        // further kind would need its own branch in the test, whose else part takes the screen for
        // a Taobao search.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QSize>("screenSize");
        for (const char *kind : {"goods index", "Taobao search"})
            for (const QSize size : {QSize(320, 480), QSize(375, 667)})
                QTest::addRow("%s %dx%d", kind, size.width(), size.height()) << QString(kind) << size;
    }
    void theButtonShowsOnlyOverItsList() {
        QFETCH(QString, kind);
        QFETCH(QSize, screenSize);
        Screen::setSize(screenSize);
        ApiFixture fx;
        fx.signIn();
        BaseViewController *screen = open(fx, kind);
        QVERIFY(screen);
        ScrollView *list = scrolledList(screen);
        ScrollBtn *top = buttonOf(screen);
        // Near the top the button is hidden anyway, so the list is scrolled well down first; only
        // then does its going away say something about what covers the list.
        list->setContentOffset(QPointF(0, 1500));
        QTRY_VERIFY(top->isVisible());
        // Opened and closed twice, so that anything left over from the first time shows in the
        // second.
        for (int round = 1; round <= 2; ++round) {
            if (auto *index = qobject_cast<ProductIndexViewController *>(screen)) {
                index->selConditionView()->selBtn6->click();
                QTRY_VERIFY(index->sideKindView()->isShow);
                saveScreenshot(ui.window, QStringLiteral("back-to-top-under-platforms-%1x%2")
                                              .arg(screenSize.width())
                                              .arg(screenSize.height()));
                QTRY_VERIFY2(!top->isVisible(),
                             qPrintable(QString("round %1: over the platforms").arg(round)));
                // Closed by a tap on the dimmed grid beside it.
                MouseDrag::click(ui.window, QPoint(20, screenSize.height() - 20));
                QTRY_VERIFY(!index->sideKindView()->isShow);
            } else {
                auto *search = qobject_cast<ALProductSearchViewController *>(screen);
                QLineEdit *field = search->productSearchHeadView()->sb()->tf();
                // A tap in the field lays the history table over the results, and the cancel
                // button takes it away again.
                MouseDrag::click(field, field->rect().center());
                QTRY_VERIFY(search->tableView()->isVisible());
                QTRY_VERIFY2(!top->isVisible(), qPrintable(QString("round %1: over the history").arg(round)));
                saveScreenshot(ui.window, QStringLiteral("back-to-top-under-history-%1x%2")
                                              .arg(screenSize.width())
                                              .arg(screenSize.height()));
                QPushButton *cancel = search->productSearchHeadView()->cancel();
                MouseDrag::click(cancel, cancel->rect().center());
                QTRY_VERIFY(!search->tableView()->isVisible());
            }
            QTRY_VERIFY2(top->isVisible(), qPrintable(QString("round %1: back over the list").arg(round)));
            // No frame was made in this test, so the parts are measured in the window of `ui`.
            const QString covered = rowPartUnder(top, list);
            QVERIFY2(covered.isEmpty(), qPrintable(covered + " under the button"));
        }
    }
};

SF_TEST_MAIN(TestBackToTopRoom)
#include "tst_back_to_top_room.moc"

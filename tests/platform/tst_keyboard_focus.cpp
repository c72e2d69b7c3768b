#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "platform/ui/Animation.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Covering.h"
#include "platform/ui/FocusChain.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Window.h"
#include "support/KeySteps.h"
#include "support/TestMain.h"

namespace {
// A screen whose controls are made in another order than they read: a field and a button on
// one row, a button below them, and words that are no control.
class FormScreen : public ViewController {
    Q_OBJECT
public:
    QPushButton *below = nullptr;
    QPushButton *right = nullptr;
    QLineEdit *field = nullptr;

protected:
    void viewDidLoad() override {
        below = new QPushButton("below", view());
        below->setGeometry(20, 300, 100, 40);
        right = new QPushButton("right", view());
        right->setGeometry(200, 100, 100, 40);
        field = new QLineEdit(view());
        field->setGeometry(20, 105, 150, 30);
        new QLabel("words", view());
    }
};

class RowSource : public TableViewDataSource, public TableViewDelegate {
public:
    int rows = 3;
    QList<IndexPath> selected;
    int numberOfRows(TableView *, int) override { return rows; }
    TableCell *cellForRow(TableView *table, const IndexPath &) override {
        return table->dequeueReusableCell("row");
    }
    void didSelectRow(TableView *, const IndexPath &ip) override { selected << ip; }
};

class ItemSource : public CollectionViewDataSource, public CollectionViewDelegate {
public:
    QList<IndexPath> selected;
    int numberOfItems(CollectionView *, int) override { return 4; }
    CollectionCell *cellForItem(CollectionView *cv, const IndexPath &) override {
        return cv->dequeueReusableCell("item");
    }
    void didSelectItem(CollectionView *, const IndexPath &ip) override { selected << ip; }
};

} // namespace

using KeySteps::chain;
using KeySteps::focus;
using KeySteps::press;
using KeySteps::tabTo;

class KeyboardFocusTest : public QObject {
    Q_OBJECT
    Window *window = nullptr;
    TabBarController *frame = nullptr;
    FormScreen *home = nullptr;
    FormScreen *second = nullptr;
    NavigationController *homeNav = nullptr;

    // Two tabs of form screens in a shown window, the keyboard on the first screen.
    void showFrame() {
        window = new Window;
        frame = new TabBarController;
        home = new FormScreen;
        second = new FormScreen;
        homeNav = new NavigationController(home);
        auto *secondNav = new NavigationController(second);
        homeNav->tabBarItem()->setTitle("home");
        secondNav->tabBarItem()->setTitle("second");
        frame->setViewControllers({homeNav, secondNav});
        window->setRootViewController(frame);
        window->makeKeyAndVisible();
        QApplication::setActiveWindow(window);
    }

private slots:
    void initTestCase() { Animation::setScale(0); }
    void cleanup() {
        delete window;
        delete frame;
        window = nullptr;
        frame = nullptr;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Tab reads the shown screen from the top left, row by row, then the tab bar's items, and
    // goes round; Shift+Tab goes back the same way.
    void tabReadsTheScreenThenTheTabBar() {
        showFrame();
        QCOMPARE(focus(), home->view());
        TabBar *bar = frame->tabBar();
        const QList<QWidget *> forward = chain(window, 4);
        QCOMPARE(forward, (QList<QWidget *>{home->field, home->right, home->below, bar}));
        QCOMPARE(bar->focusedIndex(), 0);
        press(window, Qt::Key_Tab);
        QCOMPARE(focus(), bar);
        QCOMPARE(bar->focusedIndex(), 1);
        press(window, Qt::Key_Tab);
        QCOMPARE(focus(), home->field);

        press(window, Qt::Key_Backtab);
        QCOMPARE(focus(), bar);
        QCOMPARE(bar->focusedIndex(), 1);
        press(window, Qt::Key_Backtab);
        QCOMPARE(bar->focusedIndex(), 0);
        QCOMPARE(chain(window, 3, Qt::Key_Backtab),
                 (QList<QWidget *>{home->below, home->right, home->field}));
        // A click on a button leaves the focus where it was (the keyboard stays up).
        QTest::mouseClick(home->right, Qt::LeftButton);
        QCOMPARE(focus(), home->field);
    }

    // A screen that lies under a see-through bar (a picture at its top) reads after the bar.
    void barReadsBeforeTheScreenUnderIt() {
        showFrame();
        auto *under = new FormScreen;
        under->setExtendsUnderTopBar(true);
        auto *bell = new QPushButton("bell");
        bell->resize(30, 30);
        under->navigationItem()->setRightBarButtonItem(new BarButtonItem(bell, under));
        homeNav->pushViewController(under, true);
        auto *picture = new QPushButton("picture", under->view());
        picture->setGeometry(0, 0, 375, 200);
        picture->show();
        window->setFocus();
        QCOMPARE(chain(window, 4),
                 (QList<QWidget *>{homeNav->navigationBar()->backButton(), bell, picture, under->field}));
    }

    // What lies under a pushed screen, a presented flow or an overlay, and a tab not shown, is
    // out of the Tab chain and the tree, and takes no typed text.
    void coveredScreensAreOutOfReach_data() {
        QTest::addColumn<QString>("cover");
        QTest::newRow("pushed screen") << "push";
        QTest::newRow("presented flow") << "present";
        QTest::newRow("overlay on the window") << "overlay";
        QTest::newRow("tab not shown") << "tab";
    }
    void coveredScreensAreOutOfReach() {
        QFETCH(QString, cover);
        showFrame();
        frame->setSelectedIndex(1);
        frame->setSelectedIndex(0);
        home->field->setFocus();
        auto *top = new FormScreen;
        QList<QWidget *> covered{home->field, home->right, home->below, frame->tabBar()};
        QList<QWidget *> shown{top->view()};
        if (cover == "push") {
            top->setHidesBottomBarWhenPushed(false);
            homeNav->pushViewController(top, true);
            covered = {home->field, home->right, home->below};
            shown = {top->field, top->right, top->below, frame->tabBar()};
        } else if (cover == "present") {
            home->presentViewController(new NavigationController(top), true);
            shown = {top->field, top->right, top->below};
        } else if (cover == "overlay") {
            window->addSubview(top->view());
            Covering::cover(top->view());
            shown = {top->field, top->right, top->below};
        } else {
            covered = {second->field, second->right, second->below};
            shown = {home->field, home->right, home->below, frame->tabBar()};
        }
        QVERIFY(!covered.contains(focus()));

        const QList<QWidget *> reached = chain(window, 12);
        for (QWidget *w : covered)
            QVERIFY2(!reached.contains(w), qPrintable(w->objectName() + " " + w->metaObject()->className()));
        for (QWidget *w : shown)
            if (w != top->view())
                QVERIFY(reached.contains(w));

        const QList<QObject *> tree = KeySteps::shownInTree(window);
        for (QWidget *w : covered)
            QVERIFY(!tree.contains(w));
        QVERIFY(tree.contains(shown.first()));

        // Typed after the covered field took the focus back, nothing goes in; nor does what
        // is sent to it straight.
        auto *field = qobject_cast<QLineEdit *>(covered.first());
        field->setFocus();
        QTest::keyClicks(focus() ? focus() : window, "138");
        QCOMPARE(field->text(), QString());
        QTRY_VERIFY(focus() != field);
        QTest::keyClicks(focus() ? focus() : window, "138");
        QCOMPARE(field->text(), QString());
        // The screens no stack took are the test's.
        if (cover == "overlay" || cover == "tab")
            delete top;
    }

    // Space and Return press each kind of control: a button, a view with a tap, a table row, a
    // collection item and a tab.
    void spaceAndReturnPressEachKind_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("key");
        for (const char *kind : {"button", "tap view", "table row", "collection item", "tab"}) {
            QTest::addRow("%s, Space", kind) << kind << int(Qt::Key_Space);
            QTest::addRow("%s, Return", kind) << kind << int(Qt::Key_Return);
        }
    }
    void spaceAndReturnPressEachKind() {
        QFETCH(QString, kind);
        QFETCH(int, key);
        showFrame();
        int presses = 0;
        QWidget *control = nullptr;
        RowSource rows;
        ItemSource items;
        if (kind == "button") {
            control = home->below;
            connect(home->below, &QPushButton::clicked, this, [&] { ++presses; });
        } else if (kind == "tap view") {
            control = new QWidget(home->view());
            control->setGeometry(20, 400, 100, 60);
            control->show();
            auto *tap = new TapGestureRecognizer(control, [&] { ++presses; });
            tap->setKeyboardPressable(true);
        } else if (kind == "table row") {
            auto *table = new TableView(home->view());
            table->setGeometry(0, 380, 375, 200);
            table->registerCell("row", [] { return new TableCell("row"); });
            table->setDataSource(&rows);
            table->setDelegate(&rows);
            table->reloadData();
            table->show();
            control = table->cellForRow(IndexPath{0, 1});
        } else if (kind == "collection item") {
            auto *cv = new CollectionView(home->view());
            cv->setGeometry(0, 380, 375, 200);
            cv->registerCell("item", [] { return new CollectionCell("item"); });
            cv->setDataSource(&items);
            cv->setDelegate(&items);
            cv->reloadData();
            cv->show();
            control = cv->cellForItem(IndexPath{0, 2});
        } else {
            control = frame->tabBar();
        }
        QVERIFY(control);
        // Reached by Tab, as a person would.
        QVERIFY(tabTo(window, control));
        if (kind == "tab")
            press(window, Qt::Key_Tab);
        press(window, Qt::Key(key));
        if (kind == "table row")
            QCOMPARE(rows.selected, (QList<IndexPath>{IndexPath{0, 1}}));
        else if (kind == "collection item")
            QCOMPARE(items.selected, (QList<IndexPath>{IndexPath{0, 2}}));
        else if (kind == "tab")
            QCOMPARE(frame->selectedIndex(), 1);
        else
            QCOMPARE(presses, 1);
    }

    // A press that opens a screen takes the focus into it: the next Tab is on its first control.
    void pressThatOpensAScreenTakesTheFocusIn_data() {
        QTest::addColumn<bool>("presents");
        QTest::newRow("push") << false;
        QTest::newRow("present") << true;
    }
    void pressThatOpensAScreenTakesTheFocusIn() {
        QFETCH(bool, presents);
        showFrame();
        auto *next = new FormScreen;
        connect(home->right, &QPushButton::clicked, this, [&] {
            if (presents)
                home->presentViewController(next, true);
            else
                homeNav->pushViewController(next, true);
        });
        chain(window, 2);
        QCOMPARE(focus(), home->right);
        press(window, Qt::Key_Space);
        QVERIFY(focus() == next->view() || next->view()->isAncestorOf(focus()));
        press(window, Qt::Key_Tab);
        QCOMPARE(focus(), next->field);
        // Pushed, the back button reads before the screen's controls.
        if (!presents) {
            press(window, Qt::Key_Backtab);
            QCOMPARE(focus(), homeNav->navigationBar()->backButton());
            // Back, the keyboard is on the button that opened it.
            press(window, Qt::Key_Escape);
            QCOMPARE(homeNav->topViewController(), home);
            QCOMPARE(focus(), home->right);
        }
        if (presents) {
            // Back under it, the focus is where it was when the flow came.
            next->dismissViewControllerAnimated(true);
            QCOMPARE(focus(), home->right);
        }
    }

    // Escape on a pushed screen goes back as its back button does: the stack's own, or the left
    // item the screen put there. On a stack's first screen it does nothing.
    void escapeGoesBackOnAPushedScreen() {
        showFrame();
        press(window, Qt::Key_Escape);
        QCOMPARE(homeNav->viewControllers().size(), 1);
        auto *pushed = new FormScreen;
        homeNav->pushViewController(pushed, true);
        press(window, Qt::Key_Escape);
        QCOMPARE(homeNav->topViewController(), home);
        QTRY_COMPARE(focus(), home->view());

        auto *custom = new FormScreen;
        int closes = 0;
        auto *close = new BarButtonItem(QStringLiteral("关闭"), custom);
        connect(close, &BarButtonItem::triggered, this, [&] { ++closes; });
        custom->navigationItem()->setLeftBarButtonItem(close);
        homeNav->pushViewController(custom, true);
        press(window, Qt::Key_Escape);
        QCOMPARE(closes, 1);
        QCOMPARE(homeNav->topViewController(), custom);

        // A screen that hides the bar (a search with its own cancel) goes back all the same.
        auto *barless = new FormScreen;
        homeNav->pushViewController(barless, false);
        homeNav->setNavigationBarHidden(true);
        barless->field->setFocus();
        press(window, Qt::Key_Escape);
        QCOMPARE(homeNav->topViewController(), custom);
    }

    // Ctrl+1 ... switch the tabs as their presses do; under a presented flow they do nothing.
    void ctrlNumberSwitchesTabs() {
        showFrame();
        // A field that gives its focus up leaves it on its screen, where the keys still work.
        home->field->setFocus();
        home->field->clearFocus();
        QTRY_COMPARE(focus(), home->view());
        press(window, Qt::Key_2, Qt::ControlModifier);
        QCOMPARE(frame->selectedIndex(), 1);
        QVERIFY(focus() == second->view());
        press(window, Qt::Key_1, Qt::ControlModifier);
        QCOMPARE(frame->selectedIndex(), 0);
        press(window, Qt::Key_5, Qt::ControlModifier);
        QCOMPARE(frame->selectedIndex(), 0);
        home->presentViewController(new FormScreen, true);
        press(window, Qt::Key_2, Qt::ControlModifier);
        QCOMPARE(frame->selectedIndex(), 0);
    }

    // The focused control is scrolled into view in its scroll view, and Tab goes on through a
    // table's rows past those first shown.
    void focusedControlIsScrolledIntoView() {
        showFrame();
        auto *scroll = new ScrollView(home->view());
        scroll->setGeometry(0, 360, 375, 200);
        scroll->setContentSize(QSizeF(375, 2000));
        auto *far = new QPushButton("far", scroll->contentView());
        far->setGeometry(20, 1500, 100, 40);
        scroll->show();
        far->show();
        QVERIFY(tabTo(window, far));
        const QRect inScroll(far->mapTo(scroll, QPoint(0, 0)), far->size());
        QVERIFY2(scroll->rect().contains(inScroll), qPrintable(QString::number(inScroll.y())));
        press(window, Qt::Key_Backtab);
        QCOMPARE(focus(), home->below);

        // A paging view comes to rest on the page that holds the control.
        scroll->setPagingEnabled(true);
        scroll->setContentSize(QSizeF(375 * 3, 200));
        far->setGeometry(375 * 2 + 300, 150, 60, 40);
        press(window, Qt::Key_Tab);
        QCOMPARE(focus(), far);
        QCOMPARE(scroll->contentOffset(), QPointF(375 * 2, 0));

        RowSource rows;
        rows.rows = 30;
        auto *table = new TableView(second->view());
        table->setGeometry(0, 360, 375, 200);
        table->registerCell("row", [] { return new TableCell("row"); });
        table->setDataSource(&rows);
        table->setDelegate(&rows);
        table->reloadData();
        table->show();
        frame->setSelectedIndex(1);
        second->below->setFocus();
        QList<int> reached, expected;
        for (int i = 0; i < 40; ++i) {
            press(window, Qt::Key_Tab);
            auto *cell = qobject_cast<TableCell *>(focus());
            if (!cell)
                break;
            reached << table->indexPathForCell(cell).row;
            QVERIFY(table->rect().contains(QRect(cell->mapTo(table, QPoint(0, 0)), cell->size())));
        }
        for (int row = 0; row < rows.rows; ++row)
            expected << row;
        QCOMPARE(reached, expected);
        QCOMPARE(focus(), frame->tabBar());
    }
};

SF_TEST_MAIN(KeyboardFocusTest)
#include "tst_keyboard_focus.moc"

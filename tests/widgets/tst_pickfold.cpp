/*
 * Tests the drop-down panel that opens under a control, marks the remembered value and writes the
 * chosen one back. Each test gets a fresh window with a button and a text field, opens a panel
 * from one of them or from a control it makes itself, and taps choices with simulated clicks.
 * Results are read from the control, from the stored "selKey" value and from a recording delegate.
 * Because that stored value outlives a panel, it is cleared before each test, and those needing a
 * marked choice set it before opening.
 */
#include <QLineEdit>
#include <QTest>

#include "platform/store/UserDefaults.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "support/DropChoice.h"
#include "support/MouseDrag.h"
#include "support/Screenshot.h"
#include "support/TestMain.h"
#include "widgets/DropButton.h"
#include "widgets/DropCell.h"
#include "widgets/EndElidedLabel.h"
#include "widgets/Palette.h"
#include "widgets/Pickfold.h"
#include "widgets/SelectItem.h"

namespace {
// Records the callbacks in the order they arrive, so a test can check the sequence as well as the
// fact that they came.
class Owner : public PickfoldDelegate {
public:
    QStringList heard;
    QString key;
    void pickfoldDelegateSelect(Pickfold *p) override {
        heard << "select";
        // Copied during the callback, while the panel is certain to exist; tests read this copy
        // after the tap.
        key = p->selectKey();
    }
    void pickfoldDelegateCancel(Pickfold *) override { heard << "cancel"; }
};

// A screen that opens a panel and is its delegate, as the filter screens are.
class OpeningScreen : public QWidget, public PickfoldDelegate {
public:
    explicit OpeningScreen(QWidget *parent) : QWidget(parent) {}
    int calls = 0;
    void pickfoldDelegateSelect(Pickfold *) override { ++calls; }
    void pickfoldDelegateCancel(Pickfold *) override { ++calls; }
};

// Keys count from 1 and values are letters from A, so index 1 is key "2" with value "B". Letters
// wrap after 26: in a list of 30, the last four repeat A to D under their own keys.
DropItemList items(int n) {
    DropItemList list;
    for (int i = 0; i < n; ++i)
        list.append(SelectItem::initSelectItem(QString::number(i + 1), QString(QChar('A' + i % 26))));
    return list;
}
} // namespace

// The window owns the button and the field, so both pointers hold from init() to cleanup() and
// must not be used or deleted outside that span.
class TestPickfold : public QObject {
    Q_OBJECT
    std::unique_ptr<QWidget> m_window;
    DropButton *m_button = nullptr;
    QLineEdit *m_field = nullptr;
    Owner m_owner;

    // Taps the centre of the choice at a zero-based index. A missing cell fails the test, but
    // QVERIFY returns from this helper alone, so the calling test runs on to its next line.
    void tapChoice(Pickfold *p, int index) {
        DropCell *cell = dropChoice(p, index);
        QVERIFY(cell);
        MouseDrag::click(cell, cell->rect().center());
    }

private slots:
    // With animations scaled to zero, tests can compare geometry and state straight after an
    // action instead of waiting for a transition.
    void initTestCase() { Animation::setScale(0); }
    void init() {
        // The store is shared by all the tests; a value left by an earlier one would be marked in
        // the next panel and would break the check that cancelling stores nothing.
        UserDefaults::standardUserDefaults()->removeObjectForKey("selKey");
        m_owner = Owner();
        m_window = std::make_unique<QWidget>();
        m_window->resize(320, 480);
        m_button = new DropButton(m_window.get());
        // The bottom edge falls at 64 + 30 = 94, which is where the tests expect the panel to
        // begin.
        m_button->setGeometry(0, 64, 80, 30);
        m_field = new QLineEdit(m_window.get());
        m_field->setGeometry(100, 64, 200, 30);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }
    void cleanup() { m_window.reset(); }

    void panelHeight_data() {
        QTest::addColumn<int>("choices");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("rows");
        // With no choices the panel still opens, at height 0.
        QTest::newRow("none") << 0 << 0 << 0;
        QTest::newRow("5: two rows") << 5 << 80 << 2;
        // Four columns put 30 choices in 8 rows. At 40 points a row that is 320, but the panel
        // stops at 240, so the content must be taller than the grid and the rest is reached by
        // scrolling.
        QTest::newRow("30: eight rows, six shown") << 30 << 240 << 8;
    }
    void panelHeight() {
        QFETCH(int, choices);
        Pickfold *p = Pickfold::initShowDropDown(m_button, items(choices));
        QTEST(p->height(), "height");
        QTEST(p->grid()->numberOfRows(0), "rows");
        QCOMPARE(p->geometry().topLeft(), QPoint(0, 94)); // under the button
        QCOMPARE(p->width(), 320);
        QCOMPARE(p->mView()->geometry(), QRect(0, 0, 320, 480));
        if (choices == 30)
            QVERIFY(p->grid()->contentSize().height() > p->grid()->height());
    }

    // The open panel hides what lies under it: white between and around the choices.
    void panelIsOpaque() {
        // A red window behind the panel makes any see-through spot read as red instead of white.
        m_window->setAutoFillBackground(true);
        QPalette red = m_window->palette();
        red.setColor(QPalette::Window, Qt::red);
        m_window->setPalette(red);
        // Three choices in four columns leave the last column empty, which gives the second sample
        // point a place with no cell.
        Pickfold *p = Pickfold::initShowDropDown(m_button, items(3));
        // The grabbed image is in device pixels while the panel's geometry is in logical points,
        // hence the scaling by devicePixelRatio() when sampling.
        const QImage shot = m_window->grab().toImage();
        const QRect panel = p->geometry();
        // Between two choices, and the empty fourth column.
        for (const QPoint &at :
             {QPoint(panel.left() + 2, panel.top() + 20), QPoint(panel.right() - 20, panel.top() + 20)})
            QCOMPARE(shot.pixelColor(at * shot.devicePixelRatio()), QColor(Qt::white));
    }

    // The banks' names show whole in their choices at every width, with room on both sides: a
    // panel with a long one has fewer columns; one of short names keeps four.
    void bankNamesShowWhole_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<int>("columns");
        const QStringList longer{"工商银行", "农村信用合作社", "邮政储蓄银行", "支付宝", "中信银行"};
        const QStringList shorter{"工商银行", "招商银行", "支付宝", "中信银行", "北京银行"};
        for (int width : {320, 375, 414}) {
            // The longest name sets the column count for the whole panel: two at 320, three at 375
            // and 414.
            QTest::addRow("long names at %d", width) << width << longer << (width == 320 ? 2 : 3);
            QTest::addRow("short names at %d", width) << width << shorter << 4;
        }
    }
    void bankNamesShowWhole() {
        QFETCH(int, width);
        QFETCH(QStringList, names);
        m_window->resize(width, 480);
        DropItemList list;
        for (const QString &name : names)
            list << SelectItem::initSelectItem(name, name);
        // Remembering the second name makes its choice the marked one, so the marked look is
        // measured for room as well.
        UserDefaults::standardUserDefaults()->setObject(names.at(1), "selKey");
        Pickfold *p = Pickfold::initShowDropDown(m_button, list);
        QTEST(p->columns(), "columns");
        for (int i = 0; i < names.size(); ++i) {
            auto *label = qobject_cast<EndElidedLabel *>(dropChoice(p, i)->label());
            QVERIFY(label);
            QCOMPARE(label->shownText(), names.at(i));
            // Spare width left and right together: the 8 points required below are 4 on each side
            // of a centred name.
            const int room =
                label->contentsRect().width() - label->fontMetrics().horizontalAdvance(names.at(i));
            QVERIFY2(room >= 8,
                     qPrintable(QStringLiteral("%1: %2 points to spare").arg(names.at(i)).arg(room)));
        }
    }

    // A name too long even for a single column ends in "…" in its choice, keeping its beginning;
    // a short one is whole and centred; the marked choice keeps its look.
    void longChoicesAreElidedAtTheirEnd() {
        const QString longName = QStringLiteral("农村信用合作社联合社营业部第一分理处城东储蓄所营业厅");
        const DropItemList list{SelectItem::initSelectItem("rcc", longName),
                                SelectItem::initSelectItem("icbc", "工商银行")};
        // Makes the long choice the marked one, giving the white text on orange that the pixel
        // scan below looks for.
        UserDefaults::standardUserDefaults()->setObject(longName, "selKey");
        Pickfold *p = Pickfold::initShowDropDown(m_button, list);
        auto *longOne = qobject_cast<EndElidedLabel *>(dropChoice(p, 0)->label());
        auto *shortOne = qobject_cast<EndElidedLabel *>(dropChoice(p, 1)->label());
        QVERIFY(longOne && shortOne);
        QCOMPARE(p->columns(), 1);
        QCOMPARE(longOne->text(), longName);
        QVERIFY(longOne->shownText().endsWith(QChar(0x2026)));
        QVERIFY(longOne->shownText().startsWith("农村"));
        QVERIFY(longOne->fontMetrics().horizontalAdvance(longOne->shownText()) <=
                longOne->contentsRect().width());
        QCOMPARE(shortOne->shownText(), "工商银行");
        // Drawn (white on the marked choice's orange): nothing of the text is cut at the left
        // edge, and there is text.
        const QImage shot = longOne->grab().toImage();
        saveScreenshot(p->window(), "dropdown_long_choice");
        // Scans the columns from fromX up to but not including toX. A pixel counts as white when
        // all three channels exceed 240, which keeps the orange background out.
        auto whiteIn = [&](int fromX, int toX) {
            for (int x = fromX; x < toX; ++x)
                for (int y = 0; y < shot.height(); ++y) {
                    const QColor c = shot.pixelColor(x, y);
                    if (c.red() > 240 && c.green() > 240 && c.blue() > 240)
                        return true;
                }
            return false;
        };
        // The leftmost four pixel columns must be free of text; the next check proves that text
        // was drawn at all, since a blank label would pass this one.
        QVERIFY(!whiteIn(0, 4));
        QVERIFY(whiteIn(4, shot.width()));
    }

    void choosingWritesTheButtonRemembersAndReportsSelectThenCancel() {
        Pickfold *p = Pickfold::initShowDropDown(m_button, items(5));
        p->setDelegate(&m_owner);
        // A QPointer turns null when the view is deleted, so the wait below can watch for the
        // deletion without touching freed memory.
        QPointer<QWidget> mView = p->mView();
        tapChoice(p, 1); // key "2", value "B"
        QCOMPARE(m_owner.heard, QStringList({"select", "cancel"}));
        QCOMPARE(m_owner.key, QString("2"));
        QCOMPARE(m_button->title(), QString("B"));
        QCOMPARE(UserDefaults::standardUserDefaults()->stringForKey("selKey"), QString("B"));
        QTRY_VERIFY(!mView);

        // The next panel, from any control, marks the remembered value.
        Pickfold *next = Pickfold::initShowDropDown(m_field, items(5));
        QCOMPARE(next->str(), QString("B"));
        QVERIFY(dropChoice(next, 1)->label()->styleSheet().contains(Palette::css(Palette::orange)));
        QVERIFY(!dropChoice(next, 0)->label()->styleSheet().contains(Palette::css(Palette::orange)));
        // The second panel belongs to the field, so "D" goes there and the button keeps "B" from
        // the first choice.
        tapChoice(next, 3);
        QCOMPARE(m_field->text(), QString("D"));
        QCOMPARE(m_button->title(), QString("B"));
    }

    void tapOutsideOnlyCancels() {
        Pickfold *p = Pickfold::initShowDropDown(m_button, items(5));
        p->setDelegate(&m_owner);
        QPointer<QWidget> mView = p->mView();
        // Five choices make the panel 80 high, from 94 to 174, so a tap at y 400 lands well below
        // it.
        MouseDrag::click(m_window.get(), {160, 400});
        QCOMPARE(m_owner.heard, QStringList({"cancel"}));
        QVERIFY(m_owner.key.isEmpty()); // the panel may be gone already: ask its owner
        QVERIFY(!UserDefaults::standardUserDefaults()->hasKey("selKey"));
        QCOMPARE(m_button->title(), QString());
        QTRY_VERIFY(!mView);
    }

    // The screen that opened the panel closes while it is open: the panel goes with it and
    // never calls the delegate that has gone, whatever is tapped next.
    void thePanelGoesWithItsOpener() {
        // Made on the heap so that the test can delete it while its panel is open; it is both the
        // opener's parent and the delegate.
        auto *screen = new OpeningScreen(m_window.get());
        screen->setGeometry(0, 0, 320, 480);
        auto *button = new DropButton(screen);
        button->setGeometry(0, 64, 80, 30);
        screen->show();
        Pickfold *p = Pickfold::initShowDropDown(button, items(5));
        p->setDelegate(screen);
        // The cast gives the address of the delegate base, which need not equal that of the
        // QWidget base in a class inheriting from both.
        QCOMPARE(p->delegate(), static_cast<PickfoldDelegate *>(screen));
        QPointer<Pickfold> panel(p);
        QPointer<QWidget> mView = p->mView();
        delete screen;
        // The view must be hidden as soon as the opener is gone, though its deletion may come
        // later; until then it must not stay on screen taking taps.
        QVERIFY(mView->isHidden());
        QTRY_VERIFY(!mView);
        QVERIFY(!panel);

        // A delegate screen that goes before its opener: the panel stays, and calls nobody.
        auto *other = new OpeningScreen(m_window.get());
        Pickfold *q = Pickfold::initShowDropDown(m_button, items(5));
        q->setDelegate(other);
        // The delegate must read as null from here on, or the tap below would call into a deleted
        // object. The choice is still written to the button.
        delete other;
        QVERIFY(!q->delegate());
        tapChoice(q, 0);
        QCOMPARE(m_button->title(), QString("A"));
    }

    void emptyPanelClosesOnATap() {
        Pickfold *p = Pickfold::initShowDropDown(m_field, items(0));
        p->setDelegate(&m_owner);
        // Just under the field's bottom edge at 94, where a panel with choices would lie; with
        // height 0 the tap counts as outside and cancels.
        MouseDrag::click(m_window.get(), {160, 100});
        QCOMPARE(m_owner.heard, QStringList({"cancel"}));
    }

    void otherControlsAreLeftAlone() {
        // A plain QPushButton is neither a DropButton nor a QLineEdit: its text stays as it was,
        // yet the chosen value is still remembered.
        auto *plain = new QPushButton("x", m_window.get());
        plain->setGeometry(0, 200, 80, 30);
        plain->show();
        Pickfold *p = Pickfold::initShowDropDown(plain, items(5));
        tapChoice(p, 0);
        QCOMPARE(plain->text(), QString("x"));
        QCOMPARE(UserDefaults::standardUserDefaults()->stringForKey("selKey"), QString("A"));
    }

    void opensOverTheRootScreenOfTheWindow() {
        Window window;
        ViewController root;
        window.setRootViewController(&root);
        window.makeKeyAndVisible();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *button = new DropButton(root.view());
        button->setGeometry(100, 120, 80, 30);
        button->show();
        Pickfold *p = Pickfold::initShowDropDown(button, items(8));
        p->setDelegate(&m_owner);
        QCOMPARE(p->mView()->parentWidget(), root.view());
        QCOMPARE(p->mView()->geometry(), QRect(QPoint(0, 0), Screen::size()));
        // The button's rectangle is kept in the root view's coordinates, so it has to be mapped
        // there before comparing.
        QCOMPARE(p->btnRect(), QRect(button->mapTo(root.view(), QPoint(0, 0)), QSize(80, 30)));
        // QRect::bottom() is top + height - 1, here 120 + 30 - 1 = 149, so the added 1 puts the
        // panel at 150, touching the button. It starts at x 0 and spans the screen, whatever the
        // button's own x; 8 choices fill two rows of 40.
        QCOMPARE(p->geometry(), QRect(0, p->btnRect().bottom() + 1, Screen::width(), 80));
        tapChoice(p, 5);
        QCOMPARE(button->title(), QString("F"));
        QCOMPARE(m_owner.heard, QStringList({"select", "cancel"}));
    }

    void dropButtonDimsWhileTouched() {
        m_button->setTitle("全部", 14);
        QCOMPARE(m_button->label()->font().pixelSize(), 14);
        // Press and release are sent separately so that the dimmed state can be read in between.
        QTest::mousePress(m_button, Qt::LeftButton);
        QCOMPARE(m_button->alpha(), 0.5);
        QTest::mouseRelease(m_button, Qt::LeftButton);
        QCOMPARE(m_button->alpha(), 1.0);
    }
};

// The .moc include that follows is needed because the Q_OBJECT class is declared in a .cpp file,
// and its generated code has to be compiled here.
SF_TEST_MAIN(TestPickfold)
#include "tst_pickfold.moc"

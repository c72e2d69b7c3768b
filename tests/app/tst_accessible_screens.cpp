#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QRegularExpression>
#include <QTest>
#include <functional>

#include "account/AboutViewController.h"
#include "app/DawnpageViewController.h"
#include "app/MainStoryboard.h"
#include "money/BankAddViewController.h"
#include "platform/store/UserDefaults.h"
#include "platform/ui/Animation.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "support/RegisteredScreens.h"
#include "support/TestMain.h"
#include "support/TipKeys.h"

// Every registered screen, opened with the sample data, as a screen reader reads it: each control
// shown (anything a person can press, type into or move the focus to) has a role that says what
// it is and a name to speak, and nothing of a screen under it is read as shown.
namespace {
// One control as a screen reader meets it.
struct Control {
    QAccessibleInterface *iface = nullptr;
    QWidget *widget = nullptr; // the nearest widget, for a control that is none (a tab)
};

bool isPressable(QAccessibleInterface *iface) {
    QAccessibleActionInterface *actions = iface->actionInterface();
    if (!actions)
        return false;
    const QStringList names = actions->actionNames();
    return names.contains(QAccessibleActionInterface::pressAction()) ||
           names.contains(QAccessibleActionInterface::toggleAction()) ||
           names.contains(QAccessibleActionInterface::showMenuAction());
}

bool isControl(QAccessibleInterface *iface) {
    // The tab bar takes the focus for its tabs, which are the controls.
    if (iface->role() == QAccessible::PageTabList && iface->childCount() > 0)
        return false;
    static const QList<QAccessible::Role> controlRoles = {
        QAccessible::Button,   QAccessible::CheckBox, QAccessible::RadioButton,    QAccessible::ComboBox,
        QAccessible::PageTab,  QAccessible::Link,     QAccessible::EditableText,   QAccessible::SpinBox,
        QAccessible::MenuItem, QAccessible::Slider,   QAccessible::ButtonDropDown, QAccessible::ButtonMenu};
    const QAccessible::State state = iface->state();
    return controlRoles.contains(iface->role()) || state.focusable || state.editable || isPressable(iface);
}

// A role that says what the control is: a field is editable text, a pressable item a button or
// a list item, anything else one of the controls' own roles.
bool hasFittingRole(QAccessibleInterface *iface) {
    static const QList<QAccessible::Role> fitting = {
        QAccessible::Button,  QAccessible::CheckBox,   QAccessible::RadioButton, QAccessible::ComboBox,
        QAccessible::PageTab, QAccessible::Link,       QAccessible::SpinBox,     QAccessible::MenuItem,
        QAccessible::Slider,  QAccessible::ButtonMenu, QAccessible::ListItem,    QAccessible::ButtonDropDown,
        QAccessible::Graphic};
    if (iface->state().editable)
        return iface->role() == QAccessible::EditableText || iface->role() == QAccessible::ComboBox;
    if (iface->role() == QAccessible::EditableText)
        return false;
    return fitting.contains(iface->role()) && (iface->role() != QAccessible::Graphic || isPressable(iface));
}

// The shown controls under iface, in the tree's order.
void collect(QAccessibleInterface *iface, QWidget *nearest, QList<Control> &out) {
    if (!iface || !iface->isValid() || iface->state().invisible)
        return;
    if (iface->object() && iface->object()->isWidgetType())
        nearest = static_cast<QWidget *>(iface->object());
    if (isControl(iface))
        out << Control{iface, nearest};
    // A web page's content is the page's own, read through the web engine's tree.
    if (nearest->inherits("QWebEngineView"))
        return;
    for (int i = 0; i < iface->childCount(); ++i)
        collect(iface->child(i), nearest, out);
}

QList<Control> shownControls(QWidget *window) {
    QList<Control> out;
    collect(QAccessible::queryAccessibleInterface(window), window, out);
    return out;
}

QString describe(const Control &c) {
    const QWidget *w = c.widget;
    QString text = w->property("text").toString();
    if (text.isEmpty())
        text = w->property("placeholderText").toString();
    const QRect at(w->mapTo(w->window(), QPoint(0, 0)), w->size());
    QStringList kinds;
    for (const QWidget *up = w; up && kinds.size() < 3; up = up->parentWidget())
        kinds << QString::fromLatin1(up->metaObject()->className());
    return QStringLiteral("%1 role %2 name \"%3\" text \"%4\" at %5,%6 %7x%8%9")
        .arg(kinds.join(" in "))
        .arg(int(c.iface->role()), 0, 16)
        .arg(c.iface->text(QAccessible::Name), text.left(30))
        .arg(at.x())
        .arg(at.y())
        .arg(at.width())
        .arg(at.height())
        .arg(c.iface->state().selected ? " selected" : "");
}

// The screen whose view holds w nearest, if any.
ViewController *screenOf(QWidget *w) {
    for (; w; w = w->parentWidget())
        if (ViewController *screen = ViewController::forView(w))
            return screen;
    return nullptr;
}

// Whether w belongs to a screen under front: to another screen's view that does not hold the
// front one (a container's bars belong to what it shows).
bool isCovered(QWidget *w, ViewController *front) {
    ViewController *owner = screenOf(w);
    if (!owner || owner == front)
        return false;
    QWidget *frontView = front->view();
    return !(owner->view() == frontView || owner->view()->isAncestorOf(frontView));
}

// The rows: every registered screen, the guide over the first launch, a share sheet and a
// chooser's list.
struct TableRow {
    QString name;
    const ScreenRow *screen = nullptr;
};
QList<TableRow> tableRows() {
    QList<TableRow> rows;
    for (const ScreenRow &row : registeredScreens())
        rows << TableRow{row.identifier, &row};
    for (const char *extra : {"guide", "share sheet", "bank list"})
        rows << TableRow{QString::fromLatin1(extra), nullptr};
    return rows;
}
const ScreenRow &guideRow() {
    static const ScreenRow row{"guide",
                               [](ScreenWalk &w) -> ViewController * {
                                   w.frame(true);
                                   DawnpageViewController::show();
                                   w.settle();
                                   return DawnpageViewController::sharedGuide();
                               },
                               ScreenRow::SignedOut};
    return row;
}
// The about screen with its share sheet open over it.
const ScreenRow &shareSheetRow() {
    static const ScreenRow row{"share sheet", [](ScreenWalk &w) -> ViewController * {
                                   auto *about = qobject_cast<AboutViewController *>(
                                       w.segue(w.tab(4), "AboutViewController", QVariant(), false));
                                   if (!about)
                                       return nullptr;
                                   about->btn2()->click();
                                   w.settle();
                                   return about->shareSheet() ? about : nullptr;
                               }};
    return row;
}
// The card form with its list of banks open, pressed open as a screen reader presses its chooser.
const ScreenRow &bankListRow() {
    static const ScreenRow row{
        "bank list", [](ScreenWalk &w) -> ViewController * {
            auto *form = qobject_cast<BankAddViewController *>(
                w.segue(w.tab(3), "BankAddViewController", w.tab(3), false));
            QAccessibleInterface *bank =
                form ? QAccessible::queryAccessibleInterface(form->bankcodeView()) : nullptr;
            if (!bank || !bank->actionInterface())
                return nullptr;
            bank->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            w.settle();
            return form->dropDown() ? form : nullptr;
        }};
    return row;
}
const ScreenRow *rowNamed(const QString &name) {
    if (name == "guide")
        return &guideRow();
    if (name == "bank list")
        return &bankListRow();
    return name == "share sheet" ? &shareSheetRow() : registeredScreen(name);
}
} // namespace

class AccessibleScreensTest : public QObject {
    Q_OBJECT

    void screens() {
        QTest::addColumn<QString>("screen");
        for (const TableRow &row : tableRows())
            QTest::newRow(qPrintable(row.name)) << row.name;
    }

private slots:
    void initTestCase() {
        Animation::setScale(0);
        MainStoryboard::registerAll();
    }
    void init() {
        UserDefaults *defaults = UserDefaults::standardUserDefaults();
        for (const char *key : {"KSHTips", "guide"})
            defaults->setObject(true, key);
        // No store share asked by another screen: the store tab shows its own rows.
        defaults->setObject(QStringLiteral("0"), "shareShop");
        // A one-time tip holds the keyboard and covers its screen: the screens are read past them.
        for (const QString &key : declaredTipKeys())
            defaults->setBool(true, key);
    }

    void everyRegisteredScreenHasARow() {
        const QStringList missing = screensWithoutRow();
        QVERIFY2(missing.isEmpty(), qPrintable("no row: " + missing.join(", ")));
    }

    void everyShownControlHasARoleAndAName_data() { screens(); }
    void everyShownControlHasARoleAndAName() {
        QFETCH(QString, screen);
        ScreenWalk w(*rowNamed(screen));
        ViewController *front = w.open();
        QVERIFY2(front, "the screen does not open");
        QStringList faults;
        int named = 0;
        const QList<Control> controls = shownControls(w.ui.window);
        for (const Control &c : controls) {
            if (isCovered(c.widget, front))
                continue;
            const bool hasName = !c.iface->text(QAccessible::Name).trimmed().isEmpty();
            named += hasName ? 1 : 0;
            if (qEnvironmentVariableIsSet("SHOPFRONT_ACCESSIBLE_DUMP"))
                qInfo("control: %s", qPrintable(describe(c)));
            if (!c.widget->isEnabled() && !c.iface->state().disabled)
                faults << "a disabled control is not unavailable: " + describe(c);
            if (!c.widget->isEnabled())
                continue;
            if (!hasFittingRole(c.iface))
                faults << "no fitting role: " + describe(c);
            if (!hasName)
                faults << "no name: " + describe(c);
        }
        int seen = 0;
        for (const Control &c : controls)
            seen += isCovered(c.widget, front) ? 0 : 1;
        qInfo("counts: %s seen %d named %d", qPrintable(screen), seen, named);
        QVERIFY2(faults.isEmpty(), qPrintable("\n" + faults.join("\n")));
    }

    // A row's own buttons say which row they act on, by the row's main text (a card's bank and
    // last digits, a goods' title and price).
    void aRowsButtonsNameTheirRow_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("row"); // the first row's name, as a pattern
        QTest::newRow("card on the income tab") << "IncomeViewController"
                                                << "删除"
                                                << "^招商银行 尾号 5678$";
        const QString goods = QStringLiteral("^\\S.* [¥￥]\\d+(\\.\\d+)?$");
        QTest::newRow("goods on the store tab") << "KestrelhubViewController"
                                                << "删除" << goods;
        QTest::newRow("goods to add") << "ProductIndexViewController"
                                      << "添至店铺" << goods;
    }
    void aRowsButtonsNameTheirRow() {
        QFETCH(QString, screen);
        QFETCH(QString, button);
        QFETCH(QString, row);
        ScreenWalk w(*registeredScreen(screen));
        QVERIFY(w.open());
        QStringList names, rows;
        // The rows are laid out once their page has landed.
        TestWait::until([&] {
            names.clear();
            rows.clear();
            for (const Control &c : shownControls(w.ui.window)) {
                if (c.widget->property("text").toString() != button)
                    continue;
                names << c.iface->text(QAccessible::Name);
                QWidget *cell = c.widget->parentWidget();
                while (cell && !cell->inherits("TableCell") && !cell->inherits("CollectionCell"))
                    cell = cell->parentWidget();
                rows << (cell ? QAccessible::queryAccessibleInterface(cell)->text(QAccessible::Name)
                              : QString());
            }
            return !names.isEmpty();
        });
        QVERIFY2(!names.isEmpty(), qPrintable("no button " + button));
        QVERIFY2(QRegularExpression(row).match(rows.first()).hasMatch(), qPrintable(rows.first()));
        for (int i = 0; i < names.size(); ++i)
            QCOMPARE(names.at(i), button + ' ' + rows.at(i));
        // Each row's button names its own row.
        QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), names.size());
    }

    // The chosen filter or sort reads as selected, and a press through the reader chooses another.
    void theChosenFilterOrSortIsSelected_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("other");
        QTest::newRow("orders' filter") << "OrderViewController"
                                        << "全部"
                                        << "有效";
        QTest::newRow("goods' sort") << "ProductIndexViewController"
                                     << "最新"
                                     << "销量";
        QTest::newRow("store's sort") << "KestrelhubViewController"
                                      << "最新"
                                      << "价格";
    }
    void theChosenFilterOrSortIsSelected() {
        QFETCH(QString, screen);
        QFETCH(QString, chosen);
        QFETCH(QString, other);
        ScreenWalk w(*registeredScreen(screen));
        QVERIFY(w.open());
        // A sort's title may take an arrow once chosen ("价格↑").
        auto named = [&](const QString &name) -> QAccessibleInterface * {
            for (const Control &c : shownControls(w.ui.window))
                if (c.iface->text(QAccessible::Name).startsWith(name))
                    return c.iface;
            return nullptr;
        };
        QVERIFY(named(chosen) && named(other));
        QVERIFY(named(chosen)->state().selected);
        QVERIFY(!named(other)->state().selected);
        named(other)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        w.settle();
        QVERIFY(named(other) && named(other)->state().selected);
        QVERIFY(named(chosen) && !named(chosen)->state().selected);
    }

    // The guide's pictures carry words, which a screen reader reads as the pictures' names.
    void theGuidesPicturesSpeakTheirWords() {
        ScreenWalk w(guideRow());
        ViewController *guide = w.open();
        QVERIFY(guide);
        QStringList words;
        std::function<void(QAccessibleInterface *)> gather = [&](QAccessibleInterface *i) {
            if (i->role() == QAccessible::Graphic && !i->text(QAccessible::Name).isEmpty())
                words << i->text(QAccessible::Name);
            for (int c = 0; c < i->childCount(); ++c)
                if (QAccessibleInterface *child = i->child(c))
                    gather(child);
        };
        gather(QAccessible::queryAccessibleInterface(guide->view()));
        QCOMPARE(words.size(), 2);
        QVERIFY(words.first().startsWith("精选好货"));
        QVERIFY(words.last().startsWith("分享赚钱"));
    }

    void nothingOfACoveredScreenIsShown_data() { screens(); }
    void nothingOfACoveredScreenIsShown() {
        QFETCH(QString, screen);
        ScreenWalk w(*rowNamed(screen));
        ViewController *front = w.open();
        QVERIFY2(front, "the screen does not open");
        QStringList faults;
        for (const Control &c : shownControls(w.ui.window))
            if (isCovered(c.widget, front))
                faults << "under " + front->storyboardIdentifier() + ": " + describe(c);
        QVERIFY2(faults.isEmpty(), qPrintable("\n" + faults.join("\n")));
    }
};

SF_TEST_MAIN(AccessibleScreensTest)
#include "tst_accessible_screens.moc"

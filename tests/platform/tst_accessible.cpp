#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "platform/ui/ChooserAccessible.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Window.h"
#include "support/TestMain.h"

namespace {
QAccessibleInterface *iface(QObject *object) {
    return QAccessible::queryAccessibleInterface(object);
}
QString nameOf(QObject *object) {
    return iface(object)->text(QAccessible::Name);
}
bool canPress(QObject *object) {
    QAccessibleActionInterface *actions = iface(object)->actionInterface();
    return actions && actions->actionNames().contains(QAccessibleActionInterface::pressAction());
}
void press(QObject *object) {
    iface(object)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}
QLabel *label(QWidget *parent, const QString &text, const QRect &frame) {
    auto *l = new QLabel(text, parent);
    l->setGeometry(frame);
    return l;
}

// A card row as the lists make one: its words in labels, a delete button of its own.
class CardRow : public TableCell {
public:
    CardRow() {
        label(contentView(), QString(), QRect(60, 10, 120, 20));
        label(contentView(), QString(), QRect(60, 34, 120, 20));
        remove = new QPushButton(QStringLiteral("删除"), contentView());
        remove->setGeometry(250, 12, 60, 30);
    }
    void fill(const QString &bank, const QString &card) {
        findChildren<QLabel *>().at(0)->setText(bank);
        findChildren<QLabel *>().at(1)->setText(card);
    }
    QPushButton *remove;
};

class Cards : public TableViewDataSource, public TableViewDelegate {
public:
    QList<IndexPath> selected;
    int numberOfRows(TableView *, int) override { return 2; }
    TableCell *cellForRow(TableView *tv, const IndexPath &ip) override {
        auto *row = static_cast<CardRow *>(tv->dequeueReusableCell("Card"));
        row->fill(ip.row == 0 ? "招商银行" : "工商银行", ip.row == 0 ? "尾号 1234" : "尾号 9876");
        return row;
    }
    qreal heightForRow(TableView *, const IndexPath &) override { return 64; }
    void didSelectRow(TableView *, const IndexPath &ip) override { selected << ip; }
};
} // namespace

// What a screen reader reads of the platform's own controls.
class AccessibleTest : public QObject {
    Q_OBJECT

    Window *window = nullptr;

    // A shown tab frame of five stacks titled as the app's tabs.
    TabBarController *tabFrame() {
        auto *tabs = new TabBarController(window);
        QList<ViewController *> stacks;
        for (const char *title : {"首页", "店铺", "订单明细", "收入", "更多"}) {
            auto *nav = new NavigationController(new ViewController);
            nav->tabBarItem()->setTitle(QString::fromUtf8(title));
            stacks << nav;
        }
        tabs->setViewControllers(stacks);
        window->setRootViewController(tabs);
        window->makeKeyAndVisible();
        return tabs;
    }

    // A shown window holding nothing yet.
    QWidget *shownRoot() {
        auto *root = new QWidget(window);
        root->setGeometry(window->rect());
        window->makeKeyAndVisible();
        root->show();
        return root;
    }

private slots:
    void init() { window = new Window; }
    void cleanup() {
        delete window;
        window = nullptr;
    }

    // The bar paints its items itself; each is a page tab of its own, found from the window down.
    void tabBarGivesItsTabsAsPageTabs() {
        TabBarController *tabs = tabFrame();
        tabs->viewControllers().at(2)->tabBarItem()->setBadgeValue("3");
        QAccessibleInterface *bar = QAccessible::queryAccessibleInterface(tabs->tabBar());
        QVERIFY(bar);
        QCOMPARE(bar->role(), QAccessible::PageTabList);
        QAccessibleInterface *root = QAccessible::queryAccessibleInterface(window);
        QVERIFY(root);
        bool reached = false;
        for (QAccessibleInterface *up = bar->parent(); up; up = up->parent())
            reached = reached || up == root;
        QVERIFY(reached);

        QCOMPARE(bar->childCount(), 5);
        const QStringList titles{"首页", "店铺", "订单明细", "收入", "更多"};
        for (int i = 0; i < 5; ++i) {
            QAccessibleInterface *tab = bar->child(i);
            QVERIFY(tab && tab->isValid());
            QCOMPARE(tab->role(), QAccessible::PageTab);
            QCOMPARE(tab->text(QAccessible::Name), titles.at(i));
            QCOMPARE(tab->parent(), bar);
            QCOMPARE(bar->indexOfChild(tab), i);
            QCOMPARE(tab->state().selected, i == 0);
            QVERIFY(!tab->state().invisible);
            QCOMPARE(tab->text(QAccessible::Description), i == 2 ? QString("3") : QString());
            const QRect at = tab->rect();
            QVERIFY(at.isValid());
            QCOMPARE(bar->childAt(at.center().x(), at.center().y()), tab);
            // The same interface each time it is asked.
            QCOMPARE(bar->child(i), tab);
        }

        // A press through the interface is a tap: the tab is selected and says so.
        QAccessibleActionInterface *press = bar->child(3)->actionInterface();
        QVERIFY(press);
        QVERIFY(press->actionNames().contains(QAccessibleActionInterface::pressAction()));
        press->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(tabs->selectedIndex(), 3);
        QVERIFY(bar->child(3)->state().selected);
        QVERIFY(!bar->child(0)->state().selected);

        // A badge taken away leaves the description; a bar hidden hides its tabs.
        tabs->viewControllers().at(2)->tabBarItem()->setBadgeValue(QString());
        QCOMPARE(bar->child(2)->text(QAccessible::Description), QString());
        tabs->setTabBarHidden(true);
        QVERIFY(bar->child(0)->state().invisible);
    }

    // A button reads its title, else what it does, else the words of the labels it holds (the
    // rows of a settings list), top to bottom and left to right.
    void buttonsReadTheirTitleWhatTheyDoOrTheirWords() {
        QWidget *root = shownRoot();
        auto *titled = new QPushButton(QStringLiteral("&登录"), root);
        auto *icon = new QPushButton(root);
        icon->setIcon(QIcon(QPixmap(22, 22)));
        icon->setAccessibleName(QStringLiteral("返回"));
        auto *row = new QPushButton(root);
        row->setGeometry(0, 100, 375, 46);
        label(row, QStringLiteral("＞"), QRect(340, 12, 20, 20));
        label(row, QStringLiteral("个人资料"), QRect(50, 12, 100, 20));
        label(row, QStringLiteral("资料已完善"), QRect(50, 30, 100, 14));
        label(row, QString(), QRect(0, 0, 10, 10));
        auto *bare = new QPushButton(root);
        for (QWidget *w : root->findChildren<QWidget *>())
            w->show();
        QCOMPARE(iface(titled)->role(), QAccessible::Button);
        QCOMPARE(nameOf(titled), QString("登录"));
        QCOMPARE(nameOf(icon), QString("返回"));
        QCOMPARE(nameOf(row), QString("个人资料 ＞ 资料已完善"));
        QCOMPARE(nameOf(bare), QString());
        // Words that change are read as they are now.
        row->findChildren<QLabel *>().at(1)->setText(QStringLiteral("实名认证"));
        QVERIFY(nameOf(row).startsWith("实名认证"));
        // A press is a click.
        int clicks = 0;
        connect(titled, &QPushButton::clicked, this, [&] { ++clicks; });
        QVERIFY(canPress(titled));
        press(titled);
        QCOMPARE(clicks, 1);
    }

    // A chosen sort or filter reads as selected; a disabled button as unavailable, with nothing
    // to press.
    void buttonsSaySelectedAndUnavailable() {
        QWidget *root = shownRoot();
        auto *sort = new QPushButton(QStringLiteral("价格"), root);
        sort->setCheckable(true);
        auto *own = new QPushButton(QStringLiteral("全部"), root);
        auto *box = new QCheckBox(QStringLiteral("记住密码"), root);
        auto *off = new QPushButton(QStringLiteral("提现"), root);
        off->setEnabled(false);
        for (QWidget *w : root->findChildren<QWidget *>())
            w->show();
        QVERIFY(!iface(sort)->state().selected);
        sort->setChecked(true);
        QVERIFY(iface(sort)->state().selected);
        QVERIFY(iface(sort)->state().checked);
        QVERIFY(!iface(own)->state().selected);
        own->setProperty("selected", true);
        QVERIFY(iface(own)->state().selected);
        QCOMPARE(iface(box)->role(), QAccessible::CheckBox);
        QVERIFY(iface(off)->state().disabled);
        QVERIFY(!canPress(off));
        int clicks = 0;
        connect(off, &QPushButton::clicked, this, [&] { ++clicks; });
        iface(off)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(clicks, 0);
    }

    // A row is a list item named by its words, pressed as a tap on it; its own button names the
    // row it acts on, also after the row is handed out again for another card.
    void rowsArePressableAndTheirButtonsNameThem() {
        QWidget *root = shownRoot();
        auto *table = new TableView(root);
        table->setGeometry(root->rect());
        table->registerCell("Card", [] { return new CardRow; });
        Cards cards;
        table->setDataSource(&cards);
        table->setDelegate(&cards);
        table->show();
        table->reloadData();
        auto *first = static_cast<CardRow *>(table->cellForRow({0, 0}));
        auto *second = static_cast<CardRow *>(table->cellForRow({0, 1}));
        QVERIFY(first && second);
        QCOMPARE(iface(first)->role(), QAccessible::ListItem);
        QCOMPARE(nameOf(first), QString("招商银行 尾号 1234"));
        QCOMPARE(nameOf(first->remove), QString("删除 招商银行 尾号 1234"));
        QCOMPARE(nameOf(second->remove), QString("删除 工商银行 尾号 9876"));
        // The row's own name, where it sets one, is what its button names.
        first->setAccessibleName(QStringLiteral("招商银行 尾号 1234 默认"));
        QCOMPARE(nameOf(first->remove), QString("删除 招商银行 尾号 1234 默认"));
        first->setAccessibleName(QString());

        QVERIFY(canPress(second));
        press(second);
        QCOMPARE(cards.selected.size(), 1);
        QVERIFY(cards.selected.first() == (IndexPath{0, 1}));
        QVERIFY(iface(second)->state().selected);
        // Filled for another row, the cell names that one.
        first->fill(QStringLiteral("建设银行"), QStringLiteral("尾号 5555"));
        QCOMPARE(nameOf(first->remove), QString("删除 建设银行 尾号 5555"));
        // A list that takes no taps has no rows to press.
        table->setAllowsSelection(false);
        table->reloadData();
        QVERIFY(!canPress(table->cellForRow({0, 0})));
    }

    // A row that only holds controls of its own (a strip of sort buttons) is a group of them.
    void aRowOfControlsOnlyIsAGroup() {
        QWidget *root = shownRoot();
        auto *row = new TableCell(QString(), root);
        row->setGeometry(0, 0, 375, 44);
        new QPushButton(QStringLiteral("最新"), row->contentView());
        row->show();
        QCOMPARE(iface(row)->role(), QAccessible::Grouping);
        QVERIFY(!canPress(row));
    }

    // A field is named by its caption (before it on its line, laid over its start, or just
    // above it), else by its placeholder; a name the app gives it stays; its text is its value.
    void fieldsAreNamedByTheirCaptionOrPlaceholder_data() {
        QTest::addColumn<QRect>("caption");
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("name");
        const QRect none;
        QTest::newRow("placeholder") << none << QString() << "请输入手机号码";
        QTest::newRow("caption before") << QRect(10, 100, 80, 40) << QString() << "手机号";
        QTest::newRow("caption over its start") << QRect(115, 100, 60, 40) << QString() << "手机号";
        QTest::newRow("caption above") << QRect(100, 76, 80, 20) << QString() << "手机号";
        QTest::newRow("caption far above") << QRect(100, 20, 80, 20) << QString() << "请输入手机号码";
        QTest::newRow("caption after") << QRect(330, 100, 40, 40) << QString() << "请输入手机号码";
        QTest::newRow("given") << QRect(10, 100, 80, 40) << "登录手机号"
                               << "登录手机号";
    }
    void fieldsAreNamedByTheirCaptionOrPlaceholder() {
        QFETCH(QRect, caption);
        QFETCH(QString, given);
        QFETCH(QString, name);
        QWidget *root = shownRoot();
        auto *field = new QLineEdit(root);
        field->setGeometry(100, 100, 220, 40);
        field->setPlaceholderText(QStringLiteral("请输入手机号码"));
        if (caption.isValid())
            label(root, QStringLiteral("手机号："), caption);
        if (!given.isEmpty())
            field->setAccessibleName(given);
        for (QWidget *w : root->findChildren<QWidget *>())
            w->show();
        QCOMPARE(iface(field)->role(), QAccessible::EditableText);
        QCOMPARE(nameOf(field), name);
        QTest::keyClicks(field, "138");
        QCOMPARE(iface(field)->text(QAccessible::Value), QString("138"));
    }

    // A field that opens a list to choose from is a combo box, not editable text; a press taps
    // it open, and unmarked it is a field again.
    void aChooserIsAComboBox() {
        QWidget *root = shownRoot();
        label(root, QStringLiteral("开户银行"), QRect(15, 100, 80, 50));
        auto *bank = new QLineEdit(root);
        bank->setGeometry(0, 100, 375, 50);
        bank->setReadOnly(true);
        bank->setText(QStringLiteral("招商银行"));
        for (QWidget *w : root->findChildren<QWidget *>())
            w->show();
        ChooserAccessible::mark(bank, true);
        QCOMPARE(iface(bank)->role(), QAccessible::ComboBox);
        QVERIFY(!iface(bank)->state().editable);
        QCOMPARE(nameOf(bank), QString("开户银行"));
        QCOMPARE(iface(bank)->text(QAccessible::Value), QString("招商银行"));
        int taps = 0;
        auto *tap = new TapGestureRecognizer(bank, [&] { ++taps; });
        Q_UNUSED(tap);
        QVERIFY(canPress(bank));
        press(bank);
        QCOMPARE(taps, 1);
        ChooserAccessible::mark(bank, false);
        QCOMPARE(iface(bank)->role(), QAccessible::EditableText);
    }

    // A view that a tap opens something from (a banner's slide) is a button; one whose tap only
    // ends editing is no control.
    void aTappedViewIsAButtonWhenItOpensSomething() {
        QWidget *root = shownRoot();
        auto *slide = new QWidget(root);
        slide->setGeometry(0, 0, 375, 200);
        int opened = 0;
        (new TapGestureRecognizer(slide, [&] { ++opened; }))->setKeyboardPressable(true);
        slide->setAccessibleName(QStringLiteral("新人必读"));
        auto *background = new QWidget(root);
        new TapGestureRecognizer(background, [] {});
        for (QWidget *w : root->findChildren<QWidget *>())
            w->show();
        QCOMPARE(iface(slide)->role(), QAccessible::Button);
        QCOMPARE(nameOf(slide), QString("新人必读"));
        press(slide);
        QCOMPARE(opened, 1);
        QVERIFY(iface(background)->role() != QAccessible::Button);
        QVERIFY(!canPress(background));
    }

    // An item taken off the bar is no tab of it any more.
    void tabsFollowTheBarsItems() {
        TabBarController *tabs = tabFrame();
        TabBar *bar = tabs->tabBar();
        QAccessibleInterface *list = QAccessible::queryAccessibleInterface(bar);
        QAccessibleInterface *last = list->child(4);
        QVERIFY(last);
        QList<TabBarItem *> items = bar->items();
        items.removeLast();
        bar->setItems(items);
        QCOMPARE(list->childCount(), 4);
        QVERIFY(!last->isValid());
        QCOMPARE(list->child(4), nullptr);
    }
};

SF_TEST_MAIN(AccessibleTest)
#include "tst_accessible.moc"

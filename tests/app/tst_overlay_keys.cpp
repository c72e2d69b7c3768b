#include <QAccessible>
#include <QApplication>
#include <QDirIterator>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QShortcut>
#include <QTest>
#include <QWindow>

#include "app/DawnpageViewController.h"
#include "app/HBView.h"
#include "framework/FeatureContract.h"
#include "goods/ProductActionView.h"
#include "goods/SideKindView.h"
#include "goods/category.h"
#include "goods/taobao/JTBtnView.h"
#include "goods/taobao/JTBtnViewDelegate.h"
#include "platform/store/UserDefaults.h"
#include "platform/system/Timer.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Animation.h"
#include "platform/ui/FocusRing.h"
#include "platform/ui/ImagePickerController.h"
#include "platform/ui/OverlayKeys.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "services/HDShareActionView.h"
#include "services/ShareActionView.h"
#include "store/BgActionView.h"
#include "store/KshActionView.h"
#include "store/KshItemActionView.h"
#include "store/SetActionView.h"
#include "support/AccessibleEvents.h"
#include "support/TestMain.h"
#include "widgets/ActionView.h"
#include "widgets/Pickfold.h"
#include "widgets/PictureView.h"
#include "widgets/SelectItem.h"
#include "widgets/TipsView.h"

// What the owners of the overlays heard: a sheet's, a drop-down's and a picker's delegate, an
// alert's handler.
class OverlayOwner : public QObject,
                     public ActionViewDelegate,
                     public PickfoldDelegate,
                     public ImagePickerControllerDelegate,
                     public JTBtnViewDelegate {
    Q_OBJECT
public:
    void dismissActionView(ActionView *sheet, bool cancel) override {
        heard << (cancel ? QStringLiteral("sheet:cancel") : "sheet:" + sheet->clickIndex().toString());
    }
    void pickfoldDelegateSelect(Pickfold *drop) override { heard << "drop:" + drop->selectKey(); }
    void pickfoldDelegateCancel(Pickfold *) override { heard << QStringLiteral("drop:cancel"); }
    void imagePickerController(ImagePickerController *picker, const QImage &) override {
        picker->dismissViewControllerAnimated(false);
    }
    void imagePickerControllerDidCancel(ImagePickerController *picker) override {
        heard << QStringLiteral("picker:cancel");
        picker->dismissViewControllerAnimated(false);
    }
    // The screenshot bar's cancel takes the bar away, as the goods page does.
    void cancel() override {
        heard << QStringLiteral("crop:cancel");
        if (cropBar)
            cropBar->hide();
    }
    void restart() override { heard << QStringLiteral("crop:restart"); }
    void save() override { heard << QStringLiteral("crop:save"); }
    QStringList heard;
    QPointer<JTBtnView> cropBar;
};

// The window with a form screen under the overlays: a field being edited whose Return submits,
// and a window shortcut, as the tab frame's.
struct Bench {
    Window *window = nullptr;
    ViewController *root = nullptr;
    QLineEdit *field = nullptr;
    int submitted = 0;
    int shortcuts = 0;
    OverlayOwner owner;

    Bench() {
        window = new Window;
        root = new ViewController;
        field = new QLineEdit(root->view());
        field->setObjectName("behind");
        field->setGeometry(20, 100, 335, 40);
        QObject::connect(field, &QLineEdit::returnPressed, field, [this] { ++submitted; });
        auto *shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_1), window);
        QObject::connect(shortcut, &QShortcut::activated, window, [this] { ++shortcuts; });
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        QApplication::setActiveWindow(window);
        field->setFocus();
    }
    ~Bench() {
        AlertView::dismissAll();
        delete window;
        delete root;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Keys as the window system delivers them: to whatever holds the focus.
    void key(int k, Qt::KeyboardModifiers mods = Qt::NoModifier) const {
        QTest::keyClick(window->windowHandle(), Qt::Key(k), mods);
    }
    void type(const QString &text) const {
        for (const QChar c : text)
            QTest::keyClick(window->windowHandle(), c.toLatin1());
    }
};

// One kind of overlay: the class that builds it, how a screen opens it, its role for a screen
// reader, and what its owner hears from Escape and from Return on its default item.
struct OverlayKind {
    const char *name;
    QStringList builtBy;
    std::function<QWidget *(Bench &)> open;
    QAccessible::Role role;
    QString onEscape;
    QString onReturn; // what was heard, comma-separated
};

namespace {
QWidget *openSheet(Bench &b, ActionContent *content) {
    auto *sheet = new ActionView(content);
    sheet->setDelegate(&b.owner);
    sheet->show();
    return sheet;
}

QWidget *openAlert(Bench &b, const QString &cancel, const QStringList &others) {
    auto *alert =
        new AlertView(QStringLiteral("提示"), QStringLiteral("确定要退出登录吗？"), nullptr, cancel, others);
    alert->setHandler([&b](int index) { b.owner.heard << QStringLiteral("alert:%1").arg(index); });
    alert->show();
    return alert;
}

QWidget *openBankList(Bench &b) {
    auto *bankField = new QLineEdit(b.root->view());
    bankField->setGeometry(0, 15, 375, 50);
    bankField->setReadOnly(true);
    bankField->show();
    DropItemList banks;
    const QStringList names{"工商银行", "建设银行", "农业银行", "中国银行", "招商银行", "交通银行"};
    const QStringList codes{"icbc", "ccb", "abc", "boc", "cmb", "bcm"};
    for (int i = 0; i < names.size(); ++i)
        banks << SelectItem::initSelectItem(codes.at(i), names.at(i));
    Pickfold *drop = Pickfold::initShowDropDown(bankField, banks);
    drop->markChoice(QStringLiteral("建设银行"));
    drop->setDelegate(&b.owner);
    return drop->mView();
}

QWidget *openSideList(Bench &b) {
    auto *side = SideKindView::initWithXib(b.root->view());
    QList<QObject *> kinds;
    for (const char *id : {"11", "12", "13"}) {
        auto *kind = new category(side);
        kind->setId(id);
        kind->setName(QStringLiteral("分类") + id);
        kinds << kind;
    }
    side->reloadData(kinds);
    QObject::connect(side, &SideKindView::selectKeyChanged, &b.owner,
                     [&b](const QString &key) { b.owner.heard << "side:" + key; });
    QObject::connect(side->backBtn, &QPushButton::clicked, &b.owner,
                     [&b] { b.owner.heard << QStringLiteral("side:back"); });
    side->show();
    return side;
}

QWidget *openTip(Bench &b) {
    UserDefaults::standardUserDefaults()->setBool(false, DefaultsKeys::incomeTips);
    TipsView *tip =
        TipsView::showInWindow(b.window, DefaultsKeys::incomeTips, QStringLiteral("income_tips.png"));
    QObject::connect(tip, &QObject::destroyed, &b.owner, [&b] {
        if (UserDefaults::standardUserDefaults()->boolForKey(DefaultsKeys::incomeTips))
            b.owner.heard << QStringLiteral("tip:seen");
    });
    return tip;
}

QWidget *openPacket(Bench &b) {
    HBView *packet = HBView::instanceHBView();
    QObject::connect(packet, &QObject::destroyed, &b.owner,
                     [&b] { b.owner.heard << QStringLiteral("packet:closed"); });
    packet->show();
    return packet;
}

QWidget *openCropBar(Bench &b) {
    JTBtnView *bar = JTBtnView::initWithXib();
    bar->setDelegate(&b.owner);
    bar->setGeometry(0, Screen::height() - 44, Screen::width(), 44);
    b.owner.cropBar = bar;
    b.window->addSubview(bar);
    bar->show();
    return bar;
}

QWidget *openPicker(Bench &b) {
    auto *picker = new ImagePickerController;
    picker->setDelegate(&b.owner);
    b.root->presentViewController(picker, false);
    return picker->view();
}

// Every kind of overlay the app builds, each opened as its screen opens it.
QList<OverlayKind> overlayKinds() {
    return {
        {"alert, one button",
         {"AlertView"},
         [](Bench &b) { return openAlert(b, QStringLiteral("确定"), {}); },
         QAccessible::AlertMessage,
         "alert:0",
         "alert:0"},
        // Beside others the cancel button is the default, drawn bold.
        {"alert, cancel and another",
         {"AlertView"},
         [](Bench &b) { return openAlert(b, QStringLiteral("取消"), {QStringLiteral("确定")}); },
         QAccessible::AlertMessage,
         "alert:0",
         "alert:0"},
        {"share sheet",
         {"ShareActionView", "ActionView"},
         [](Bench &b) { return openSheet(b, ShareActionView::instanceShareActionView()); },
         QAccessible::Dialog,
         "sheet:cancel",
         "sheet:1"},
        {"goods sheet",
         {"ProductActionView"},
         [](Bench &b) { return openSheet(b, ProductActionView::instanceProductActionView()); },
         QAccessible::Dialog,
         "sheet:cancel",
         "sheet:1"},
        {"background sheet",
         {"BgActionView"},
         [](Bench &b) { return openSheet(b, BgActionView::instanceBgActionView()); },
         QAccessible::Dialog,
         "sheet:cancel",
         "sheet:1"},
        {"store sheet",
         {"KshActionView"},
         [](Bench &b) { return openSheet(b, KshActionView::instanceKshActionView()); },
         QAccessible::Dialog,
         "sheet:cancel",
         "sheet:1"},
        {"store goods sheet",
         {"KshItemActionView"},
         [](Bench &b) { return openSheet(b, KshItemActionView::instanceKshItemActionView()); },
         QAccessible::Dialog,
         "sheet:cancel",
         "sheet:5"},
        {"picture sheet",
         {"SetActionView"},
         [](Bench &b) { return openSheet(b, SetActionView::instanceSetActionView()); },
         QAccessible::Dialog,
         "sheet:cancel",
         "sheet:1"},
        // Its channels share and leave the sheet open; without an activity they do nothing.
        {"activity share sheet",
         {"HDShareActionView"},
         [](Bench &b) { return openSheet(b, HDShareActionView::instanceHDShareActionView()); },
         QAccessible::Dialog,
         "sheet:cancel",
         ""},
        // The marked bank has the focus; Return picks it.
        {"bank list", {"Pickfold"}, openBankList, QAccessible::Dialog, "drop:cancel", "drop:ccb,drop:cancel"},
        {"side list", {"SideKindView"}, openSideList, QAccessible::Dialog, "", "side:11"},
        {"tip", {"TipsView"}, openTip, QAccessible::Dialog, "tip:seen", "tip:seen"},
        {"red packet", {"HBView"}, openPacket, QAccessible::Dialog, "packet:closed", "packet:closed"},
        // The bar under a screenshot being cut: its first button is the cancel.
        {"screenshot bar", {"JTBtnView"}, openCropBar, QAccessible::Dialog, "crop:cancel", "crop:cancel"},
        // Return on its first button opens the desktop's file dialog, a window of its own.
        {"photo picker", {"ImagePickerController"}, openPicker, QAccessible::Dialog, "picker:cancel", ""},
    };
}

const OverlayKind *kindNamed(const QString &name) {
    static const QList<OverlayKind> kinds = overlayKinds();
    for (const OverlayKind &kind : kinds)
        if (kind.name == name)
            return &kind;
    return nullptr;
}

bool isShown(const QPointer<QWidget> &overlay) {
    return overlay && overlay->isVisible() && OverlayKeys::holder() == overlay;
}
} // namespace

class TestOverlayKeys : public QObject {
    Q_OBJECT

    static void kindRows() {
        QTest::addColumn<QString>("kind");
        for (const OverlayKind &kind : overlayKinds())
            QTest::newRow(kind.name) << QString(kind.name);
    }

private slots:
    void initTestCase() {
        Animation::setScale(0);
        Timer::setManualClock(true);
        AccessibleEvents::listen();
    }
    void init() { AccessibleEvents::told().clear(); }

    // Each kind of overlay, opened over a field being edited: it holds the keys and is told to a
    // screen reader; Tab stays inside it; typed text, Return and shortcuts reach nothing behind,
    // not even a field that takes the focus meanwhile; Escape closes it (the second time too) and
    // the focus is back in the field.
    void escapeClosesEachKind_data() { kindRows(); }
    void escapeClosesEachKind() {
        QFETCH(QString, kind);
        const OverlayKind *k = kindNamed(kind);
        QVERIFY(k);
        Bench b;
        QCOMPARE(QApplication::focusWidget(), b.field);
        for (int round = 0; round < 2; ++round) {
            AccessibleEvents::told().clear();
            b.owner.heard.clear();
            QPointer<QWidget> overlay = k->open(b);
            QVERIFY(overlay);
            QTRY_VERIFY(isShown(overlay));
            QVERIFY(overlay->isAncestorOf(QApplication::focusWidget()));
            QAccessibleInterface *told = QAccessible::queryAccessibleInterface(overlay);
            QVERIFY(told);
            QCOMPARE(told->role(), k->role);
            QVERIFY(told->state().modal);
            QCOMPARE(AccessibleEvents::told(),
                     QStringList{QStringLiteral("%1:%2")
                                     .arg(k->role == QAccessible::AlertMessage ? "alert" : "dialog")
                                     .arg(overlay->metaObject()->className())});

            const QList<QWidget *> items =
                qobject_cast<OverlayKeys *>(overlay->findChild<OverlayKeys *>())->items();
            QVERIFY(!items.isEmpty());
            for (qsizetype i = 0; i <= items.size(); ++i) {
                b.key(Qt::Key_Tab);
                QWidget *item = QApplication::focusWidget();
                QVERIFY(items.contains(item));
                // The item the keys are on shows the ring.
                QVERIFY2(item->findChild<FocusRing *>(QString(), Qt::FindDirectChildrenOnly) ||
                             FocusRing::isDrawnByControl(item),
                         item->metaObject()->className());
            }
            b.key(Qt::Key_Backtab);
            QVERIFY(items.contains(QApplication::focusWidget()));

            b.type("138");
            b.key(Qt::Key_1, Qt::ControlModifier);
            // A screen behind focusing its field on a reply gets it back only afterwards.
            b.field->setFocus();
            QVERIFY(overlay->isAncestorOf(QApplication::focusWidget()));
            b.type("6");
            QCOMPARE(b.field->text(), QString());
            QCOMPARE(b.shortcuts, 0);
            QCOMPARE(b.submitted, 0);
            QVERIFY(isShown(overlay));

            b.key(Qt::Key_Escape);
            if (k->onEscape.isEmpty()) {
                // Closed by its own back button only: Escape is that button here.
                QVERIFY(b.owner.heard.isEmpty() || b.owner.heard == QStringList{QStringLiteral("side:back")});
            }
            QTRY_VERIFY(!isShown(overlay));
            if (!k->onEscape.isEmpty())
                QTRY_COMPARE(b.owner.heard, QStringList{k->onEscape});
            QTRY_COMPARE(QApplication::focusWidget(), b.field);
            QCOMPARE(OverlayKeys::holder(), nullptr);
        }
        // With nothing over it the screen takes its keys again.
        b.type("138");
        b.key(Qt::Key_1, Qt::ControlModifier);
        QCOMPARE(b.field->text(), QString("138"));
        QCOMPARE(b.shortcuts, 1);
    }

    // Return presses the default item of each kind (the one focused when it shows), and never
    // submits the form behind; the focus is back in the form once the overlay has closed.
    void returnPressesTheDefaultItem_data() { kindRows(); }
    void returnPressesTheDefaultItem() {
        QFETCH(QString, kind);
        const OverlayKind *k = kindNamed(kind);
        QVERIFY(k);
        Bench b;
        QPointer<QWidget> overlay = k->open(b);
        QTRY_VERIFY(isShown(overlay));
        QWidget *focused = QApplication::focusWidget();
        QVERIFY(overlay->isAncestorOf(focused));
        int clicked = 0;
        if (auto *button = qobject_cast<QAbstractButton *>(focused))
            connect(button, &QAbstractButton::clicked, &b.owner, [&clicked] { ++clicked; });
        b.key(Qt::Key_Return);
        QCOMPARE(b.submitted, 0);
        if (k->onReturn.isEmpty()) {
            // The item presses itself and the overlay stays, as with a tap.
            QVERIFY(clicked == 1 || QApplication::topLevelWidgets().contains(overlay->window()));
            if (kind == "photo picker") {
                QFileDialog *dialog = nullptr;
                QTRY_VERIFY((dialog = overlay->window()->findChild<QFileDialog *>()));
                dialog->reject();
                // The window system gives the app's window back its activation.
                QApplication::setActiveWindow(b.window);
            }
            QVERIFY(overlay);
            b.key(Qt::Key_Escape);
        } else {
            QTRY_COMPARE(b.owner.heard.join(','), k->onReturn);
        }
        QTRY_VERIFY(!isShown(overlay));
        QTRY_COMPARE(QApplication::focusWidget(), b.field);
    }

    // Space presses the focused item as Return does: here the second one, reached with Tab.
    void spacePressesTheFocusedButton() {
        Bench b;
        QPointer<QWidget> alert = openAlert(b, QStringLiteral("取消"), {QStringLiteral("确定")});
        QTRY_VERIFY(isShown(alert));
        auto *view = static_cast<AlertView *>(alert.data());
        QCOMPARE(QApplication::focusWidget(), view->buttonAtIndex(0));
        b.key(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), view->buttonAtIndex(1));
        b.key(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), view->buttonAtIndex(0));
        b.key(Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), view->buttonAtIndex(1));
        b.key(Qt::Key_Space);
        QCOMPARE(b.owner.heard, QStringList{"alert:1"});
        QTRY_COMPARE(QApplication::focusWidget(), b.field);
    }

    // An alert says its title and message to a screen reader; with several buttons and no cancel
    // Escape leaves it to the person's choice.
    void anAlertIsReadAsAnAlert() {
        Bench b;
        auto *alert = new AlertView(QStringLiteral("提现"), QStringLiteral("提现金额不能超过余额！"), nullptr,
                                    QString(), {QStringLiteral("重试"), QStringLiteral("返回")});
        alert->setHandler([&b](int index) { b.owner.heard << QStringLiteral("alert:%1").arg(index); });
        alert->show();
        QAccessibleInterface *told = QAccessible::queryAccessibleInterface(alert);
        QCOMPARE(told->role(), QAccessible::AlertMessage);
        QCOMPARE(told->text(QAccessible::Name), QStringLiteral("提现"));
        QCOMPARE(told->text(QAccessible::Description), QStringLiteral("提现金额不能超过余额！"));
        QCOMPARE(QApplication::focusWidget(), alert->buttonAtIndex(0));
        b.key(Qt::Key_Escape);
        QVERIFY(alert->isShown());
        b.key(Qt::Key_Return);
        QCOMPARE(b.owner.heard, QStringList{"alert:0"});
    }

    // An alert over a sheet holds the keys; when it closes the sheet has them again, and when
    // the sheet closes the focus goes back to the field under both.
    void anAlertOverASheetHandsTheKeysBack() {
        Bench b;
        QPointer<QWidget> sheet = openSheet(b, ShareActionView::instanceShareActionView());
        QTRY_VERIFY(isShown(sheet));
        b.key(Qt::Key_Tab);
        QWidget *inSheet = QApplication::focusWidget();
        QPointer<QWidget> alert = openAlert(b, QStringLiteral("确定"), {});
        QVERIFY(isShown(alert));
        b.key(Qt::Key_Return);
        QCOMPARE(b.owner.heard, QStringList{"alert:0"});
        QCOMPARE(OverlayKeys::holder(), sheet.data());
        QCOMPARE(QApplication::focusWidget(), inSheet);
        b.key(Qt::Key_Escape);
        QTRY_COMPARE(b.owner.heard, (QStringList{"alert:0", "sheet:cancel"}));
        QTRY_COMPARE(QApplication::focusWidget(), b.field);
    }

    // A tip under a screen presented over it holds no key: the screen's field takes them.
    void aTipUnderAPresentedScreenHoldsNothing() {
        Bench b;
        QPointer<QWidget> tip = openTip(b);
        QTRY_VERIFY(isShown(tip));
        auto *over = new ViewController;
        auto *field = new QLineEdit(over->view());
        b.root->presentViewController(over, false);
        field->setFocus();
        QCOMPARE(OverlayKeys::holder(), nullptr);
        b.type("66");
        QCOMPARE(field->text(), QString("66"));
        over->dismissViewControllerAnimated(false);
        QTRY_COMPARE(OverlayKeys::holder(), tip.data());
        b.key(Qt::Key_Escape);
        QVERIFY(!tip || !tip->isVisible());
        delete over;
    }

    // The table holds every kind of overlay there is: each class that holds the keys for one
    // and each sheet content (the guide has its own test below).
    void theTableHoldsEveryKindOfOverlay() {
        QStringList built;
        static const QRegularExpression holds(QStringLiteral("new OverlayKeys\\("));
        static const QRegularExpression content(QStringLiteral("class (\\w+) : public ActionContent"));
        QDirIterator it(QFINDTESTDATA("../../src"), {"*.cpp", "*.h"}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QString text = QString::fromUtf8(file.readAll());
            if (text.contains(holds))
                built << QFileInfo(file.fileName()).completeBaseName();
            for (const QRegularExpressionMatch &m : content.globalMatch(text))
                built << m.captured(1);
        }
        QVERIFY(built.contains("AlertView") && built.contains("ShareActionView"));
        QStringList tabled{"DawnpageViewController"};
        for (const OverlayKind &kind : overlayKinds())
            tabled << kind.builtBy;
        for (const QString &name : std::as_const(built))
            QVERIFY2(tabled.contains(name), qPrintable(name + " builds an overlay the table has no row for"));
    }

    // The guide turns its pages with the arrow keys and Return enters the app from any page; its
    // pictures are named by their words; while it shows nothing under it takes a key.
    void theGuideMovesWithTheArrowsAndReturnEnters_data() {
        QTest::addColumn<int>("enterKey");
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Escape") << int(Qt::Key_Escape);
    }
    void theGuideMovesWithTheArrowsAndReturnEnters() {
        QFETCH(int, enterKey);
        Bench b;
        DawnpageViewController::reset();
        DawnpageViewController *guide = DawnpageViewController::sharedGuide();
        UserDefaults::standardUserDefaults()->setBool(true, DefaultsKeys::firstLaunch);
        DawnpageViewController::show();
        QTRY_VERIFY(guide->isOnScreen() && !guide->animating());
        QCOMPARE(OverlayKeys::holder(), guide->view());
        const QList<PictureView *> pages = guide->pageScroll()->contentView()->findChildren<PictureView *>();
        QCOMPARE(pages.size(), 2);
        QStringList names;
        for (PictureView *page : pages)
            names << page->accessibleName();
        QCOMPARE(names, (QStringList{QStringLiteral("精选好货，千万商品，一键上架到你的小店"),
                                     QStringLiteral("分享赚钱，分享到微信、QQ，好友购买你赚佣金")}));
        QCOMPARE(guide->enterButton()->accessibleName(), QStringLiteral("立即体验"));
        const int width = guide->view()->width();
        b.key(Qt::Key_Right);
        QCOMPARE(guide->pageScroll()->contentOffset(), QPointF(width, 0));
        b.key(Qt::Key_Right);
        QCOMPARE(guide->pageScroll()->contentOffset(), QPointF(width, 0));
        b.key(Qt::Key_Left);
        QCOMPARE(guide->pageScroll()->contentOffset(), QPointF(0, 0));
        b.key(Qt::Key_End);
        QCOMPARE(guide->pageScroll()->contentOffset(), QPointF(width, 0));
        b.key(Qt::Key_Home);
        QCOMPARE(guide->pageScroll()->contentOffset(), QPointF(0, 0));
        b.type("138");
        QCOMPARE(b.field->text(), QString());
        // From the first page: the person has seen enough.
        b.key(enterKey);
        QTRY_VERIFY(!guide->isOnScreen());
        QVERIFY(!UserDefaults::standardUserDefaults()->boolForKey(DefaultsKeys::firstLaunch));
        QTRY_COMPARE(QApplication::focusWidget(), b.field);
        // Shown again (from the about screen), it takes the keys again.
        DawnpageViewController::show();
        QTRY_VERIFY(guide->isOnScreen() && !guide->animating());
        QCOMPARE(OverlayKeys::holder(), guide->view());
        b.key(Qt::Key_Right);
        QCOMPARE(guide->pageScroll()->contentOffset(), QPointF(width, 0));
        b.key(Qt::Key_Space); // on its one button, 立即体验
        QTRY_VERIFY(!guide->isOnScreen());
        DawnpageViewController::reset();
    }
};

SF_TEST_MAIN(TestOverlayKeys)
#include "tst_overlay_keys.moc"

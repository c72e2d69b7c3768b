#include <QAccessible>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "platform/ui/Animation.h"
#include "platform/ui/Covering.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "support/TestMain.h"

namespace {
// The window's children as the screen reader walks them.
QList<QObject *> accessibleChildren(Window *window) {
    QList<QObject *> seen;
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(window);
    for (int i = 0; i < iface->childCount(); ++i)
        seen << iface->child(i)->object();
    return seen;
}
} // namespace

class CoveringTest : public QObject {
    Q_OBJECT
    Window *window = nullptr;
    ViewController *root = nullptr;
    QLineEdit *field = nullptr;

private slots:
    void init() {
        Animation::setScale(0);
        window = new Window;
        root = new ViewController;
        field = new QLineEdit(root->view());
        field->setGeometry(10, 100, 200, 30);
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        QApplication::setActiveWindow(window);
        field->setFocus();
        QCOMPARE(QApplication::focusWidget(), field);
    }
    void cleanup() {
        delete window;
        delete root;
    }

    // An alert or sheet over its dimming: what lies under stays drawn but takes no keys and is
    // out of the tree, and the focus comes back where it was.
    void seeThroughOverlayKeepsKeysAndReaderOffWhatItCovers() {
        auto *overlay = new QWidget;
        auto *button = new QPushButton("OK", overlay);
        window->addSubview(overlay);
        QVERIFY(accessibleChildren(window).contains(root->view()));
        Covering::cover(overlay);
        QVERIFY(Covering::isCovered(field));
        QVERIFY(!Covering::isCovered(button));
        QCOMPARE(QApplication::focusWidget(), overlay);
        QVERIFY(root->view()->isVisible());
        QVERIFY(!accessibleChildren(window).contains(root->view()));
        QVERIFY(accessibleChildren(window).contains(overlay));
        // A covered screen that takes the focus back gets it taken away, and no key reaches it.
        field->setFocus();
        QCOMPARE(QApplication::focusWidget(), overlay);
        QTest::keyClicks(field, "138");
        QCOMPARE(field->text(), QString());

        overlay->hide();
        QVERIFY(!Covering::isCovered(field));
        QCOMPARE(QApplication::focusWidget(), field);
        QVERIFY(accessibleChildren(window).contains(root->view()));
        QTest::keyClicks(field, "138");
        QCOMPARE(field->text(), QString("138"));
        delete overlay;
    }

    // Covering one part leaves the rest alone; deleting the overlay ends it as hiding does.
    void coveringAPartAndEndingWithTheOverlay() {
        auto *other = new QWidget;
        auto *otherField = new QLineEdit(other);
        window->addSubview(other);
        auto *overlay = new QWidget;
        window->addSubview(overlay);
        otherField->setFocus();
        Covering::cover(overlay, root->view());
        QVERIFY(Covering::isCovered(field));
        QVERIFY(!Covering::isCovered(otherField));
        QCOMPARE(QApplication::focusWidget(), otherField);
        delete overlay;
        QVERIFY(!Covering::isCovered(field));
        QVERIFY(Covering::coveredParts().isEmpty());
        delete other;
    }

    // A presented screen hides the screen under it once it is up (the reader reports that one
    // invisible) and shows it again as it leaves, with the focus back on what opened it.
    void presentedScreenHidesWhatItCovers() {
        auto *open = new QPushButton("open", root->view());
        open->show();
        open->setFocus();
        auto *flow = new ViewController;
        auto *flowField = new QLineEdit(flow->view());
        root->presentViewController(flow, false);
        QVERIFY(root->view()->isHidden());
        QVERIFY(QAccessible::queryAccessibleInterface(open)->state().invisible);
        QVERIFY(Covering::isCovered(open));
        QVERIFY(!Covering::isCovered(flowField));
        QVERIFY(QApplication::focusWidget() != open);
        root->dismissViewControllerAnimated(false);
        QVERIFY(root->view()->isVisible());
        QVERIFY(!QAccessible::queryAccessibleInterface(open)->state().invisible);
        QCOMPARE(QApplication::focusWidget(), open);
    }
};

SF_TEST_MAIN(CoveringTest)
#include "tst_covering.moc"

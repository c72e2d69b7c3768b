/*
 * Builds each registered screen in a window of its own, signed in and with sample data, and pushes
 * 1000 characters into the line edits and plain text areas under that window; what stays must fit
 * TypedTextLimit::kMaxLength. The walk finds its inputs at run time, so a screen without any
 * passes with nothing checked. A second table therefore pins the number of inputs on three known
 * forms.
 */
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include "app/MainStoryboard.h"
#include "framework/UserInfo.h"
#include "platform/ui/Animation.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "support/ApiFixture.h"
#include "support/RegisteredScreens.h"
#include "support/TestMain.h"
#include "widgets/TypedTextLimit.h"

// Every call is a GET, so whatever a person types goes out in a call's query: every text input
// of every registered screen (its bars' search fields too) takes only what fits a call.
class TypedTextsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        Animation::setScale(0);
        MainStoryboard::registerAll();
    }

    void everyTextInputFitsACall_data() { RegisteredScreens::addRows(); }
    void everyTextInputFitsACall() {
        QFETCH(QString, identifier);
        ApiFixture fx;
        fx.api.loadSampleData();
        fx.signIn();
        Window window;
        ViewController *screen = RegisteredScreens::make(identifier);
        QVERIFY(screen);
        RegisteredScreens::show(window, screen);
        QVERIFY(fx.probe());
        // One UTF-16 unit per character, so size() counts 1000, while a percent-encoded query
        // spends nine characters on each (%E9%95%BF).
        const QString tooLong(1000, QChar(0x957F));
        for (QLineEdit *field : window.findChildren<QLineEdit *>()) {
            // A QLineEdit left at Qt's default allows 32767 characters and fails here, before any
            // text goes in.
            QVERIFY2(field->maxLength() <= TypedTextLimit::kMaxLength,
                     qPrintable(QString("%1 (%2) takes %3")
                                    .arg(field->objectName(), field->placeholderText())
                                    .arg(field->maxLength())));
            // Emptied first, because insert() adds only what still fits beside the text already
            // there.
            field->setText(QString());
            field->insert(tooLong);
            QVERIFY(field->text().size() <= TypedTextLimit::kMaxLength);
        }
        // QPlainTextEdit has no maxLength property, so its limit shows only in what it keeps,
        // tried by insertion at the cursor and then by replacing the whole text.
        for (QPlainTextEdit *area : window.findChildren<QPlainTextEdit *>()) {
            area->setFocus();
            area->selectAll();
            area->insertPlainText(tooLong);
            QVERIFY2(area->toPlainText().size() <= TypedTextLimit::kMaxLength,
                     qPrintable(area->objectName()));
            area->setPlainText(tooLong);
            QVERIFY2(area->toPlainText().size() <= TypedTextLimit::kMaxLength,
                     qPrintable(area->objectName()));
        }
        RegisteredScreens::takeDown(window);
        UserInfo::clear();
    }

    // The walk above meets the forms that send typed texts: none of them is left out because it
    // drew no field.
    void theWalkMeetsTheForms_data() {
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<int>("inputs");
        QTest::newRow("店铺设置") << "ShopSettingViewController" << 3;
        QTest::newRow("编辑商品") << "KSHEditViewController" << 2;
        QTest::newRow("登录") << "LoginViewController" << 2;
    }
    void theWalkMeetsTheForms() {
        QFETCH(QString, identifier);
        QFETCH(int, inputs);
        ApiFixture fx;
        fx.signIn();
        Window window;
        ViewController *screen =
            Storyboard::storyboardWithName("Main")->instantiateViewControllerWithIdentifier(identifier);
        QVERIFY(screen);
        auto *nav = new NavigationController(screen);
        window.setRootViewController(nav);
        window.makeKeyAndVisible();
        // Line edits and text areas are summed and compared exactly, so a form that gains or loses
        // an input needs its row changed.
        QCOMPARE(
            int(window.findChildren<QLineEdit *>().size() + window.findChildren<QPlainTextEdit *>().size()),
            inputs);
        // Detached before the delete, so that the window is not left with a deleted root
        // controller.
        window.setRootViewController(nullptr);
        delete nav;
        UserInfo::clear();
    }
};

SF_TEST_MAIN(TypedTextsTest)
#include "tst_typed_texts.moc"

/*
 * Drives the withdrawal screens as a user would, by clicks, keys and typed text, and checks both
 * what they show and what the local API server received. Each test builds an ApiFixture, sets up
 * the signed-in user's server-side finances, opens the income tab or pushes a single screen, then
 * waits on request state before reading labels. Replies are scripted or held on the fixture before
 * the click that needs them, so failures and slow answers come at a known moment. The screens
 * share one window and navigation stack, which is closed after every test row together with
 * alerts, HUD and sign-in.
 */
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "app/MainStoryboard.h"
#include "fakeapi/routes/IncomeRoutes.h"
#include "framework/Account.h"
#include "framework/SceneTableView.h"
#include "framework/UserInfo.h"
#include "money/Bank.h"
#include "money/BankRequest.h"
#include "money/BankSelViewController.h"
#include "money/BankViewModel.h"
#include "money/CashRecordCell.h"
#include "money/CashRecordHead.h"
#include "money/CashRecordRequest.h"
#include "money/CashRecordViewController.h"
#include "money/CashRecordViewModel.h"
#include "money/CashRequest.h"
#include "money/CashViewController.h"
#include "money/CashViewModel.h"
#include "money/IncomeCell.h"
#include "money/IncomeDetailRequest.h"
#include "money/IncomeDetailView.h"
#include "money/IncomeDetailViewController.h"
#include "money/IncomeDetailViewModel.h"
#include "money/IncomeHead.h"
#include "money/IncomeRequest.h"
#include "money/IncomeViewController.h"
#include "money/IncomeViewModel.h"
#include "money/NoIncomeCell.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Screen.h"
#include "support/AlertKeys.h"
#include "support/ApiFixture.h"
#include "support/MouseDrag.h"
#include "support/Screenshot.h"
#include "support/ShownScreen.h"
#include "support/TestMain.h"
#include "widgets/HUD.h"
#include "widgets/NoDataCell.h"
#include "widgets/Palette.h"
#include "widgets/PictureView.h"
#include "widgets/TipsView.h"

// Test data columns store their values in a QVariant, so FakeReply must be a known metatype before
// the first addColumn<FakeReply>() or QFETCH of it.
Q_DECLARE_METATYPE(FakeReply)

// The withdrawal from the income tab, its records and the income details, against the local API
// server.
class TestCashWithdrawal : public QObject {
    Q_OBJECT

    ShownScreen ui;
    // Set by openTab() and not reset by cleanup(), so a test may read it only after its own
    // openTab(). openCashWithCard() relies on it too.
    IncomeViewController *tab = nullptr;

    // Returns once the income request has ended and an income object is present. Replies that the
    // tab needs at loading, such as a script for the totals, must therefore be set before this
    // call. A failed QVERIFY here leaves only this helper, not the calling test.
    void openTab() {
        tab = ui.make<IncomeViewController>("IncomeViewController");
        ui.show(tab);
        QVERIFY(TestWait::until([this] {
            return !tab->incomeViewModel()->incomeRequest()->sending() && tab->incomeViewModel()->income();
        }));
        // Tips are clicked through before the test makes its own taps on the tab.
        for (TipsView *tip : ui.window->findChildren<TipsView *>())
            tip->buttonClick();
    }
    // Returns straight after an unanimated push, without waiting for the screen's data. Callers
    // wait on tableInit() or on the request before they read rows.
    template <class T> T *push(const QString &identifier) {
        auto *screen = ui.make<T>(identifier);
        ui.nav->pushViewController(screen, false);
        return screen;
    }
    // Gives a reference into the fake server's own state, keyed by the user's openid, so changes
    // made through it show in later replies. It needs fx.user, hence a sign-in first.
    static FakeFinance &finance(ApiFixture &fx) { return FakeMoney::of(fx.api)->finance(fx.user->openid); }
    // The sign-in comes first because the lines after it use fx.user and the shared account. The
    // real name is written on both sides, to the server's account and to the client's, so the two
    // agree. With cards at 0 the loop adds none.
    static void signedIn(ApiFixture &fx, int cards, const QString &balance = "1234.56") {
        fx.signIn();
        fx.user->account.insert("realname", "张三");
        UserInfo::sharedInstance()->account()->setRealname("张三");
        finance(fx).balance = balance;
        // The index is padded to two digits: i = 1 gives 6222000000000001, whose last four digits
        // are the 0001 that the withdrawal screen is later expected to show.
        for (int i = 1; i <= cards; ++i)
            finance(fx).cards << FakeCard{QStringLiteral("card%1").arg(i), "icbc", "工商银行",
                                          QStringLiteral("62220000000000%1").arg(i, 2, 10, QChar('0')),
                                          "张三"};
    }
    // Null as well when the last alert has already been dismissed, so !shownAlert() means that
    // nothing is on screen now, not that no alert was ever raised.
    static AlertView *shownAlert() {
        AlertView *alert = AlertView::lastAlert();
        return alert && alert->isShown() ? alert : nullptr;
    }
    // Null while another kind of screen is on top, which lets the waits use it directly as their
    // condition.
    CashViewController *cashScreen() const {
        return qobject_cast<CashViewController *>(ui.nav->topViewController());
    }
    // The withdrawal screen with the first card chosen in the card choice.
    CashViewController *openCashWithCard() {
        // Needs an earlier openTab() and a user with at least one card. A wait that runs out gives
        // nullptr, so callers verify the result before using it.
        tab->cashClick();
        if (!TestWait::until([this] { return cashScreen(); }))
            return nullptr;
        CashViewController *cash = cashScreen();
        QTest::mouseClick(cash->bankButton, Qt::LeftButton);
        // Being on top is not enough: the first row can be clicked only when the table is set up
        // and the card request has ended.
        if (!TestWait::until([this] {
                auto *choose = qobject_cast<BankSelViewController *>(ui.nav->topViewController());
                return choose && choose->tableInit() && !choose->bankViewModel()->bankRequest()->sending();
            }))
            return nullptr;
        TableCell *row = qobject_cast<BankSelViewController *>(ui.nav->topViewController())
                             ->tableView()
                             ->cellForRow({0, 0});
        MouseDrag::click(row, row->rect().center());
        // Compares with the very object the choice was opened from, so a newly made withdrawal
        // screen would not pass: the choice has to return to the form already there.
        return TestWait::until([this, cash] { return ui.nav->topViewController() == cash; }) ? cash : nullptr;
    }
    // The colour a button is drawn in, beside its title.
    static QColor fillOf(QPushButton *button) {
        // Samples five pixels in from the left edge at half height, clear of the centred title:
        // for a button 40 high that is the pixel (5, 20).
        return button->grab().toImage().pixelColor(5, button->height() / 2);
    }
    // setText() puts the text in whole and unvalidated, so spaces and malformed amounts reach the
    // form as written. Dropping the focus lets a later hasFocus() check prove that the screen gave
    // it back.
    static void type(QLineEdit *field, const QString &text) {
        field->setText(text);
        field->clearFocus();
    }

private slots:
    // Runs once, ahead of all tests. Animations are scaled to zero, and the storyboard is
    // registered before any screen is made by its identifier.
    void initTestCase() {
        Animation::setScale(0);
        MainStoryboard::registerAll();
    }
    // Runs after every data row, also after a failed one, when the test's local ApiFixture is
    // already gone. The last call delivers pending deleteLater() requests at once, so objects
    // released by closing the window do not linger into the next row.
    void cleanup() {
        AlertView::dismissAll();
        HUD::finished1();
        ui.close();
        UserInfo::clear();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // An empty problem means the amount is accepted. Together the rows fix the form: ASCII digits,
    // optionally a point with one or two digits after it, blanks around it ignored, a value above
    // zero and not above the balance.
    void amountRules_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("balance");
        QTest::addColumn<QString>("problem");
        const QString wrong = "请输入正确的提现金额！", above = "提现金额不能超过余额！";
        QTest::newRow("12") << "12"
                            << "100"
                            << "";
        QTest::newRow("12.5") << "12.5"
                              << "100"
                              << "";
        QTest::newRow("12.50") << "12.50"
                               << "100"
                               << "";
        QTest::newRow("spaces around") << "  12.5 "
                                       << "100"
                                       << "";
        QTest::newRow("0") << "0"
                           << "100" << wrong;
        QTest::newRow("0.00") << "0.00"
                              << "100" << wrong;
        QTest::newRow("-1") << "-1"
                            << "100" << wrong;
        // Read as a floating-point number this would be 1000, which the balance of 10000 covers.
        // Only a check of the written form can turn it down, and the wrong-amount message shows
        // that it did.
        QTest::newRow("1e3") << "1e3"
                             << "10000" << wrong;
        QTest::newRow("12.") << "12."
                             << "100" << wrong;
        QTest::newRow(".5") << ".5"
                            << "100" << wrong;
        // The balance is again large enough for 1000, so the refusal is about the separator and
        // not about the size.
        QTest::newRow("1,000") << "1,000"
                               << "10000" << wrong;
        QTest::newRow("three places") << "1.005"
                                      << "100" << wrong;
        // QChar::isDigit() counts these as digits, so a check built on it alone would let them
        // through.
        QTest::newRow("full-width digits") << "１２"
                                           << "100" << wrong;
        // The limit is inclusive: the full balance may be withdrawn, while one hundredth more, in
        // the next row, is refused with the other message.
        QTest::newRow("all of it") << "1234.56"
                                   << "1234.56"
                                   << "";
        QTest::newRow("a cent above") << "1234.57"
                                      << "1234.56" << above;
        // Equal values written with different numbers of decimals: the comparison has to go by
        // value, not by text.
        QTest::newRow("0.1 of 0.10") << "0.1"
                                     << "0.10"
                                     << "";
        // A balance that is not a number sets no upper limit, so even 99999 passes here and the
        // decision is left to the server. The same holds for a null balance in the next row.
        QTest::newRow("balance no decimal") << "99999"
                                            << "待结算"
                                            << "";
        QTest::newRow("no balance") << "99999" << QString() << "";
    }
    // amountProblem() is static and depends only on its two arguments, so these rows need neither
    // a server nor a screen.
    void amountRules() {
        QFETCH(QString, typed);
        QFETCH(QString, balance);
        QTEST(CashViewController::amountProblem(typed, balance), "problem");
    }

    // opened is the storyboard identifier of the screen the check should lead to. The no-card row
    // expects the card form instead of the withdrawal, so its status and balance columns are never
    // read.
    void cashStateCheck_data() {
        QTest::addColumn<int>("cards");
        QTest::addColumn<bool>("pending");
        QTest::addColumn<bool>("incomeFirst");
        QTest::addColumn<QString>("opened");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("balance");
        QTest::newRow("pending") << 1 << true << true << "CashViewController"
                                 << "0"
                                 << "1234.56";
        QTest::newRow("pending, no income yet") << 1 << true << false << "CashViewController"
                                                << "0"
                                                << "";
        QTest::newRow("no card") << 0 << false << true << "BankAddViewController"
                                 << ""
                                 << "";
        QTest::newRow("two cards") << 2 << false << true << "CashViewController"
                                   << ""
                                   << "1234.56";
    }
    void cashStateCheck() {
        QFETCH(int, cards);
        QFETCH(bool, pending);
        QFETCH(bool, incomeFirst);
        QFETCH(QString, opened);
        ApiFixture fx;
        signedIn(fx, cards);
        // The last field, "0", is the application status that the screen must report back, as the
        // status column expects. A withdrawal with this status blocks a new one.
        if (pending)
            finance(fx).applications << FakeCashApplication{
                "a1", "icbc-card1", "工商银行", "6222000000000001", "张三", "5.00", "", "0"};
        openTab();
        // The income can be taken away only now, since openTab() itself waits for it to be there.
        // It makes the withdrawal open without a known balance.
        if (!incomeFirst)
            tab->incomeViewModel()->setIncome(nullptr);
        // Taps while the check runs make no second check.
        tab->cashClick();
        tab->cashClick();
        QTRY_COMPARE(ui.nav->topViewController()->storyboardIdentifier(), opened);
        // Counted on the server after the new screen has appeared, so it shows that two taps sent
        // one request.
        QCOMPARE(fx.api.count("/dt/shop/finance/payapply/check/v1"), 1);
        QVERIFY(!shownAlert());
        // Skipped when the tap led to the card form. cashScreen() is null there.
        if (auto *cash = cashScreen()) {
            QTEST(cash->status(), "status");
            QFETCH(QString, balance);
            QCOMPARE(cash->balance(), balance);
            // With no known balance the label stays blank altogether instead of showing its
            // wording without an amount.
            QCOMPARE(cash->balanceLabel->text().isEmpty(), balance.isEmpty());
            QCOMPARE(cash->button->isEnabled(), !pending);
            QCOMPARE(fillOf(cash->button), pending ? Palette::disabled : Palette::orange);
            if (pending) {
                QCOMPARE(cash->button->text(), QString("提现处理中..."));
                // Return follows the disabled button.
                cash->amountText->setText("5");
                QTest::keyClick(cash->amountText, Qt::Key_Return);
                QVERIFY(!shownAlert());
                // Read right after the key press, which is handled synchronously. A request just
                // started would show as sending here even if the server had not counted it yet.
                QVERIFY(!cash->model()->cashRequest()->sending());
                QCOMPARE(fx.api.count("/dt/shop/finance/payapply/v1"), 0);
            } else {
                // Darker while held.
                cash->button->setDown(true);
                // setDown() changes only how the button is drawn and emits no clicked(), so
                // looking at the held colour starts no withdrawal.
                QCOMPARE(fillOf(cash->button), Palette::orangePressed);
                cash->button->setDown(false);
            }
        }
    }

    // Code 1 is expected to bring up the sign-in, code 2 an alert with the server's own message.
    // The signIn column tells the two outcomes apart.
    void cashStateCheckFailures_data() {
        QTest::addColumn<FakeReply>("reply");
        QTest::addColumn<bool>("signIn");
        QTest::newRow("refusal") << FakeReply::refuse(2, "暂停提现") << false;
        QTest::newRow("ended sign-in") << FakeReply::refuse(1, "登录已失效") << true;
    }
    void cashStateCheckFailures() {
        QFETCH(FakeReply, reply);
        QFETCH(bool, signIn);
        ApiFixture fx;
        signedIn(fx, 1);
        fx.api.script("/dt/shop/finance/payapply/check/v1", reply);
        openTab();
        tab->cashClick();
        // Waits for the check to end and not for an alert, because the ended sign-in raises none.
        QTRY_VERIFY(!tab->checkingCash());
        QCOMPARE(ui.nav->topViewController(), tab);
        QVERIFY(!HUD::sharedInstance()->isShowing());
        if (signIn) {
            // The sign-in is presented over the navigation stack, not pushed onto it, which is why
            // the income tab still counts as the top screen.
            QVERIFY(ui.nav->presentedViewController());
            QCOMPARE(ui.nav->presentedViewController()->storyboardIdentifier(),
                     QString("LoginNavController"));
            QVERIFY(!shownAlert());
        } else {
            QVERIFY(shownAlert());
            QCOMPARE(shownAlert()->message(), QString("暂停提现"));
        }
    }

    // Two cards are set up so that one has to be picked: the first visit shows the refusal without
    // a card, the second goes through the choice to a finished application.
    void withdrawalChecksThenApplies() {
        ApiFixture fx;
        signedIn(fx, 2);
        openTab();
        tab->cashClick();
        QTRY_VERIFY(cashScreen());
        CashViewController *cash = cashScreen();
        QCOMPARE(cash->balanceLabel->text(), QString("可提现余额：1234.56元"));
        // No card yet.
        type(cash->amountText, "10");
        QTest::mouseClick(cash->button, Qt::LeftButton);
        // Read without waiting: the form's own checks raise their alert during the click, before
        // any request.
        QCOMPARE(shownAlert()->message(), QString("请选择银行卡！"));
        AlertView::dismissAll();
        ui.nav->popViewControllerAnimated(false);
        // Taps during a running check are ignored, so the next cashClick() must wait until this
        // one is over.
        QTRY_VERIFY(!tab->checkingCash());

        // The earlier screen was popped, so the pointer is replaced before anything else is read
        // through it.
        cash = openCashWithCard();
        QVERIFY(cash);
        QCOMPARE(cash->banknameLabel->text(), QString("工商银行"));
        QCOMPARE(cash->cardnoLabel->text(), QString("尾号0001"));
        QCOMPARE(cash->lbOwner->text(), QString("张三"));
        // One case for each stage of the check: blanks alone count as nothing entered, "12." is
        // malformed, and 2000 is well formed but above the balance of 1234.56.
        const struct {
            const char *typed, *message;
        } checks[] = {{"  ", "请输入提现金额！"},
                      {"12.", "请输入正确的提现金额！"},
                      {"2000", "提现金额不能超过余额！"}};
        for (const auto &check : checks) {
            type(cash->amountText, QString::fromUtf8(check.typed));
            QTest::mouseClick(cash->button, Qt::LeftButton);
            QVERIFY(shownAlert());
            QCOMPARE(shownAlert()->message(), QString::fromUtf8(check.message));
            QVERIFY(closeAlertWithEscape());
            // type() had cleared the focus, so the field can have it only because closing the
            // alert returned it.
            QVERIFY(cash->amountText->hasFocus());
            AlertView::dismissAll();
            cash->amountText->clearFocus();
        }
        // Neither the click without a card nor the three refused amounts reached the server.
        QCOMPARE(fx.api.count("/dt/shop/finance/payapply/v1"), 0);
        saveScreenshot(ui.window, "cash_withdrawal");

        // Going to the records and back keeps the card and the amount.
        type(cash->amountText, " 34.50 ");
        cash->cashRecordClick();
        QTRY_VERIFY(qobject_cast<CashRecordViewController *>(ui.nav->topViewController()));
        ui.nav->popViewControllerAnimated(false);
        // The field keeps the blanks as typed. They are dropped only on the way out, so the
        // request checked below carries "34.50".
        QCOMPARE(cash->amountText->text(), QString(" 34.50 "));
        QCOMPARE(cash->bank()->uuid(), QString("card1"));

        // A double tap and a Return while it runs: one application, the trimmed amount.
        QTest::mouseClick(cash->button, Qt::LeftButton);
        QTest::mouseClick(cash->button, Qt::LeftButton);
        QTest::keyClick(cash->amountText, Qt::Key_Return);
        QTRY_COMPARE(ui.nav->topViewController(), tab);
        QCOMPARE(fx.api.count("/dt/shop/finance/payapply/v1"), 1);
        const FakeRequest sent = fx.api.lastRequest("/dt/shop/finance/payapply/v1");
        QCOMPARE(sent.field("amount"), QString("34.50"));
        QCOMPARE(sent.field("bankid"), QString("card1"));
        QTRY_VERIFY(shownAlert());
        QCOMPARE(shownAlert()->message(), QString("提现成功！"));
        // 1234.56 less 34.50 leaves 1200.06 on the server. The tab is expected to show that figure
        // only after it has appeared again.
        QCOMPARE(finance(fx).balance, QString("1200.06"));
        AlertView::dismissAll();
        // The lower balance at the next appearance.
        ui.nav->pushViewController(new ViewController, false);
        ui.nav->popViewControllerAnimated(false);
        QTRY_COMPARE(tab->incomeHead()->lbIncome->text(), QString("1200.06"));
    }

    // After a dropped connection or an unreadable reply the client cannot tell whether the money
    // was applied for, so both rows expect the same unknown-outcome text. A refusal is a definite
    // answer and is shown in the server's words.
    void anUnknownOutcomeKeepsTheScreen_data() {
        QTest::addColumn<FakeReply>("reply");
        QTest::addColumn<QString>("message");
        QTest::newRow("dropped") << FakeReply::drop() << QString::fromUtf8(CashViewModel::kUnknownOutcome);
        QTest::newRow("unreadable") << FakeReply::raw("<html>502</html>")
                                    << QString::fromUtf8(CashViewModel::kUnknownOutcome);
        QTest::newRow("refused") << FakeReply::refuse(2, "今日提现次数已用完") << "今日提现次数已用完";
    }
    void anUnknownOutcomeKeepsTheScreen() {
        QFETCH(FakeReply, reply);
        QFETCH(QString, message);
        ApiFixture fx;
        signedIn(fx, 1);
        openTab();
        CashViewController *cash = openCashWithCard();
        QVERIFY(cash);
        // Set only now because the steps before it need the server's ordinary replies.
        fx.api.script("/dt/shop/finance/payapply/v1", reply);
        type(cash->amountText, "20");
        QTest::mouseClick(cash->button, Qt::LeftButton);
        QTRY_VERIFY(shownAlert());
        QCOMPARE(shownAlert()->message(), message);
        // The form stays open with its amount, its card and a working button, so the user can try
        // again without filling it in anew.
        QCOMPARE(ui.nav->topViewController(), cash);
        QCOMPARE(cash->amountText->text(), QString("20"));
        QCOMPARE(cash->bank()->uuid(), QString("card1"));
        QVERIFY(cash->button->isEnabled());
        QVERIFY(!HUD::sharedInstance()->isShowing());
    }

    // From the tap to the reply the form stays as sent; the success closes the withdrawal and
    // whatever it pushed meanwhile, leaving the screen it was opened from.
    void aSuccessClosesTheWithdrawalAndWhatItPushed_data() {
        QTest::addColumn<bool>("recordsOnTop");
        QTest::newRow("the form on top") << false;
        QTest::newRow("the records on top") << true;
    }
    void aSuccessClosesTheWithdrawalAndWhatItPushed() {
        QFETCH(bool, recordsOnTop);
        ApiFixture fx;
        signedIn(fx, 1);
        openTab();
        CashViewController *cash = openCashWithCard();
        QVERIFY(cash);
        const QString path = "/dt/shop/finance/payapply/v1";
        // The hold has to be in place before the click. A held count of 1 then shows that the
        // request has arrived and is waiting, so the locked form can be examined without a race.
        fx.api.hold(path);
        type(cash->amountText, "20");
        QTest::mouseClick(cash->button, Qt::LeftButton);
        QTRY_COMPARE(fx.api.heldCount(path), 1);
        QVERIFY(!cash->button->isEnabled());
        QVERIFY(cash->amountText->isReadOnly());
        QVERIFY(!cash->bankButton->isEnabled());
        QTest::mouseClick(cash->button, Qt::LeftButton);
        QTest::mouseClick(cash->bankButton, Qt::LeftButton);
        // A read-only field still receives key presses, so Return has to be turned away separately
        // from the two disabled buttons.
        QTest::keyClick(cash->amountText, Qt::Key_Return);
        QCOMPARE(ui.nav->topViewController(), cash);
        if (recordsOnTop) {
            cash->cashRecordClick();
            QTRY_VERIFY(qobject_cast<CashRecordViewController *>(ui.nav->topViewController()));
        }
        QVERIFY(fx.probe());
        // A held request is already counted, so 1 means that the extra clicks and the Return added
        // nothing.
        QCOMPARE(fx.api.count(path), 1);
        fx.api.release(path);
        QTRY_VERIFY(shownAlert());
        QCOMPARE(shownAlert()->message(), QString("提现成功！"));
        QTRY_COMPARE(ui.nav->topViewController(), tab);
        // The stack held two screens with the form on top and three with the records above it.
        // Both must shrink to the tab alone.
        QCOMPARE(ui.nav->viewControllers().size(), 1);
    }

    // The user went back while the application ran: its outcome is shown all the same.
    void anOutcomeAfterTheScreenWentIsStillShown_data() {
        QTest::addColumn<FakeReply>("reply");
        QTest::addColumn<QString>("message");
        QTest::newRow("success") << FakeReply() << "提现成功！";
        QTest::newRow("refused") << FakeReply::refuse(2, "今日提现次数已用完") << "今日提现次数已用完";
    }
    void anOutcomeAfterTheScreenWentIsStillShown() {
        QFETCH(FakeReply, reply);
        QFETCH(QString, message);
        ApiFixture fx;
        signedIn(fx, 1);
        openTab();
        // A QPointer turns null when its object is destroyed, which is how the test sees that the
        // screen has really gone.
        QPointer<CashViewController> cash = openCashWithCard();
        QVERIFY(cash);
        const QString path = "/dt/shop/finance/payapply/v1";
        // The success row leaves the path unscripted, so the server handles the application itself
        // and the default FakeReply in its column goes unused.
        if (QTest::currentDataTag() != QByteArray("success"))
            fx.api.script(path, reply);
        fx.api.hold(path);
        type(cash->amountText, "20");
        QTest::mouseClick(cash->button, Qt::LeftButton);
        QTRY_COMPARE(fx.api.heldCount(path), 1);
        // Followed by a pointer of its own, since cash is null by the time the test asks whether
        // the model has gone.
        QPointer<CashViewModel> application = cash->model();
        ui.nav->popViewControllerAnimated(false);
        // Deletion of the popped screen is delivered here, while the request is still held, so the
        // reply is sure to find no screen.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!cash);
        QVERIFY(!shownAlert());
        fx.api.release(path);
        QTRY_VERIFY(shownAlert());
        QCOMPARE(shownAlert()->message(), message);
        QCOMPARE(ui.nav->topViewController(), tab);
        // Once shown, the application's objects go.
        QTRY_VERIFY(!application);
        QCOMPARE(fx.api.count(path), 1);
    }

    void helpOpensTheHelpPage() {
        ApiFixture fx;
        signedIn(fx, 1);
        openTab();
        tab->cashClick();
        QTRY_VERIFY(cashScreen());
        cashScreen()->help();
        QTRY_COMPARE(ui.nav->topViewController()->title(), QString("系统公告"));
        // Read through the property system by name, so the test does not depend on the page's
        // class. A missing property would give an empty string and fail the comparison.
        QCOMPARE(ui.nav->topViewController()->property("strUrl").toString(),
                 QString("http://%1/dt/help/tixian/v1").arg(fx.api.host()));
    }

    // 23 records at 20 to a page make one full page and a second of three, enough to test a failed
    // pull, its repetition and the end of the list.
    void recordsPageOn() {
        ApiFixture fx;
        signedIn(fx, 1);
        // Counts down, so the first row is a23 and the second a22. Odd numbers get a full card
        // number, shown as its last four digits 1234, and even ones get "ab@c", which is just four
        // characters and appears whole.
        for (int n = 23; n >= 1; --n)
            finance(fx).applications << FakeCashApplication{QStringLiteral("a%1").arg(n),
                                                            "icbc-card1",
                                                            "工商银行",
                                                            n % 2 ? "6222000000001234" : "ab@c",
                                                            "张三",
                                                            "10.50",
                                                            "2026-11-01 10:00:00",
                                                            "1"};
        // A plain root screen suffices, as the records are pushed directly and not reached through
        // the income tab.
        ui.show(new ViewController);
        auto *records = push<CashRecordViewController>("CashRecordViewController");
        // Used after the first load and after each pull. The finished request and the table set-up
        // are both required before rows are read.
        auto settled = [&] {
            return TestWait::until(
                [&] { return !records->model()->cashRecordRequest()->sending() && records->tableInit(); });
        };
        QVERIFY(settled());
        const FakeRequest first = fx.api.lastRequest("/dt/shop/finance/payapply/list/v1");
        QCOMPARE(first.field("pageindex"), QString("1"));
        QCOMPARE(first.field("pagesize"), QString("20"));
        SceneTableView *table = records->tableView();
        QCOMPARE(table->numberOfRows(0), 20);
        QCOMPARE(table->rectForRow({0, 0}).height(), 65.0);
        // The header covers all 23 records, 23 × 10.50 = 241.50. The 20 loaded so far would add up
        // to only 210.00.
        QCOMPARE(records->cashRecordHead()->totolcomLabel->text(), QString("¥ 241.50"));
        QCOMPARE(records->cashRecordHead()->lbNum->text(), QString("累计提现：23 笔"));
        auto *row = qobject_cast<CashRecordCell *>(table->cellForRow({0, 0}));
        // The row uses the full-width sign with no space, whereas the header above uses the narrow
        // one followed by a space.
        QCOMPARE(row->applypaymentLabel->text(), QString("￥10.50"));
        QCOMPARE(row->applytimeLabel->text(), QString("提现时间：2026-11-01 10:00:00"));
        QCOMPARE(row->cardnoLabel->text(), QString("尾号：1234"));
        QCOMPARE(qobject_cast<CashRecordCell *>(table->cellForRow({0, 1}))->cardnoLabel->text(),
                 QString("尾号：ab@c"));

        // A failed pull-up asks for the same page again.
        fx.api.script("/dt/shop/finance/payapply/list/v1", FakeReply::refuse(2, "稍后再试"));
        records->handlePullLoader(table->footer(), 1);
        QTRY_VERIFY(shownAlert());
        QVERIFY(settled());
        // The page number moves on only with a successful reply. Had it advanced here, the next
        // pull would ask for page 3 and skip three records.
        QCOMPARE(table->page(), 1);
        QCOMPARE(fx.api.count("/dt/shop/finance/payapply/list/v1"), 2);
        AlertView::dismissAll();
        fx.api.clearScripts();
        records->handlePullLoader(table->footer(), 1);
        QVERIFY(settled());
        QTRY_COMPARE(table->numberOfRows(0), 23);
        // Page 2 was asked for twice: the first load, the refused pull and this one make three
        // requests.
        QCOMPARE(fx.api.lastRequest("/dt/shop/finance/payapply/list/v1").field("pageindex"), QString("2"));
        QCOMPARE(fx.api.count("/dt/shop/finance/payapply/list/v1"), 3);
        QTRY_COMPARE(table->footer()->state(), int(SwellpullBaseView::NoMoreData));
    }

    // "尚未有提现记录！" is drawn in the middle of its row, not on its bottom edge, at the
    // narrowest screen and the widest, each time the records open.
    void theEmptyRecordsTitleIsCentredInItsRow_data() {
        QTest::addColumn<QSize>("screenSize");
        QTest::newRow("320x480") << QSize(320, 480);
        QTest::newRow("414x736") << QSize(414, 736);
    }
    void theEmptyRecordsTitleIsCentredInItsRow() {
        QFETCH(QSize, screenSize);
        // Set before any screen is made, so the layout starts from this size.
        Screen::setSize(screenSize);
        ApiFixture fx;
        signedIn(fx, 0);
        ui.show(new ViewController);
        // The second visit builds a new screen, so a title placed correctly only on the first
        // opening would be caught.
        for (int visit = 1; visit <= 2; ++visit) {
            auto *records = push<CashRecordViewController>("CashRecordViewController");
            QTRY_VERIFY(records->tableInit());
            QTRY_COMPARE(records->tableView()->numberOfRows(0), 1);
            TableCell *row = records->tableView()->cellForRow({0, 0});
            QVERIFY(qobject_cast<NoDataCell *>(row));
            QTRY_VERIFY(row->isVisible());
            const QImage shot = row->grab().toImage();
            saveScreenshot(
                row,
                QStringLiteral("cash-records-empty-%1x%2").arg(screenSize.width()).arg(screenSize.height()));
            // The rows that hold the title's grey ink.
            int top = -1, bottom = -1;
            for (int y = 0; y < shot.height(); ++y)
                for (int x = 0; x < shot.width(); ++x) {
                    const QColor c = shot.pixelColor(x, y);
                    // Ink is recognised by a red value near that of the muted text and equal to
                    // the blue one, which keeps most of the smoothed glyph edges in and tinted
                    // pixels out.
                    if (qAbs(c.red() - Palette::mutedText.red()) < 40 && c.red() == c.blue()) {
                        // Keeps the first row with ink, while bottom is overwritten until the last
                        // one. One matching pixel settles a row, hence the break.
                        top = top < 0 ? y : top;
                        bottom = y;
                        break;
                    }
                }
            QVERIFY2(top >= 0, "no title drawn");
            const int middle = (top + bottom) / 2;
            // In a row 200 high, ink from 92 to 108 has its middle at 100 and passes. A title on
            // the bottom edge, say 184 to 199, gives 191 and fails. Three pixels are allowed for
            // the uneven shape of the glyphs.
            QVERIFY2(qAbs(middle - shot.height() / 2) <= 3,
                     qPrintable(
                         QString("title rows %1-%2 in a row of %3").arg(top).arg(bottom).arg(shot.height())));
            ui.nav->popViewControllerAnimated(false);
            QTRY_COMPARE(ui.nav->viewControllers().size(), 1);
        }
    }

    void emptyListsShowTheirOneRow() {
        ApiFixture fx;
        signedIn(fx, 0);
        ui.show(new ViewController);
        auto *records = push<CashRecordViewController>("CashRecordViewController");
        // Read before anything has been waited for: until the reply is in, the table has no rows,
        // so the empty notice does not appear too early.
        QCOMPARE(records->tableView()->numberOfRows(0), 0);
        QTRY_VERIFY(records->tableInit());
        QCOMPARE(records->tableView()->numberOfRows(0), 1);
        auto *empty = qobject_cast<NoDataCell *>(records->tableView()->cellForRow({0, 0}));
        QVERIFY(empty);
        QCOMPARE(empty->lbtitle()->text(), QString("尚未有提现记录！"));
        QVERIFY(empty->img()->pixmap().isNull());
        QCOMPARE(records->cashRecordHead()->lbNum->text(), QString("累计提现：0 笔"));
        ui.nav->popViewControllerAnimated(false);

        auto *details = push<IncomeDetailViewController>("IncomeDetailViewController");
        QTRY_VERIFY(details->tableInit());
        QVERIFY(!HUD::sharedInstance()->isShowing());
        QCOMPARE(details->tableView()->numberOfRows(0), 1);
        // The notice row has its own height, unlike the 74 of an ordinary income row.
        QCOMPARE(details->tableView()->rectForRow({0, 0}).height(), 200.0);
        // No income at all is a true zero and is shown as 0.00. A blank total is kept for values
        // that cannot be read as plain numbers.
        QCOMPARE(details->incomeDetailView()->totolcomLabel->text(), QString("0.00"));
        auto *noIncome = qobject_cast<NoIncomeCell *>(details->tableView()->cellForRow({0, 0}));
        QVERIFY(noIncome);
        QTest::mouseClick(noIncome->btn, Qt::LeftButton);
        QTRY_COMPARE(ui.nav->topViewController()->storyboardIdentifier(), QString("ShareShopViewController"));
    }

    void detailsPageOnWithTheirTotal() {
        ApiFixture fx;
        signedIn(fx, 0);
        // Exactly one page of entries, the edge case where a full first page could be mistaken for
        // a sign that more follow.
        for (int n = 1; n <= 20; ++n)
            finance(fx).incomes << FakeMoney::income(n);
        ui.show(new ViewController);
        auto *details = push<IncomeDetailViewController>("IncomeDetailViewController");
        QTRY_VERIFY(details->tableInit());
        const FakeRequest first = fx.api.lastRequest("/dt/shop/balance/list/v1");
        QCOMPARE(first.field("pageindex"), QString("1"));
        QCOMPARE(first.field("pagesize"), QString("20"));
        SceneTableView *table = details->tableView();
        QCOMPARE(table->numberOfRows(0), 20);
        QCOMPARE(table->rectForRow({0, 0}).height(), 74.0);
        // Everything fitted on the first page: the end state already.
        QTRY_COMPARE(table->footer()->state(), int(SwellpullBaseView::NoMoreData));
        auto *row = qobject_cast<IncomeCell *>(table->cellForRow({0, 0}));
        // The expected texts come from building entry 1 again, so this relies on income() giving
        // the same fields for the same number.
        const QJsonObject entry = FakeMoney::income(1);
        QCOMPARE(row->ordernoLabel->text(), entry.value("orderno").toString());
        QCOMPARE(row->cfmcomLabel->text(), entry.value("amount").toString());
        QCOMPARE(row->orderamountLabel->text(), entry.value("orderamount").toString());
        QVERIFY(!details->incomeDetailView()->totolcomLabel->text().isEmpty());
    }

    // Amounts and counts the server sends in another form than plain decimals are never shown
    // as sent: the income header, the withdrawal records and the income details leave them out.
    void numbersThatAreNotPlainAreNotShown() {
        ApiFixture fx;
        signedIn(fx, 1);
        // Scripted before openTab(), which loads these totals. As a double 1e-400 would underflow
        // to zero and be shown as a false balance, "NaN" is no amount, and a count cannot be
        // -0.01.
        fx.api.script("/dt/shop/finance/total/v1",
                      FakeReply::ok({{"balance", "1e-400"}, {"totalcom", "NaN"}, {"bankcount", "-0.01"}}));
        openTab();
        IncomeHead *head = tab->incomeHead();
        QCOMPARE(head->lbIncome->text(), QString());
        QCOMPARE(head->lbTotal->text(), QString());
        QCOMPARE(head->lbBankNum->text(), QString());

        // An income entry serves as the base for a withdrawal record, with only the payment added.
        // Its leading plus sign is what makes it not plain.
        QJsonObject application = FakeMoney::income(1);
        application.insert("applypayment", "+5");
        fx.api.script(
            "/dt/shop/finance/payapply/list/v1",
            FakeReply::ok({{"data", QJsonArray{application}}, {"total", 2.5}, {"totalpayment", "1e309"}}));
        auto *records = push<CashRecordViewController>("CashRecordViewController");
        QTRY_VERIFY(records->tableInit() && !records->model()->cashRecordRequest()->sending());
        QCOMPARE(records->cashRecordHead()->totolcomLabel->text(), QString());
        QCOMPARE(records->cashRecordHead()->lbNum->text(), QString());
        auto *record = qobject_cast<CashRecordCell *>(records->tableView()->cellForRow({0, 0}));
        QVERIFY(record);
        QCOMPARE(record->applypaymentLabel->text(), QString());
        ui.nav->popViewControllerAnimated(false);

        QJsonObject income = FakeMoney::income(1);
        // Hexadecimal and a signed zero are further forms that a lenient number parser may accept.
        // The list's own total stays a valid 1, so the row is still built.
        income.insert("amount", "0x1F");
        income.insert("orderamount", "-0");
        fx.api.script("/dt/shop/balance/list/v1",
                      FakeReply::ok({{"data", QJsonArray{income}}, {"total", 1}, {"totalamount", "NaN"}}));
        auto *details = push<IncomeDetailViewController>("IncomeDetailViewController");
        QTRY_VERIFY(details->tableInit());
        QCOMPARE(details->incomeDetailView()->totolcomLabel->text(), QString());
        auto *row = qobject_cast<IncomeCell *>(details->tableView()->cellForRow({0, 0}));
        QVERIFY(row);
        QCOMPARE(row->cfmcomLabel->text(), QString());
        QCOMPARE(row->orderamountLabel->text(), QString());
        // Only the unreadable numbers are left blank. The entry itself stays in the list with its
        // order number.
        QCOMPARE(row->ordernoLabel->text(), income.value("orderno").toString());
    }
};

// The Q_OBJECT class is defined in this source file and not in a header, so the generated moc code
// has to be included after it.
SF_TEST_MAIN(TestCashWithdrawal)
#include "tst_cash_withdrawal.moc"

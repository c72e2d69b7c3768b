/*
 * Drives the bank card screens and one view model through real widgets and a fake server, then
 * checks both sides: what is shown, and which calls reached the server. A test signs in through a
 * local fixture, puts cards straight into the server's state, pushes a screen, waits for its
 * requests to settle, and then clicks or types. Replies are asynchronous, so results that depend
 * on the server are polled for, while checks made on the spot are asserted right after the click.
 * The window and the signed-in user are shared between tests, so they are torn down after each
 * one; the fixture is a local and is already gone by then.
 */
#include <functional>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "app/MainStoryboard.h"
#include "fakeapi/routes/IncomeRoutes.h"
#include "framework/Account.h"
#include "framework/AppSettings.h"
#include "framework/Response.h"
#include "framework/SceneTableView.h"
#include "framework/UserInfo.h"
#include "money/Bank.h"
#include "money/BankAddRequest.h"
#include "money/BankAddViewController.h"
#include "money/BankAddViewModel.h"
#include "money/BankCell.h"
#include "money/BankDelRequest.h"
#include "money/BankEditViewController.h"
#include "money/BankEditViewModel.h"
#include "money/BankInfoRequest.h"
#include "money/BankRequest.h"
#include "money/BankSelViewController.h"
#include "money/BankViewController.h"
#include "money/BankViewModel.h"
#include "money/IncomeViewController.h"
#include "platform/store/ObjectCache.h"
#include "platform/system/NotificationCenter.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Animation.h"
#include "platform/ui/NavigationBar.h"
#include "support/AlertKeys.h"
#include "support/ApiFixture.h"
#include "support/DropChoice.h"
#include "support/MouseDrag.h"
#include "support/Screenshot.h"
#include "support/ShownScreen.h"
#include "support/TestMain.h"
#include "widgets/DropCell.h"
#include "widgets/NoDataCell.h"
#include "widgets/Palette.h"
#include "widgets/Pickfold.h"
#include "widgets/TableViewCell.h"
#include "widgets/TipsView.h"
#include "widgets/UIGridView.h"
#include "widgets/UIGridViewRow.h"
#include "widgets/util/UIUtil.h"

// QFETCH and addColumn keep their values in a QVariant, which needs FakeReply registered as a
// metatype before the data table can have a column of that type.
Q_DECLARE_METATYPE(FakeReply)

// The card list, the card choice, the card details and adding a card, each pushed onto a stack
// in a shown window, against the local API server.
class TestBankScreens : public QObject {
    Q_OBJECT

    ShownScreen ui;

    // The first push of a test opens the window with a plain root screen, so the tested screen has
    // something beneath it to go back to. Later pushes stack on top of the same navigation. The
    // result is null when no screen of type T could be made for the identifier.
    template <class T> T *push(const QString &identifier) {
        if (!ui.window)
            ui.show(new ViewController);
        auto *screen = ui.make<T>(identifier);
        if (screen)
            ui.nav->pushViewController(screen, false);
        return screen;
    }
    // Writes into the server's state without a request, so no screen learns of the cards until it
    // asks again. Numbering starts at 1 on every call: for n = 2 the cards are card1 with
    // 6222000000000001 and card2 with 6222000000000002, and a second call adds another card1. With
    // n = 0 nothing is added.
    static void addCards(ApiFixture &fx, int n) {
        for (int i = 1; i <= n; ++i)
            FakeMoney::of(fx.api)->finance(fx.user->openid).cards
                << FakeCard{QStringLiteral("card%1").arg(i), "icbc", "工商银行",
                            QStringLiteral("62220000000000%1").arg(i, 2, 10, QChar('0')), "张三"};
    }
    // Takes the common base class, so the list and the choice screen wait in the same way. An idle
    // request is not enough by itself: tableInit() must hold too before rows are read. Returns
    // false if the wait runs out.
    static bool listSettled(BankListViewController *list) {
        return TestWait::until(
            [list] { return !list->bankViewModel()->bankRequest()->sending() && list->tableInit(); });
    }
    // The last alert may already be closed, so it counts only while it is shown. Null otherwise,
    // which lets callers poll for an alert and then read its message.
    static AlertView *shownAlert() {
        AlertView *alert = AlertView::lastAlert();
        return alert && alert->isShown() ? alert : nullptr;
    }
    static int choices(Pickfold *p) { return p->grid()->delegate() ? int(p->list().size()) : 0; }
    // Puts the text in whole instead of sending key events, so a tab in it lands in the field and
    // does not move the focus.
    static void type(QLineEdit *field, const QString &text) {
        field->setFocus();
        field->clear();
        field->insert(text);
    }
    // The real name is set twice because the two sides keep it separately: the server refuses to
    // save a card without it, and the app shows it in the placeholder of the add screen.
    ApiFixture *signedIn(ApiFixture &fx) {
        fx.signIn();
        fx.user->account.insert("realname", "张三");
        UserInfo::sharedInstance()->account()->setRealname("张三");
        return &fx;
    }

private slots:
    // Runs once before all tests. The screens must be registered before push() can make them by
    // identifier, and a scale of zero keeps the tests from waiting on animations.
    void initTestCase() {
        Animation::setScale(0);
        MainStoryboard::registerAll();
    }
    void init() {
        // Each test function starts without a stored bank list.
        ObjectCache::sharedCache()->removeObjectForKeyBlocking("oid0001_bankInfoArray");
    }
    // Runs after a failed test as well, so a test may return early without tidying up. Deferred
    // deletes are delivered by hand because no event loop runs between tests; otherwise closed
    // screens could live on into the next one.
    void cleanup() {
        AlertView::dismissAll();
        ui.close();
        UserInfo::clear();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Without cards the table still has one row, the placeholder: qMax(1, 0) = 1. With two cards
    // it has two.
    void listShowsTheCardsOrOneEmptyRow_data() {
        QTest::addColumn<int>("cards");
        QTest::newRow("none") << 0;
        QTest::newRow("two") << 2;
    }
    void listShowsTheCardsOrOneEmptyRow() {
        QFETCH(int, cards);
        ApiFixture fx;
        signedIn(fx);
        addCards(fx, cards);
        auto *list = push<BankViewController>("BankViewController");
        QVERIFY(list);
        // Nothing before the first reply.
        QCOMPARE(list->tableView()->numberOfRows(0), 0);
        QVERIFY(listSettled(list));
        SceneTableView *table = list->tableView();
        QCOMPARE(table->numberOfRows(0), qMax(1, cards));
        // The height is checked before the branch, so it holds for the placeholder row as well as
        // for a card's row.
        QCOMPARE(table->rectForRow({0, 0}).height(), 64.0);
        if (cards == 0) {
            QVERIFY(qobject_cast<NoDataCell *>(table->cellForRow({0, 0})));
            return;
        }
        // The second row is read so that a list repeating its first card would fail. Its number
        // 6222000000000002 shows only its last four digits.
        auto *cell = qobject_cast<BankCell *>(table->cellForRow({0, 1}));
        QVERIFY(cell);
        QCOMPARE(cell->banknameLabel->text(), QString("工商银行"));
        QCOMPARE(cell->cardnoLabel->text(), QString("尾号0002"));
        QCOMPARE(cell->accountnameLabel->text(), QString("张三"));
        saveScreenshot(ui.window, "bank_list");

        // A pull-down asks again; a failed one keeps the cards.
        fx.api.script("/dt/shop/finance/bank/list/v1", FakeReply::drop());
        // Calls the handler directly with the table's header, in place of dragging the table down.
        // The dropped reply is scripted first, so that this reload meets it.
        list->handlePullLoader(table->header(), 0);
        QVERIFY(listSettled(list));
        QTRY_VERIFY(shownAlert());
        QVERIFY(!shownAlert()->message().isEmpty());
        // The first load and the pull make two calls. Only a lower bound is checked, so further
        // calls do not fail the test.
        QVERIFY(fx.api.count("/dt/shop/finance/bank/list/v1") >= 2);
        QCOMPARE(table->numberOfRows(0), cards);
    }

    // What draws as a box in a reply's texts (NUL, controls, noncharacters) is not drawn: the
    // bank name, the card and the holder show without it.
    void aCardsTextsShowWithoutBoxes() {
        // The three texts carry the bad character in different places: a NUL inside the bank name,
        // noncharacters at the end of the number and of the holder. U+10FFFF takes two UTF-16
        // units, so a tail cut before cleaning would keep just "99" of the digits instead of 0099.
        ApiFixture fx;
        signedIn(fx);
        FakeMoney::of(fx.api)->finance(fx.user->openid).cards
            << FakeCard{"card1", "cmb", QStringLiteral("nul") + QChar(0) + QStringLiteral("here招商银行"),
                        QStringLiteral("6222000000000099") + QString::fromUcs4(U"\U0010FFFF"),
                        QStringLiteral("张三\uFFFF")};
        auto *list = push<BankViewController>("BankViewController");
        QVERIFY(list);
        QVERIFY(listSettled(list));
        auto *cell = qobject_cast<BankCell *>(list->tableView()->cellForRow({0, 0}));
        QVERIFY(cell);
        QCOMPARE(cell->banknameLabel->text(), QStringLiteral("nulhere招商银行"));
        QCOMPARE(cell->cardnoLabel->text(), QString("尾号0099"));
        QCOMPARE(cell->accountnameLabel->text(), QString("张三"));
    }

    void everyListReloadsWhenACardIsAddedOrDeleted() {
        ApiFixture fx;
        signedIn(fx);
        addCards(fx, 1);
        const QString path = "/dt/shop/finance/bank/list/v1";
        // Both lists ask the same call at the same moment: it goes out once, for both.
        fx.api.hold(path);
        // The reply is held before either screen opens, which keeps the first call unanswered
        // while the second screen asks. Without that the first could finish early and the calls
        // would not overlap.
        auto *list = push<BankViewController>("BankViewController");
        auto *choose = push<BankSelViewController>("BankSelViewController");
        QTRY_COMPARE(fx.api.heldCount(path), 1);
        // Counted again after the probe, because a second request could still arrive after the
        // first was seen waiting.
        QVERIFY(fx.probe());
        QCOMPARE(fx.api.count(path), 1);
        fx.api.release(path);
        QVERIFY(listSettled(list) && listSettled(choose));
        QCOMPARE(list->cards().size(), 1);
        QCOMPARE(choose->cards().size(), 1);
        // The server now has two cards, both with the id card1, and the screens still show one.
        // The notifications are posted by hand, since no add or delete screen takes part in this
        // test.
        addCards(fx, 1);
        NotificationCenter::defaultCenter()->postNotificationName("bankAddSuccess");
        QTRY_COMPARE(fx.api.count(path), 2);
        // Both lists must settle before the next notification. A reload still running could be
        // shared with the new one, and the count would then stay at 2 instead of reaching 3.
        QVERIFY(listSettled(list) && listSettled(choose));
        NotificationCenter::defaultCenter()->postNotificationName("bankEditSuccess");
        QTRY_COMPARE(fx.api.count(path), 3);
        QVERIFY(listSettled(list) && listSettled(choose));
        QVERIFY(fx.probe());
        QCOMPARE(fx.api.count(path), 3);
        QCOMPARE(list->cards().size(), 2);
        QCOMPARE(choose->cards().size(), 2);
    }

    // The chosen card travels as the notification's object, a QObject pointer inside a variant.
    // Anything that is not a Bank is logged as "none", so a wrong object fails the comparison
    // instead of crashing.
    void aChoicePostsOnceAndGoesBack() {
        ApiFixture fx;
        signedIn(fx);
        addCards(fx, 2);
        auto *choose = push<BankSelViewController>("BankSelViewController");
        QVERIFY(listSettled(choose));
        QStringList heard;
        QObject listener;
        NotificationCenter::defaultCenter()->addObserver(
            &listener, "bankSelSuccess", [&](const Notification &n) {
                auto *bank = qobject_cast<Bank *>(n.object.value<QObject *>());
                heard << (bank ? bank->uuid() : "none");
            });
        TableCell *row = choose->tableView()->cellForRow({0, 1});
        MouseDrag::click(row, row->rect().center());
        // Checked without waiting: the notification has to be out by the time the click returns.
        // The list holds one entry, which also rules out a second post.
        QCOMPARE(heard, QStringList{"card2"});
        // Only the pointer's value is compared, as the screen may be deleted once it is popped.
        QTRY_VERIFY(ui.nav->topViewController() != choose);
    }

    void detailsShowTheCardAndDelete() {
        ApiFixture fx;
        signedIn(fx);
        addCards(fx, 2);
        auto *list = push<BankViewController>("BankViewController");
        QVERIFY(listSettled(list));
        TableCell *row = list->tableView()->cellForRow({0, 0});
        MouseDrag::click(row, row->rect().center());
        QTRY_VERIFY(qobject_cast<BankEditViewController *>(ui.nav->topViewController()));
        auto *edit = qobject_cast<BankEditViewController *>(ui.nav->topViewController());
        QCOMPARE(edit->bankcodeView()->text(), QString("工商银行"));
        // The details show the number masked, with the last four digits of 6222000000000001 in the
        // clear.
        QCOMPARE(edit->cardnoView()->text(), QString("******0001"));
        // Submit is disabled when the details open, before any bank has been picked.
        QVERIFY(!edit->submitButton()->isEnabled());

        // Either field opens the 13 banks; a choice replaces that field's text.
        for (QLineEdit *field : {edit->bankcodeView(), edit->cardnoView()}) {
            // The number field behaves as a second opener here: the click brings up the bank list,
            // and the pick overwrites the masked number with the bank's name.
            QTest::mouseClick(field, Qt::LeftButton);
            QVERIFY(edit->dropDown());
            QCOMPARE(edit->dropDown()->list().size(), 13);
            QCOMPARE(edit->dropDown()->list().first()->getValue(), QString("交通银行"));
            DropCell *cmb = dropChoice(edit->dropDown(), 1);
            QVERIFY(cmb);
            MouseDrag::click(cmb, cmb->rect().center());
            // dropDown() is null once the list has closed, so this waits for the closing before
            // the field is read and the next one is clicked.
            QTRY_VERIFY(!edit->dropDown());
            QCOMPARE(field->text(), QString("招商银行"));
            QCOMPARE(edit->selectKey(), QString("cmbchina"));
        }
        QVERIFY(!edit->cardnoView()->hasFocus());

        // A refused delete keeps the screen and the card.
        int posted = 0;
        QObject listener;
        NotificationCenter::defaultCenter()->addObserver(&listener, "bankEditSuccess",
                                                         [&](const Notification &) { ++posted; });
        // Scripted for one call only, so the next delete gets the server's ordinary handling and
        // really removes the card.
        fx.api.scriptOnce("/dt/shop/finance/bank/delete/v1", FakeReply::refuse(2, "银行卡不存在"));
        QTest::mouseClick(edit->delButton(), Qt::LeftButton);
        QTRY_VERIFY(shownAlert());
        QCOMPARE(shownAlert()->message(), QString("银行卡不存在"));
        QCOMPARE(ui.nav->topViewController(), edit);
        QCOMPARE(posted, 0);
        AlertView::dismissAll();

        // Two taps, one call, one notification, back to the list, which reloads.
        QTest::mouseClick(edit->delButton(), Qt::LeftButton);
        QTest::mouseClick(edit->delButton(), Qt::LeftButton);
        QTRY_COMPARE(ui.nav->topViewController(), list);
        // Two calls in total: the refused one and a single one for both taps.
        QCOMPARE(fx.api.count("/dt/shop/finance/bank/delete/v1"), 2);
        QCOMPARE(fx.api.lastRequest("/dt/shop/finance/bank/delete/v1").field("bankid"), QString("card1"));
        QCOMPARE(posted, 1);
        QVERIFY(listSettled(list));
        // Polled, because the list can count as settled while it still holds the cards of its
        // earlier load.
        QTRY_COMPARE(list->cards().size(), 1);
    }

    // Back from a card's details, its row has its normal look again.
    void aRowIsNoLongerTouchedAfterItsDetails() {
        ApiFixture fx;
        signedIn(fx);
        addCards(fx, 2);
        auto *list = push<BankViewController>("BankViewController");
        QVERIFY(listSettled(list));
        auto *row = qobject_cast<TableViewCell *>(list->tableView()->cellForRow({0, 0}));
        QVERIFY(row);
        // Taken before the tap, as the colour the row has to return to.
        const QColor normal = row->contentBackgroundColor();
        MouseDrag::click(row, row->rect().center());
        QTRY_VERIFY(qobject_cast<BankEditViewController *>(ui.nav->topViewController()));
        QPushButton *back = ui.nav->navigationBar()->backButton();
        QVERIFY(back && back->isVisible());
        QTest::mouseClick(back, Qt::LeftButton);
        QTRY_COMPARE(ui.nav->topViewController(), list);
        // The row is fetched again because the table may have replaced its cells while the details
        // were on top, and the old pointer might no longer be valid.
        row = qobject_cast<TableViewCell *>(list->tableView()->cellForRow({0, 0}));
        QVERIFY(row);
        QCOMPARE(row->contentBackgroundColor(), normal);
        // Guards the comparison above: had the highlight been recorded as the normal colour, the
        // two would match and prove nothing.
        QVERIFY(row->contentBackgroundColor() != UIUtil::highlightColor());
        QVERIFY(!list->tableView()->indexPathForSelectedRow().isValid());
        saveScreenshot(ui.window, "bank_list_back_from_details");
    }

    // Three failures that bring no message from the server: a refusal with the text left out, a
    // body that is not JSON, and no reply at all.
    void aFailureNeverShowsAnEarlierText_data() {
        QTest::addColumn<FakeReply>("second");
        QTest::newRow("refusal without msg") << FakeReply::json({{"success", 0}, {"errorcode", 2}});
        QTest::newRow("unreadable body") << FakeReply::raw("<html>oops</html>");
        QTest::newRow("dropped") << FakeReply::drop();
    }
    void aFailureNeverShowsAnEarlierText() {
        QFETCH(FakeReply, second);
        ApiFixture fx;
        signedIn(fx);
        addCards(fx, 1);
        // Works on the view model without a screen, so the alerts come from the model's own
        // handling. The test object is its parent and still owns it if a check returns before the
        // delete at the end.
        auto *vm = SceneModel::create<BankEditViewModel>(this);
        fx.api.scriptOnce("/dt/shop/finance/bank/delete/v1", FakeReply::refuse(2, "银行卡不存在"));
        QVERIFY(vm->deleteCard("card1"));
        QTRY_VERIFY(!vm->deleting());
        QCOMPARE(shownAlert()->message(), QString("银行卡不存在"));
        AlertView::dismissAll();
        // The first refusal leaves its text behind. The second failure has none, so the alert must
        // show some other text, neither empty nor the earlier one.
        fx.api.script("/dt/shop/finance/bank/delete/v1", second);
        QVERIFY(vm->deleteCard("card1"));
        QTRY_VERIFY(!vm->deleting());
        QVERIFY(shownAlert());
        QVERIFY(!shownAlert()->message().isEmpty());
        QVERIFY(shownAlert()->message() != "银行卡不存在");
        QVERIFY(!vm->bankDelResponse()->success());
        delete vm;
    }

    // A row with a message expects the save to stop there; a row with an empty message expects the
    // number in "sent" to reach the server.
    void addingChecksInOrder_data() {
        QTest::addColumn<bool>("choose");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("sent");
        QTest::newRow("no bank") << false << "6222 0000 0000 0001"
                                 << "请选择银行！"
                                 << "";
        // Both inputs are missing and only the bank is complained about, which pins down that the
        // bank is checked first.
        QTest::newRow("no bank, no number") << false << ""
                                            << "请选择银行！"
                                            << "";
        QTest::newRow("no number") << true << ""
                                   << "请输入银行卡号！"
                                   << "";
        // A space, a tab and a full-width space count as no number, so the message is the one for
        // an empty field and not the one for a short number.
        QTest::newRow("blanks only") << true << " \t　"
                                     << "请输入银行卡号！"
                                     << "";
        // Length is counted without blanks: "1234 567" has eight characters as typed but seven
        // digits, one too few.
        QTest::newRow("7 characters") << true << "1234 567"
                                      << "请输入正确的银行卡号！"
                                      << "";
        // The shortest number accepted. "1234 5678" goes out as 12345678.
        QTest::newRow("8 characters") << true << "1234 5678"
                                      << ""
                                      << "12345678";
        QTest::newRow("tabs and full-width spaces") << true << "6222\t0000　0000 0001"
                                                    << ""
                                                    << "6222000000000001";
    }
    void addingChecksInOrder() {
        QFETCH(bool, choose);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, sent);
        ApiFixture fx;
        signedIn(fx);
        auto *add = push<BankAddViewController>("BankAddViewController");
        QVERIFY(add);
        QCOMPARE(add->bankcodeView()->placeholderText(), QString("开户人必须为 张三"));
        // The banks come from the server. The field must have them before it is clicked, since
        // without banks it opens no drop-down.
        QTRY_COMPARE(add->banks().size(), 20);
        if (choose) {
            QTest::mouseClick(add->bankcodeView(), Qt::LeftButton);
            QVERIFY(add->dropDown());
            QCOMPARE(add->dropDown()->list().size(), 20);
            DropCell *icbc = dropChoice(add->dropDown(), 9);
            MouseDrag::click(icbc, icbc->rect().center());
            QTRY_VERIFY(!add->dropDown());
            QCOMPARE(add->bankcodeView()->text(), QString("工商银行"));
            QCOMPARE(add->selectKey(), QString("icbc"));
        }
        type(add->cardnoView(), typed);
        // Focus is dropped on purpose, so that finding it in the number field later shows that
        // closing the alert put it there.
        add->cardnoView()->clearFocus();
        int posted = 0;
        QObject listener;
        NotificationCenter::defaultCenter()->addObserver(&listener, "bankAddSuccess",
                                                         [&](const Notification &) { ++posted; });
        // Starts logging before the tap. An empty log then shows that the save request was never
        // started, which is stronger than seeing no call on the server.
        StateLog saves(add->model()->bankAddRequest());
        QTest::mouseClick(add->submitButton(), Qt::LeftButton);
        if (!message.isEmpty()) {
            QVERIFY(shownAlert());
            QCOMPARE(shownAlert()->message(), message);
            QVERIFY(closeAlertWithEscape());
            // After a complaint about the number the focus returns to the number field; after the
            // missing bank it does not.
            QCOMPARE(add->cardnoView()->hasFocus(), message != "请选择银行！");
            QVERIFY(saves.states.isEmpty());
            return;
        }
        // A second tap while the save runs does nothing.
        QTest::mouseClick(add->submitButton(), Qt::LeftButton);
        QTRY_VERIFY(ui.nav->topViewController() != add);
        QCOMPARE(fx.api.count("/dt/shop/finance/bank/save/v1"), 1);
        const FakeRequest got = fx.api.lastRequest("/dt/shop/finance/bank/save/v1");
        QCOMPARE(got.field("cardno"), sent);
        QCOMPARE(got.field("bankcode"), QString("icbc"));
        QCOMPARE(posted, 1);
        QCOMPARE(FakeMoney::of(fx.api)->finance(fx.user->openid).cards.size(), 1);
    }

    // A save whose answer never comes (the connection dropped, a gateway's 504 or 502, the
    // transfer's time-out) may have saved the card: the screen says the outcome is unknown and
    // where to look, and stays; back on the income screen, its card list asks again and shows
    // the card. A refusal says its own reason.
    void aSaveWithoutAnAnswerSaysItsOutcomeIsUnknown_data() {
        // A numeric answer is turned into an HTTP status by the test, while the words pick a
        // special case. The expected text is read from the view model, so rewording it there needs
        // no change here.
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("message");
        const QString unknown = QString::fromUtf8(BankAddViewModel::kUnknownOutcome);
        QTest::newRow("connection dropped") << "drop" << unknown;
        QTest::newRow("gateway time-out") << "504" << unknown;
        QTest::newRow("bad gateway") << "502" << unknown;
        QTest::newRow("transfer time-out") << "time-out" << unknown;
        QTest::newRow("refused") << "refuse"
                                 << "银行卡号有误";
    }
    void aSaveWithoutAnAnswerSaysItsOutcomeIsUnknown() {
        QFETCH(QString, answer);
        QFETCH(QString, message);
        ApiFixture fx;
        signedIn(fx);
        const QString save = "/dt/shop/finance/bank/save/v1";
        const QString cards = "/dt/shop/finance/bank/list/v1";
        auto *income = push<IncomeViewController>("IncomeViewController");
        QVERIFY(income);
        // Opening the income screen loads its cards once. That load is awaited and found empty, so
        // a card seen later can only come from a fresh call.
        QTRY_VERIFY(fx.api.count(cards) >= 1);
        QVERIFY(fx.probe());
        QCOMPARE(income->cards().size(), 0);
        // The income screen's first-time tips cover the window: closed as a person would.
        for (TipsView *tip : ui.window->findChildren<TipsView *>())
            tip->buttonClick();
        auto *add = push<BankAddViewController>("BankAddViewController");
        QVERIFY(add);
        QTRY_COMPARE(add->banks().size(), 20);
        QTest::mouseClick(add->bankcodeView(), Qt::LeftButton);
        QVERIFY(add->dropDown());
        DropCell *icbc = dropChoice(add->dropDown(), 9);
        MouseDrag::click(icbc, icbc->rect().center());
        QTRY_VERIFY(!add->dropDown());
        type(add->cardnoView(), "6222000000000001");
        add->cardnoView()->clearFocus();

        // The server saves the card, and its answer is lost on the way (or it refuses).
        FakeFinance &finance = FakeMoney::of(fx.api)->finance(fx.user->openid);
        // The card is stored before the reply is chosen, so in the drop, 504 and 502 rows the
        // server has it although the app hears of no success. A refusal returns earlier and stores
        // nothing.
        fx.api.script(save, [&finance, answer](const FakeRequest &got) {
            if (answer == "refuse")
                return FakeReply::refuse(2, "银行卡号有误");
            finance.cards << FakeCard{"card1", "icbc", "工商银行", got.field("cardno"), "张三"};
            return answer == "drop" ? FakeReply::drop()
                                    : FakeReply::status(answer.toInt(), "<html>gateway</html>");
        });
        // Both steps come before the tap: the short limit makes the transfer give up after 300 ms,
        // and the hold makes sure that no answer arrives within it.
        if (answer == "time-out") {
            AppSettings::setRequestTimeoutMs(300);
            fx.api.hold(save);
        }
        QTest::mouseClick(add->submitButton(), Qt::LeftButton);
        if (answer == "time-out") {
            QTRY_COMPARE(fx.api.heldCount(save), 1);
            // The held save gets its card by hand, once the request is known to have reached the
            // server. This gives the same state as the other unanswered rows.
            finance.cards << FakeCard{"card1", "icbc", "工商银行", "6222000000000001", "张三"};
        }
        QTRY_VERIFY(shownAlert());
        QCOMPARE(shownAlert()->message(), message);
        QCOMPARE(ui.nav->topViewController(), add);
        // The screen stays usable after either outcome, so the user can submit again.
        QVERIFY(add->submitButton()->isEnabled());
        // A refused save stored no card, so there is nothing to look for on the income screen.
        if (answer == "refuse")
            return;

        AlertView::dismissAll();
        ui.nav->popViewControllerAnimated(false);
        QTRY_VERIFY(!income->cards().isEmpty());
        QCOMPARE(income->cards().at(0)->uuid(), QString("card1"));
        // Lets the held request finish, where there is one, and then checks that the app did not
        // send the save a second time by itself.
        fx.api.release(save);
        QVERIFY(fx.probe());
        QCOMPARE(fx.api.count(save), 1);
    }

    // The bank drop-down marks the bank its field shows, and none while the field is empty:
    // not the bank picked last in any drop-down, by this account or the one before it. Adding:
    // opened empty, then again after a pick; the details: on the card's bank.
    void theBankDropDownMarksTheFieldsBank_data() {
        QTest::addColumn<bool>("adding");
        QTest::newRow("adding a card") << true;
        QTest::newRow("a card's details") << false;
    }
    void theBankDropDownMarksTheFieldsBank() {
        QFETCH(bool, adding);
        // The account before picked 建设银行 when it added its card.
        {
            // This fixture ends with the block, before the second account's fixture is made. The
            // window and the user are cleared by hand because cleanup() runs only after the whole
            // test; without that, the next push would land on the first account's stack.
            ApiFixture before;
            signedIn(before);
            auto *add = push<BankAddViewController>("BankAddViewController");
            QTRY_COMPARE(add->banks().size(), 20);
            QTest::mouseClick(add->bankcodeView(), Qt::LeftButton);
            QVERIFY(add->dropDown());
            DropCell *ccb = dropChoice(add->dropDown(), 3);
            QCOMPARE(ccb->label()->text(), QString("建设银行"));
            MouseDrag::click(ccb, ccb->rect().center());
            QTRY_VERIFY(!add->dropDown());
            QCOMPARE(add->bankcodeView()->text(), QString("建设银行"));
            ui.close();
            UserInfo::clear();
        }
        ApiFixture fx;
        signedIn(fx);
        // A marked bank is recognised by the palette's orange in its label's style sheet. All
        // marked names are collected, so comparing with a one-entry list also proves that no other
        // bank is marked.
        auto markedBanks = [](Pickfold *p) {
            QStringList marked;
            for (int i = 0; i < p->list().size(); ++i) {
                DropCell *cell = dropChoice(p, i);
                if (cell && cell->label()->styleSheet().contains(Palette::css(Palette::orange)))
                    marked << cell->label()->text();
            }
            return marked;
        };
        QLineEdit *field = nullptr;
        // The two screens are reached through different classes, so the rest of the test uses a
        // field and a function. The function asks the screen anew each time, because the drop-down
        // changes with every opening and is null in between.
        std::function<Pickfold *()> dropDown;
        if (adding) {
            auto *add = push<BankAddViewController>("BankAddViewController");
            QTRY_COMPARE(add->banks().size(), 20);
            field = add->bankcodeView();
            dropDown = [add] { return add->dropDown(); };
        } else {
            addCards(fx, 1);
            auto *list = push<BankViewController>("BankViewController");
            QVERIFY(listSettled(list));
            TableCell *row = list->tableView()->cellForRow({0, 0});
            MouseDrag::click(row, row->rect().center());
            QTRY_VERIFY(qobject_cast<BankEditViewController *>(ui.nav->topViewController()));
            auto *edit = qobject_cast<BankEditViewController *>(ui.nav->topViewController());
            field = edit->bankcodeView();
            dropDown = [edit] { return edit->dropDown(); };
        }
        // Read before the list opens, as the expected mark: nothing when adding, 工商银行 in the
        // details.
        const QString shown = field->text();
        QCOMPARE(shown, adding ? QString() : QString("工商银行"));
        QTest::mouseClick(field, Qt::LeftButton);
        QVERIFY(dropDown());
        saveScreenshot(ui.window, QStringLiteral("bank-dropdown-%1").arg(adding ? "add" : "details"));
        QCOMPARE(markedBanks(dropDown()), shown.isEmpty() ? QStringList() : QStringList{shown});
        // Picked here, the next opening marks that one.
        DropCell *boc = dropChoice(dropDown(), 2);
        QCOMPARE(boc->label()->text(), QString("中国银行"));
        MouseDrag::click(boc, boc->rect().center());
        QTRY_VERIFY(!dropDown());
        QTest::mouseClick(field, Qt::LeftButton);
        QVERIFY(dropDown());
        QCOMPARE(markedBanks(dropDown()), QStringList{"中国银行"});
    }

    void returnInTheNumberSubmitsOnce() {
        ApiFixture fx;
        signedIn(fx);
        auto *add = push<BankAddViewController>("BankAddViewController");
        QTRY_COMPARE(add->banks().size(), 20);
        QTest::mouseClick(add->bankcodeView(), Qt::LeftButton);
        DropCell *first = dropChoice(add->dropDown(), 0);
        MouseDrag::click(first, first->rect().center());
        QTRY_VERIFY(!add->dropDown());
        type(add->cardnoView(), "6222000011112222");
        QTest::keyClick(add->cardnoView(), Qt::Key_Return);
        // The second Return comes while the first save is still unanswered and must not send
        // another.
        QTest::keyClick(add->cardnoView(), Qt::Key_Return);
        QTRY_VERIFY(ui.nav->topViewController() != add);
        QCOMPARE(fx.api.count("/dt/shop/finance/bank/save/v1"), 1);
    }

    void aRefusedSaveShowsTheServersMessage() {
        ApiFixture fx;
        fx.signIn(); // not authenticated on the server
        // Only the app knows the name here, so the form goes through and the refusal comes from
        // the server's own rule, with no scripted reply.
        UserInfo::sharedInstance()->account()->setRealname("张三");
        auto *add = push<BankAddViewController>("BankAddViewController");
        QTRY_COMPARE(add->banks().size(), 20);
        QTest::mouseClick(add->bankcodeView(), Qt::LeftButton);
        DropCell *first = dropChoice(add->dropDown(), 0);
        MouseDrag::click(first, first->rect().center());
        QTRY_VERIFY(!add->dropDown());
        type(add->cardnoView(), "6222000011112222");
        add->cardnoView()->clearFocus();
        QTest::mouseClick(add->submitButton(), Qt::LeftButton);
        QTRY_VERIFY(shownAlert());
        QCOMPARE(shownAlert()->message(), QString("请先实名认证"));
        QCOMPARE(ui.nav->topViewController(), add);
        // A refused save keeps what was typed and leaves the button enabled, so the user can try
        // again without entering the number anew.
        QCOMPARE(add->cardnoView()->text(), QString("6222000011112222"));
        QVERIFY(add->submitButton()->isEnabled());
    }

    void storedBanksServeWhileOffline() {
        ApiFixture fx;
        signedIn(fx);
        QJsonArray stored;
        // Three banks are stored where the server would offer 20, so the size of the list tells
        // which source was used.
        for (const QJsonObject &bank : FakeMoney::banks(fx.api.host()).mid(0, 3))
            stored.append(bank);
        // The key depends on the signed-in user, so it is built after signing in. It has to match
        // the one init() removes, or the stored banks would leak into later tests.
        ObjectCache::sharedCache()->setObject(QJsonObject{{"data", stored}},
                                              UserInfo::cacheKey("bankInfoArray"));
        // The store works in the background; without this wait the screen could look for the list
        // before it has been written.
        ObjectCache::sharedCache()->waitForPendingWork();
        fx.api.script("/dt/bankinfo/list/v1", FakeReply::drop());
        auto *add = push<BankAddViewController>("BankAddViewController");
        QTRY_VERIFY(shownAlert());
        QVERIFY(!shownAlert()->message().isEmpty());
        QTRY_COMPARE(add->banks().size(), 3);
        AlertView::dismissAll();
        QTest::mouseClick(add->bankcodeView(), Qt::LeftButton);
        QVERIFY(add->dropDown());
        QCOMPARE(add->dropDown()->list().size(), 3);
    }

    void typedBankTextIsNoChoice() {
        ApiFixture fx;
        signedIn(fx);
        // With the server refusing and the stored list removed by init(), the screen has no source
        // of banks left.
        fx.api.script("/dt/bankinfo/list/v1", FakeReply::refuse(2, "暂无银行"));
        auto *add = push<BankAddViewController>("BankAddViewController");
        QTRY_VERIFY(shownAlert());
        AlertView::dismissAll();
        // No banks: the field edits, and what is typed there chooses nothing.
        QVERIFY(!add->bankcodeView()->isReadOnly());
        QTest::mouseClick(add->bankcodeView(), Qt::LeftButton);
        QVERIFY(!add->dropDown());
        // The text equals a real bank's name and the number is valid, so the complaint about the
        // bank can only mean that a pick is required, whatever the field says.
        type(add->bankcodeView(), "工商银行");
        type(add->cardnoView(), "6222000011112222");
        add->cardnoView()->clearFocus();
        QTest::mouseClick(add->submitButton(), Qt::LeftButton);
        QVERIFY(shownAlert());
        QCOMPARE(shownAlert()->message(), QString("请选择银行！"));
    }
};

// Supplies the program's entry point for this class. The moc file is included below because the
// Q_OBJECT class is declared in a source file; without it the program would not link.
SF_TEST_MAIN(TestBankScreens)
#include "tst_bank_screens.moc"

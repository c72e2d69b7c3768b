/*
 * Types codes into the red-packet screen as a user would and follows them to a local API server
 * and back to the alert, the cached answer and the fake server's money. A test signs in, scripts
 * or holds replies where it needs to, calls open(), types eight characters and waits with
 * answered() before it reads alerts. The members ui and screen are shared between the test
 * functions, so cleanup() takes the window and the signed-in user away after each one. Where the
 * order of reply and cache matters, the test calls the view model directly instead of going
 * through the field.
 */
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include "app/MainStoryboard.h"
#include "fakeapi/routes/IncomeRoutes.h"
#include "fakeapi/routes/OrdersRoutes.h"
#include "fakeapi/routes/StoreRoutes.h"
#include "framework/Response.h"
#include "framework/UserInfo.h"
#include "money/HongBao.h"
#include "money/HongBaoViewController.h"
#include "money/HongBaoViewModel.h"
#include "platform/store/ObjectCache.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Keyboard.h"
#include "store/SiteEditRequest.h"
#include "store/SiteEditViewModel.h"
#include "support/ApiFixture.h"
#include "support/Screenshot.h"
#include "support/ShownScreen.h"
#include "support/TestMain.h"

namespace {
// Counts, scripts and holds in this file apply to this route, so other traffic, such as the store
// edit in the invite test, does not disturb the expected numbers.
const QString kPath = "/dt/hongbao/kouling/v1";
}

// The red-packet screen in a shown window, opened from a stack as the 更多 tab does, against the
// local API server.
class TestHongBaoScreen : public QObject {
    Q_OBJECT

    ShownScreen ui;
    // Valid between open() and cleanup(); cleared after the window closes so that a later test
    // cannot read the old screen.
    HongBaoViewController *screen = nullptr;

    void open() {
        ui.show(new ViewController);
        screen = ui.make<HongBaoViewController>("HongBaoViewController");
        QVERIFY(screen);
        ui.nav->pushViewController(screen, false);
        // Focus arrives through the event loop, so it is waited for; typing should start with the
        // screen in the state a user finds.
        QTRY_VERIFY_WITH_TIMEOUT(screen->tf()->hasFocus(), 2000);
    }
    HongBaoViewModel *vm() const { return screen->hongBaoViewModel(); }
    QList<AlertView *> alerts() const { return AlertView::visibleAlerts(); }
    // Uses the same UserInfo::cacheKey("hongBao") key under which the tests plant answers, so a
    // planted answer and one saved by the screen meet in one slot.
    static QJsonValue cached() {
        return ObjectCache::sharedCache()->objectForKeyBlocking(UserInfo::cacheKey("hongBao"));
    }
    // A wrapping label's lines as it lays them out, without the invisible joiners.
    static QStringList shownLines(QLabel *label) {
        // QLabel does not expose its line breaks, so the text is laid out a second time with the
        // inputs that decide them: the label's font, no margin and the width of its contents.
        QTextDocument doc;
        doc.setDefaultFont(label->font());
        doc.setDocumentMargin(0);
        doc.setPlainText(label->text());
        doc.setTextWidth(label->contentsRect().width());
        // Layout is lazy: without this query lineCount() below could still be 0.
        doc.size(); // laid out now
        QStringList lines;
        // Reads the first paragraph alone; a message containing a newline would lose the rest
        // here.
        const QTextBlock block = doc.firstBlock();
        for (int i = 0; i < block.layout()->lineCount(); ++i) {
            const QTextLine line = block.layout()->lineAt(i);
            // U+2060 takes no width but is still a character, so a search for the quoted name
            // would miss it if joiners were left between its letters.
            lines << block.text().mid(line.textStart(), line.textLength()).remove(QChar(0x2060));
        }
        return lines;
    }
    // Waits until the server has counted exactly this many requests and no guess is running. Both
    // halves are needed: the count can be reached before the reply is handled, and guessing() says
    // nothing about how many requests went out. The count adds up over the whole test, so a second
    // guess waits for 2, and a surplus request keeps the condition false.
    bool answered(ApiFixture &fx, int calls) {
        return TestWait::until([&] { return fx.api.count(kPath) == calls && !vm()->guessing(); });
    }

private slots:
    // Runs once. The storyboard has to be registered before open() asks for the controller by
    // name, and scale 0 spares the tests from waiting for animations.
    void initTestCase() {
        Animation::setScale(0);
        MainStoryboard::registerAll();
    }
    // Runs after a failed test too. The alert list is static, so one left over would upset the
    // next test's count of visible alerts.
    void cleanup() {
        AlertView::dismissAll();
        ui.close();
        screen = nullptr;
        UserInfo::clear();
    }

    // The label holds markup, so it is parsed back into a document and compared as plain text;
    // splitting that at newlines gives the four lines.
    void rulesAreFourCentredLinesSpacedByFive() {
        ApiFixture fx;
        fx.signIn();
        open();
        QLabel *rules = screen->lbText();
        QCOMPARE(rules->textFormat(), Qt::RichText);
        QTextDocument doc;
        doc.setHtml(rules->text());
        QCOMPARE(doc.toPlainText(), HongBaoViewController::rulesText());
        QCOMPARE(doc.toPlainText().split('\n').size(), 4);
        // Reads the first paragraph's format; the unit of the 5 depends on the block's line-height
        // type, which is not checked here.
        QCOMPARE(doc.begin().blockFormat().lineHeight(), 5.0);
        QCOMPARE(rules->font().pixelSize(), 12);
        // A bit test, because the alignment may carry a vertical flag as well.
        QVERIFY(rules->alignment() & Qt::AlignHCenter);
        saveScreenshot(ui.window, "hongbao");
    }

    // Walks through both sides of the length rule. Seven keys leave the request count at 0 and the
    // eighth makes it 1; the paste leaves it at 1; a Backspace to 7 characters followed by "X"
    // makes it 2.
    void typingSendsOnTheEighthCharacterOnly() {
        ApiFixture fx;
        fx.signIn();
        open();
        QLineEdit *tf = screen->tf();
        QTest::keyClicks(tf, "ABCDEFG");
        QCOMPARE(tf->text(), "ABCDEFG");
        QVERIFY(!vm()->guessing());
        // A count of 0 means little unless a stray request has had time to arrive, so the server
        // is probed before the count is read.
        QVERIFY(fx.probe());
        QCOMPARE(fx.api.count(kPath), 0);
        QTest::keyClicks(tf, "H");
        // Checked before waiting for the reply: the guess is running, the field is already empty
        // and the keyboard is gone as soon as the eighth key is handled.
        QVERIFY(vm()->guessing());
        QCOMPARE(tf->text(), "");
        QVERIFY(!Keyboard::isVisible());
        QVERIFY(answered(fx, 1));
        // The field was cleared before this point, so the code must have been taken from it
        // complete, the eighth character included.
        QCOMPARE(fx.api.lastRequest(kPath).field("invitecode"), "ABCDEFGH");
        QCOMPARE(alerts().size(), 1);
        AlertView::dismissAll();

        // A pasted longer code keeps its first 8 characters and sends nothing.
        tf->setFocus();
        QGuiApplication::clipboard()->setText("123456789");
        tf->paste();
        QCOMPARE(tf->text(), "12345678");
        QVERIFY(!vm()->guessing());
        // An edit back to 8 characters sends.
        QVERIFY(fx.probe());
        QCOMPARE(fx.api.count(kPath), 1);
        QTest::keyClick(tf, Qt::Key_Backspace);
        QCOMPARE(tf->text(), "1234567");
        QVERIFY(!vm()->guessing());
        QTest::keyClicks(tf, "X");
        QVERIFY(answered(fx, 2));
        QCOMPARE(fx.api.lastRequest(kPath).field("invitecode"), "1234567X");
        QCOMPARE(fx.api.count(kPath), 2);
    }

    // A row holds the raw reply and the alert it must produce. Amounts that can be read are shown
    // with exactly two decimals; the others switch to a message without a figure, but the title
    // still announces the win.
    void theAnswerShowsItsAlert_data() {
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        const QString won = "金额为¥%1的红包，已经转入至“我的收入”";
        QTest::newRow("whole") << QJsonObject{{"hashb", true}, {"hbamount", "5"}} << "恭喜您！"
                               << won.arg("5.00");
        QTest::newRow("one place") << QJsonObject{{"hashb", true}, {"hbamount", "5.5"}} << "恭喜您！"
                                   << won.arg("5.50");
        QTest::newRow("rounded") << QJsonObject{{"hashb", true}, {"hbamount", "8.888"}} << "恭喜您！"
                                 << won.arg("8.89");
        // Needs decimal rounding: as a double, 1.005 lies slightly below its written value, and
        // rounding that would give 1.00.
        QTest::newRow("half up") << QJsonObject{{"hashb", true}, {"hbamount", "1.005"}} << "恭喜您！"
                                 << won.arg("1.01");
        // The server may send 1 for true and a JSON number for the amount; both must work like the
        // usual boolean and text.
        QTest::newRow("as a number") << QJsonObject{{"hashb", 1}, {"hbamount", 8.8}} << "恭喜您！"
                                     << won.arg("8.80");
        // An amount that is no plain decimal is left out, never shown as sent nor as an empty packet.
        const QString wonNoFigure = "红包已经转入至“我的收入”";
        // A conversion to double would turn this into infinity, since it lies beyond the type's
        // range.
        QTest::newRow("exponent") << QJsonObject{{"hashb", true}, {"hbamount", "1e309"}} << "恭喜您！"
                                  << wonNoFigure;
        QTest::newRow("plus") << QJsonObject{{"hashb", true}, {"hbamount", "+5"}} << "恭喜您！"
                              << wonNoFigure;
        QTest::newRow("NaN") << QJsonObject{{"hashb", true}, {"hbamount", "NaN"}} << "恭喜您！"
                             << wonNoFigure;
        QTest::newRow("word") << QJsonObject{{"hashb", true}, {"hbamount", "abc"}} << "恭喜您！"
                              << wonNoFigure;
        // U+200B is invisible on screen but is not white space to trim, so this amount is refused,
        // while the ordinary blanks around 8.88 further down are accepted.
        QTest::newRow("mark after") << QJsonObject{{"hashb", true},
                                                   {"hbamount", QStringLiteral("8.88\u200b")}}
                                    << "恭喜您！" << wonNoFigure;
        QTest::newRow("empty") << QJsonObject{{"hashb", true}, {"hbamount", ""}} << "恭喜您！" << wonNoFigure;
        QTest::newRow("missing") << QJsonObject{{"hashb", true}} << "恭喜您！" << wonNoFigure;
        QTest::newRow("between blanks")
            << QJsonObject{{"hashb", true}, {"hbamount", " 8.88 "}} << "恭喜您！" << won.arg("8.88");
        QTest::newRow("lost") << QJsonObject{{"hashb", false}, {"hbamount", "0"}} << "很遗憾"
                              << "距离获取红包就差一点点了";
        // A reply without hashb counts as lost, even though it carries an amount of 3.
        QTest::newRow("no hashb") << QJsonObject{{"hbamount", "3"}} << "很遗憾"
                                  << "距离获取红包就差一点点了";
    }

    // The reply is scripted before the screen opens, then eight keys send the guess. The hashb
    // value expected in the cache is derived from the title, since the winning title stands for
    // true in this table.
    void theAnswerShowsItsAlert() {
        QFETCH(QJsonObject, reply);
        QFETCH(QString, title);
        QFETCH(QString, message);
        ApiFixture fx;
        fx.signIn();
        fx.api.script(kPath, FakeReply::ok(reply));
        open();
        QTest::keyClicks(screen->tf(), "ABCDEFGH");
        QVERIFY(answered(fx, 1));
        QCOMPARE(alerts().size(), 1);
        AlertView *alert = alerts().first();
        QCOMPARE(alert->title(), title);
        QCOMPARE(alert->message(), message);
        QCOMPARE(alert->buttonTitles(), QStringList{"确定"});
        // The answer is cached with the server's amount text.
        QCOMPARE(cached().toObject().value("hashb").toBool(), title == "恭喜您！");
    }

    // The server's money agrees with the message: the win is on the balance and at the top of the
    // income details, once.
    void theWinningCodeWinsOncePerUser() {
        ApiFixture fx;
        fx.signIn();
        // A reference into the fake server's own record, so the checks after the guess see what
        // the server has booked.
        FakeFinance &money = FakeMoney::of(fx.api)->finance(fx.user->openid);
        // Chosen so that the sum can be followed to the cent: 100.50 + 8.88 = 109.38.
        money.balance = "100.50";
        const qsizetype incomes = money.incomes.size();
        open();
        QTest::keyClicks(screen->tf(), FakeOrders::WinningCode);
        QVERIFY(answered(fx, 1));
        QCOMPARE(alerts().last()->message(), "金额为¥8.88的红包，已经转入至“我的收入”");
        QCOMPARE(money.balance, "109.38");
        QCOMPARE(money.incomes.size(), incomes + 1);
        QCOMPARE(money.incomes.first().value("amount").toString(), "8.88");
        // The message wraps, but never within the quoted name.
        const QStringList lines = shownLines(alerts().last()->findChild<QLabel *>("alertMessage"));
        // With a single line the next check would pass without having tested a wrap.
        QVERIFY(lines.size() > 1);
        // A name broken across two lines would be complete in neither, and the filter would return
        // nothing.
        QVERIFY2(lines.filter("“我的收入”").size() == 1, qPrintable(lines.join('|')));
        saveScreenshot(ui.window, "hongbao_win_message");
        AlertView::dismissAll();
        // The same user sends the winning code again: it now gets the losing title, and balance
        // and income list stay as the first win left them.
        QTest::keyClicks(screen->tf(), FakeOrders::WinningCode);
        QVERIFY(answered(fx, 2));
        QCOMPARE(alerts().last()->title(), "很遗憾");
        QCOMPARE(money.balance, "109.38");
        QCOMPARE(money.incomes.size(), incomes + 1);
    }

    // The rules leave out members who had the invite-code red packet: the server refuses their
    // guesses, the winning code too, every time, and nothing reaches their income.
    void aMemberWithTheInviteRedPacketIsRefused() {
        ApiFixture fx;
        fx.signIn();
        // Brings the member into the state that leads to the refusal: a store edit is sent with an
        // invite code, and its hashb confirms that the packet was given.
        auto *store = SceneModel::create<SiteEditViewModel>(this);
        store->siteEditRequest()->setShopname(QStringLiteral("小店"));
        store->siteEditRequest()->setInvitecode(FakeStore::inviteCode());
        store->SEND_NO_CACHE_ACTION(store->siteEditRequest());
        QVERIFY(ApiFixture::waitForOutcome(store->siteEditRequest()));
        QVERIFY(store->siteEditResponse()->success());
        QVERIFY(store->hashb().toBool());
        // Its parent is the test object, which outlives this function, so it is deleted by hand
        // once the setup is done.
        delete store;
        FakeFinance &money = FakeMoney::of(fx.api)->finance(fx.user->openid);
        // A copy, unlike the reference above, so it keeps the balance from before the guesses.
        const QString balance = money.balance;
        const qsizetype incomes = money.incomes.size();

        open();
        // The loop counter doubles as the expected request total: the second guess must reach the
        // server as well, so the first refusal may not lock the screen.
        for (int guess = 1; guess <= 2; ++guess) {
            QTest::keyClicks(screen->tf(), FakeOrders::WinningCode);
            QVERIFY(answered(fx, guess));
            QCOMPARE(alerts().size(), 1);
            QCOMPARE(alerts().first()->title(), "提示");
            QCOMPARE(alerts().first()->message(), QString::fromUtf8(FakeOrders::InvitedMessage));
            AlertView::dismissAll();
            QCOMPARE(money.balance, balance);
            QCOMPARE(money.incomes.size(), incomes);
        }
        // The refused member must not be entered among the winners, although the code sent was the
        // winning one.
        QVERIFY(!FakeOrders::of(fx.api)->winners.contains(fx.user->openid));
    }

    // The planted win must become the view model's hongBao but raise no alert, since alerts belong
    // to guesses made on this screen.
    void aCachedAnswerNeverShows() {
        ApiFixture fx;
        fx.signIn();
        ObjectCache::sharedCache()->setObject(QJsonObject{{"hashb", true}, {"hbamount", "6.66"}},
                                              UserInfo::cacheKey("hongBao"));
        // The write has to be finished before the screen reads the cache, or the read could find
        // nothing.
        ObjectCache::sharedCache()->waitForPendingWork();
        open();
        // Without this wait the alert check could run before the cached answer has arrived and
        // would prove nothing.
        QTRY_VERIFY(vm()->hongBao());
        QCOMPARE(vm()->hongBao()->hbamount(), "6.66");
        QVERIFY(alerts().isEmpty());
    }

    // Sets the order by hand: the reply is held while the cached answer is delivered, then the
    // cached answer is delivered again after the reply. The cached one is a win and the reply a
    // loss, so a mix-up would show in the title or in hashb().
    void aCachedAnswerArrivingAfterAGuessNeverShows() {
        ApiFixture fx;
        fx.signIn();
        fx.api.script(kPath, FakeReply::ok({{"hashb", false}, {"hbamount", "0"}}));
        fx.api.hold(kPath);
        open();
        QTest::keyClicks(screen->tf(), "ABCDEFGH");
        QTRY_COMPARE(fx.api.heldCount(kPath), 1);
        vm()->cachedAnswerArrived(QJsonObject{{"hashb", true}, {"hbamount", "6.66"}});
        QVERIFY(alerts().isEmpty());
        fx.api.release(kPath);
        QVERIFY(answered(fx, 1));
        QCOMPARE(alerts().size(), 1);
        QCOMPARE(alerts().first()->title(), "很遗憾");
        // A cached copy after the reply changes nothing either.
        vm()->cachedAnswerArrived(QJsonObject{{"hashb", true}, {"hbamount", "6.66"}});
        QVERIFY(!vm()->hongBao()->hashb());
        QCOMPARE(alerts().size(), 1);
    }

    // Tests two barriers against a second guess: the field is read-only while one runs, so the
    // keys leave no text, and guess() itself returns false when called directly.
    void aCodeTypedWhileAGuessRunsIsNotTaken() {
        ApiFixture fx;
        fx.signIn();
        open();
        fx.api.hold(kPath);
        QLineEdit *tf = screen->tf();
        QTest::keyClicks(tf, "ABCDEFGH");
        QTRY_COMPARE(fx.api.heldCount(kPath), 1);
        QVERIFY(vm()->guessing());
        QVERIFY(tf->isReadOnly());
        tf->setFocus();
        QTest::keyClicks(tf, "ZZZZZZZZ");
        QCOMPARE(tf->text(), "");
        QVERIFY(!vm()->guess("YYYYYYYY"));
        fx.api.release(kPath);
        // A total of one request after the release also shows that neither later code was queued
        // and sent afterwards.
        QVERIFY(answered(fx, 1));
        QCOMPARE(fx.api.lastRequest(kPath).field("invitecode"), "ABCDEFGH");
        QVERIFY(!tf->isReadOnly());
        QCOMPARE(alerts().size(), 1);
    }

    void aFailedGuessShowsOnlyTheFailure_data() {
        QTest::addColumn<FakeReply>("failure");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("toAnotherHost");
        QTest::newRow("refused") << FakeReply::refuse(5, "活动已结束") << "活动已结束" << false;
        QTest::newRow("dropped") << FakeReply::drop() << "网络连接已中断。" << false;
        // The host to redirect to is known once the test's second server listens, so the reply is
        // left at its default and the flag tells the test to build it.
        QTest::newRow("redirected to another host") << FakeReply() << "服务器响应无效。" << true;
    }

    void aFailedGuessShowsOnlyTheFailure() {
        QFETCH(FakeReply, failure);
        QFETCH(QString, message);
        QFETCH(bool, toAnotherHost);
        ApiFixture fx;
        fx.signIn();
        // Listens for the redirect row. Its empty request list at the end shows that the client
        // did not follow the redirect with the code.
        FakeApi other;
        QVERIFY(other.listen());
        if (toAnotherHost)
            failure = FakeReply::redirect("http://" + other.host() + kPath);
        // Planted so that a failure has an earlier answer it could overwrite; the same object must
        // still be in the cache afterwards.
        const QJsonObject before{{"hashb", false}, {"hbamount", "0"}};
        ObjectCache::sharedCache()->setObject(before, UserInfo::cacheKey("hongBao"));
        ObjectCache::sharedCache()->waitForPendingWork();
        fx.api.script(kPath, failure);
        open();
        // The cached answer must be in place before the guess, so that its arrival does not
        // overlap with the handling of the failure.
        QTRY_VERIFY(vm()->hongBao());
        QTest::keyClicks(screen->tf(), "ABCDEFGH");
        QVERIFY(TestWait::until([&] { return !vm()->guessing(); }));
        QCOMPARE(alerts().size(), 1);
        QCOMPARE(alerts().first()->title(), "提示");
        QCOMPARE(alerts().first()->message(), message);
        QCOMPARE(screen->tf()->text(), "");
        QVERIFY(!screen->tf()->isReadOnly());
        QCOMPARE(cached(), QJsonValue(before));
        QVERIFY(other.requests().isEmpty());
    }

    // Calls guess() directly because typing three characters would send nothing. The request still
    // goes out, so the length check behind this message is the server's and not the view model's.
    void aCodeOfAnotherLengthIsRefusedByTheServer() {
        ApiFixture fx;
        fx.signIn();
        open();
        vm()->guess("ABC");
        QVERIFY(answered(fx, 1));
        QCOMPARE(alerts().size(), 1);
        QCOMPARE(alerts().first()->message(), "红包口令必须是8位字符");
    }
};

// A Q_OBJECT class defined in a .cpp file needs moc's code included after it, hence the include
// below.
SF_TEST_MAIN(TestHongBaoScreen)
#include "tst_hongbao_screen.moc"

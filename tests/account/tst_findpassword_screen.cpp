/*
 * Drives the reset form from asking for a code to setting the new password, with a hand-moved
 * clock so that the 120 second countdown runs without real waiting. A code request that succeeds
 * gives the screen an id, remembers the number it was for and locks the code button; the reset
 * then sends that number and id with the typed code and password. Tests therefore ask for a code
 * first unless they are about its absence. The server's counts show which calls went out, and
 * probes give stray ones time to arrive.
 */
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include "account/FindPasswordModel.h"
#include "account/FindPasswordRequest.h"
#include "account/FindPasswordViewController.h"
#include "account/SmsCodeButton.h"
#include "account/SmspRequest.h"
#include "app/MainStoryboard.h"
#include "app/PlaceholderScreen.h"
#include "platform/system/Timer.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Animation.h"
#include "platform/ui/NavigationBar.h"
#include "support/AlertKeys.h"
#include "support/ApiFixture.h"
#include "support/Screenshot.h"
#include "support/ShownScreen.h"
#include "support/TestMain.h"
#include "widgets/RLoginButton.h"

namespace {
// The number init() registers on the server; tests that need an unknown or changed number type
// another one.
const QString kMobile = QStringLiteral("13900001234");
// The code the fixture's server accepts for a reset; "123123" serves as a wrong one.
const QString kCode = QStringLiteral("666666");
const QString kCodePath = QStringLiteral("/dt/findpwd/mobile/validate/v1");
const QString kResetPath = QStringLiteral("/dt/resetpwd/v1");

QString alertText() {
    return AlertView::lastAlert() ? AlertView::lastAlert()->message() : QString();
}

// Sends real key presses one by one, which is enough here because the texts typed in this form are
// plain ASCII. The field is cleared first, so a test can type into it twice.
void type(QLineEdit *field, const QString &text) {
    field->clear();
    QTest::keyClicks(field, text);
}
} // namespace

// The password reset screen driven through its widgets, the local server behind it.
class TestFindPasswordScreen : public QObject {
    Q_OBJECT
    ShownScreen m_ui;
    // Made anew for each test. After a successful reset the screen goes away, so from then on the
    // pointer is good for comparison and not for reading its fields.
    FindPasswordViewController *m_screen = nullptr;
    ApiFixture *m_fx = nullptr;

    // Waits until the server has answered `count` calls to path and the reply has been read.
    bool waitForCalls(const QString &path, int count) {
        // Counts run from the start of the test and not from the last wait, so a test's second
        // code request is awaited with 2.
        if (!TestWait::until([&] { return m_fx->api.count(path) >= count; }, 10000))
            return false;
        // Any path other than the code path is taken to mean the reset request, so a third path
        // would need its own branch.
        Request *r = path == kCodePath ? static_cast<Request *>(m_screen->model()->smspRequest())
                                       : static_cast<Request *>(m_screen->model()->findPasswordRequest());
        return ApiFixture::waitForOutcome(r);
    }

    // Leaves the screen as a successful request does: an id stored, the countdown at 120 and the
    // code button locked.
    void askForCode() {
        type(m_screen->mobileView(), kMobile);
        QTest::mouseClick(m_screen->btnSmsid(), Qt::LeftButton);
        QVERIFY(waitForCalls(kCodePath, 1));
    }

    // Leaves the mobile field alone, so a test can let it differ from the number the code went to.
    void fillForm(const QString &code, const QString &pwd, const QString &pwd1) {
        type(m_screen->valcode(), code);
        type(m_screen->userpwd(), pwd);
        type(m_screen->userpwd1(), pwd1);
    }

private slots:
    void initTestCase() {
        Animation::setScale(0);
        MainStoryboard::registerAll();
    }
    void init() {
        // Switched before the screen is built, so its countdown runs on the manual clock from the
        // first tick and moves when a test advances it.
        Timer::setManualClock(true);
        m_fx = new ApiFixture;
        // The user is registered but not signed in, as someone who has forgotten a password would
        // be.
        m_fx->api.makeUser(kMobile, "secret0");
        m_ui.show(new PlaceholderScreen("登录"));
        QApplication::setActiveWindow(m_ui.window);
        m_screen = m_ui.make<FindPasswordViewController>("FindPasswordViewController");
        QVERIFY(m_screen);
        m_ui.nav->pushViewController(m_screen, false);
        QTRY_COMPARE(m_ui.nav->topViewController(), m_screen);
    }
    void cleanup() {
        AlertView::dismissAll();
        m_ui.close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete m_fx;
        // Given back last, when the screen and its countdown are gone, so that no running
        // countdown changes clocks.
        Timer::setManualClock(false);
    }

    void resetEndToEnd() {
        askForCode();
        QVERIFY(!m_screen->btnSmsid()->isEnabled());
        QCOMPARE(m_screen->btnSmsid()->currentTitle(), QStringLiteral("剩下120秒"));
        QCOMPARE(m_screen->mobile(), kMobile);
        QVERIFY(!m_screen->smsid().isEmpty());
        // One second on the manual clock is one step of the countdown, from 120 to 119.
        Timer::advance(1000);
        QCOMPARE(m_screen->btnSmsid()->currentTitle(), QStringLiteral("剩下119秒"));
        saveScreenshot(m_ui.window, "find_password");

        // The number the code was sent to goes out, not what the field says now.
        type(m_screen->mobileView(), "13900005678");
        fillForm(kCode, "secret1", "secret1");
        const QString smsid = m_screen->smsid(); // the screen goes once the reset has succeeded
        QTest::mouseClick(m_screen->btnNext(), Qt::LeftButton);
        QVERIFY(waitForCalls(kResetPath, 1));
        const FakeRequest got = m_fx->api.lastRequest(kResetPath);
        QCOMPARE(got.field("mobile"), kMobile);
        QCOMPARE(got.field("valcode"), kCode);
        // Compared with the copy taken before the tap, which ties the reset to the code request
        // that was answered.
        QCOMPARE(got.field("smsid"), smsid);
        // Read from the server's own user, so the new password is known to have been applied and
        // not just reported.
        QCOMPARE(m_fx->api.userByMobile(kMobile)->password, QString("secret1"));
        QTRY_VERIFY(m_ui.nav->topViewController() != m_screen);
        QCOMPARE(alertText(), QStringLiteral("密码重置成功！"));
    }

    // A second tap or Return while the reset is on its way sends nothing: the first call changes
    // the password, and the user hears of that success, not of a code already used.
    void resetIsSentOnceWhileItRuns() {
        askForCode();
        fillForm(kCode, "secret1", "secret1");
        // Holding the reply keeps the reset running for as long as the test needs to try the
        // button and Return.
        m_fx->api.hold(kResetPath);
        QTest::mouseClick(m_screen->btnNext(), Qt::LeftButton);
        QTRY_COMPARE(m_fx->api.heldCount(kResetPath), 1);
        QVERIFY(!m_screen->btnNext()->isEnabled());
        QTest::mouseClick(m_screen->btnNext(), Qt::LeftButton);
        // Return is sent to the last field because that is where it submits; with the button
        // disabled it is the other way to a second call.
        m_screen->userpwd1()->setFocus();
        QTest::keyClick(m_screen->userpwd1(), Qt::Key_Return);
        QVERIFY(m_fx->probe());
        QCOMPARE(m_fx->api.count(kResetPath), 1);
        // Becomes null when the request is deleted, so it can be tested after the screen has gone.
        QPointer<Request> reset(m_screen->model()->findPasswordRequest());
        m_fx->api.release(kResetPath);
        // The screen, and its request with it, goes once the reset has succeeded.
        QTRY_VERIFY(m_ui.nav->topViewController() != m_screen);
        // Either answer is good: null means that the request went with its screen, and a request
        // still there must have succeeded.
        QVERIFY(!reset || reset->state() == int(Request::Success));
        QCOMPARE(alertText(), QStringLiteral("密码重置成功！"));
        // A second reset that was waiting for the first to end would be counted by now.
        QVERIFY(m_fx->probe());
        QCOMPARE(m_fx->api.count(kResetPath), 1);
    }

    void wrongCodeKeepsTheScreen() {
        askForCode();
        fillForm("123123", "secret1", "secret1");
        QTest::keyClick(m_screen->userpwd1(), Qt::Key_Return); // Return in the last field submits
        QVERIFY(waitForCalls(kResetPath, 1));
        QCOMPARE(alertText(), QStringLiteral("验证码错误"));
        QCOMPARE(m_ui.nav->topViewController(), m_screen);
        // The typed code stays in its field for correction, and the server still has the old
        // password.
        QCOMPARE(m_screen->valcode()->text(), QString("123123"));
        QCOMPARE(m_fx->api.userByMobile(kMobile)->password, QString("secret0"));
    }

    void refusedCodeGivesTheButtonBack() {
        type(m_screen->mobileView(), "13900009999"); // not registered
        QTest::mouseClick(m_screen->btnSmsid(), Qt::LeftButton);
        QVERIFY(waitForCalls(kCodePath, 1));
        QCOMPARE(alertText(), QStringLiteral("该手机号尚未注册"));
        // A refusal starts no countdown: the button is free at once, no timer runs and no id is
        // stored.
        QVERIFY(m_screen->btnSmsid()->isEnabled());
        QVERIFY(!m_screen->repeatingTimer());
        QVERIFY(m_screen->smsid().isEmpty());

        // Clears the refusal's alert, so the text read after the next tap belongs to that tap.
        AlertView::dismissAll();
        fillForm(kCode, "secret1", "secret1");
        QTest::mouseClick(m_screen->btnNext(), Qt::LeftButton);
        // The form itself is complete and correct, so what stops the reset is the missing id, and
        // it stops before any call is made.
        QCOMPARE(alertText(), QStringLiteral("请点击获取验证码！"));
        QCOMPARE(m_fx->api.count(kResetPath), 0);
    }

    void codeReplyWithoutIdKeepsTheEarlierOne() {
        askForCode();
        const QString first = m_screen->smsid();
        // Scripted after askForCode(), so it meets the second code request. The call succeeds, but
        // an id of 0 does not count as one.
        m_fx->api.scriptOnce(kCodePath, FakeReply::ok({{"smsid", 0}}));
        // One second more than the 120 of the countdown, which frees the button for a second
        // request.
        Timer::advance(121 * 1000);
        QVERIFY(m_screen->btnSmsid()->isEnabled());
        QTest::mouseClick(m_screen->btnSmsid(), Qt::LeftButton);
        QVERIFY(waitForCalls(kCodePath, 2));
        QCOMPARE(m_screen->smsid(), first);
        // The countdown starts again even though the reply brought no new id, because the call
        // itself succeeded.
        QVERIFY(!m_screen->btnSmsid()->isEnabled());
    }

    // Return in the mobile field does not go round the locked button.
    void returnInMobileWaitsForTheCountdown() {
        askForCode();
        Timer::advance(30 * 1000);
        QTest::keyClick(m_screen->mobileView(), Qt::Key_Return);
        QVERIFY(m_fx->probe());
        QCOMPARE(m_fx->api.count(kCodePath), 1);
        // 120 less the 30 seconds that have passed. A restart by Return would show 120 here.
        QCOMPARE(m_screen->times(), 90);

        // With the 30 seconds before, this makes 121, just past the end of the countdown.
        Timer::advance(91 * 1000);
        QVERIFY(m_screen->btnSmsid()->isEnabled());
        QTest::keyClick(m_screen->mobileView(), Qt::Key_Return);
        QVERIFY(waitForCalls(kCodePath, 2));
        // Once the button is free, Return asks for a code as a tap would, and the countdown starts
        // from the top.
        QCOMPARE(m_screen->times(), 120);
    }

    void checksShowTheirTextAndFocus_data() {
        QTest::addColumn<QString>("mobile");
        // Chooses the button under test: true taps the code button after typing the mobile number,
        // false fills the other three fields and taps the submit button. The mobile column is not
        // used when this is false.
        QTest::addColumn<bool>("askCode");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("pwd");
        QTest::addColumn<QString>("pwd1");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("focus");
        QTest::newRow("mobile blank") << "  " << true << ""
                                      << ""
                                      << ""
                                      << "请输入手机号码！"
                                      << "mobileView";
        QTest::newRow("mobile wrong") << "1390000" << true << ""
                                      << ""
                                      << ""
                                      << "请输入正确的手机号码！"
                                      << "mobileView";
        // From this row on, the mobile field is not typed into and yet the code is the first
        // complaint, so the submit button does not check that field. The rows follow the order of
        // the checks: each gets past those of the rows above it and fails at its own.
        QTest::newRow("code blank") << "" << false << ""
                                    << ""
                                    << ""
                                    << "请输入验证码！"
                                    << "valcode";
        // Five characters are refused here, and the six of the next row get past this check, so
        // six is the shortest password accepted.
        QTest::newRow("password of 5") << "" << false << "1"
                                       << "abcde"
                                       << ""
                                       << "请输入大于6位的密码！"
                                       << "userpwd";
        QTest::newRow("confirmation blank") << "" << false << "1"
                                            << "abcdef"
                                            << ""
                                            << "请输入确认密码！"
                                            << "userpwd1";
        // The passwords differ in their last letter. The focus goes to the first password field
        // and not to the confirmation.
        QTest::newRow("differ") << "" << false << "1"
                                << "abcdef"
                                << "abcdeg"
                                << "密码不匹配！"
                                << "userpwd";
        QTest::newRow("no code asked") << "" << false << "1"
                                       << "abcdef"
                                       << "abcdef"
                                       << "请点击获取验证码！"
                                       << "";
    }
    void checksShowTheirTextAndFocus() {
        QFETCH(QString, mobile);
        QFETCH(bool, askCode);
        QFETCH(QString, code);
        QFETCH(QString, pwd);
        QFETCH(QString, pwd1);
        QFETCH(QString, text);
        QFETCH(QString, focus);
        // The order is tied to the name map below, which refers to these fields by index.
        QLineEdit *fields[] = {m_screen->mobileView(), m_screen->valcode(), m_screen->userpwd(),
                               m_screen->userpwd1()};
        if (askCode) {
            type(m_screen->mobileView(), mobile);
            QTest::mouseClick(m_screen->btnSmsid(), Qt::LeftButton);
        } else {
            fillForm(code, pwd, pwd1);
            m_screen->btnNext()->setFocus(); // so the check's focus shows
            QTest::mouseClick(m_screen->btnNext(), Qt::LeftButton);
        }
        QCOMPARE(alertText(), text);
        // The alert is closed before the focus is looked up, so the result is what the user finds
        // on returning to the form.
        QVERIFY(closeAlertWithEscape());
        QWidget *focused = nullptr;
        for (QLineEdit *f : fields) {
            if (f->hasFocus())
                focused = f;
        }
        const QMap<QString, QWidget *> byName{{"mobileView", fields[0]},
                                              {"valcode", fields[1]},
                                              {"userpwd", fields[2]},
                                              {"userpwd1", fields[3]}};
        // A name that is not in the map gives null, which matches the case where none of the four
        // fields has the focus.
        QCOMPARE(focused, byName.value(focus));
        QVERIFY(m_fx->probe());
        // The total number of requests equals the number of probes, so the failed check made no
        // call on any path, not just on the two this screen uses.
        QCOMPARE(m_fx->api.requests().size(), m_fx->api.count(ApiFixture::probePath));
        // A failed check must not start the countdown, or the user would wait for a code that was
        // not asked for.
        QVERIFY(m_screen->btnSmsid()->isEnabled());
    }

    void leavingStopsTheCountdown() {
        askForCode();
        QVERIFY(m_screen->repeatingTimer());
        // Another screen is pushed on top and this one is not popped, so it still exists and its
        // timer and button can be read afterwards.
        m_ui.nav->pushViewController(new PlaceholderScreen("其他"), false);
        QTRY_VERIFY(m_ui.nav->topViewController() != m_screen);
        QVERIFY(!m_screen->repeatingTimer());
        QVERIFY(m_screen->btnSmsid()->isEnabled());
    }

    // The last field lifts the view, but the mobile field and its code button stay below the bar.
    void lastFieldLiftsTheViewNoFurtherThanTheBar() {
        m_screen->userpwd1()->setFocus();
        // The view has moved up from its place under the bar, whose lower edge is at 64.
        QTRY_VERIFY(m_screen->view()->y() < 64);
        // QRect::bottom() is the last row inside the rectangle, so the first row below the bar is
        // one more: a bar over rows 0 to 63 gives 64.
        const int barBottom = m_ui.nav->navigationBar()->geometry().bottom() + 1;
        QCOMPARE(barBottom, 64);
        // Equality shows that the lift went as far as it may: a pixel more would put the mobile
        // field under the bar. Mapping to the window puts the field and the bar in the same
        // coordinates.
        QCOMPARE(m_screen->mobileView()->mapTo(m_ui.window, QPoint(0, 0)).y(), barBottom);
        QVERIFY(m_screen->btnSmsid()->mapTo(m_ui.window, QPoint(0, 0)).y() >= barBottom);
    }
};

SF_TEST_MAIN(TestFindPasswordScreen)
#include "tst_findpassword_screen.moc"

/*
 * Drives the password change and authentication forms by keys, taps and committed text, and checks
 * both sides of each call: what the screen shows and what the server and the stored user record
 * hold. Each test gets a new fixture, signed in before the first screen is shown, and opens its
 * form on top of a placeholder, so a form that closes has somewhere to return to. A submission is
 * followed in two stages, the server's count and then the request's outcome. One observer lives
 * through the whole run and records the authentication notices for the test in progress.
 */
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>

#include "account/AuthRequest.h"
#include "account/AuthViewController.h"
#include "account/AuthViewModel.h"
#include "account/ChangepwdRequest.h"
#include "account/ChangepwdViewController.h"
#include "account/ChangepwdViewModel.h"
#include "app/MainStoryboard.h"
#include "app/PlaceholderScreen.h"
#include "framework/UserInfo.h"
#include "platform/system/NotificationCenter.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Keyboard.h"
#include "support/AlertKeys.h"
#include "support/ApiFixture.h"
#include "support/Screenshot.h"
#include "support/ShownScreen.h"
#include "support/TestMain.h"
#include "widgets/RLoginButton.h"

namespace {
// Seventeen digits and a final X, so the submissions that use it also cover a card that is not all
// digits.
const QString kCard = QStringLiteral("11010519491231002X");

// Gives an empty string when there is no alert, so a missing alert fails a text comparison and
// does not crash the test.
QString alertText() {
    return AlertView::lastAlert() ? AlertView::lastAlert()->message() : QString();
}

// Typing as an input method does it, so that Chinese text arrives too.
void type(QLineEdit *field, const QString &text) {
    // A commit is inserted at the cursor, so without this a second call would add to the old text:
    // "secret0" and then "secret1" would leave both in the field.
    field->clear();
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(field, &event);
}

// One tap on a button: with the keyboard up it hides the keyboard and presses the button.
void press(QAbstractButton *button) {
    QTest::mouseClick(button, Qt::LeftButton);
}

// Asks for the shared record anew on each call, so it can be used across UserInfo::reset(). No
// user, no account and no name all read as an empty string.
QString realname() {
    UserInfo *user = UserInfo::sharedInstance();
    return user && user->account() ? user->account()->realname() : QString();
}
} // namespace

// The password change and identity authentication screens through their widgets, with the
// local server behind them.
class TestChangepwdAuthScreens : public QObject {
    Q_OBJECT
    ShownScreen m_ui;
    // Made in init() and deleted last in cleanup(), so it outlives the screens that call its
    // server.
    ApiFixture *m_fx = nullptr;
    // Emptied before each test, because the observer that fills it stays registered from one test
    // to the next.
    QList<Notification> m_posted;
    QObject m_listener;

    // Builds the screen, pushes it without animation and waits up to five seconds for it to be on
    // top. It gives null when the screen cannot be made as a T or does not get there, so callers
    // check the result before they touch a widget. It needs the navigation stack that init() puts
    // up.
    template <class T> T *open(const QString &identifier) {
        auto *screen = m_ui.make<T>(identifier);
        if (!screen)
            return nullptr;
        m_ui.nav->pushViewController(screen, false);
        if (!TestWait::until([&] { return m_ui.nav->topViewController() == screen; }, 5000))
            return nullptr;
        return screen;
    }

private slots:
    void initTestCase() {
        Animation::setScale(0);
        MainStoryboard::registerAll();
        // Registered once for the run. The callback stores a pair, the name carried by the notice
        // and the name in the record, and reads the second during delivery; read later, it could
        // not show which came first.
        NotificationCenter::defaultCenter()->addObserver(
            &m_listener, "authSuccess", [this](const Notification &n) {
                // The record already holds the name when the screens hear of it.
                m_posted << Notification{n.name, QStringList{n.object.toString(), realname()}};
            });
    }
    void init() {
        m_fx = new ApiFixture;
        m_fx->signIn("13900001234");
        // A known password lets the tests tell a correct old password, "secret0", from a wrong
        // one, "wrong0", and see whether the server's copy has changed.
        m_fx->user->password = "secret0";
        m_ui.show(new PlaceholderScreen("更多"));
        QApplication::setActiveWindow(m_ui.window);
        m_posted.clear();
    }
    void cleanup() {
        // The order matters: alerts and screens go first, the flush then carries out deletions
        // they have put off, and the server goes when nothing on screen is left to use it.
        AlertView::dismissAll();
        m_ui.close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete m_fx;
    }

    // Goes through the form with Return alone: the first two fields pass the focus on, and the
    // third submits.
    void changeEndToEnd() {
        auto *screen = open<ChangepwdViewController>("ChangepwdViewController");
        QVERIFY(screen);
        type(screen->passwordView(), "secret0");
        QTest::keyClick(screen->passwordView(), Qt::Key_Return);
        QVERIFY(screen->newpasswordView()->hasFocus());
        type(screen->newpasswordView(), "secret1");
        QTest::keyClick(screen->newpasswordView(), Qt::Key_Return);
        QVERIFY(screen->newpassword2View()->hasFocus());
        type(screen->newpassword2View(), "secret1");
        saveScreenshot(m_ui.window, "changepwd");
        QTest::keyClick(screen->newpassword2View(), Qt::Key_Return); // submits
        QVERIFY(TestWait::until([&] { return m_fx->api.count("/dt/changepwd/v1") == 1; }, 10000));
        QVERIFY(ApiFixture::waitForOutcome(screen->model()->changepwdRequest()));
        QCOMPARE(m_fx->user->password, QString("secret1"));
        // The pointer is compared here and not followed, since a form that has closed may already
        // be deleted.
        QTRY_VERIFY(m_ui.nav->topViewController() != screen);
        QCOMPARE(alertText(), QStringLiteral("密码修改成功！"));
        // Changing the password does not sign the user out: the session information is still in
        // the record.
        QVERIFY(UserInfo::sharedInstance() && UserInfo::sharedInstance()->openinfo());
    }

    void changeRefusedKeepsTheScreen() {
        auto *screen = open<ChangepwdViewController>("ChangepwdViewController");
        QVERIFY(screen);
        type(screen->passwordView(), "wrong0");
        type(screen->newpasswordView(), "secret1");
        type(screen->newpassword2View(), "secret1");
        press(screen->btnSubmit());
        QVERIFY(TestWait::until([&] { return m_fx->api.count("/dt/changepwd/v1") == 1; }, 10000));
        QVERIFY(ApiFixture::waitForOutcome(screen->model()->changepwdRequest()));
        QCOMPARE(alertText(), QStringLiteral("原密码错误"));
        QCOMPARE(m_ui.nav->topViewController(), screen);
        // The form keeps what was typed, so the user can correct the old password without filling
        // in the rest again.
        QCOMPARE(screen->passwordView()->text(), QString("wrong0"));
        QCOMPARE(m_fx->user->password, QString("secret0"));
    }

    void changeCheckFocusesItsField() {
        auto *screen = open<ChangepwdViewController>("ChangepwdViewController");
        QVERIFY(screen);
        type(screen->passwordView(), "secret0");
        press(screen->btnSubmit());
        QCOMPARE(alertText(), QStringLiteral("请输入新密码！"));
        QVERIFY(closeAlertWithEscape());
        QVERIFY(screen->newpasswordView()->hasFocus());
        // The probe is itself a call to the server. A change call sent before it has had its
        // chance to be counted, so the zero below does not come from looking too early.
        QVERIFY(m_fx->probe());
        QCOMPARE(m_fx->api.count("/dt/changepwd/v1"), 0);
    }

    // A second tap and Return while the first call is on its way send nothing: the server has
    // applied the first one, and a second would be refused ("原密码错误") after a change that worked.
    void oneSubmissionAtATime_data() {
        QTest::addColumn<QString>("form");
        QTest::newRow("password change") << "changepwd";
        QTest::newRow("identity authentication") << "auth";
    }
    // Both forms are reduced to a button, a last field, a request and a path, so the steps after
    // the branch are the same for the two rows.
    void oneSubmissionAtATime() {
        QFETCH(QString, form);
        QAbstractButton *button = nullptr;
        QLineEdit *last = nullptr;
        Request *request = nullptr;
        QString path;
        if (form == "changepwd") {
            auto *screen = open<ChangepwdViewController>("ChangepwdViewController");
            QVERIFY(screen);
            type(screen->passwordView(), "secret0");
            type(screen->newpasswordView(), "secret1");
            type(screen->newpassword2View(), "secret1");
            button = screen->btnSubmit();
            last = screen->newpassword2View();
            request = screen->model()->changepwdRequest();
            path = "/dt/changepwd/v1";
        } else {
            auto *screen = open<AuthViewController>("AuthViewController");
            QVERIFY(screen);
            type(screen->nameView(), "张三");
            type(screen->cardidView(), kCard);
            button = screen->btnSubmit();
            last = screen->cardidView();
            request = screen->model()->authRequest();
            path = "/dt/member/auth/v1";
        }
        // A success closes the screen and its request with it: its states are kept here.
        StateLog log(request);
        // The hold must be in place before the first tap. Otherwise the reply could arrive at once
        // and the second tap would no longer fall within a running call.
        m_fx->api.hold(path);
        last->setFocus();
        QTest::mouseClick(button, Qt::LeftButton);
        // One held call means that the first submission has reached the server and is waiting
        // there, so what follows happens while it runs.
        QTRY_COMPARE(m_fx->api.heldCount(path), 1);
        QVERIFY(!button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
        // Return comes through the field and not through the disabled button, so it has to be
        // tried separately.
        QTest::keyClick(last, Qt::Key_Return);
        QVERIFY(m_fx->probe());
        QCOMPARE(m_fx->api.count(path), 1);
        m_fx->api.release(path);
        QTRY_VERIFY(log.states.contains(int(Request::Success)));
        QVERIFY(!log.states.contains(int(Request::Refused)));
        QVERIFY(!log.states.contains(int(Request::TransportFailure)));
        // Probing again after the release catches a second submission that was only put off until
        // the first had finished.
        QVERIFY(m_fx->probe());
        QCOMPARE(m_fx->api.count(path), 1);
        // The two forms end differently: the password change shows a success text and
        // authentication shows no alert. Both pass here, while an error text from a second call
        // does not.
        QVERIFY(AlertView::lastAlert() == nullptr || !alertText().contains("错误"));
    }

    void authEndToEndAndAfterARestart() {
        auto *screen = open<AuthViewController>("AuthViewController");
        QVERIFY(screen);
        // The leading space is there to be followed: the name is sent, announced and stored with
        // it, so trimming at any of these steps would fail a comparison below.
        type(screen->nameView(), " 张三");
        QTest::keyClick(screen->nameView(), Qt::Key_Return);
        QVERIFY(screen->cardidView()->hasFocus());
        type(screen->cardidView(), kCard);
        saveScreenshot(m_ui.window, "auth");
        QTest::keyClick(screen->cardidView(), Qt::Key_Return); // submits
        QVERIFY(TestWait::until([&] { return m_fx->api.count("/dt/member/auth/v1") == 1; }, 10000));
        QVERIFY(ApiFixture::waitForOutcome(screen->model()->authRequest()));
        const FakeRequest got = m_fx->api.lastRequest("/dt/member/auth/v1");
        QCOMPARE(got.field("name"), QString(" 张三")); // as typed
        QCOMPARE(got.field("cardid"), kCard);

        QCOMPARE(m_posted.size(), 1);
        // The first entry is the name in the notice, the second the name the record held at that
        // moment; equal values show that the record was written before the notice went out.
        QCOMPARE(m_posted.first().object.toStringList(), (QStringList{" 张三", " 张三"}));
        QTRY_VERIFY(m_ui.nav->topViewController() != screen);
        QVERIFY(!AlertView::lastAlert());
        // The card number is not kept by this screen; it comes with the next profile refresh.
        QVERIFY(UserInfo::sharedInstance()->account()->cardid().isEmpty());

        // A restart reads the stored record: the name is there, still signed in.
        UserInfo::reset();
        // The reset drops the record in memory, so this name has to come from storage.
        QCOMPARE(realname(), QString(" 张三"));
        QVERIFY(UserInfo::sharedInstance()->openinfo());
        QCOMPARE(UserInfo::sharedInstance()->openinfo()->accesstoken(), m_fx->user->accesstoken);
    }

    void authRefusedChangesNothing() {
        // Scripted before the tap so that it meets this submission. The text given here is the one
        // the alert must show.
        m_fx->api.scriptOnce("/dt/member/auth/v1", FakeReply::refuse(2, "该身份证号已被认证"));
        auto *screen = open<AuthViewController>("AuthViewController");
        QVERIFY(screen);
        type(screen->nameView(), "张三");
        type(screen->cardidView(), kCard);
        press(screen->btnSubmit());
        QVERIFY(TestWait::until([&] { return m_fx->api.count("/dt/member/auth/v1") == 1; }, 10000));
        QVERIFY(ApiFixture::waitForOutcome(screen->model()->authRequest()));
        QCOMPARE(alertText(), QStringLiteral("该身份证号已被认证"));
        QCOMPARE(m_ui.nav->topViewController(), screen);
        QVERIFY(m_posted.isEmpty());
        QCOMPARE(realname(), QString());
        // The name was empty in memory just above; asking again after a reset shows that the
        // refusal left nothing in storage either.
        UserInfo::reset();
        QCOMPARE(realname(), QString());
    }

    void authChecks_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("cardid");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("cardFocused");
        // A tab alone counts as blank, although a name with a space in front is accepted elsewhere
        // and sent as typed.
        QTest::newRow("name blank") << "\t" << kCard << "请输入姓名！" << false;
        QTest::newRow("card blank") << "张三"
                                    << ""
                                    << "请输入身份证号！" << true;
        QTest::newRow("16 digits") << "张三"
                                   << "1101051949123100"
                                   << "请输入正确的身份证号！" << true;
        // Six digits, a hyphen and eleven digits make 18 characters, so the length is right and
        // the hyphen alone causes the refusal. The row above has the opposite case: digits
        // throughout, but 16 of them.
        QTest::newRow("hyphen") << "张三"
                                << "110105-94912310021"
                                << "请输入正确的身份证号！" << true;
    }
    void authChecks() {
        QFETCH(QString, name);
        QFETCH(QString, cardid);
        QFETCH(QString, text);
        QFETCH(bool, cardFocused);
        auto *screen = open<AuthViewController>("AuthViewController");
        QVERIFY(screen);
        type(screen->nameView(), name);
        type(screen->cardidView(), cardid);
        // The focus starts outside both fields, so finding it in one of them afterwards shows that
        // the check put it there.
        screen->btnSubmit()->setFocus();
        press(screen->btnSubmit());
        QCOMPARE(alertText(), text);
        QVERIFY(closeAlertWithEscape());
        QCOMPARE(screen->cardidView()->hasFocus(), cardFocused);
        // With the line above, this makes sure that exactly one of the two fields has the focus.
        QCOMPARE(screen->nameView()->hasFocus(), !cardFocused);
        QVERIFY(m_fx->probe());
        QCOMPARE(m_fx->api.count("/dt/member/auth/v1"), 0);
    }

    void identityCardRule() {
        // The same first seventeen digits are accepted with a 1 here and with an X in kCard, so
        // the rule looks at the form of the number and not at a checksum.
        QVERIFY(AuthViewController::validateIdentityCard("110105194912310021"));
        QVERIFY(!AuthViewController::validateIdentityCard(""));
    }
};

SF_TEST_MAIN(TestChangepwdAuthScreens)
#include "tst_changepwd_auth_screens.moc"

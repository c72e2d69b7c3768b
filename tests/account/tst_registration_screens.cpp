/*
 * Takes registration and phone binding from their first form to their SMS step and checks
 * messages, focus, button states and the calls that reach the local server. Two helpers walk a
 * SignInFlow to the SMS step, and the tests common to both screens then work through the base type
 * SmsStepViewController, with a "binding" column choosing the route. Form checks are expected to
 * answer at once, while anything that depends on a reply is awaited. A log capture runs from the
 * first function to the last and must end without the typed password or the codes.
 */
#include <QLabel>
#include <QTest>

#include "account/Binding1ViewController.h"
#include "account/Binding2ViewController.h"
#include "account/LoginViewController.h"
#include "account/Register1ViewController.h"
#include "account/Register4ViewController.h"
#include "account/SmsCodeButton.h"
#include "fakeapi/routes/AccountRoutes.h"
#include "framework/UserInfo.h"
#include "support/AlertKeys.h"
#include "support/ApiFixture.h"
#include "support/Screenshot.h"
#include "support/TestMain.h"
#include "widgets/RLoginButton.h"

#include "SignInFlow.h"

class TestRegistrationScreens : public QObject {
    Q_OBJECT

    // From the sign-in screen's register button to the SMS step for the number.
    Register4ViewController *openSmsStep(SignInFlow &flow, const QString &mobile, const QString &password) {
        flow.present();
        SignInFlow::press(flow.topAs<LoginViewController>()->btnReg());
        if (!flow.waitForTop<Register1ViewController>())
            return nullptr;
        auto *first = flow.topAs<Register1ViewController>();
        SignInFlow::type(first->mobileView(), mobile);
        SignInFlow::type(first->lbPwd(), password);
        SignInFlow::press(first->btnNext());
        flow.waitForTop<Register4ViewController>();
        return flow.topAs<Register4ViewController>();
    }

    // Phone binding's SMS step for a QQ account, as the sign-in screen hands it over.
    Binding2ViewController *openBindingStep(SignInFlow &flow, const QString &mobile) {
        flow.present();
        auto *first = qobject_cast<Binding1ViewController *>(
            Storyboard::storyboardWithName("Main")->instantiateViewControllerWithIdentifier(
                "Binding1ViewController"));
        // The dictionary stands for the result of a QQ sign-in and has to be set before the form
        // is sent, since the number is added to it on the way to the SMS step.
        auto dic = MutableDictionary::create();
        dic->insert("accessToken", "QQTOKEN");
        dic->insert("loginType", 1);
        first->setMDic(dic);
        flow.nav()->pushViewController(first, false);
        SignInFlow::type(first->tfMobile(), mobile);
        SignInFlow::press(first->btnNext());
        flow.waitForTop<Binding2ViewController>();
        return flow.topAs<Binding2ViewController>();
    }

private slots:
    void initTestCase() {
        LogCapture::install();
        SignInFlow::setUpOnce();
    }
    void cleanupTestCase() {
        // Neither the password typed nor the SMS codes, right or wrong.
        QCOMPARE(LogCapture::linesWith("secret1"), QStringList());
        QCOMPARE(LogCapture::linesWith("666666"), QStringList());
        QCOMPARE(LogCapture::linesWith("000000"), QStringList());
        LogCapture::uninstall();
    }
    // Some functions end signed in; clearing the record lets the next one begin with nobody signed
    // in.
    void cleanup() { UserInfo::clear(); }

    // The first steps' checks, in order; a passing form moves on with what was typed.
    void firstStepChecks_data() {
        QTest::addColumn<bool>("binding");
        QTest::addColumn<QString>("mobile");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("focus");
        QTest::newRow("no number") << false << ""
                                   << "123456" << QStringLiteral("请输入手机号码！") << "mobileView";
        // Blanks count as no number. The password is empty too, yet the message is about the
        // number, which shows that the number is checked first.
        QTest::newRow("spaces") << false << "   "
                                << "" << QStringLiteral("请输入手机号码！") << "mobileView";
        QTest::newRow("not a mobile") << false << "1391234567"
                                      << "123456" << QStringLiteral("请输入正确的手机号码！") << "mobileView";
        QTest::newRow("154 is no prefix")
            << false << "15412345678"
            << "123456" << QStringLiteral("请输入正确的手机号码！") << "mobileView";
        QTest::newRow("no password") << false << "13912345678"
                                     << "" << QStringLiteral("请输入密码！") << "lbPwd";
        // The bound lies between this row and the next: five characters are turned back, six go
        // on.
        QTest::newRow("5 characters") << false << "13912345678"
                                      << "12345" << QStringLiteral("请输入大于6位的密码！") << "lbPwd";
        QTest::newRow("6 characters pass") << false << "13912345678"
                                           << "123456"
                                           << ""
                                           << "";
        // Binding has no password field, so that column stays empty in these rows and is not read.
        QTest::newRow("binding, no number") << true << ""
                                            << "" << QStringLiteral("请输入手机号码！") << "tfMobile";
        QTest::newRow("binding, not a mobile")
            << true << "139"
            << "" << QStringLiteral("请输入正确的手机号码！") << "tfMobile";
        QTest::newRow("binding, passes") << true << "13912345678"
                                         << ""
                                         << ""
                                         << "";
    }

    void firstStepChecks() {
        QFETCH(bool, binding);
        QFETCH(QString, mobile);
        QFETCH(QString, password);
        QFETCH(QString, shown);
        QFETCH(QString, focus);
        // Declared before the flow, so it is destroyed after it and the screens never outlive
        // their server.
        ApiFixture fx;
        SignInFlow flow;
        flow.present();
        Storyboard *board = Storyboard::storyboardWithName("Main");
        ViewController *first = board->instantiateViewControllerWithIdentifier(
            binding ? "Binding1ViewController" : "Register1ViewController");
        // Exactly one of the two casts succeeds, and from here on the non-null pointer tells which
        // screen the row is about.
        auto *reg = qobject_cast<Register1ViewController *>(first);
        auto *bind = qobject_cast<Binding1ViewController *>(first);
        if (bind)
            bind->setMDic(MutableDictionary::create());
        flow.nav()->pushViewController(first, false);
        if (reg) {
            // The number field has the focus as soon as the screen is pushed, without a click.
            QCOMPARE(QApplication::focusWidget(), reg->mobileView());
            reg->mobileView()->setText(mobile);
            reg->lbPwd()->setText(password);
            SignInFlow::press(reg->btnNext());
        } else {
            bind->tfMobile()->setText(mobile);
            QTest::mouseClick(bind->btnNext(), Qt::LeftButton);
        }
        if (!shown.isEmpty()) {
            // Read without a wait: the form's checks run on the client within the click itself.
            QCOMPARE(SignInFlow::alertText(), shown);
            QVERIFY(closeAlertWithEscape());
            // Focus has to move to the field at fault once the alert is closed. Going by object
            // name lets a text column serve both screens.
            QCOMPARE(QApplication::focusWidget()->objectName(), focus);
            QCOMPARE(flow.top(), first);
            QVERIFY(fx.probe());
            // The probe goes out after the click, so a count made up of probes alone proves that
            // the refused form sent nothing.
            QCOMPARE(fx.api.requests().size(), fx.api.count(ApiFixture::probePath));
            return;
        }
        QCOMPARE(SignInFlow::alertText(), QString());
        if (reg) {
            QVERIFY(flow.waitForTop<Register4ViewController>());
            Register *handed = flow.topAs<Register4ViewController>()->reg();
            // The same Register object is passed on, not a copy, so the SMS step works on what the
            // first form filled in.
            QCOMPARE(handed, reg->reg());
            QCOMPARE(handed->mobile(), mobile);
            QCOMPARE(handed->userpwd(), password);
            // The form has a single password field, and its text has to fill the confirmation as
            // well.
            QCOMPARE(handed->userpwd1(), password);
        } else {
            QVERIFY(flow.waitForTop<Binding2ViewController>());
            // Binding hands its data on in the dictionary, where the number is found under
            // strMobile.
            QCOMPARE(flow.topAs<Binding2ViewController>()->mDic()->value("strMobile").toString(), mobile);
            QCOMPARE(bind->strMobile(), mobile);
        }
    }

    // The SMS steps' checks, in order: the code, then a code id; a passing form sends the call.
    void smsStepChecks_data() {
        QTest::addColumn<bool>("binding");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("codeSent");
        QTest::addColumn<QString>("shown");
        for (bool binding : {false, true}) {
            const QByteArray screen = binding ? "binding, " : "registration, ";
            QTest::newRow(screen + "no code") << binding << "" << true << QStringLiteral("请输入验证码！");
            // No code id is present either, yet the message is about the code, so the code is
            // checked before the id.
            QTest::newRow(screen + "spaces") << binding << "  " << false << QStringLiteral("请输入验证码！");
            QTest::newRow(screen + "no code id")
                << binding << "666666" << false << QStringLiteral("请点击获取验证码！");
            // A field of blanks is refused, but blanks around a code are kept: " 66 " has to reach
            // the server with both spaces.
            QTest::newRow(screen + "sent as typed") << binding << " 66 " << true << "";
        }
    }

    void smsStepChecks() {
        QFETCH(bool, binding);
        QFETCH(QString, code);
        QFETCH(bool, codeSent);
        QFETCH(QString, shown);
        ApiFixture fx;
        if (!codeSent)
            fx.api.script("/dt/mobile/validate/v1", FakeReply::refuse(2, "发送失败"));
        SignInFlow flow;
        SmsStepViewController *step =
            binding ? static_cast<SmsStepViewController *>(openBindingStep(flow, "13912345678"))
                    : openSmsStep(flow, "13912345678", "secret1");
        QVERIFY(step);
        // Opening the step asks for a code with no button pressed, so one call is expected
        // already.
        QTRY_COMPARE(fx.api.count("/dt/mobile/validate/v1"), 1);
        // Either outcome has to be in before the form is sent. A late reply could set the id or
        // raise its alert in the middle of the checks.
        if (codeSent)
            QTRY_VERIFY(!step->smsid().isEmpty());
        else
            QVERIFY(SignInFlow::waitForAlert());
        AlertView::dismissAll();
        step->valcode()->setText(code);
        step->next();
        const QString path = binding ? "/thirdParty/login/bindMember" : "/dt/register2/v1";
        if (!shown.isEmpty()) {
            QCOMPARE(SignInFlow::alertText(), shown);
            QVERIFY(step->btnNext()->isEnabled());
            QVERIFY(fx.probe());
            QCOMPARE(fx.api.count(path), 0);
            return;
        }
        // Checked right after next(), before the reply can be handled: the button is off while the
        // call is under way.
        QVERIFY(!step->btnNext()->isEnabled());
        QTRY_COMPARE(fx.api.count(path), 1);
        const FakeRequest sent = fx.api.lastRequest(path);
        // The two calls name the code differently, smscode for binding and valcode for
        // registration, while the id and the number share their names.
        QCOMPARE(sent.field(binding ? "smscode" : "valcode"), code);
        QCOMPARE(sent.field("smsid"), step->smsid());
        QCOMPARE(sent.field("mobile"), QString("13912345678"));
    }

    void passwordToggleShowsItInClear() {
        SignInFlow flow;
        flow.present();
        auto *first = new Register1ViewController;
        flow.nav()->pushViewController(first, false);
        QCOMPARE(first->lbPwd()->echoMode(), QLineEdit::Password);
        SignInFlow::press(first->btnPwd());
        QCOMPARE(first->lbPwd()->echoMode(), QLineEdit::Normal);
        // Pressing the toggle must not cost the field its focus, so typing can go on.
        QCOMPARE(QApplication::focusWidget(), first->lbPwd());
        SignInFlow::press(first->btnPwd());
        QCOMPARE(first->lbPwd()->echoMode(), QLineEdit::Password);
    }

    // On or off, the toggle is its eye alone on the row's white: no pressed square behind it.
    void passwordToggleDrawsNoPressedSquare() {
        SignInFlow flow;
        flow.present();
        auto *first = new Register1ViewController;
        flow.nav()->pushViewController(first, false);
        QPushButton *toggle = first->btnPwd();
        for (bool on : {true, false}) {
            SignInFlow::press(toggle);
            QCOMPARE(toggle->isChecked(), on);
            // As drawn over the row.
            const QImage shot = toggle->parentWidget()->grab(toggle->geometry()).toImage();
            // The grab is in device pixels while the corners are in widget coordinates: at a ratio
            // of 2 the point (2, 2) is read at pixel (4, 4).
            const qreal ratio = shot.devicePixelRatio();
            // Two pixels in from each edge, since the last column is width - 1 and width - 3 lies
            // two before it. These points would be covered by a pressed background but not by the
            // eye in the middle.
            for (const QPoint &corner :
                 {QPoint(2, 2), QPoint(toggle->width() - 3, 2), QPoint(2, toggle->height() - 3),
                  QPoint(toggle->width() - 3, toggle->height() - 3)})
                QCOMPARE(shot.pixelColor(corner * ratio), QColor(Qt::white));
        }
    }

    void registrationGoesOnToTheOpenStoreStep() {
        ApiFixture fx;
        SignInFlow flow;
        Register4ViewController *step = openSmsStep(flow, "13912345678", "secret1");
        QVERIFY(step);
        // A code is asked for at once, and the countdown runs.
        QCOMPARE(step->lbMobile()->text(), QString("13912345678"));
        QVERIFY(!step->btnSmsid()->isEnabled());
        QCOMPARE(step->btnSmsid()->currentTitle(), QStringLiteral("剩下120秒"));
        QTRY_COMPARE(fx.api.count("/dt/mobile/validate/v1"), 1);
        QCOMPARE(fx.api.lastRequest("/dt/mobile/validate/v1").field("mobile"), QString("13912345678"));
        QTRY_COMPARE(step->smsid(), QString::number(FakeAccounts::of(fx.api)->lastSms()->smsid));
        // Moves the timers on by one second without waiting, so exactly one tick takes the count
        // from 120 to 119.
        Timer::advance(1000);
        QCOMPARE(step->btnSmsid()->currentTitle(), QStringLiteral("剩下119秒"));
        QCOMPARE(step->times(), 119);

        // No code: the message, the field, and the button back.
        SignInFlow::press(step->btnNext());
        QCOMPARE(SignInFlow::alertText(), QStringLiteral("请输入验证码！"));
        QVERIFY(closeAlertWithEscape());
        QCOMPARE(QApplication::focusWidget(), step->valcode());
        QVERIFY(step->btnNext()->isEnabled());
        AlertView::dismissAll();

        // A wrong code: the server's message; the button comes back for another try.
        SignInFlow::type(step->valcode(), "000000");
        // Holding the reply back keeps the call open long enough to see the locked button, both
        // before and after the request has reached the server.
        fx.api.scriptOnce("/dt/register2/v1", FakeReply::refuse(2, "验证码错误").held());
        SignInFlow::press(step->btnNext());
        QVERIFY(step->btnNext()->isLock());
        QVERIFY(!step->btnNext()->isEnabled());
        QTRY_COMPARE(fx.api.heldCount("/dt/register2/v1"), 1);
        QVERIFY(step->btnNext()->isLock());
        fx.api.release("/dt/register2/v1");
        QVERIFY(SignInFlow::waitForAlert());
        QCOMPARE(SignInFlow::alertText(), QStringLiteral("验证码错误"));
        QVERIFY(step->btnNext()->isEnabled());
        AlertView::dismissAll();

        // The right code, with Return in the field.
        const QString smsid = step->smsid();
        SignInFlow::type(step->valcode(), "666666");
        QTest::keyClick(step->valcode(), Qt::Key_Return);
        QTRY_VERIFY(flow.top() && flow.top()->storyboardIdentifier() == "Register5ViewController");
        const FakeRequest sent = fx.api.lastRequest("/dt/register2/v1");
        QCOMPARE(sent.field("mobile"), QString("13912345678"));
        QCOMPARE(sent.field("userpwd"), QString("secret1"));
        QCOMPARE(sent.field("valcode"), QString("666666"));
        QCOMPARE(sent.field("smsid"), smsid);
        // The stack holds the sign-in screen and the open-store step only.
        QTRY_COMPARE(flow.nav()->viewControllers().size(), 2);
        QVERIFY(qobject_cast<LoginViewController *>(flow.nav()->viewControllers().first()));
        QCOMPARE(flow.top()->storyboardIdentifier(), QString("Register5ViewController"));
        UserInfo *user = UserInfo::sharedInstance();
        QVERIFY(user);
        QCOMPARE(user->openinfo()->openid(), fx.api.userByMobile("13912345678")->openid);
        // The user is signed in by now, but no notification with "Success" in its name may go out
        // while the open-store step is still ahead.
        QVERIFY(flow.postedNames().filter("Success").isEmpty());
    }

    // Both SMS steps alike: a failed code call stops the countdown at once; a reply without an id
    // leaves no code to register with; leaving the screen stops the countdown.
    void smsStepCodes_data() {
        QTest::addColumn<bool>("binding");
        QTest::newRow("registration") << false;
        QTest::newRow("binding") << true;
    }

    void smsStepCodes() {
        QFETCH(bool, binding);
        ApiFixture fx;
        // Meant for the call the step makes by itself on opening. It is used up there, so the
        // click further down needs a script of its own.
        fx.api.scriptOnce("/dt/mobile/validate/v1", FakeReply::refuse(2, "发送过于频繁"));
        SignInFlow flow;
        SmsStepViewController *step =
            binding ? static_cast<SmsStepViewController *>(openBindingStep(flow, "13912345678"))
                    : openSmsStep(flow, "13912345678", "secret1");
        QVERIFY(step);
        QVERIFY(SignInFlow::waitForAlert());
        QCOMPARE(SignInFlow::alertText(), QStringLiteral("发送过于频繁"));
        // The button can be pressed again at once instead of after 120 seconds, and the timer is
        // gone rather than merely hidden.
        QVERIFY(step->btnSmsid()->isEnabled());
        QVERIFY(!step->repeatingTimer());
        AlertView::dismissAll();

        // A reply whose id is 0 sets none.
        fx.api.scriptOnce("/dt/mobile/validate/v1", FakeReply::ok({{"smsid", 0}}));
        QTest::mouseClick(step->btnSmsid(), Qt::LeftButton);
        // The new request starts a full countdown before its reply is in.
        QCOMPARE(step->times(), 120);
        QTRY_COMPARE(fx.api.count("/dt/mobile/validate/v1"), 2);
        QVERIFY(fx.probe()); // the answer is in
        QVERIFY(step->smsid().isEmpty());
        SignInFlow::type(step->valcode(), "666666");
        SignInFlow::press(step->btnNext());
        QCOMPARE(SignInFlow::alertText(), QStringLiteral("请点击获取验证码！"));
        QVERIFY(step->btnNext()->isEnabled());
        AlertView::dismissAll();
        // Unlike the refusal above, a successful reply without a usable id leaves the countdown
        // running, so the button is still off.
        QVERIFY(!step->btnSmsid()->isEnabled());

        // Going back stops the countdown.
        QPointer<SmsStepViewController> guard(step);
        flow.nav()->popViewControllerAnimated(false);
        if (guard) {
            QVERIFY(!guard->repeatingTimer());
            QVERIFY(guard->btnSmsid()->isEnabled());
        }
        // Goes well past the 120 seconds of the countdown, so a timer left running would fire now
        // on a screen that has been left.
        Timer::advance(200 * 1000);
    }

    void bindingFailureUnlocksTheButton() {
        ApiFixture fx;
        SignInFlow flow;
        Binding2ViewController *step = openBindingStep(flow, "13912345678");
        QVERIFY(step);
        QTRY_VERIFY(!step->smsid().isEmpty());
        // Nothing is scripted here, so the refusal is the local server's own answer to a code it
        // did not issue.
        SignInFlow::type(step->valcode(), "000000");
        SignInFlow::press(step->btnNext());
        QVERIFY(SignInFlow::waitForAlert());
        QCOMPARE(SignInFlow::alertText(), QStringLiteral("验证码错误"));
        QVERIFY(step->btnNext()->isEnabled());
        QCOMPARE(flow.top(), step);
        // A failed binding must not announce anything: no notification has been posted since the
        // flow began.
        QVERIFY(flow.posted.isEmpty());
    }
};

SF_TEST_MAIN(TestRegistrationScreens)
#include "tst_registration_screens.moc"

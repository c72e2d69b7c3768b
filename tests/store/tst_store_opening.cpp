/*
 * Runs the screen that names a new store, first alone on a sign-in flow, then as the app reaches
 * it: by registering and through the main frame. The shorter tests sign in, call openStep, fill
 * the name and invite code, press the button, and look at the request on the server, the UserInfo
 * record and the notifications gathered by SignInFlow. Success shows as the flow going away, so
 * they wait for nav() to turn null before reading results. The last two tests build their own
 * window and must take it down themselves.
 */
#include <QLineEdit>
#include <QTest>

#include "account/LoginViewController.h"
#include "account/Register1ViewController.h"
#include "account/Register4ViewController.h"
#include "app/MainViewController.h"
#include "fakeapi/routes/IncomeRoutes.h"
#include "fakeapi/routes/StoreRoutes.h"
#include "framework/UserInfo.h"
#include "store/Register5ViewController.h"
#include "support/AlertKeys.h"
#include "support/ApiFixture.h"
#include "support/Screenshot.h"
#include "support/TestMain.h"
#include "widgets/RLoginButton.h"

#include "account/SignInFlow.h"

// A test data column stores its values in a QVariant, so the type has to be declared to the
// meta-type system before a row can carry a reply.
Q_DECLARE_METATYPE(FakeReply)

// The open-store step through its widgets against the local server, and the two roads to it.
class TestStoreOpening : public QObject {
    Q_OBJECT

    // The step as the tab frame's gate shows it: pushed onto the sign-in flow.
    static Register5ViewController *openStep(SignInFlow &flow) {
        // The flow has to be presented first, as that gives the navigation controller the step is
        // pushed onto. The push is not animated. The cast gives null if the storyboard builds
        // another class.
        flow.present();
        ViewController *step =
            Storyboard::storyboardWithName("Main")->instantiateViewControllerWithIdentifier(
                "Register5ViewController");
        flow.nav()->pushViewController(step, false);
        return qobject_cast<Register5ViewController *>(step);
    }
    // Filters by name but keeps every match, so callers can check that the announcement was made
    // exactly once. The posts belong to the SignInFlow object and can still be read after its
    // screens are gone.
    static QList<Notification> opened(const SignInFlow &flow) {
        QList<Notification> out;
        for (const Notification &n : flow.posted)
            if (n.name == "registerSiteSuccess")
                out << n;
        return out;
    }

private slots:
    void initTestCase() { SignInFlow::setUpOnce(); }
    void cleanup() { UserInfo::clear(); }

    // Names of spaces or tabs are refused with the focus on the name; nothing is sent.
    void blankNamesAreRefused_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("empty") << "";
        QTest::newRow("spaces") << "   ";
        QTest::newRow("tabs and spaces") << " \t \t";
    }
    void blankNamesAreRefused() {
        QFETCH(QString, name);
        ApiFixture fx;
        fx.signIn();
        SignInFlow flow;
        Register5ViewController *step = openStep(flow);
        QVERIFY(step);
        // The text is set directly because a typed Tab would move the focus instead of entering
        // the field.
        step->shopnameView()->setText(name);
        SignInFlow::press(step->btnfinish());
        QCOMPARE(SignInFlow::alertText(), QStringLiteral("请输入店铺名称！"));
        // The alert has to be closed before the focus is looked at, since the name field is
        // expected to have it once the alert is gone.
        QVERIFY(closeAlertWithEscape());
        QCOMPARE(QApplication::focusWidget(), step->shopnameView());
        QCOMPARE(fx.api.count("/dt/profile/modify/v1"), 0);
        QCOMPARE(flow.top(), step);
    }

    // Success: only the name changes in the record, the announcement carries the grant as
    // the reply gave it, and the sign-in flow goes.
    void openingTheStore_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("scriptedWithoutGrant");
        QTest::addColumn<QVariantMap>("expected"); // the entries besides "userInfo"
        QTest::addColumn<QString>("balance");      // on the server afterwards, from 20.00
        // The server starts at 20.00 and grants 5.00 for this code, which makes 25.00.
        QTest::newRow("invite code grants")
            << "888888" << false << QVariantMap{{"hashb", 1}, {"hbamount", QStringLiteral("5.00")}}
            << "25.00";
        // Without a code the reply still carries both grant entries, with 0 and "0.00", so they
        // must appear in the announcement.
        QTest::newRow("no code") << "" << false
                                 << QVariantMap{{"hashb", 0}, {"hbamount", QStringLiteral("0.00")}}
                                 << "20.00";
        // When the reply has no grant entries the announcement must leave them out too, and not
        // fill in zeros: the expected map is empty.
        QTest::newRow("reply without grant") << "" << true << QVariantMap{} << "20.00";
    }
    void openingTheStore() {
        QFETCH(QString, code);
        QFETCH(bool, scriptedWithoutGrant);
        QFETCH(QVariantMap, expected);
        QFETCH(QString, balance);
        ApiFixture fx;
        fx.signIn();
        FakeMoney::of(fx.api)->finance(fx.user->openid).balance = "20.00";
        // The slogan and the weixin get known values here, so the checks after the call can tell
        // that opening the store left them alone.
        UserInfo::modifyShopname(QString(), QStringLiteral("老口号"), QStringLiteral("wx_old"));
        // The bare success reply takes the place of the server's own handling, so no grant is
        // booked and the balance stays at 20.00.
        if (scriptedWithoutGrant)
            fx.api.script("/dt/profile/modify/v1", FakeReply::ok());
        SignInFlow flow;
        Register5ViewController *step = openStep(flow);
        QCOMPARE(step->shopnameView()->font().pixelSize(), 15);
        QCOMPARE(step->invitecodeView()->font().pixelSize(), 15);
        // The space at each end and the doubled one inside show that the name is neither trimmed
        // nor squeezed on its way to the request and the record.
        SignInFlow::type(step->shopnameView(), QStringLiteral(" my  shop "));
        if (!code.isEmpty())
            SignInFlow::type(step->invitecodeView(), code);
        saveScreenshot(flow.window, "open-store");
        SignInFlow::press(step->btnfinish());
        // The flow goes only once the call has succeeded, so the request, the record and the
        // announcement can be read below without further waiting.
        QTRY_VERIFY(!flow.nav());

        const FakeRequest got = fx.api.lastRequest("/dt/profile/modify/v1");
        QCOMPARE(got.field("shopname"), QStringLiteral(" my  shop "));
        // The invite code goes out even when it is empty, whereas the slogan and the weixin stay
        // out of the request although the record has values for both.
        QVERIFY(got.has("invitecode"));
        QCOMPARE(got.field("invitecode"), code);
        QVERIFY(!got.has("slogan"));
        QVERIFY(!got.has("weixin"));
        QCOMPARE(got.field("openid"), fx.user->openid);
        QCOMPARE(got.field("memberid"), fx.user->account.value("memberid").toString());

        UserInfo *user = UserInfo::sharedInstance();
        QCOMPARE(user->site()->shopname(), QStringLiteral(" my  shop "));
        QCOMPARE(user->site()->slogan(), QStringLiteral("老口号"));
        QCOMPARE(user->account()->weixin(), QStringLiteral("wx_old"));
        // Dropping the instance in memory makes the next sharedInstance() load from storage, so
        // the name read there is the saved one.
        UserInfo::reset(); // stored too
        QCOMPARE(UserInfo::sharedInstance()->site()->shopname(), QStringLiteral(" my  shop "));

        const QList<Notification> posts = opened(flow);
        QCOMPARE(posts.size(), 1);
        // Taking "userInfo" out leaves only the grant entries, and the whole remaining map is
        // compared, so an entry too many fails as surely as a missing one.
        QVariantMap info = posts.first().object.toMap();
        QVERIFY(info.take("userInfo").value<QObject *>());
        QCOMPARE(info, expected);
        // The grant the announcement tells of is on the balance.
        QCOMPARE(FakeMoney::of(fx.api)->finance(fx.user->openid).balance, balance);
    }

    // A double tap sends one call and announces once; Return does nothing meanwhile.
    void oneCallAtATime() {
        ApiFixture fx;
        fx.signIn();
        // The delayed reply keeps the first call under way while the second click, the direct call
        // and Return all arrive.
        fx.api.script("/dt/profile/modify/v1",
                      FakeReply::ok({{"hashb", 1}, {"hbamount", "5.00"}}).after(300));
        SignInFlow flow;
        Register5ViewController *step = openStep(flow);
        step->shopnameView()->setText(QStringLiteral("小店"));
        QTest::mouseClick(step->btnfinish(), Qt::LeftButton);
        QTest::mouseClick(step->btnfinish(), Qt::LeftButton);
        // Calling the handler directly gets past a disabled button, so the handler itself has to
        // ignore a call while one is running.
        step->btnfinishClick();
        QTest::keyClick(step->invitecodeView(), Qt::Key_Return);
        QTRY_VERIFY(!flow.nav());
        QCOMPARE(fx.api.count("/dt/profile/modify/v1"), 1);
        QCOMPARE(opened(flow).size(), 1);
        QCOMPARE(opened(flow).first().object.toMap().value("hashb"), QVariant(1));
    }

    // A failure keeps the flow, the fields and the record; nothing is sent again by itself.
    void failureKeepsTheStep_data() {
        QTest::addColumn<FakeReply>("reply");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("code");
        // The reply in this row is only a filler: a row with a text to show is not scripted, and
        // the server's own handling refuses code 123.
        QTest::newRow("unknown invite code") << FakeReply() << QStringLiteral("邀请码不存在") << "123";
        // An empty text means that the reply is scripted and that some alert must appear, whatever
        // its wording.
        QTest::newRow("dropped") << FakeReply::drop() << QString() << "";
        QTest::newRow("not JSON") << FakeReply::raw("<html>") << QString() << "";
    }
    void failureKeepsTheStep() {
        QFETCH(FakeReply, reply);
        QFETCH(QString, shown);
        QFETCH(QString, code);
        ApiFixture fx;
        fx.signIn();
        if (shown.isEmpty())
            fx.api.script("/dt/profile/modify/v1", reply);
        // Read before the attempt, so that the failed call can be shown to have left the stored
        // name as it was.
        const QString before = UserInfo::sharedInstance()->site()->shopname();
        SignInFlow flow;
        Register5ViewController *step = openStep(flow);
        step->shopnameView()->setText(QStringLiteral("新店"));
        step->invitecodeView()->setText(code);
        SignInFlow::press(step->btnfinish());
        // The alert marks the end of the failed call; the checks that nothing changed mean
        // something only after it.
        QTRY_VERIFY(AlertView::lastAlert() && AlertView::lastAlert()->isShown());
        if (!shown.isEmpty())
            QCOMPARE(SignInFlow::alertText(), shown);
        QCOMPARE(flow.top(), step);
        QCOMPARE(step->shopnameView()->text(), QStringLiteral("新店"));
        QCOMPARE(step->invitecodeView()->text(), code);
        QCOMPARE(UserInfo::sharedInstance()->site()->shopname(), before);
        QVERIFY(opened(flow).isEmpty());
        // The button must be usable again, or the user could not correct the code and retry.
        QVERIFY(step->btnfinish()->isEnabled());
        // (The network layer may retry a dropped GET once on its own; a refusal is final.)
        if (!shown.isEmpty())
            QCOMPARE(fx.api.count("/dt/profile/modify/v1"), 1);
    }

    // A new number registers from the sign-in screen, opens its store, and after a restart the
    // tab frame shows no gate.
    void registerThenOpenTheStore() {
        ApiFixture fx;
        // The manual clock is a global setting, so it is switched off again at the end; left on,
        // it would carry over into the tests that follow.
        Timer::setManualClock(true);
        auto *window = new Window;
        auto *main = qobject_cast<MainViewController *>(
            Storyboard::storyboardWithName("Main")->instantiateInitialViewController());
        window->setRootViewController(main);
        window->makeKeyAndVisible();
        QApplication::setActiveWindow(window);
        // Both lambdas look the controllers up afresh on each poll, because the screens change as
        // the registration moves on and the flow goes away at the end. They give null when nothing
        // is presented, and qobject_cast passes null through.
        auto flow = [main] { return qobject_cast<NavigationController *>(main->presentedViewController()); };
        auto top = [flow] { return flow() ? flow()->topViewController() : nullptr; };
        // Nobody is signed in on this fixture, so the frame presents the sign-in screen by itself.
        QTRY_VERIFY(qobject_cast<LoginViewController *>(top()));
        SignInFlow::press(qobject_cast<LoginViewController *>(top())->btnReg());
        QTRY_VERIFY(qobject_cast<Register1ViewController *>(top()));
        auto *first = qobject_cast<Register1ViewController *>(top());
        SignInFlow::type(first->mobileView(), "13912345678");
        SignInFlow::type(first->lbPwd(), "secret1");
        SignInFlow::press(first->btnNext());
        QTRY_VERIFY(qobject_cast<Register4ViewController *>(top()));
        auto *sms = qobject_cast<Register4ViewController *>(top());
        // The sms id has to be there before the code is entered, so the test waits for it and does
        // not press the button early.
        QTRY_VERIFY(!sms->smsid().isEmpty());
        SignInFlow::type(sms->valcode(), "666666");
        SignInFlow::press(sms->btnNext());
        QTRY_VERIFY(qobject_cast<Register5ViewController *>(top()));
        auto *step = qobject_cast<Register5ViewController *>(top());
        SignInFlow::type(step->shopnameView(), QStringLiteral("New Shop"));
        SignInFlow::press(step->btnfinish());
        QTRY_VERIFY(!main->presentedViewController());
        // Checks the server's copy of the name; the app's own copy is checked after the restart.
        QCOMPARE(fx.api.userByMobile("13912345678")->site.value("shopname").toString(),
                 QStringLiteral("New Shop"));
        AlertView::dismissAll();
        delete main;
        delete window;
        // Objects given to deleteLater() wait for an event loop, and none is running here, so
        // their deletion is forced before the second frame is built. The frame's counts are static
        // and outlive it, hence the reset.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MainViewController::resetCounts();

        // A restart: the stored record has the name, so the frame presents nothing.
        UserInfo::reset();
        // Only the window and the frame are new; the fixture and the stored user carry on, which
        // is what makes this a restart and not a first start.
        window = new Window;
        main = qobject_cast<MainViewController *>(
            Storyboard::storyboardWithName("Main")->instantiateInitialViewController());
        window->setRootViewController(main);
        window->makeKeyAndVisible();
        // There is no event to wait for when nothing should appear, so the pending events are run
        // once and the absence is checked after that.
        QCoreApplication::processEvents();
        QVERIFY(!main->presentedViewController());
        QCOMPARE(UserInfo::sharedInstance()->site()->shopname(), QStringLiteral("New Shop"));
        delete main;
        delete window;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MainViewController::resetCounts();
        Timer::setManualClock(false);
    }

    // A signed-in user whose store has no name: the gate pushes the step onto the sign-in
    // flow; opening the store dismisses it.
    void theGateOpensTheStep() {
        ApiFixture fx;
        fx.signIn();
        // The name is blanked on the server and in the local record alike, so neither source can
        // supply one. The local one is a single space, which the gate must treat as no name.
        fx.user->site.insert("shopname", "");
        UserInfo::modifyShopname(QStringLiteral(" "), QString(), QString());
        auto *window = new Window;
        auto *main = qobject_cast<MainViewController *>(
            Storyboard::storyboardWithName("Main")->instantiateInitialViewController());
        window->setRootViewController(main);
        window->makeKeyAndVisible();
        QApplication::setActiveWindow(window);
        auto flow = [main] { return qobject_cast<NavigationController *>(main->presentedViewController()); };
        QTRY_VERIFY(flow() && qobject_cast<Register5ViewController *>(flow()->topViewController()));
        // Two controllers mean that the step lies on top of the flow's first screen and has not
        // replaced it.
        QCOMPARE(flow()->viewControllers().size(), 2);
        auto *step = qobject_cast<Register5ViewController *>(flow()->topViewController());
        SignInFlow::type(step->shopnameView(), QStringLiteral("Late Shop"));
        SignInFlow::press(step->btnfinish());
        // The frame has nothing presented once the store is open, so the step and the screen below
        // it went together.
        QTRY_VERIFY(!main->presentedViewController());
        QCOMPARE(UserInfo::sharedInstance()->site()->shopname(), QStringLiteral("Late Shop"));
        AlertView::dismissAll();
        // The same order as in the registration test: alerts, frame, window, deferred deletes,
        // then the static counts, so that the next test starts with none of them.
        delete main;
        delete window;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MainViewController::resetCounts();
    }
};

SF_TEST_MAIN(TestStoreOpening)
#include "tst_store_opening.moc"

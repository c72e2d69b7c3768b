#include <QJsonObject>
#include <QLabel>
#include <QTest>
#include <QtMath>

#include "account/Binding1ViewController.h"
#include "account/Binding2ViewController.h"
#include "account/CheckLoginRequest.h"
#include "account/LoginViewController.h"
#include "account/LoginViewMode.h"
#include "account/SmsCodeButton.h"
#include "fakeapi/routes/AccountRoutes.h"
#include "framework/AppSettings.h"
#include "framework/UserInfo.h"
#include "platform/kits/QQApiInterface.h"
#include "platform/kits/TaeSession.h"
#include "platform/kits/WXApi.h"
#include "platform/store/ObjectCache.h"
#include "services/TaoBaoLogin.h"
#include "services/sdkCall.h"
#include "support/AlertKeys.h"
#include "support/ApiFixture.h"
#include "support/Screenshot.h"
#include "support/TestMain.h"
#include "widgets/PictureView.h"
#include "widgets/RLoginButton.h"
#include "widgets/StyledButton.h"

#include "SignInFlow.h"
#include "fakeapi/PngBytes.h"

// Needed for the reply column of the bad-reply table; like Values in the form tests, it must be
// declared outside any namespace.
Q_DECLARE_METATYPE(FakeReply)

namespace {
// An unusual text, so that finding it in the log at the end can hardly be chance.
const char *kPassword = "Pw-9s3cret";
} // namespace

// The tests declare the ApiFixture before the SignInFlow, so the flow and its screens are
// destroyed first, while the server they talk to still exists. Keep that order in new tests.
class TestLoginScreen : public QObject {
    Q_OBJECT
    LoginViewController *screen(SignInFlow &flow) { return flow.topAs<LoginViewController>(); }

private slots:
    void initTestCase() {
        // Installed before setUpOnce(), so that lines logged during the set-up are searched as
        // well.
        LogCapture::install();
        // Each function runs on its own and may log nothing: the capture itself is checked here.
        qInfo("capture probe");
        // Were the capture to record nothing, the empty searches in cleanupTestCase() would pass
        // without proving anything.
        QCOMPARE(LogCapture::linesWith("capture probe").size(), 1);
        SignInFlow::setUpOnce();
    }
    // Removes the account and avatar remembered by an earlier test, which the sign-in screen would
    // otherwise fill in.
    void init() { ObjectCache::sharedCache()->removeAllObjects(); }
    void cleanup() { UserInfo::clear(); }
    void cleanupTestCase() {
        // Not the password of any test, nor the SMS code the server sent.
        QCOMPARE(LogCapture::linesWith(kPassword), QStringList());
        QCOMPARE(LogCapture::linesWith("666666"), QStringList());
        LogCapture::uninstall();
    }

    // The focus column also says how far a row gets: a field name means the screen stopped the
    // attempt itself, an empty text means that the request went out and the server refused it.
    void checksInOrder_data() {
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("focus");
        QTest::newRow("no account") << ""
                                    << "x" << QStringLiteral("请输入账号！") << "userid";
        QTest::newRow("spaces only") << "   "
                                     << "x" << QStringLiteral("请输入账号！") << "userid";
        // Both rules would fail; the account is the one reported, so it is checked first.
        QTest::newRow("both blank") << ""
                                    << "" << QStringLiteral("请输入账号！") << "userid";
        QTest::newRow("no password") << "13800000000"
                                     << "" << QStringLiteral("请输入密码！") << "userpwd";
        QTest::newRow("tab password") << "13800000000"
                                      << "\t" << QStringLiteral("请输入密码！") << "userpwd";
        // Sent as typed; the server knows no account " 13800000000".
        QTest::newRow("leading space sent") << " 13800000000"
                                            << "123456" << QStringLiteral("用户名或密码错误") << "";
    }

    void checksInOrder() {
        QFETCH(QString, account);
        QFETCH(QString, password);
        QFETCH(QString, shown);
        QFETCH(QString, focus);
        ApiFixture fx;
        // The account exists with the very password used in the last row, so the leading space is
        // the only reason for that refusal.
        fx.api.makeUser("13800000000", "123456");
        SignInFlow flow;
        flow.present();
        LoginViewController *login = screen(flow);
        QVERIFY(login);
        // setText() puts spaces and tabs in exactly as given; a tab pressed as a key would move
        // the focus instead.
        login->userid()->setText(account);
        login->userpwd()->setText(password);
        QTest::mouseClick(login->btnLogin(), Qt::LeftButton);
        QVERIFY(SignInFlow::waitForAlert());
        QCOMPARE(SignInFlow::alertText(), shown);
        QCOMPARE(AlertView::lastAlert()->title(), QStringLiteral("提示"));
        if (!focus.isEmpty()) {
            // The alert goes first, since the check is about the field the user lands in once it
            // has closed.
            QVERIFY(closeAlertWithEscape());
            QCOMPARE(QApplication::focusWidget()->objectName(), focus);
            QCOMPARE(fx.api.count("/dt/login/v1"), 0);
        } else {
            // Compares with the untrimmed account: " 13800000000" has to arrive with its space.
            QCOMPARE(fx.api.lastRequest("/dt/login/v1").field("userid"), account);
        }
        QCOMPARE(flow.top(), login);
    }

    // What a broken or hostile server can answer to a sign-in: each is a failure the user reads,
    // and nobody is signed in; the screen, the typed account and the button stay usable.
    void badRepliesAreFailuresWithAClearMessage_data() {
        QTest::addColumn<FakeReply>("reply");
        QTest::addColumn<QString>("shown");
        // One text for every reply that arrives in time with status 200 but cannot be used,
        // whatever is wrong with its body.
        const QString invalid = QStringLiteral("服务器响应无效。");
        QTest::newRow("not JSON") << FakeReply::raw("<html>502 Bad Gateway</html>", 200, "text/html")
                                  << invalid;
        // The length is given because the data starts with a zero byte; without it QByteArray
        // would stop there and the body would be empty.
        QTest::newRow("binary") << FakeReply::raw(QByteArray("\x00\xff\xfe\x01", 4)) << invalid;
        // Valid JSON with a success inside, but the outermost value is an array and not an object.
        QTest::newRow("array") << FakeReply::raw("[{\"success\":1}]", 200, "application/json") << invalid;
        QTest::newRow("empty object") << FakeReply::json({}) << invalid;
        // A reported success is not enough: without openinfo there is no identity to sign in with.
        QTest::newRow("success without openinfo")
            << FakeReply::ok({{"account", QJsonObject{{"mobile", "13800000000"}}}}, "登录成功") << invalid;
        QTest::newRow("openinfo not an object") << FakeReply::ok({{"openinfo", "o1"}}, "登录成功") << invalid;
        // 200 * 1024 is 204800 characters of padding, against the cap of 65536 bytes set in the
        // test.
        QTest::newRow("oversized") << FakeReply::ok({{"pad", QString(200 * 1024, 'x')}}) << invalid;
        // The body claims success, and the HTTP status still decides.
        QTest::newRow("500") << FakeReply::status(500, "{\"success\":1}")
                             << QStringLiteral("请求失败（HTTP 500）。");
        QTest::newRow("dropped") << FakeReply::drop() << QStringLiteral("网络连接已中断。");
        // 4096 characters stay well under the 65536-byte cap, so what fails here is the 500 ms
        // deadline and not the size.
        QTest::newRow("trickled past the deadline")
            << FakeReply::ok({{"pad", QString(4096, 'x')}}).trickled(20) << QStringLiteral("请求超时。");
    }
    void badRepliesAreFailuresWithAClearMessage() {
        QFETCH(FakeReply, reply);
        QFETCH(QString, shown);
        ApiFixture fx;
        // Both limits have to be in place before the request goes out; small values let the
        // oversized and the slow rows fail quickly.
        AppSettings::setReplyCapBytes(64 * 1024);
        AppSettings::setRequestTimeoutMs(500);
        fx.api.script("/dt/login/v1", reply);
        SignInFlow flow;
        flow.present();
        LoginViewController *login = screen(flow);
        QVERIFY(login);
        SignInFlow::type(login->userid(), "13800000000");
        SignInFlow::type(login->userpwd(), "123456");
        QTest::mouseClick(login->btnLogin(), Qt::LeftButton);
        QVERIFY(SignInFlow::waitForAlert());
        QCOMPARE(SignInFlow::alertText(), shown);
        // One tap; the engine itself may try a dropped connection once more.
        const int sent = fx.api.count("/dt/login/v1");
        // The number may exceed one, so it is kept and the last check asks for sent + 1 rather
        // than for 2.
        QVERIFY(sent >= 1);
        QVERIFY(!UserInfo::sharedInstance());
        QCOMPARE(flow.top(), login);
        QCOMPARE(login->userid()->text(), QStringLiteral("13800000000"));
        AlertView::dismissAll();

        // The next try goes out and signs in.
        fx.api.makeUser("13800000000", "123456");
        // Until the script is removed the server would go on giving the bad reply, even though the
        // account now exists. The texts typed earlier are used again as they stand.
        fx.api.clearScripts();
        QTest::mouseClick(login->btnLogin(), Qt::LeftButton);
        // Waits for openinfo() too, as the object alone does not show that the reply was taken
        // over.
        QTRY_VERIFY(UserInfo::sharedInstance() && UserInfo::sharedInstance()->openinfo());
        QCOMPARE(fx.api.count("/dt/login/v1"), sent + 1);
    }

    // However often the Taobao button is tapped, the screen keeps one sign-in wrapper.
    void taobaoTapsShareOneWrapper() {
        ApiFixture fx;
        SignInFlow flow;
        flow.present();
        LoginViewController *login = screen(flow);
        // The wrapper is made by the first tap and not with the screen.
        QVERIFY(!login->taobaoLogin());
        SignInFlow::press(login->btnTaobao());
        TaoBaoLogin *first = login->taobaoLogin();
        QVERIFY(first);
        // Clears any alert the first tap raised, so that the second tap meets the screen in the
        // same state.
        AlertView::dismissAll();
        SignInFlow::press(login->btnTaobao());
        QCOMPARE(login->taobaoLogin(), first);
        // The pointer check alone would miss a second wrapper created beside the first, so the
        // screen's children are counted as well.
        QCOMPARE(login->findChildren<TaoBaoLogin *>().size(), 1);
        AlertView::dismissAll();
    }

    // Runs in two parts: the first flow signs in with a password and is destroyed with its block,
    // then a new flow must come up with what was remembered.
    void passwordRoadSignsInAndDismissesTheFlow() {
        ApiFixture fx;
        FakeUser &user = fx.api.makeUser("13800000000", kPassword);
        // The avatar comes from a picture host of its own.
        FakeApi pictures;
        pictures.setChecking(false);
        pictures.listen();
        user.account.insert("avatar", QStringLiteral("http://%1/img/avatar.png").arg(pictures.host()));
        // The odd size of 7 by 5 serves as a mark: finding it on the second screen proves that
        // this picture was loaded and not a default one.
        QImage picture(7, 5, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        const QByteArray png = pngBytes(picture);
        pictures.script("/img/avatar.png", FakeReply::raw(png, 200, "image/png"));
        {
            SignInFlow flow;
            flow.present();
            LoginViewController *login = screen(flow);
            QVERIFY(flow.nav()->isNavigationBarHidden());
            SignInFlow::type(login->userid(), "13800000000");
            QVERIFY(login->btnClean1()->isVisible());
            QVERIFY(!login->btnClean2()->isVisible());
            // Return moves on to the password, whose return signs in.
            QTest::keyClick(login->userid(), Qt::Key_Return);
            QCOMPARE(QApplication::focusWidget(), login->userpwd());
            QVERIFY(!login->btnClean1()->isVisible());
            // The clear buttons follow the focus rather than the text: nothing has been typed into
            // the password yet.
            QVERIFY(login->btnClean2()->isVisible());
            QTest::keyClicks(login->userpwd(), kPassword);
            QVERIFY(!saveScreenshot(flow.window, "login_typed").isEmpty());
            SignInFlow::press(login->btnLogin());
            QTRY_VERIFY(!flow.root->presentedViewController());
            // Compares the whole list, so a second notification would fail the test as well as a
            // missing one.
            QCOMPARE(flow.postedNames(), QStringList{"loginSuccess"});
            auto *posted = qobject_cast<UserInfo *>(flow.posted[0].object.value<QObject *>());
            QVERIFY(posted);
            // The notification carries the shared UserInfo object itself and not a copy of it.
            QCOMPARE(posted, UserInfo::sharedInstance());
            QCOMPARE(posted->openinfo()->openid(), user.openid);
            QCOMPARE(fx.api.count("/dt/login/v1"), 1);
        }
        // The next sign-in screen shows that account and that user's avatar.
        UserInfo::clear();
        // The account and the avatar must come back after reset(), unlike after removeAllObjects()
        // in init(), which leaves nothing remembered. With UserInfo cleared too, the next screen
        // cannot take them from the old sign-in.
        ObjectCache::reset();
        SignInFlow flow;
        flow.present();
        LoginViewController *login = screen(flow);
        // The field and the picture are filled in after the screen has appeared, hence the waiting
        // forms of the checks.
        QTRY_COMPARE(login->userid()->text(), QString("13800000000"));
        QTRY_COMPARE(login->avatarView()->pixmap().size(), QSize(7, 5));
        QVERIFY(!saveScreenshot(flow.window, "login_remembered").isEmpty());
    }

    // After a sign-out the next sign-in screen shows the stored avatar in its round white frame,
    // whatever the picture: one of the page's own colour with a white glyph, or none stored.
    void theStoredAvatarShowsInItsRoundFrame_data() {
        QTest::addColumn<bool>("stored");
        QTest::newRow("the page's colour") << true;
        QTest::newRow("none stored") << false;
    }
    void theStoredAvatarShowsInItsRoundFrame() {
        QFETCH(bool, stored);
        // The picture is filled with the page's own colour, so only the white frame can tell the
        // avatar from its surroundings.
        const QColor page(255, 136, 102);
        ApiFixture fx;
        FakeUser &user = fx.api.makeUser("13800000000", kPassword);
        FakeApi pictures;
        pictures.setChecking(false);
        pictures.listen();
        QImage picture(180, 180, QImage::Format_RGB32);
        picture.fill(page);
        // The white glyph covers x 70 to 109 and y 50 to 129, in the middle of the 180-point
        // picture. It stays far from the edge, so it cannot be mistaken for the frame.
        for (int y = 50; y < 130; ++y)
            for (int x = 70; x < 110; ++x)
                picture.setPixel(x, y, qRgb(255, 255, 255));
        pictures.script("/img/avatar.png", FakeReply::raw(pngBytes(picture), 200, "image/png"));
        // Without a stored picture the account simply has an empty avatar address.
        user.account.insert("avatar", stored ? QStringLiteral("http://%1/img/avatar.png").arg(pictures.host())
                                             : QString());
        {
            SignInFlow flow;
            flow.present();
            LoginViewController *login = screen(flow);
            SignInFlow::type(login->userid(), "13800000000");
            SignInFlow::type(login->userpwd(), kPassword);
            SignInFlow::press(login->btnLogin());
            // The flow must be gone before the block ends; that is the sign that the sign-in was
            // completed.
            QTRY_VERIFY(!flow.root->presentedViewController());
        }
        UserInfo::clear();
        ObjectCache::reset();
        SignInFlow flow;
        flow.present();
        LoginViewController *login = screen(flow);
        QTRY_COMPARE(login->userid()->text(), QString("13800000000"));
        // With a stored picture the size shows that the download has arrived; without one, any
        // picture that is not null will do.
        if (stored)
            QTRY_COMPARE(login->avatarView()->pixmap().size(), QSize(180, 180));
        else
            QTRY_VERIFY(!login->avatarView()->pixmap().isNull());
        saveScreenshot(flow.window, QStringLiteral("login-avatar-frame-%1").arg(stored ? "stored" : "none"));
        PictureView *avatar = login->avatarView();
        const QImage shot = flow.window->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // QRectF keeps the true middle: for a side of 180 it gives 90, where QRect::center() would
        // round to 89 and shift the whole circle.
        const QPointF centre = QRectF(avatar->mapTo(flow.window, QPoint(0, 0)), avatar->size()).center();
        const qreal radius = avatar->width() / 2.0;
        // The pixel under a point: pixel (x, y) covers [x, x + 1) × [y, y + 1).
        auto at = [&shot](const QPointF &point) { return shot.pixel(qFloor(point.x()), qFloor(point.y())); };
        // A tolerance of 24 per channel allows for smoothed edges and still keeps the two colours
        // apart: white and the page differ by 119 in green and 153 in blue.
        auto near = [](QRgb pixel, const QColor &colour) {
            return qAbs(qRed(pixel) - colour.red()) < 24 && qAbs(qGreen(pixel) - colour.green()) < 24 &&
                   qAbs(qBlue(pixel) - colour.blue()) < 24;
        };
        // Round the circle: the frame just inside its edge, the page just outside.
        for (int step = 0; step < 16; ++step) {
            // Sixteen steps of π/8, or 22.5°, make the full circle. Step 4 is 90°, which points
            // down, because y grows downwards in the window.
            const qreal angle = step * M_PI / 8;
            const QPointF along(qCos(angle), qSin(angle));
            // The frame is two points wide: one pixel across it is white, whatever the rounding.
            bool framed = false;
            for (const qreal in : {0.5, 1.0, 1.5, 2.0})
                framed = framed || near(at(centre + along * (radius - in)), Qt::white);
            QVERIFY2(framed, qPrintable(QStringLiteral("frame at %1°").arg(step * 22.5)));
            // Three points beyond the radius lies clear of the frame and its smoothed edge, so the
            // plain page colour is expected.
            QVERIFY2(near(at(centre + along * (radius + 3)), page),
                     qPrintable(QStringLiteral("page at %1°").arg(step * 22.5)));
        }
    }

    void wrongPasswordKeepsTheFlowAndTheTexts() {
        ApiFixture fx;
        fx.api.makeUser("13800000000", "123456");
        SignInFlow flow;
        flow.present();
        LoginViewController *login = screen(flow);
        SignInFlow::type(login->userid(), "13800000000");
        SignInFlow::type(login->userpwd(), kPassword);
        // Signs in with the Return key, so the road without the button is covered for a refusal
        // too.
        QTest::keyClick(login->userpwd(), Qt::Key_Return);
        QVERIFY(SignInFlow::waitForAlert());
        QCOMPARE(SignInFlow::alertText(), QStringLiteral("用户名或密码错误"));
        QCOMPARE(flow.top(), login);
        // A refused sign-in must not announce anything: listeners would take a posted notification
        // for a success.
        QVERIFY(flow.posted.isEmpty());
        QVERIFY(!UserInfo::sharedInstance());
        QCOMPARE(login->userid()->text(), QString("13800000000"));
        QCOMPARE(login->userpwd()->text(), QString(kPassword));
        // The clear buttons empty their own field.
        QTest::mouseClick(login->btnClean2(), Qt::LeftButton);
        QCOMPARE(login->userpwd()->text(), QString());
        QCOMPARE(login->userid()->text(), QString("13800000000"));
    }

    // The four rows are all the combinations of the two apps.
    void outsideButtonsFollowTheInstalledApps_data() {
        QTest::addColumn<bool>("qq");
        QTest::addColumn<bool>("weibo");
        QTest::newRow("neither") << false << false;
        QTest::newRow("qq only") << true << false;
        QTest::newRow("weibo only") << false << true;
        QTest::newRow("both") << true << true;
    }

    void outsideButtonsFollowTheInstalledApps() {
        QFETCH(bool, qq);
        QFETCH(bool, weibo);
        ApiFixture fx;
        SignInFlow flow;
        QQApiInterface::standIn()->setInstalled(qq);
        WeiboSDK::standIn()->setInstalled(weibo);
        flow.present();
        LoginViewController *login = screen(flow);
        // The QQ and Weibo buttons and the two labels appear together as soon as either app is
        // installed, and the missing app's button is then shown disabled. With QQ only, both are
        // visible but just QQ can be pressed.
        const bool either = qq || weibo;
        QCOMPARE(login->lb1()->isVisible(), either);
        QCOMPARE(login->lb2()->isVisible(), either);
        QCOMPARE(login->btnQQ()->isVisible(), either);
        QCOMPARE(login->btnWeibo()->isVisible(), either);
        QCOMPARE(login->btnQQ()->isEnabled(), qq);
        QCOMPARE(login->btnWeibo()->isEnabled(), weibo);
        // WeChat and Taobao do not depend on the two apps, so their buttons show in every row.
        QVERIFY(login->btnWeixin()->isVisible());
        QVERIFY(login->btnTaobao()->isVisible());
        QVERIFY(
            !saveScreenshot(flow.window, QStringLiteral("login_outside_%1%2").arg(qq).arg(weibo)).isEmpty());
    }

    // Each kind of outside account, bound or not: bound signs in, unbound goes through binding.
    void outsideRoad_data() {
        QTest::addColumn<int>("loginType");
        QTest::addColumn<bool>("bound");
        // The numbers are the loginType values sent to the server: 1 for QQ, 2 for Weibo, 3 for
        // Taobao. Each gives a bound and an unbound row, six in all.
        for (int type : {1, 2, 3}) {
            const char *name = type == 1 ? "qq" : type == 2 ? "weibo" : "taobao";
            QTest::newRow(QByteArray(name) + ", bound") << type << true;
            QTest::newRow(QByteArray(name) + ", unbound") << type << false;
        }
    }

    // A tap leads to the kit's answer and then to one checkLogin request. A bound account is
    // signed in at once; an unbound one passes through the mobile and code screens and ends with
    // bindMember.
    void outsideRoad() {
        QFETCH(int, loginType);
        QFETCH(bool, bound);
        ApiFixture fx;
        FakeUser &member = fx.api.makeUser("13700000000", "123456");
        const QString key = loginType == 1 ? "QQTOKEN" : loginType == 2 ? "wbuid1" : "tbuser1";
        if (bound)
            FakeAccounts::of(fx.api)->bindOutside(loginType, key, member.mobile);
        SignInFlow flow;
        QQApiInterface::standIn()->setInstalled(true);
        TencentOAuth::standIn()->setInstalled(true);
        TencentOAuth::standIn()->setAnswer("authorize", "success");
        TencentOAuth::standIn()->setAnswer("accessToken", "QQTOKEN");
        WeiboSDK::standIn()->setInstalled(true);
        WeiboSDK::standIn()->setAnswer(
            "authResp", QVariantMap{{"statusCode", 0}, {"accessToken", "WBTOKEN"}, {"userID", "wbuid1"}});
        TaeSDK::standIn()->setInstalled(true);
        TaeSDK::standIn()->setAnswer("login", "success");
        TaeSDK::standIn()->setAnswer("userId", "tbuser1");
        TaeSDK::standIn()->setAnswer("authorizationCode", "TBCODE");
        AppShares::sinaShare(); // the Weibo kit's replies reach the app through it
        flow.present();
        LoginViewController *login = screen(flow);
        QPushButton *button = loginType == 1   ? login->btnQQ()
                              : loginType == 2 ? login->btnWeibo()
                                               : login->btnTaobao();
        SignInFlow::press(button);
        QTRY_COMPARE(fx.api.count("/thirdParty/login/checkLogin"), 1);
        const FakeRequest check = fx.api.lastRequest("/thirdParty/login/checkLogin");
        QCOMPARE(check.field("loginType"), QString::number(loginType));
        // Each kind sends its own identity field: uid goes with Weibo only, openId with Taobao
        // only, and QQ has just its token.
        QCOMPARE(check.has("uid"), loginType == 2);
        QCOMPARE(check.has("openId"), loginType == 3);
        QCOMPARE(check.field("accessToken"), loginType == 1   ? "QQTOKEN"
                                             : loginType == 2 ? "WBTOKEN"
                                                              : "TBCODE");

        if (bound) {
            QTRY_VERIFY(!flow.root->presentedViewController());
            // Filtered because the kits' LoginCallBack notification is recorded in the same list.
            QCOMPARE(flow.postedNames().filter("Success"), QStringList{"loginSuccess"});
            QCOMPARE(UserInfo::sharedInstance()->openinfo()->openid(), member.openid);
            // An outside sign-in leaves no account to prefill, in contrast to the password road,
            // whose account returns on the next screen.
            QVERIFY(ObjectCache::sharedCache()->objectForKeyBlocking("defaultUserid").isUndefined());
            return;
        }
        QVERIFY(flow.waitForTop<Binding1ViewController>());
        auto *first = flow.topAs<Binding1ViewController>();
        // Copied out, because the record is shared between the screens and gains strMobile at the
        // next step.
        const QVariantMap handedOver = *first->mDic();
        QCOMPARE(handedOver.value("loginType").toInt(), loginType);
        QCOMPARE(handedOver.contains("uid"), loginType == 2);
        QCOMPARE(handedOver.contains("openId"), loginType == 3);
        QVERIFY(handedOver.contains("accessToken"));
        // The check alone signs nobody in while the account is unbound.
        QVERIFY(!UserInfo::sharedInstance());

        SignInFlow::type(first->tfMobile(), member.mobile);
        SignInFlow::press(first->btnNext());
        QVERIFY(flow.waitForTop<Binding2ViewController>());
        auto *second = flow.topAs<Binding2ViewController>();
        QCOMPARE(second->mDic()->value("strMobile").toString(), member.mobile);
        QCOMPARE(login->mDic()->value("strMobile").toString(), member.mobile); // one shared record
        QCOMPARE(second->lbMobile()->text(), member.mobile);
        // The countdown starts as the screen opens, without a tap on the button; the title is read
        // at once, while it still shows the full 120 seconds.
        QCOMPARE(second->btnSmsid()->currentTitle(), QStringLiteral("剩下120秒"));
        QTRY_COMPARE(fx.api.count("/dt/mobile/validate/v1"), 1);
        // The smsid comes with the reply to that request; the code step is not complete without
        // it, so it has to be there before btnNext is pressed.
        QTRY_VERIFY(!second->smsid().isEmpty());
        SignInFlow::type(second->valcode(), "666666");
        QVERIFY(!saveScreenshot(flow.window, QStringLiteral("binding_code_%1").arg(loginType)).isEmpty());
        SignInFlow::press(second->btnNext());
        QTRY_VERIFY(!flow.root->presentedViewController());

        // The binding request repeats the outside identity from the first check and adds the
        // mobile number and the SMS code.
        const FakeRequest binding = fx.api.lastRequest("/thirdParty/login/bindMember");
        QCOMPARE(binding.field("loginType"), QString::number(loginType));
        QCOMPARE(binding.field("mobile"), member.mobile);
        QCOMPARE(binding.field("smscode"), QString("666666"));
        QCOMPARE(binding.has("uid"), loginType == 2);
        QCOMPARE(binding.has("openId"), loginType == 3);
        QVERIFY(!binding.has("userName"));
        // Binding ends with registerSiteSuccess alone; loginSuccess must not be posted as well, or
        // the sign-in would be announced twice.
        QCOMPARE(flow.postedNames().filter("Success"), QStringList{"registerSiteSuccess"});
        // The object here is a map with the user under "userInfo", while loginSuccess carries the
        // UserInfo directly.
        const QVariantMap info = flow.posted.last().object.toMap();
        QCOMPARE(info.keys(), QStringList{"userInfo"});
        QCOMPARE(info.value("userInfo").value<QObject *>(), UserInfo::sharedInstance());
        QCOMPARE(UserInfo::sharedInstance()->openinfo()->openid(), member.openid);
        // Now bound: the next check of the same account signs in.
        QVERIFY(FakeAccounts::of(fx.api)->findOutside(loginType, key));
    }

    // Makes a refused Weibo attempt and then a QQ attempt on the same screen, to show that nothing
    // of the first is left in the second.
    void eachOutsideAttemptSendsItsOwnFieldsOnly() {
        ApiFixture fx;
        // Only the first check is refused; the second gets the server's ordinary answer, which for
        // an unbound account leads to the binding screen.
        fx.api.scriptOnce("/thirdParty/login/checkLogin", FakeReply::refuse(2, "授权已过期"));
        SignInFlow flow;
        QQApiInterface::standIn()->setInstalled(true);
        TencentOAuth::standIn()->setInstalled(true);
        TencentOAuth::standIn()->setAnswer("authorize", "success");
        TencentOAuth::standIn()->setAnswer("accessToken", "QQTOKEN");
        WeiboSDK::standIn()->setInstalled(true);
        WeiboSDK::standIn()->setAnswer(
            "authResp", QVariantMap{{"statusCode", 0}, {"accessToken", "WBTOKEN"}, {"userID", "wb9"}});
        AppShares::sinaShare();
        flow.present();
        LoginViewController *login = screen(flow);
        SignInFlow::press(login->btnWeibo());
        QVERIFY(SignInFlow::waitForAlert());
        QCOMPARE(SignInFlow::alertText(), QStringLiteral("授权已过期"));
        // Makes sure that the first attempt did send a uid, since otherwise its absence from the
        // second would mean nothing.
        QCOMPARE(fx.api.lastRequest("/thirdParty/login/checkLogin").field("uid"), QString("wb9"));
        AlertView::dismissAll();
        SignInFlow::press(login->btnQQ());
        QTRY_COMPARE(fx.api.count("/thirdParty/login/checkLogin"), 2);
        const FakeRequest qq = fx.api.lastRequest("/thirdParty/login/checkLogin");
        QCOMPARE(qq.field("accessToken"), QString("QQTOKEN"));
        QCOMPARE(qq.field("loginType"), QString("1"));
        QVERIFY(!qq.has("uid"));
        QVERIFY(!qq.has("openId"));
        QVERIFY(flow.waitForTop<Binding1ViewController>());
        // The keys of a QVariantMap come out sorted, hence the alphabetical order. The extra
        // parentheses keep the comma in the braces from splitting the macro's arguments.
        QCOMPARE(flow.topAs<Binding1ViewController>()->mDic()->keys(),
                 (QStringList{"accessToken", "loginType"}));
    }

    void onlyTheAuthorisationThisScreenStartedIsTaken() {
        ApiFixture fx;
        SignInFlow flow;
        flow.present();
        LoginViewController *login = screen(flow);
        // Nobody tapped QQ here: a QQ result is not this screen's.
        NotificationCenter::defaultCenter()->postNotificationName(
            "LoginCallBack", QVariant::fromValue<QObject *>(sdkCall::getinstance()->oauth()));
        // Weibo was asked for; a Taobao result is not its answer.
        WeiboSDK::standIn()->setInstalled(true);
        // The status is -1 and not the 0 of a success, so Weibo itself brings no sign-in; a check
        // sent now could only come from the Taobao result.
        WeiboSDK::standIn()->setAnswer("authResp", QVariantMap{{"statusCode", -1}});
        AppShares::sinaShare();
        login->btnLoginClick(login->btnWeibo());
        // Gives the Taobao session a complete result, so that it is ignored because nobody asked
        // for it and not because data is missing.
        TaeSession::sharedInstance()->signIn("tb", "code", {}, {});
        NotificationCenter::defaultCenter()->postNotificationName(
            "LoginCallBack", QVariant::fromValue<QObject *>(TaeSession::sharedInstance()));
        // The probe is a request of its own to the same server; once it has been answered, a check
        // sent earlier would show in the count.
        QVERIFY(fx.probe());
        QCOMPARE(fx.api.count("/thirdParty/login/checkLogin"), 0);
        // The WeChat button asks WeChat and nothing else.
        WXApi::standIn()->setInstalled(true);
        SignInFlow::press(login->btnWeixin());
        QCOMPARE(WXApi::standIn()->calls("sendAuthReq").size(), 1);
        QVERIFY(fx.probe());
        // Every request the server has seen is a probe, so none of the three results or taps led
        // to a call.
        QCOMPARE(fx.api.requests().size(), fx.api.count(ApiFixture::probePath));
        QCOMPARE(flow.top(), login);
    }

    void aCheckWithoutATokenSendsNothing() {
        ApiFixture fx;
        SignInFlow flow;
        TencentOAuth::standIn()->setInstalled(true);
        QQApiInterface::standIn()->setInstalled(true);
        TencentOAuth::standIn()->setAnswer("authorize", "success");
        TencentOAuth::standIn()->setAnswer("accessToken", "");
        flow.present();
        SignInFlow::press(screen(flow)->btnQQ());
        // Waits until the callback has been posted, for a count of zero before that would prove
        // nothing; the probe then gives a wrongly sent check time to arrive.
        QTRY_COMPARE(flow.postedNames().count("LoginCallBack"), 1);
        QVERIFY(fx.probe());
        QCOMPARE(fx.api.count("/thirdParty/login/checkLogin"), 0);
    }

    // The login reply carries code 1, the one for an ended sign-in. With the sign-in flow already
    // on screen, neither that reply nor another present() may open a second flow over it.
    void oneSignInFlowAtATime() {
        ApiFixture fx;
        fx.api.script("/dt/login/v1", FakeReply::refuse(1, "登录已失效"));
        SignInFlow flow;
        flow.present();
        NavigationController *first = flow.nav();
        LoginViewController *login = screen(flow);
        login->userid()->setText("13800000000");
        login->userpwd()->setText("123456");
        login->loginClick();
        // Waits for the code to reach the view model, so that the checks below look at the state
        // after the reply.
        QTRY_COMPARE(login->viewModel()->errorcode().toInt(), 1);
        QCOMPARE(flow.nav(), first);
        QVERIFY(!first->presentedViewController());
        QVERIFY(!login->presentedViewController());
        // As with the password change, code 1 is not shown to the user as an alert.
        QCOMPARE(SignInFlow::alertText(), QString());
        flow.present();
        QCOMPARE(flow.nav(), first);
    }
};

SF_TEST_MAIN(TestLoginScreen)
#include "tst_login_screen.moc"

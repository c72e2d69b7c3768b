/*
 * Opens the profile screen in a real navigation stack and compares its labels, the shared UserInfo
 * and the stored copy with what a scripted or default server reply should leave behind. A test
 * signs a user in, adjusts the server's side or scripts a reply, calls open(), and waits for the
 * screen's own request to end. The refusal tests then check that a bad reply leaves the signed-in
 * record alone, while error code 1 ends the session. Fixture and window are built anew for each
 * function and data row, so scripts and call counts do not carry over.
 */
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "account/AuthViewController.h"
#include "account/MyViewController.h"
#include "app/MainStoryboard.h"
#include "app/PlaceholderScreen.h"
#include "framework/UserInfo.h"
#include "framework/UserInfoRequest.h"
#include "platform/system/NotificationCenter.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Animation.h"
#include "support/ApiFixture.h"
#include "support/Screenshot.h"
#include "support/ShownScreen.h"
#include "support/TestMain.h"

Q_DECLARE_METATYPE(QJsonObject)

// The profile screen: the stored record first, then the server's, with the local server behind.
class TestProfileScreen : public QObject {
    Q_OBJECT
    ShownScreen m_ui;
    // Owned by hand: made in init() and deleted in cleanup(), so its lifetime can be fitted around
    // that of the screens that send requests to it.
    ApiFixture *m_fx = nullptr;

    // Gives null when the screen cannot be made or is not on top within 5 seconds. A failed
    // QVERIFY in a helper would leave just the helper, so the callers check the pointer
    // themselves. init() must have shown m_ui first.
    MyViewController *open() {
        auto *screen = m_ui.make<MyViewController>("MyViewController");
        if (!screen)
            return nullptr;
        m_ui.nav->pushViewController(screen, false);
        if (!TestWait::until([&] { return m_ui.nav->topViewController() == screen; }, 5000))
            return nullptr;
        return screen;
    }

    // Waits for the screen's refresh to come back.
    static bool refreshed(MyViewController *screen) {
        // True means that the refresh has ended, not that it succeeded: a refused reply passes
        // too, as refusedRefresh() relies on. A transport failure has to be named on its own,
        // since it need not bring any output to wait for. Without a request the first operand is
        // false and nothing is waited for. A test that needs success asks succeed() afterwards.
        return screen->userInfoRequest() && ApiFixture::waitForOutcome(screen->userInfoRequest()) &&
               TestWait::until(
                   [&] {
                       return screen->userInfoRequest()->hasOutput() ||
                              screen->userInfoRequest()->state() == Request::TransportFailure;
                   },
                   5000);
    }

private slots:
    void initTestCase() {
        Animation::setScale(0);
        MainStoryboard::registerAll();
    }
    void init() {
        m_fx = new ApiFixture;
        // The placeholder is the root of the stack, so a test can pop the profile screen and open
        // it a second time.
        m_ui.show(new PlaceholderScreen("更多"));
        QApplication::setActiveWindow(m_ui.window);
    }
    void cleanup() {
        AlertView::dismissAll();
        m_ui.close();
        // Deletions put off with deleteLater() are carried out here, while the fixture still
        // exists. Were the fixture deleted first, a screen could outlive the server its request
        // belongs to.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete m_fx;
    }

    void refreshReplacesTheShownFields() {
        m_fx->signIn("13900001234"); // stored record: no WeChat id, not authenticated
        // The server's user is changed after the sign-in, so the stored record and the coming
        // reply differ and each label shows which of the two it was filled from.
        FakeUser *user = m_fx->user;
        user->site.insert("shopname", "新名字小店");
        user->account.insert("weixin", "wx_new");
        user->account.insert("realname", "张三");
        user->account.insert("cardid", "11010519491231002X");

        // Hold the reply back, so the stored record can be seen first.
        m_fx->api.scriptOnce("/dt/profile/get/v1", FakeReply::json(m_fx->api.userReply(*user, "")).held());
        MyViewController *screen = open();
        QVERIFY(screen);
        QCOMPARE(screen->shopnameView()->text(), QStringLiteral("我的店铺：小店1"));
        QCOMPARE(screen->mobileView()->text(), QStringLiteral("手机号：13900001234"));
        QCOMPARE(screen->weixinView()->text(), QStringLiteral("微信号："));
        QVERIFY(screen->nameView()->isHidden());
        QVERIFY(!screen->buttonView()->isHidden());

        // The request leaves asynchronously. Releasing before it has arrived would find nothing
        // held, so the count is awaited first.
        QTRY_COMPARE(m_fx->api.heldCount("/dt/profile/get/v1"), 1);
        m_fx->api.release("/dt/profile/get/v1");
        QVERIFY(refreshed(screen));
        QCOMPARE(screen->shopnameView()->text(), QStringLiteral("我的店铺：新名字小店"));
        QCOMPARE(screen->weixinView()->text(), QStringLiteral("微信号：wx_new"));
        // The reply has a real name and a card number, so the name rows take the place of the
        // authentication button; before the reply it was the other way round.
        QVERIFY(!screen->nameView()->isHidden());
        QVERIFY(screen->buttonView()->isHidden());
        QCOMPARE(screen->realnameView()->text(), QStringLiteral("真实姓名：张三"));
        QCOMPARE(screen->cardidView()->text(), QStringLiteral("身份证号：1101****002X"));
        QCOMPARE(screen->shopnameView()->textFormat(), Qt::PlainText);
        saveScreenshot(m_ui.window, "profile");

        // The refreshed record is the shared one, also stored for the next start.
        QCOMPARE(UserInfo::sharedInstance()->site()->shopname(), QString("新名字小店"));
        // Drops the instance in memory, so the real name compared next has to come from the store.
        UserInfo::reset();
        QCOMPARE(UserInfo::sharedInstance()->account()->realname(), QString("张三"));
        // Showing the stored record and then the fresh one costs a single call.
        QCOMPARE(m_fx->api.count("/dt/profile/get/v1"), 1);
    }

    void labels_data() {
        QTest::addColumn<QJsonObject>("account");
        QTest::addColumn<QString>("mobile");
        QTest::addColumn<QString>("cardid");
        const QJsonObject base{{"mobile", "13900001234"}, {"realname", "张三"}};
        // Takes the object by value, so a row's change never reaches base and the calls can be
        // nested to set two keys.
        auto with = [](QJsonObject o, const char *key, const QString &value) {
            o.insert(key, value);
            return o;
        };
        // The first four and last four characters stay, with four stars between them whatever the
        // length: 11010519491231002X gives 1101 and 002X, ten characters hidden behind four stars.
        QTest::newRow("18 characters") << with(base, "cardid", "11010519491231002X") << "手机号：13900001234"
                                       << "身份证号：1101****002X";
        QTest::newRow("15 characters") << with(base, "cardid", "110105491231002") << "手机号：13900001234"
                                       << "身份证号：1101****1002";
        // Keeping four at each end would give away 1234 and 3456, which is the whole number, so a
        // short one shows its last two characters alone.
        QTest::newRow("6 characters: last 2 only") << with(base, "cardid", "123456") << "手机号：13900001234"
                                                   << "身份证号：****56";
        // Too short to mask: the label has no text from the number, not even the prefix that the
        // longer ones get.
        QTest::newRow("3 characters: label kept") << with(base, "cardid", "123") << "手机号：13900001234"
                                                  << "";
        // An empty mobile makes the same label switch to the e-mail address, prefix included. The
        // empty card number leaves its label without text.
        QTest::newRow("e-mail without mobile")
            << QJsonObject{{"mobile", ""}, {"email", "a@b.cn"}, {"realname", "张三"}, {"cardid", ""}}
            << "邮箱地址：a@b.cn"
            << "";
        // The tags have to appear literally, since the text comes from the server and must not be
        // rendered as rich text.
        QTest::newRow("markup stays text")
            << with(with(base, "mobile", "<b>139</b>"), "cardid", "") << "手机号：<b>139</b>"
            << "";
    }
    void labels() {
        QFETCH(QJsonObject, account);
        QFETCH(QString, mobile);
        QFETCH(QString, cardid);
        m_fx->signIn("13900001234");
        // Changes the server's user after the sign-in, so the labels are right only once the
        // refresh is in. Keys that a row leaves out keep the value the fixture gave them.
        for (auto it = account.begin(); it != account.end(); ++it)
            m_fx->user->account.insert(it.key(), it.value());
        MyViewController *screen = open();
        QVERIFY(screen);
        QVERIFY(refreshed(screen));
        QCOMPARE(screen->mobileView()->text(), mobile);
        QCOMPARE(screen->cardidView()->text(), cardid);
        QCOMPARE(screen->mobileView()->textFormat(), Qt::PlainText);
    }

    // A refused refresh shows nothing, but code 1 ends the session as for any call of it: the
    // sign-in flow over the screen, nobody signed in. The second account after it the same.
    void refusedRefresh_data() {
        QTest::addColumn<int>("errorcode");
        QTest::newRow("refused") << 7;
        QTest::newRow("signed in no longer") << 1;
    }
    void refusedRefresh() {
        QFETCH(int, errorcode);
        const bool ends = errorcode == 1;
        // The script is not a one-time one, because the loop opens the screen twice and both calls
        // must be refused.
        m_fx->api.script("/dt/profile/get/v1", FakeReply::refuse(errorcode, "请先登录"));
        for (const QString mobile : {"13900001234", "13911112222"}) {
            m_fx->signIn(mobile);
            MyViewController *screen = open();
            QVERIFY(screen);
            QVERIFY(refreshed(screen));
            QVERIFY(!AlertView::lastAlert());
            // One comparison serves both rows: a presented flow is required when the session ends
            // and forbidden when it does not.
            QCOMPARE(m_ui.nav->presentedViewController() != nullptr, ends);
            QCOMPARE(UserInfo::sharedInstance() == nullptr, ends);
            if (ends) {
                QCOMPARE(m_ui.nav->presentedViewController()->storyboardIdentifier(),
                         QString("LoginNavController"));
                // The instance is already null here. Resetting and asking again shows that no
                // stored record brings the user back.
                UserInfo::reset();
                QVERIFY(!UserInfo::sharedInstance());
                // The sign-in flow has to go before the next round, which signs in another account
                // and opens the screen on the same navigation controller.
                m_ui.nav->presentedViewController()->dismissViewControllerAnimated(false);
            } else {
                // With code 7 the label must still show the number from the stored record, and
                // that of the current account, not of the one before.
                QCOMPARE(screen->mobileView()->text(), QStringLiteral("手机号：") + mobile);
            }
            m_ui.nav->popToRootViewControllerAnimated(false);
        }
    }

    // A "success" that is no whole record would sign the user out: the record stays as it was.
    void refreshWithoutARecordKeepsTheUser_data() {
        QTest::addColumn<QJsonObject>("reply");
        QTest::newRow("no openinfo") << QJsonObject{{"success", 1}, {"site", QJsonObject{{"shopname", "x"}}}};
        QTest::newRow("openinfo without openid")
            << QJsonObject{{"success", 1}, {"openinfo", QJsonObject{{"accesstoken", "t"}}}};
        QTest::newRow("site not an object")
            << QJsonObject{{"success", 1}, {"openinfo", QJsonObject{{"openid", "o1"}}}, {"site", "x"}};
        QTest::newRow("account not an object")
            << QJsonObject{{"success", 1}, {"openinfo", QJsonObject{{"openid", "o1"}}}, {"account", 5}};
        // The screens read the store and the account of the record: a refresh lacking either
        // would leave them nothing to read.
        QTest::newRow("no site") << QJsonObject{{"success", 1},
                                                {"openinfo", QJsonObject{{"openid", "o1"}}},
                                                {"account", QJsonObject{{"memberid", "9"}}}};
        QTest::newRow("no account") << QJsonObject{{"success", 1},
                                                   {"openinfo", QJsonObject{{"openid", "o1"}}},
                                                   {"site", QJsonObject{{"shopname", "x"}}}};
        // Every signed call carries the token: a refresh without one as text would drop it.
        const QJsonObject site{{"shopname", "x"}};
        const QJsonObject account{{"memberid", "9"}};
        // Site and account are whole in this row and the next two, so the token alone can be the
        // reason for the refusal.
        QTest::newRow("no token") << QJsonObject{{"success", 1},
                                                 {"openinfo", QJsonObject{{"openid", "o1"}}},
                                                 {"site", site},
                                                 {"account", account}};
        QTest::newRow("token null") << QJsonObject{
            {"success", 1},
            {"openinfo", QJsonObject{{"openid", "o1"}, {"accesstoken", QJsonValue::Null}}},
            {"site", site},
            {"account", account}};
        QTest::newRow("token not a text")
            << QJsonObject{{"success", 1},
                           {"openinfo", QJsonObject{{"openid", "o1"}, {"accesstoken", 7}}},
                           {"site", site},
                           {"account", account}};
        QTest::newRow("site null") << QJsonObject{{"success", 1},
                                                  {"openinfo", QJsonObject{{"openid", "o1"}}},
                                                  {"site", QJsonValue::Null},
                                                  {"account", QJsonObject{{"memberid", "9"}}}};
    }
    void refreshWithoutARecordKeepsTheUser() {
        QFETCH(QJsonObject, reply);
        UserInfo *before = m_fx->signIn("13900001234");
        // Copied out now, because the checks after the reset must not read through a record that
        // may have been replaced.
        const QString openid = before->openinfo()->openid();
        const QString token = before->openinfo()->accesstoken();
        m_fx->api.script("/dt/profile/get/v1", FakeReply::json(reply));
        MyViewController *screen = open();
        QVERIFY(screen);
        // The replies say success 1, yet the request must end as refused: what the record contains
        // decides, not the flag.
        QTRY_VERIFY(screen->userInfoRequest() && screen->userInfoRequest()->state() == Request::Refused);
        // Compares pointers: the very same object has to remain, not an equal one built from the
        // reply.
        QCOMPARE(UserInfo::sharedInstance(), before);
        QCOMPARE(UserInfo::sharedInstance()->openinfo()->openid(), openid);
        QCOMPARE(UserInfo::sharedInstance()->openinfo()->accesstoken(), token);
        QCOMPARE(screen->shopnameView()->text(), QStringLiteral("我的店铺：小店1"));
        UserInfo::reset(); // and so it is stored
        QVERIFY(UserInfo::sharedInstance());
        QCOMPARE(UserInfo::sharedInstance()->openinfo()->openid(), openid);
    }

    // A refresh naming another member would become the signed-in record, and every later call
    // would carry its ids: it is refused like a reply without a record, and the next call still
    // goes out for the member who signed in.
    void refreshOfAnotherMemberIsRefused_data() {
        QTest::addColumn<QString>("otherOpenid");
        QTest::addColumn<QString>("otherMemberid");
        // A null string means that the id is left as the server has it, so the first two rows
        // change one id each and the third changes both.
        QTest::newRow("another open id") << "%s%n%x" << QString();
        QTest::newRow("another member id") << QString() << "%s%n%x";
        QTest::newRow("both") << "o-4242"
                              << "4243";
    }
    void refreshOfAnotherMemberIsRefused() {
        QFETCH(QString, otherOpenid);
        QFETCH(QString, otherMemberid);
        UserInfo *before = m_fx->signIn("13900001234");
        const QString openid = before->openinfo()->openid();
        const QString memberid = before->account()->memberid();
        const QString token = before->openinfo()->accesstoken();
        // Starts from the server's genuine reply for this user, so the ids swapped in below are
        // the one thing wrong with it.
        QJsonObject reply = m_fx->api.userReply(*m_fx->user, "");
        // Tests for null and not for empty, because a default QString marks an id that is not to
        // be touched.
        if (!otherOpenid.isNull()) {
            QJsonObject openinfo = reply.value("openinfo").toObject();
            openinfo.insert("openid", otherOpenid);
            reply.insert("openinfo", openinfo);
        }
        if (!otherMemberid.isNull()) {
            QJsonObject account = reply.value("account").toObject();
            account.insert("memberid", otherMemberid);
            reply.insert("account", account);
        }
        // Used up by the first opening, which leaves the second one to the server's own answer.
        m_fx->api.scriptOnce("/dt/profile/get/v1", FakeReply::json(reply));
        MyViewController *screen = open();
        QVERIFY(screen);
        QTRY_VERIFY(screen->userInfoRequest() && screen->userInfoRequest()->state() == Request::Refused);
        // The reply itself reported no error, so the text shown is the general one for an invalid
        // reply.
        QCOMPARE(screen->userInfoRequest()->discription(), Request::invalidReplyText());
        QCOMPARE(UserInfo::sharedInstance(), before);
        UserInfo::reset(); // and so it is stored
        QVERIFY(UserInfo::sharedInstance());
        QCOMPARE(UserInfo::sharedInstance()->openinfo()->openid(), openid);
        QCOMPARE(UserInfo::sharedInstance()->account()->memberid(), memberid);
        QCOMPARE(UserInfo::sharedInstance()->openinfo()->accesstoken(), token);

        // Opened again, the server's own answer is for the same member and is taken.
        m_ui.nav->popViewControllerAnimated(false);
        MyViewController *again = open();
        QVERIFY(again);
        QVERIFY(refreshed(again));
        QVERIFY(again->userInfoRequest()->succeed());
        // The last request is the one from the second opening. Its ids show whose record the
        // client used after the refusal.
        const FakeRequest sent = m_fx->api.lastRequest("/dt/profile/get/v1");
        QCOMPARE(sent.openid, openid);
        QCOMPARE(sent.field("memberid"), memberid);
        QCOMPARE(UserInfo::sharedInstance()->openinfo()->openid(), openid);
    }

    void nobodySignedInMakesNoCall() {
        MyViewController *screen = open();
        QVERIFY(screen);
        QVERIFY(m_fx->probe());
        QVERIFY(!screen->userInfoRequest());
        // The probe is a call made after the screen has opened. If the probes account for all the
        // requests, the screen sent none.
        QCOMPARE(m_fx->api.requests().size(), m_fx->api.count(ApiFixture::probePath));
    }

    void authSuccessShowsTheNameAndOpeningAuthentication() {
        m_fx->signIn("13900001234");
        MyViewController *screen = open();
        QVERIFY(screen);
        QVERIFY(refreshed(screen));
        // The user has not been authenticated, so the button is there to be clicked even after the
        // refresh.
        QVERIFY(!screen->buttonView()->isHidden());
        QTest::mouseClick(screen->authButton(), Qt::LeftButton);
        QTRY_VERIFY(qobject_cast<AuthViewController *>(m_ui.nav->topViewController()));
        m_ui.nav->popViewControllerAnimated(false);
        QTRY_COMPARE(m_ui.nav->topViewController(), screen);

        // The notification carries a name and no card number, so the card label has to stay
        // exactly as the refresh left it.
        const QString before = screen->cardidView()->text();
        // The checks follow without a wait, so the screen has to update itself while the
        // notification is being posted.
        NotificationCenter::defaultCenter()->postNotificationName("authSuccess", QString("张三"));
        QVERIFY(!screen->nameView()->isHidden());
        QVERIFY(screen->buttonView()->isHidden());
        // The prefix differs from the one a refresh writes before the name, which tells the two
        // ways of filling this label apart.
        QCOMPARE(screen->realnameView()->text(), QStringLiteral("已身份认证：张三"));
        QCOMPARE(screen->cardidView()->text(), before);
    }
};

SF_TEST_MAIN(TestProfileScreen)
#include "tst_profile_screen.moc"

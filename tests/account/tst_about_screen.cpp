#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "account/AboutViewController.h"
#include "app/DawnpageViewController.h"
#include "app/MainStoryboard.h"
#include "framework/AppSettings.h"
#include "framework/AppStore.h"
#include "framework/UserInfo.h"
#include "platform/kits/KitStandIn.h"
#include "platform/kits/QQApiInterface.h"
#include "platform/kits/WXApi.h"
#include "platform/kits/WeiboSDK.h"
#include "platform/store/UserDefaults.h"
#include "platform/system/UrlOpener.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Application.h"
#include "platform/ui/MessageComposeViewController.h"
#include "platform/ui/ScrollView.h"
#include "services/ShareActionView.h"
#include "services/TShare.h"
#include "support/ApiFixture.h"
#include "support/Screenshot.h"
#include "support/ShownScreen.h"
#include "support/TestMain.h"
#include "widgets/ActionView.h"

namespace {
// One recorded share, its fields in the order of the shareSaved arguments. The defaulted
// comparison lets QCOMPARE check whole lists of them.
struct Hook {
    QString itemid, title, imgurl, shareto;
    bool operator==(const Hook &) const = default;
};
} // namespace
// The macro specialises a Qt template and so has to stand at global scope, outside the unnamed
// namespace.
Q_DECLARE_METATYPE(Hook)

// The about screen on a stack in a shown window, a user with an avatar signed in, the outside
// kits' stand-ins installed or not.
class TestAboutScreen : public QObject {
    Q_OBJECT

    ShownScreen ui;
    AboutViewController *about = nullptr;
    QList<Hook> hooks;
    const QString avatar = "http://img.test/me.png";

    // The user and the web host are set before the screen is made. Both turn up in the expected
    // results: the avatar as the picture of a recorded share, the host in the shared link.
    void open(ApiFixture &fx) {
        FakeUser &user = fx.api.makeUser();
        user.account.insert("avatar", avatar);
        UserInfo::initModelFromDictionary(fx.api.userReply(user));
        AppSettings::setWebHost("web.test");
        ui.show(new ViewController);
        about = ui.make<AboutViewController>("AboutViewController");
        QVERIFY(about);
        ui.nav->pushViewController(about, false);
    }
    // Opens the share sheet and presses the channel button with the index.
    void shareBy(int index) {
        QTest::mouseClick(about->btn2(), Qt::LeftButton);
        QVERIFY(about->shareSheet());
        QAbstractButton *pressed = nullptr;
        // Buttons are told apart by their "tag" property: 1 to 5 are the channels listed in
        // recommendByShareSheet_data, 6 is the text message and 0 is cancel.
        for (QAbstractButton *b : about->shareSheet()->findChildren<QAbstractButton *>())
            if (b->property("tag").toInt() == index)
                pressed = b;
        QVERIFY(pressed);
        QTest::mouseClick(pressed, Qt::LeftButton);
    }
    // Every send the kits were asked for, as "<op>/<scene>".
    static QStringList sends() {
        // The list is grouped by kit, not by time, so it shows what was sent but not in which
        // order.
        QStringList all;
        for (const KitCall &c : WXApi::standIn()->calls("sendReq"))
            all << QString("wechat/%1").arg(c.args.value("scene").toInt());
        for (const KitCall &c : QQApiInterface::standIn()->calls())
            if (c.op == "sendReq" || c.op == "SendReqToQZone")
                all << "qq/" + c.op;
        for (qsizetype i = 0; i < WeiboSDK::standIn()->calls("sendMessage").size(); ++i)
            all << "weibo";
        return all;
    }
    MessageComposeViewController *composer() const {
        // Null both when nothing is presented and when the presented screen is of another kind.
        return qobject_cast<MessageComposeViewController *>(ui.nav->presentedViewController());
    }

private slots:
    void initTestCase() {
        qRegisterMetaType<Hook>();
        Animation::setScale(0);
        MainStoryboard::registerAll();
        // Connected once for the whole run, since allShares outlives the single tests. A
        // connection made in init would add up, and the second test would record every share
        // twice.
        connect(TShare::allShares(), &TShare::shareSaved, this,
                [this](const QString &a, const QString &b, const QString &c, const QString &d) {
                    hooks << Hook{a, b, c, d};
                });
    }
    void init() {
        KitStandIn::resetAll();
        AlertView::dismissAll();
        UrlOpener::clearRecord();
        // Text messages are off unless a test turns them on, which it has to do after this point.
        MessageComposeViewController::setCanSendText(false);
        MessageComposeViewController::clearSent();
        hooks.clear();
    }
    // Runs after the test function has returned, even when a check in it failed, so the test's
    // local ApiFixture is already destroyed when the window closes here.
    void cleanup() {
        AlertView::dismissAll();
        DawnpageViewController::reset();
        ui.close();
        UserInfo::clear();
    }

    void versionRateAndAgreement() {
        ApiFixture fx;
        open(fx);
        QCOMPARE(about->versionLabel()->text(), "V" + Application::shortVersion());
        QVERIFY(about->versionLabel()->text() != Application::shortVersion());
        saveScreenshot(ui.window, "about");

        QTest::mouseClick(about->btn1(), Qt::LeftButton);
        // Comparing the whole list also proves that the address was opened just once.
        QCOMPARE(UrlOpener::openedURLs(), QList<QUrl>{AppStore::updateUrl()});

        QTest::mouseClick(about->btn4(), Qt::LeftButton);
        QTRY_VERIFY(ui.nav->topViewController() != about);
        ViewController *web = ui.nav->topViewController();
        QCOMPARE(web->storyboardIdentifier(), "WebViewController");
        QCOMPARE(web->property("strUrl").toString(), QString("http://%1/dt/ptxy/v1").arg(fx.api.host()));
        QCOMPARE(web->title(), "翠羽坊使用协议");
        // The agreement's address is only handed to the web screen as a property; nothing was
        // requested from the fake API up to here.
        QVERIFY(fx.api.requests().isEmpty());
    }

    void welcomeShowsTheGuideFromItsFirstPage() {
        ApiFixture fx;
        open(fx);
        // The flag starts out false so that the last check can tell whether showing the guide from
        // this screen changed it.
        UserDefaults::standardUserDefaults()->setBool(false, "firstLaunch");
        DawnpageViewController::show();
        DawnpageViewController *guide = DawnpageViewController::sharedGuide();
        // Leaves the guide one page width along, on its second page, before it is hidden. Without
        // this, the offset of 0 checked below would hold even if the button did not rewind it.
        guide->pageScroll()->setContentOffset(QPointF(guide->pageScroll()->width(), 0));
        DawnpageViewController::hide();
        QTRY_VERIFY(!guide->isOnScreen());

        QTest::mouseClick(about->btn3(), Qt::LeftButton);
        QVERIFY(guide->isOnScreen());
        QCOMPARE(guide->pageScroll()->contentOffset(), QPointF(0, 0));
        QVERIFY(!UserDefaults::standardUserDefaults()->boolForKey("firstLaunch"));
    }

    // Each channel button sends one recommendation to its channel only; a missing app sends
    // nothing and records nothing.
    void recommendByShareSheet_data() {
        // Each row gives the button's tag, whether the apps are installed, the expected entry of
        // sends() and the expected channel name in the record. The last two stay empty for a
        // missing app, where they are not compared.
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("installed");
        QTest::addColumn<QString>("sent");
        QTest::addColumn<QString>("shareto");
        QTest::newRow("wechat") << 1 << true << "wechat/0"
                                << "weixin";
        QTest::newRow("timeline") << 2 << true << "wechat/1"
                                  << "wxfriends";
        QTest::newRow("qq") << 3 << true << "qq/sendReq"
                            << "qq";
        QTest::newRow("qzone") << 4 << true << "qq/SendReqToQZone"
                               << "qzone";
        QTest::newRow("weibo") << 5 << true << "weibo"
                               << "sina";
        QTest::newRow("wechat missing") << 1 << false << ""
                                        << "";
        QTest::newRow("timeline missing") << 2 << false << ""
                                          << "";
        QTest::newRow("qq missing") << 3 << false << ""
                                    << "";
        QTest::newRow("qzone missing") << 4 << false << ""
                                       << "";
        QTest::newRow("weibo missing") << 5 << false << ""
                                       << "";
    }
    void recommendByShareSheet() {
        QFETCH(int, index);
        QFETCH(bool, installed);
        QFETCH(QString, sent);
        QFETCH(QString, shareto);
        // Has to come after init, whose resetAll would otherwise undo it, and before the share
        // button is pressed.
        for (KitStandIn *kit : {WXApi::standIn(), QQApiInterface::standIn(), WeiboSDK::standIn()})
            kit->setInstalled(installed);
        ApiFixture fx;
        open(fx);
        shareBy(index);
        // The sheet has to go away in either case, app installed or not.
        QTRY_VERIFY(!about->shareSheet());
        if (installed) {
            // Waits for the first send to arrive; the next line then compares the whole list, so a
            // send to a second channel fails as well. The timeline row, for example, expects
            // exactly "wechat/1" and one record ending in "wxfriends".
            QTRY_COMPARE(sends().size(), 1);
            QCOMPARE(sends(), QStringList{sent});
            QCOMPARE(hooks, (QList<Hook>{{"0", AboutViewController::kShareTitle, avatar, shareto}}));
            const QString link = "http://web.test";
            // Tags 1 and 2 both go through WeChat and 3 and 4 through QQ, which leaves 5 for
            // Weibo. Each kit carries the link under another argument name.
            if (index <= 2) {
                const QVariantMap args = WXApi::standIn()->lastCall("sendReq").args;
                QCOMPARE(args.value("title").toString(), AboutViewController::kShareTitle);
                QCOMPARE(args.value("description").toString(), AboutViewController::kShareDescription);
                QCOMPARE(args.value("webpageUrl").toString(), link);
            } else if (index <= 4) {
                const QString op = index == 3 ? "sendReq" : "SendReqToQZone";
                QCOMPARE(QQApiInterface::standIn()->lastCall(op).args.value("url").toString(), link);
            } else {
                // Weibo is given the link inside the message text, hence the search instead of an
                // exact match.
                QVERIFY(WeiboSDK::standIn()
                            ->lastCall("sendMessage")
                            .args.value("text")
                            .toString()
                            .contains(link));
            }
        } else {
            QVERIFY(hooks.isEmpty());
            QVERIFY(!sends().contains("wechat/0") && !sends().contains("wechat/1"));
            QVERIFY(!sends().contains("qq/sendReq") && !sends().contains("qq/SendReqToQZone"));
            // The alert is expected for the WeChat and QQ rows only, tags 1 to 4.
            if (index <= 4)
                QVERIFY(AlertView::lastAlert() && AlertView::lastAlert()->isShown());
        }
        QVERIFY(!composer());
    }

    void cancelSendsNothing() {
        // Every app is installed and text messages are possible, so if nothing is sent it is
        // because of the cancel button and not for want of a channel.
        for (KitStandIn *kit : {WXApi::standIn(), QQApiInterface::standIn(), WeiboSDK::standIn()})
            kit->setInstalled(true);
        MessageComposeViewController::setCanSendText(true);
        ApiFixture fx;
        open(fx);
        shareBy(0);
        QTRY_VERIFY(!about->shareSheet());
        QVERIFY(sends().isEmpty());
        QVERIFY(hooks.isEmpty());
        QVERIFY(!composer());
    }

    // The third row ends early in the test, so its send value plays no part.
    void recommendBySms_data() {
        QTest::addColumn<bool>("canSend");
        QTest::addColumn<bool>("send");
        QTest::newRow("sent") << true << true;
        QTest::newRow("cancelled") << true << false;
        QTest::newRow("no text messages") << false << false;
    }
    void recommendBySms() {
        QFETCH(bool, canSend);
        QFETCH(bool, send);
        MessageComposeViewController::setCanSendText(canSend);
        ApiFixture fx;
        open(fx);
        shareBy(6);
        QTRY_VERIFY(!about->shareSheet());
        // Without text messages the sheet closes, no composer appears and nothing is recorded.
        if (!canSend) {
            QVERIFY(!composer());
            QVERIFY(hooks.isEmpty());
            return;
        }
        // The composer may come up only after the sheet has gone, so it is waited for before its
        // pointer is taken.
        QTRY_VERIFY(composer());
        MessageComposeViewController *sms = composer();
        const QString body =
            "给你推荐一个很酷的应用，开翠羽坊，代售全网好货，高利+神价+特惠，应有尽有！http://web.test";
        QCOMPARE(sms->body(), body);
        QCOMPARE(sms->title(), "短信分享");
        if (send)
            sms->send();
        else
            sms->cancel();
        QTRY_VERIFY(!composer());
        // sentBodies is shared by all composers and was emptied in init, so it holds this row's
        // message alone, or nothing after a cancel.
        QCOMPARE(MessageComposeViewController::sentBodies(), send ? QStringList{body} : QStringList{});
        // Recorded under the recommendation's own title.
        const QList<Hook> recorded{{"0", AboutViewController::kShareTitle, avatar, "msm"}};
        // A record is due only for a message really sent; a cancelled one leaves the list empty.
        QCOMPARE(hooks, send ? recorded : QList<Hook>{});
        // A text message must not reach any of the share kits as well.
        QVERIFY(sends().isEmpty());
    }
};

SF_TEST_MAIN(TestAboutScreen)
#include "tst_about_screen.moc"

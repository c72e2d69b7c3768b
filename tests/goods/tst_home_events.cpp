/*
 * Qt Test cases that sign in through an ApiFixture, open the tab frame and wait until it has
 * settled before they provoke anything. They then post a notification, switch tabs or click a
 * button, and compare badges, navigation stacks, alerts and request counts with what is expected.
 * Data-driven cases take their rows from the slot of the same name ending in _data. User defaults
 * and unread counts live outside the fixture, so init clears the ones used here before each row
 * runs. Two small helpers record posted notifications and count the connections of a signal.
 */
#include <QMetaMethod>
#include <QToolButton>

#include "framework/AppSettings.h"
#include "framework/AppStore.h"
#include "framework/Response.h"
#include "goods/Banner.h"
#include "goods/Cell2.h"
#include "goods/HomeTabFixture.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarButtonBadge.h"
#include "screens/WebViewController.h"
#include "services/Huodong.h"
#include "services/Push.h"
#include "services/PushRequest.h"
#include "services/PushViewModel.h"
#include "support/TestMain.h"

namespace {
// The null test has to come first, as there may have been no alert yet. An alert that is still the
// last one but no longer on screen counts as not shown.
bool alertShown() {
    return AlertView::lastAlert() && AlertView::lastAlert()->isShown();
}

// The posts of one notification, with their objects.
struct Posts {
    explicit Posts(const QString &name) {
        // The lambda keeps this, so a Posts must stay where it was built; its QObject member
        // already rules out copying. Build it before the post under test, since earlier posts are
        // not recorded.
        NotificationCenter::defaultCenter()->addObserver(
            &receiver, name, [this](const Notification &n) { objects << n.object; });
    }
    QObject receiver;
    QVariantList objects;
};

// How many connections a signal has (QObject keeps the count to itself).
struct Connections : QObject {
    // QObject::receivers is protected. Naming it through the derived struct gives access, and the
    // resulting pointer is a member of QObject itself, so it can be called on any sender, not just
    // on a Connections.
    template <typename Signal> static int of(const QObject *sender, Signal signal) {
        // receivers expects the string form that the SIGNAL macro makes: the digit 2 followed by
        // the normalized signature, so clicked(bool) becomes 2clicked(bool). Without the digit the
        // signal would not be matched.
        const QByteArray name = "2" + QMetaMethod::fromSignal(signal).methodSignature();
        return (sender->*(&Connections::receivers))(name.constData());
    }
};
} // namespace

// The home tab's reactions to the open-store, goods-added and push events, the client id
// report and the notices button, against the local server through the real tab frame.
class TestHomeEvents : public QObject, public HomeTab {
    Q_OBJECT

    static constexpr const char *pushPath = "/dt/getui/v1";

    // The home tab shows again (from another tab).
    void appearAgain() {
        // The detour through another tab makes the home tab disappear first; selecting index 0
        // while it is already selected would be no new appearance. A failing QVERIFY below returns
        // from this helper only, so the calling case is marked failed but carries on.
        main->setSelectedIndex(4);
        main->setSelectedIndex(0);
        QVERIFY(home->isAppeared());
    }

private slots:
    void initTestCase() { setUpOnce(); }
    void init() {
        startFresh();
        // Rows such as "absent" and "no client id" write nothing themselves. They rely on the
        // counts and the two keys being cleared here, or a value from an earlier row would leak
        // into them.
        UnreadCounts::resetCounts();
        UserDefaults *defaults = UserDefaults::standardUserDefaults();
        for (const char *key : {"addNum", "clientId"})
            defaults->removeObjectForKey(key);
    }
    void cleanup() { close(); }

    // An opened store: the income tab back at its root, and the red packet when one was granted.
    void anOpenedStorePassesTheRedPacketOn_data() {
        QTest::addColumn<QVariantMap>("object");
        QTest::addColumn<bool>("posted");
        QTest::addColumn<QVariantMap>("displayHb");
        const QVariantMap user{{"memberid", "9"}};
        // The expected map leaves out userInfo: only hashb and hbamount are passed on. Maps are
        // compared whole, so one extra key would fail the row.
        QTest::newRow("true, amount")
            << QVariantMap{{"userInfo", user}, {"hashb", true}, {"hbamount", "8.88"}} << true
            << QVariantMap{{"hashb", true}, {"hbamount", "8.88"}};
        QTest::newRow("\"1\", amount") << QVariantMap{{"hashb", "1"}, {"hbamount", "5"}} << true
                                       << QVariantMap{{"hashb", "1"}, {"hbamount", "5"}};
        // Without an amount the hbamount key must be missing from the forwarded map, not present
        // with an empty value.
        QTest::newRow("1, no amount")
            << QVariantMap{{"userInfo", user}, {"hashb", 1}} << true << QVariantMap{{"hashb", 1}};
        QTest::newRow("true, no amount")
            << QVariantMap{{"hashb", true}} << true << QVariantMap{{"hashb", true}};
        QTest::newRow("false") << QVariantMap{{"hashb", false}, {"hbamount", "8.88"}} << false
                               << QVariantMap();
        QTest::newRow("0") << QVariantMap{{"hashb", 0}, {"hbamount", "8.88"}} << false << QVariantMap();
        // The text "0" is not empty, yet it must count as no red packet, just as "1" above counts
        // as one. Testing only for the key or for non-empty text would fail here.
        QTest::newRow("\"0\"") << QVariantMap{{"hashb", "0"}} << false << QVariantMap();
        QTest::newRow("absent") << QVariantMap{{"userInfo", user}, {"hbamount", "8.88"}} << false
                                << QVariantMap();
    }
    void anOpenedStorePassesTheRedPacketOn() {
        QFETCH(QVariantMap, object);
        QFETCH(bool, posted);
        QFETCH(QVariantMap, displayHb);
        ApiFixture fx;
        fx.signIn();
        open();
        QVERIFY(settled());
        auto *income = qobject_cast<NavigationController *>(main->viewControllers().at(3));
        QVERIFY(income);
        // A second screen is pushed so that the return to the root can be seen: the stack goes
        // from 2 screens to 1. With only the root there, the check after the post would prove
        // nothing.
        income->pushViewController(
            Storyboard::storyboardWithName("Main")->instantiateViewControllerWithIdentifier(
                "CashRecordViewController"),
            false);
        QCOMPARE(income->viewControllers().size(), 2);
        Posts hb("displayHb");
        // The checks follow without any wait, so the stack must be back at its root and displayHb
        // posted by the time this call returns.
        NotificationCenter::defaultCenter()->postNotificationName("registerSiteSuccess", object);
        QCOMPARE(income->viewControllers().size(), 1);
        QCOMPARE(hb.objects.size(), posted ? 1 : 0);
        // In rows where nothing is posted the list is empty, and first() must not be called on an
        // empty list.
        if (posted)
            QCOMPARE(hb.objects.first().toMap(), displayHb);
    }

    // Goods added: the store tab's badge shows the counter; 0 or none shows no badge.
    void goodsAddedBadgeTheStoreTab_data() {
        QTest::addColumn<QVariant>("addNum");
        QTest::addColumn<QString>("badge");
        QTest::newRow("3") << QVariant(3) << "3";
        QTest::newRow("99") << QVariant(99) << "99";
        QTest::newRow("0") << QVariant(0) << QString();
        QTest::newRow("absent") << QVariant() << QString();
    }
    void goodsAddedBadgeTheStoreTab() {
        QFETCH(QVariant, addNum);
        QFETCH(QString, badge);
        ApiFixture fx;
        fx.signIn();
        open();
        QVERIFY(settled());
        // An old badge is put in place first, so the rows for 0 and absent show that it gets
        // removed rather than that it was never set.
        main->viewControllers().at(1)->tabBarItem()->setBadgeValue("7");
        // The absent row carries an invalid QVariant, which leaves the key unset instead of
        // storing an empty value.
        if (addNum.isValid())
            UserDefaults::standardUserDefaults()->setObject(addNum, "addNum");
        NotificationCenter::defaultCenter()->postNotificationName("addProductSuccess");
        QCOMPARE(storeBadge(), badge);
        // QString treats a null and an empty string as equal, so the comparison above cannot tell
        // them apart. This one insists on a null badge where none is expected.
        QCOMPARE(storeBadge().isNull(), badge.isNull());
    }

    // A changed store or a sign-in asks for the home data again.
    void aStoreChangeOrASignInReloads() {
        ApiFixture fx;
        fx.signIn();
        open();
        QVERIFY(settled());
        // Opening the tab has already asked for the home data, so the count is taken as a baseline
        // and each trigger must add exactly one call. It is taken again after settling, before the
        // sign-in.
        int calls = fx.api.count(indexPath);
        NotificationCenter::defaultCenter()->postNotificationName("editSiteSuccess");
        QVERIFY(TestWait::until([&] { return fx.api.count(indexPath) == calls + 1; }));
        QVERIFY(settled());
        calls = fx.api.count(indexPath);
        home->loginSuccess();
        QVERIFY(TestWait::until([&] { return fx.api.count(indexPath) == calls + 1; }));
        QVERIFY(settled());
    }

    // Push messages by type, with the orders tab... the store tab showing.
    void aPushActsByItsType_data() {
        QTest::addColumn<QString>("pType"); // null: missing
        QTest::addColumn<QString>("version");
        // The case starts on tab 4, so 4 here means that the selection stays put. Types 7 to 9 put
        // their screen on the home tab's stack while tab 4 remains selected; only type 2 also
        // switches to the home tab.
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("screen"); // on top of the home tab's stack; empty: the home tab
        QTest::addColumn<bool>("alert");
        const QString newer = "99.0", running = Application::shortVersion();
        QTest::newRow("1 orders") << "1" << QString() << 2 << QString() << false;
        QTest::newRow("2 notice") << "2" << QString() << 0 << "WebViewController" << false;
        QTest::newRow("3") << "3" << QString() << 4 << QString() << false;
        QTest::newRow("4 newer") << "4" << newer << 4 << QString() << true;
        // Appending .1 gives a version just above the running one, whatever that is: 1.2 would
        // become 1.2.1. The alert must therefore appear for a small step too, not only for a big
        // jump.
        QTest::newRow("4 newer by number") << "4" << running + ".1" << 4 << QString() << true;
        QTest::newRow("4 same") << "4" << running << 4 << QString() << false;
        QTest::newRow("4 older") << "4"
                                 << "0.0.1" << 4 << QString() << false;
        QTest::newRow("5") << "5" << QString() << 4 << QString() << false;
        QTest::newRow("6") << "6" << QString() << 4 << QString() << false;
        QTest::newRow("7 activity") << "7" << QString() << 4 << "WebViewController" << false;
        QTest::newRow("8 withdrawals") << "8" << QString() << 4 << "CashRecordViewController" << false;
        QTest::newRow("9 Taobao goods") << "9" << QString() << 4 << "ALProductViewController" << false;
        QTest::newRow("10") << "10" << QString() << 4 << QString() << false;
        QTest::newRow("x") << "x" << QString() << 4 << QString() << false;
        QTest::newRow("missing") << QString() << QString() << 4 << QString() << false;
    }
    void aPushActsByItsType() {
        QFETCH(QString, pType);
        QFETCH(QString, version);
        QFETCH(int, tab);
        QFETCH(QString, screen);
        QFETCH(bool, alert);
        ApiFixture fx;
        UserInfo *user = fx.signIn();
        // The second number is the notice count. Starting at 3 lets the end of the case tell type
        // 2, which clears it, from the other types, which must leave it alone.
        UnreadCounts::setCounts(0, 3);
        open();
        QVERIFY(settled());
        main->setSelectedIndex(4);
        // As the push wrapper posts it: one shared record.
        const PushRecord record = PushRecord::create();
        Push &push = *record;
        push.setPType(pType);
        // The ampersand is deliberate: unencoded it would end the id parameter in the notice
        // address, so the expected address holds 7%26x.
        push.setBId("7&x");
        push.setTitle(QStringLiteral("新版本"));
        push.setContent(QStringLiteral("请升级到新版本"));
        push.setVersion(version);
        push.setDId("31");
        push.setDTitle2(QStringLiteral("周末活动"));
        push.setCategoryid("6");
        push.setSortfield("volume");
        push.setAdvuid("taobao");
        push.setKeyword(QStringLiteral("连衣裙"));
        NotificationCenter::defaultCenter()->postNotificationName("receivePushMessage",
                                                                  QVariant::fromValue(record));
        QCOMPARE(main->selectedIndex(), tab);
        if (screen.isEmpty())
            QCOMPARE(top(), home);
        else
            QTRY_COMPARE(top()->storyboardIdentifier(), screen);
        QCOMPARE(alertShown(), alert);
        if (alert) {
            AlertView *shown = AlertView::lastAlert();
            QCOMPARE(shown->title(), push.title());
            QCOMPARE(shown->message(), push.content());
            QCOMPARE(shown->buttonTitles(), QStringList{"升级"});
            QCOMPARE(shown->tag(), 1001);
            QTest::mouseClick(shown->buttonAtIndex(0), Qt::LeftButton);
            // The whole list is compared, so the click must open the update address once and
            // nothing else.
            QCOMPARE(UrlOpener::openedURLs(), QList<QUrl>{AppStore::updateUrl()});
        }
        const QString web = "http://" + AppSettings::webHost();
        if (pType == "2") {
            // One notice, its id percent-encoded; the notice count and mark are cleared.
            auto *page = qobject_cast<WebViewController *>(top());
            QCOMPARE(page->strUrl(), web + "/mapp/announce.htm?method=getMaDetail&id=7%26x");
            QCOMPARE(page->title(), QStringLiteral("系统公告"));
            QCOMPARE(UnreadCounts::getInfoNum(), 0);
            QVERIFY(BarButtonBadge::badgeValue(home->rightBar()).isEmpty());
        } else {
            QCOMPARE(UnreadCounts::getInfoNum(), 3);
        }
        if (pType == "7") {
            auto *page = qobject_cast<WebViewController *>(top());
            QCOMPARE(page->title(), QStringLiteral("活动惠详情"));
            // arg applies to the path literal alone, before it is joined to the host. The id comes
            // from the push's DId, the member and site ids from the signed-in user.
            QCOMPARE(page->strUrl(), web + QStringLiteral("/kbh/kbhdetail.htm?id=31&memberid=%1&siteid=%2")
                                               .arg(user->account()->memberid(), user->site()->siteid()));
            QCOMPARE(home->openedHuodong()->title(), QStringLiteral("周末活动"));
        }
        if (pType == "9") {
            // The banner is read through the screen's property as a plain QObject. The cast gives
            // null if the property is missing or holds another type, which the next line catches
            // before the fields are compared.
            auto *banner = qobject_cast<Banner *>(top()->property("banner").value<QObject *>());
            QVERIFY(banner);
            QCOMPARE(banner->categoryid(), "6");
            QCOMPARE(banner->sortfield(), "volume");
            QCOMPARE(banner->advuid(), "taobao");
            QCOMPARE(banner->keyword(), QStringLiteral("连衣裙"));
        }
    }

    // The push client id: reported on each appearance until one report succeeds, then never
    // again; the screen watches the report's outcome through one connection only.
    void theClientIdIsReportedUntilOneSucceeds() {
        ApiFixture fx;
        fx.signIn();
        UserDefaults::standardUserDefaults()->setObject("cid-42", "clientId");
        // The scripted refusal stays in force until clearScripts, so the first report fails and
        // the flag stays false, which makes the next appearance report again.
        fx.api.script(pushPath, FakeReply::refuse(2, QStringLiteral("稍后再试")));
        open();
        QVERIFY(settled());
        QVERIFY(TestWait::until([&] { return fx.api.count(pushPath) == 1; }));
        // The call is counted before its answer has been handled, so the flag may only be checked
        // once the outcome is in.
        QVERIFY(ApiFixture::waitForOutcome(home->pushViewModel()->pushRequest()));
        QVERIFY(!home->sendClientid());
        AlertView::dismissAll();
        appearAgain();
        QVERIFY(TestWait::until([&] { return fx.api.count(pushPath) == 2; }));
        QVERIFY(ApiFixture::waitForOutcome(home->pushViewModel()->pushRequest()));
        AlertView::dismissAll();
        // Now the server takes it.
        fx.api.clearScripts();
        appearAgain();
        QVERIFY(TestWait::until([&] { return fx.api.count(pushPath) == 3; }));
        QVERIFY(TestWait::until([&] { return home->sendClientid(); }));
        // The flag is set by now, so two more appearances must leave the count at 3.
        appearAgain();
        appearAgain();
        QVERIFY(fx.probe());
        QCOMPARE(fx.api.count(pushPath), 3);
        for (const FakeRequest &r : fx.api.requestsTo(pushPath))
            QCOMPARE(r.field("clientid"), "cid-42");
        // The screen has appeared five times by now, once on opening and four times again.
        // Connecting on each appearance without a guard would give more than 1 here.
        QCOMPARE(Connections::of(home->pushViewModel()->pushResponse(), &Response::successChanged), 1);
    }

    // A second appearance before the first report has an answer reports again: the same call,
    // on its way already, so it goes out once and both hear its answer.
    void aSecondAppearanceReportsAgainWhileTheFirstIsOnItsWay() {
        ApiFixture fx;
        fx.signIn();
        UserDefaults::standardUserDefaults()->setObject("cid-42", "clientId");
        // Holding the answer keeps the first report pending, so the flag is still false when the
        // tab appears again. The count must stay at 1 both then and, after the release, on a third
        // appearance.
        fx.api.hold(pushPath);
        open();
        QVERIFY(settled());
        QTRY_COMPARE(fx.api.heldCount(pushPath), 1);
        appearAgain();
        QVERIFY(fx.probe());
        QCOMPARE(fx.api.count(pushPath), 1);
        fx.api.release(pushPath);
        QVERIFY(TestWait::until([&] { return home->sendClientid(); }));
        appearAgain();
        QVERIFY(fx.probe());
        QCOMPARE(fx.api.count(pushPath), 1);
    }

    void noReportWithoutAMemberOrAClientId_data() {
        QTest::addColumn<bool>("memberid");
        QTest::addColumn<bool>("clientId");
        // Each row takes away just one of the two conditions, so each is shown to block the report
        // by itself.
        QTest::newRow("no member id") << false << true;
        QTest::newRow("no client id") << true << false;
    }
    void noReportWithoutAMemberOrAClientId() {
        QFETCH(bool, memberid);
        QFETCH(bool, clientId);
        ApiFixture fx;
        UserInfo *user = fx.signIn();
        // The member id is emptied after signing in but before opening, so the very first
        // appearance already lacks it.
        if (!memberid)
            user->account()->setMemberid(QString());
        if (clientId)
            UserDefaults::standardUserDefaults()->setObject("cid-42", "clientId");
        open();
        QVERIFY(settled());
        appearAgain();
        QVERIFY(fx.probe());
        QCOMPARE(fx.api.count(pushPath), 0);
    }

    // The notices button: marked at load from the stored count and on displayNotice; opening the
    // notices clears mark and count; the visit-statistics button leaves both.
    void theNoticesButtonMarksAndClears_data() {
        QTest::addColumn<int>("infoNum");
        QTest::newRow("unread notices") << 2;
        QTest::newRow("none") << 0;
    }
    void theNoticesButtonMarksAndClears() {
        QFETCH(int, infoNum);
        ApiFixture fx;
        fx.signIn();
        UnreadCounts::setCounts(0, infoNum);
        open();
        QVERIFY(settled());
        QPushButton *button = home->rightBar();
        QVERIFY(button);
        // The badge is a mark, not a number: a stored count of 2 shows "1", and a count of 0 shows
        // an empty badge.
        QCOMPARE(BarButtonBadge::badgeValue(button), infoNum > 0 ? "1" : "");
        // An unread-counts reply with notices marks the button: the tab frame tells the home tab.
        main->notice(0, 4);
        // With 4 notices the mark still reads "1", while the stored count takes the real number.
        // In the "none" row this is where the mark first appears.
        QCOMPARE(BarButtonBadge::badgeValue(button), "1");
        QCOMPARE(UnreadCounts::getInfoNum(), 4);
        auto *entries = qobject_cast<Cell2 *>(home->cv()->cellForItem({1, 0}));
        QTest::mouseClick(entries->btn3, Qt::LeftButton);
        QTRY_COMPARE(top()->storyboardIdentifier(), "VisitRecordViewController");
        QCOMPARE(UnreadCounts::getInfoNum(), 4);
        QCOMPARE(BarButtonBadge::badgeValue(button), "1");
        // The home screen has to be back on top before its notices button can be clicked for the
        // second half.
        nav()->popViewControllerAnimated(false);
        QTRY_COMPARE(top(), home);
        QTest::mouseClick(button, Qt::LeftButton);
        QTRY_COMPARE(top()->storyboardIdentifier(), "NotifyViewController");
        QVERIFY(BarButtonBadge::badgeValue(button).isEmpty());
        QCOMPARE(UnreadCounts::getInfoNum(), 0);
    }
};

// The moc output is included below because the Q_OBJECT class is declared in this source and not
// in a header; without it the class's meta-object code would be missing at link time.
SF_TEST_MAIN(TestHomeEvents)
#include "tst_home_events.moc"

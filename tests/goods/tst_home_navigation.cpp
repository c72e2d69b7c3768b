/*
 * Qt Test cases that script the home reply on a local fake server, open the home tab, click a
 * widget or call the controller, then check which screen is on top. A recording subclass takes the
 * home controller's place in the storyboard, so a case can also check the last segue and the kind
 * of its sender. That record is static and outlives a case, so init() empties it, along with the
 * unread counts and some user defaults, before each data row. Replies and defaults are set up
 * before open(), and taps wait for settled(). Screens are compared by storyboard identifier, and
 * what they were handed is read through their properties.
 */
#include <QJsonArray>
#include <QToolButton>

#include "framework/AppSettings.h"
#include "framework/AppStore.h"
#include "framework/UnreadCounts.h"
#include "goods/Banner.h"
#include "goods/Cell2.h"
#include "goods/HomeTabFixture.h"
#include "platform/ui/BarButtonBadge.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/StoryboardSegue.h"
#include "screens/WebViewController.h"
#include "services/Huodong.h"
#include "support/TestMain.h"

// Lets a FakeReply travel through a QVariant, which QTest::addColumn and QFETCH need for the
// "reply" column of the cash-state cases. The macro has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(FakeReply)

namespace {
// The home tab as the tab frame makes it, noting each segue it performs and with what sender.
class SeguesSeen : public IndexViewController {
public:
    // The sender is kept as the raw QVariant and only classified when a check asks for it. An
    // object inside it is a bare pointer, not owned by the record, so it has to be alive when
    // senderKind() reads it.
    struct Seen {
        QString identifier;
        QVariant sender;
    };
    // One list shared by all instances, because the storyboard creates the controller and a test
    // has no say in its construction. It keeps its entries until init() clears it.
    static QList<Seen> &log() {
        static QList<Seen> seen;
        return seen;
    }
    // Records first, then passes the call on. Without the base call the controller's own
    // preparation would be skipped, and the checks on what a screen was handed would no longer
    // exercise it.
    void prepareForSegue(StoryboardSegue *segue, const QVariant &sender) override {
        log().append({segue->identifier(), sender});
        IndexViewController::prepareForSegue(segue, sender);
    }
};

// The pointer is tested first because there may have been no alert yet. An alert that was shown
// and then closed counts as not shown, so the same call serves to wait for one to appear and for
// it to go away.
bool alertShown() {
    return AlertView::lastAlert() && AlertView::lastAlert()->isShown();
}

// What a segue's sender was: "none", "home", "banner" or the text it held.
QString senderKind(const QVariant &sender, const IndexViewController *home) {
    if (!sender.isValid())
        return "none";
    // Text has to be handled before the object conversion: a QVariant holding a QString yields a
    // null QObject pointer, so "huodong" would otherwise come out as "none".
    if (sender.typeId() == QMetaType::QString)
        return sender.toString();
    QObject *object = sender.value<QObject *>();
    if (!object)
        return "none";
    // Compared by address before the class name is used, since the home controller here is a
    // SeguesSeen and would otherwise be reported by that name or its base's. A null home cannot
    // match, as object is not null at this point.
    if (object == home)
        return "home";
    if (qobject_cast<Banner *>(object))
        return "banner";
    // Any other object is named by its class, so a failed comparison shows what was really sent.
    return object->metaObject()->className();
}

// The banner a screen was handed, as JSON (empty without one).
QJsonObject bannerOf(ViewController *screen) {
    // A screen with no "banner" property gives an invalid QVariant, then a null pointer, then an
    // empty object. An empty result therefore means either no such property or no banner set.
    auto *banner = qobject_cast<Banner *>(screen->property("banner").value<QObject *>());
    return banner ? banner->toJson() : QJsonObject();
}
} // namespace

// Where the home tab's entry buttons, zones and banners lead, the activity gate, the update
// alerts and what each segue hands over, through the real widgets against the local server.
class TestHomeNavigation : public QObject, public HomeTab {
    Q_OBJECT

    // The home reply with the given banners and zones and the sample's first 20 goods.
    static FakeReply homeReply(ApiFixture &fx, const QList<QJsonObject> &banners,
                               const QList<QJsonObject> &zones) {
        QJsonArray b, z, goods;
        for (const QJsonObject &o : banners)
            b.append(o);
        for (const QJsonObject &o : zones)
            z.append(o);
        // Reads entries 0 to 19, so the catalogue's recommended list must hold at least 20 goods.
        for (int i = 0; i < 20; ++i)
            goods.append(FakeCatalogue::of(fx.api)->recommended.at(i));
        // The total of 80 is larger than the 20 goods sent, so the reply describes a list with
        // more to come.
        return FakeReply::ok({{"bannerArray", b}, {"zhuanquArray", z}, {"itemArray", goods}, {"total", 80}});
    }
    // Empty when nothing was logged. Table rows that expect no segue pass QString(), so comparing
    // with this also proves that none was performed.
    QString lastSegue() const {
        return SeguesSeen::log().isEmpty() ? QString() : SeguesSeen::log().last().identifier;
    }
    // Two different empties: no segue at all gives an empty string, while a segue performed
    // without a sender gives "none".
    QString lastSender() const {
        return SeguesSeen::log().isEmpty() ? QString() : senderKind(SeguesSeen::log().last().sender, home);
    }
    // A tap on the carousel's page in view.
    void tapCarousel() {
        // The carousel is the only cell used from section 0. A failed check in this helper returns
        // from the helper alone; the calling test is marked as failed but runs on to its own next
        // check.
        auto *carousel = qobject_cast<Cell1 *>(home->cv()->cellForItem({0, 0}));
        QVERIFY(carousel);
        // The pages may arrive after the cell exists, so this waits until there is one page for
        // each banner in the view model. With a single banner scripted, the page in view is then
        // that banner.
        QTRY_COMPARE(carousel->imagePlay->count(), vm()->bannerArray()->bannerArray().size());
        ImagePlayerView *player = carousel->imagePlay;
        MouseDrag::click(player, QPoint(player->width() / 2, player->height() / 2));
    }
    // A null QUrl when nothing was opened, so a comparison with a real address fails cleanly
    // instead of reading from an empty list.
    static QUrl lastOpened() {
        const QList<QUrl> urls = UrlOpener::openedURLs();
        return urls.isEmpty() ? QUrl() : urls.last();
    }

private slots:
    void initTestCase() {
        setUpOnce();
        // From here on the storyboard builds the recording subclass for this identifier. It has to
        // happen before the first open(), because a controller made earlier would log nothing.
        Storyboard::storyboardWithName("Main")->registerViewController<SeguesSeen>("IndexViewController");
    }
    // Qt Test calls this before each data row, not just once per test function, so rows cannot see
    // each other's segues or defaults.
    void init() {
        startFresh();
        SeguesSeen::log().clear();
        UnreadCounts::resetCounts();
        UserDefaults *defaults = UserDefaults::standardUserDefaults();
        // These keys are written by the cases or by the code they drive: a leftover version_int,
        // for example, would turn the "no stored version" row into another case.
        for (const char *key : {"version_int", "forceupdate", "shareShop", "addNum"})
            defaults->removeObjectForKey(key);
        defaults->setObject(true, "KSHTips");
    }
    // Runs after each row, also after one that failed or returned early, so the cases don't close
    // the tab themselves. The row's local ApiFixture has already been destroyed by then.
    void cleanup() { close(); }

    // Entry buttons.

    void theEntryButtonsOpenTheirScreens_data() {
        // Buttons are numbered from 1 in the table; the test subtracts 1 for the list index.
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("segue");
        QTest::addColumn<QString>("sender");
        QTest::newRow("1 Taobao goods") << 1 << "ALProductViewController"
                                        << "none";
        QTest::newRow("2 goods index") << 2 << "ProductIndexViewController"
                                       << "none";
        // The last two entries send the home controller itself along, where the first two send
        // nothing.
        QTest::newRow("3 visit statistics") << 3 << "VisitRecordViewController"
                                            << "home";
        QTest::newRow("4 share records") << 4 << "MyShareViewController"
                                         << "home";
    }
    void theEntryButtonsOpenTheirScreens() {
        QFETCH(int, button);
        QFETCH(QString, segue);
        QFETCH(QString, sender);
        ApiFixture fx;
        fx.signIn();
        // Set before opening so that the tab starts with unread notices. A button that cleared
        // them would change the 2 that is checked at the end.
        UnreadCounts::setCounts(0, 2);
        open();
        QVERIFY(settled());
        auto *entries = qobject_cast<Cell2 *>(home->cv()->cellForItem({1, 0}));
        QVERIFY(entries);
        QTest::mouseClick(entries->buttons().at(button - 1), Qt::LeftButton);
        // The new screen may take a moment to reach the top, hence the retrying comparison; the
        // segue is logged by then and can be compared directly.
        QTRY_COMPARE(top()->storyboardIdentifier(), segue);
        QCOMPARE(lastSegue(), segue);
        QCOMPARE(lastSender(), sender);
        QVERIFY(bannerOf(top()).isEmpty());
        // No entry button touches the unread notices (the visit statistics included).
        QCOMPARE(UnreadCounts::getInfoNum(), 2);
        QCOMPARE(BarButtonBadge::badgeValue(home->rightBar()), "1");
    }

    void anUnknownEntryValueOpensNothing() {
        ApiFixture fx;
        fx.signIn();
        open();
        QVERIFY(settled());
        // Passed straight to pushVC(), as a click can't be made to carry these values. The log is
        // checked as well as the top screen, which would also reveal a segue that left the stack
        // unchanged.
        for (int value : {0, 1, 1112, 5555, -1111})
            home->pushVC(value);
        QCOMPARE(top(), home);
        QVERIFY(SeguesSeen::log().isEmpty());
    }

    // Zones.

    void theZonesOpenTheirLists_data() {
        QTest::addColumn<int>("zones");
        QTest::addColumn<QString>("third"); // the third zone's event
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("segue"); // empty: nothing opens
        const QString list = "ProductViewController", activities = "HuodongViewController";
        // With fewer than three zones the spare buttons must do nothing; those rows leave the
        // segue empty. The "third" column has no effect there, since it is used for the zone at
        // index 2 only.
        QTest::newRow("one zone, button 1") << 1 << "" << 1 << list;
        QTest::newRow("one zone, button 2") << 1 << "" << 2 << QString();
        QTest::newRow("one zone, button 3") << 1 << "" << 3 << QString();
        QTest::newRow("two zones, button 2") << 2 << "" << 2 << list;
        QTest::newRow("two zones, button 3") << 2 << "" << 3 << QString();
        QTest::newRow("three zones, button 1") << 3 << "huodong" << 1 << list;
        // Only the event "huodong" turns the third zone into the way to the activities list. With
        // "zhuanqu" or no event it opens the goods list as the other two do.
        QTest::newRow("three zones, activities") << 3 << "huodong" << 3 << activities;
        QTest::newRow("three zones, own goods") << 3 << "zhuanqu" << 3 << list;
        QTest::newRow("three zones, no event") << 3 << "" << 3 << list;
    }
    void theZonesOpenTheirLists() {
        QFETCH(int, zones);
        QFETCH(QString, third);
        QFETCH(int, button);
        QFETCH(QString, segue);
        ApiFixture fx;
        fx.signIn();
        QList<QJsonObject> list;
        for (int i = 0; i < zones; ++i) {
            // Each zone is a copy of the same sample with its own title, category and sort, so a
            // mix-up between buttons shows. For i = 1 that is 专区2, category 4 and "pricedesc"; for
            // i = 2 it is 专区3, category 5 and "volume".
            QJsonObject zone = FakeCatalogue::of(fx.api)->zones.at(0);
            zone.insert("title", QStringLiteral("专区%1").arg(i + 1));
            zone.insert("categoryid", QString::number(i + 3));
            zone.insert("sortfield", i == 1 ? "pricedesc" : "volume");
            if (i == 2 && !third.isEmpty())
                zone.insert("event", third);
            list << zone;
        }
        fx.api.script(indexPath, homeReply(fx, FakeCatalogue::of(fx.api)->banners, list));
        open();
        QVERIFY(settled());
        auto *cell = qobject_cast<Cell3 *>(home->cv()->cellForItem({2, 0}));
        QVERIFY(cell);
        // Makes sure the cell holds as many zones as were scripted before a button is pressed;
        // otherwise a button that does nothing could simply have had no data yet.
        QCOMPARE(cell->zhuanqu.size(), zones);
        // The cell has all three buttons whatever the number of zones, so a button without a zone
        // can still be clicked.
        QPushButton *pressed = QList<QPushButton *>{cell->btn1, cell->btn2, cell->btn3}.at(button - 1);
        QTest::mouseClick(pressed, Qt::LeftButton);
        // mouseClick() delivers its events before it returns, so a segue performed in the click
        // handler would already be in the log here.
        if (segue.isEmpty()) {
            QCOMPARE(top(), home);
            QVERIFY(SeguesSeen::log().isEmpty());
            return;
        }
        QTRY_COMPARE(top()->storyboardIdentifier(), segue);
        QCOMPARE(lastSegue(), segue);
        if (segue == "HuodongViewController") {
            // The activities list opens with nothing handed over.
            QCOMPARE(lastSender(), "huodong");
            QVERIFY(bannerOf(top()).isEmpty());
            return;
        }
        QCOMPARE(lastSender(), "banner");
        // The zone's title, category and sort (and, for the third, its event), nothing else.
        const QJsonObject zone = list.at(button - 1);
        const QJsonObject banner = bannerOf(top());
        QCOMPARE(banner.value("name").toString(), zone.value("title").toString());
        QCOMPARE(banner.value("categoryid").toString(), zone.value("categoryid").toString());
        QCOMPARE(banner.value("sortfield").toString(), zone.value("sortfield").toString());
        // Only the third zone carries its event along. In the row "three zones, button 1" the
        // third zone has "huodong", and the banner made for the first must still have no event.
        QCOMPARE(banner.value("event").toString(), button == 3 ? third : QString());
        QVERIFY(banner.value("imgsrc").toString().isEmpty());
        QCOMPARE(top()->title(), zone.value("title").toString());
    }

    // Banner taps.

    void aBannerActsByItsEvent_data() {
        QTest::addColumn<QString>("event");
        QTest::addColumn<QString>("segue");  // the segue performed, if any
        QTest::addColumn<QString>("sender"); // and its sender
        QTest::addColumn<QString>("screen"); // the screen on top afterwards; empty: the home tab
        // A link, like "kbh" below, reaches the web page without a segue, so these rows name a
        // screen but leave segue and sender empty.
        QTest::newRow("link") << "link" << QString() << QString() << "WebViewController";
        QTest::newRow("sysitem") << "sysitem"
                                 << "ProductSearchViewController"
                                 << "banner"
                                 << "ProductSearchViewController";
        QTest::newRow("shopinvite") << "shopinvite" << QString() << QString() << QString();
        QTest::newRow("shopedit") << "shopedit"
                                  << "ShopSettingViewController"
                                  << "home"
                                  << "ShopSettingViewController";
        QTest::newRow("update") << "update" << QString() << QString() << QString();
        QTest::newRow("kbh") << "kbh" << QString() << QString() << "WebViewController";
        QTest::newRow("zhuanqu") << "zhuanqu"
                                 << "ProductViewController"
                                 << "banner"
                                 << "ProductViewController";
        QTest::newRow("baichuan") << "baichuan"
                                  << "ALProductViewController"
                                  << "banner"
                                  << "ALProductViewController";
        // "huodong" means something for the third zone but nothing for a banner, so here it stands
        // for an unknown event.
        QTest::newRow("unknown") << "huodong" << QString() << QString() << QString();
        // The null event makes the test leave the key out of the banner altogether, unlike an
        // event that is present but not known.
        QTest::newRow("none") << QString() << QString() << QString() << QString();
    }
    void aBannerActsByItsEvent() {
        QFETCH(QString, event);
        QFETCH(QString, segue);
        QFETCH(QString, sender);
        QFETCH(QString, screen);
        ApiFixture fx;
        fx.signIn();
        // There is no "fitversioncode", so the "kbh" row passes the version gate and goes straight
        // to the activity page.
        QJsonObject banner{{"imgsrc", FakeCatalogue::of(fx.api)->banners.at(0).value("imgsrc")},
                           {"name", QStringLiteral("横幅")},
                           {"url", "http://" + fx.api.host() + "/goods/banner.htm"},
                           {"categoryid", "4"},
                           {"sortfield", "new"},
                           {"keyword", QStringLiteral("好货")},
                           {"advuid", "taobao"},
                           {"dId", "18"},
                           {"dTitle2", QStringLiteral("年货节活动")}};
        if (!event.isNull())
            banner.insert("event", event);
        fx.api.script(indexPath, homeReply(fx, {banner}, FakeCatalogue::of(fx.api)->zones));
        open();
        QVERIFY(settled());
        // Taken after the tab has settled, so update checks made while opening are not mistaken
        // for the banner's own.
        const int updateCalls = fx.api.count("/dt/checkupdate/v1");
        tapCarousel();
        if (!screen.isEmpty())
            QTRY_COMPARE(top()->storyboardIdentifier(), screen);
        QCOMPARE(lastSegue(), segue);
        QCOMPARE(lastSender(), sender);
        // Holds for the "sysitem", "zhuanqu" and "baichuan" rows, whose segues all send a banner.
        if (sender == "banner") {
            // The whole banner, as the server sent it.
            const QJsonObject handed = bannerOf(top());
            for (const char *key : {"name", "categoryid", "sortfield", "keyword", "advuid", "event"})
                QCOMPARE(handed.value(key).toString(), banner.value(key).toString());
        }
        if (event == "link") {
            auto *page = qobject_cast<WebViewController *>(top());
            QCOMPARE(page->strUrl(), banner.value("url").toString());
            // The page takes the home tab's title, not the banner's own name 横幅.
            QCOMPARE(page->title(), home->title());
        } else if (event == "kbh") {
            QCOMPARE(top()->title(), QStringLiteral("活动惠详情"));
            QVERIFY(home->openedHuodong());
            QCOMPARE(home->openedHuodong()->id(), "18");
        } else if (event == "shopinvite") {
            // The store tab, told to offer sharing the store.
            QCOMPARE(main->selectedIndex(), 1);
            QCOMPARE(UserDefaults::standardUserDefaults()->stringForKey("shareShop"), "1");
        } else if (event == "update") {
            QVERIFY(TestWait::until([&] { return fx.api.count("/dt/checkupdate/v1") > updateCalls; }));
        }
        // "shopinvite" belongs here too: it switches to another tab, but the home tab's own stack
        // still has the home screen on top. Only the selected tab differs from the other rows.
        if (screen.isEmpty()) {
            QCOMPARE(top(), home);
            if (event != "shopinvite")
                QCOMPARE(main->selectedIndex(), 0);
        }
        // For all other events the count must be back at the baseline value, so no tap may start
        // an update check on the side.
        if (event != "update") {
            QVERIFY(fx.probe());
            QCOMPARE(fx.api.count("/dt/checkupdate/v1"), updateCalls);
        }
    }

    // A link banner whose address has a scheme other than the web's opens the web page screen,
    // which opens nothing and says so, each time.
    void aLinkBannerOfAnotherSchemeOpensNothing_data() {
        QTest::addColumn<QString>("url");
        QTest::newRow("file") << "file:///etc/hostname";
        QTest::newRow("qrc") << "qrc:/pages/banner.htm";
        QTest::newRow("ftp") << "ftp://127.0.0.1/banner.htm";
    }
    void aLinkBannerOfAnotherSchemeOpensNothing() {
        QFETCH(QString, url);
        ApiFixture fx;
        fx.signIn();
        const QJsonObject banner{{"imgsrc", FakeCatalogue::of(fx.api)->banners.at(0).value("imgsrc")},
                                 {"event", "link"},
                                 {"name", QStringLiteral("横幅")},
                                 {"url", url}};
        fx.api.script(indexPath, homeReply(fx, {banner}, FakeCatalogue::of(fx.api)->zones));
        open();
        QVERIFY(settled());
        // The second tap shows that the first refusal leaves nothing behind that would change the
        // outcome. The screen is popped between them because tapCarousel() clicks the home tab's
        // carousel.
        for (int tap = 1; tap <= 2; ++tap) {
            tapCarousel();
            QTRY_VERIFY(qobject_cast<WebViewController *>(top()));
            auto *page = qobject_cast<WebViewController *>(top());
            QCOMPARE(page->strUrl(), url);
            // strUrl() still holds the address that was handed over, while requestedUrl() tells
            // whether it was asked for. Only the two together prove that the address arrived and
            // was turned down.
            QVERIFY(page->requestedUrl().isEmpty());
            QCOMPARE(page->navigationItem()->title(), QStringLiteral("加载失败"));
            // Popped without animation, so the home screen can be checked on the very next line
            // without waiting.
            nav()->popViewControllerAnimated(false);
            QCOMPARE(top(), home);
        }
    }

    // The version gate in front of a store activity: an update alert, or the activity page.
    void theActivityGate_data() {
        QTest::addColumn<QString>("fitversioncode"); // null: absent
        QTest::addColumn<QVariant>("versionInt");    // invalid: absent
        QTest::addColumn<QVariant>("forceupdate");
        QTest::addColumn<QStringList>("buttons"); // empty: the activity page opens
        QTest::addColumn<int>("press");
        QTest::addColumn<bool>("appStore");
        // The "press" column is an index into these lists: "更新" is 0 in a forced alert, which has
        // no other button, but 1 in an offered one.
        const QStringList forced{"更新"}, offered{"取消", "更新"};
        QTest::newRow("older, forced, update")
            << "120" << QVariant(119) << QVariant("1") << forced << 0 << true;
        QTest::newRow("older, offered, update")
            << "120" << QVariant(119) << QVariant("0") << offered << 1 << true;
        QTest::newRow("older, offered, cancel")
            << "120" << QVariant(119) << QVariant("0") << offered << 0 << false;
        // A missing flag counts as not forced, so the alert has both buttons.
        QTest::newRow("older, no flag, update")
            << "120" << QVariant(119) << QVariant() << offered << 1 << true;
        // With no version stored the app counts as older than 120, and the alert appears.
        QTest::newRow("no stored version") << "120" << QVariant() << QVariant("1") << forced << 0 << true;
        QTest::newRow("same version")
            << "120" << QVariant(120) << QVariant("1") << QStringList() << 0 << false;
        QTest::newRow("newer version")
            << "120" << QVariant("121") << QVariant("1") << QStringList() << 0 << false;
        // Without a required version there is no gate: the page opens even with a stored version
        // of 3 and the force flag set.
        QTest::newRow("no fitversioncode")
            << QString() << QVariant(3) << QVariant("1") << QStringList() << 0 << false;
        // Compared as text, "10" would sort before "9" and bring up the alert. As integers 10 is
        // not below 9, so the page opens.
        QTest::newRow("compared as integers")
            << "9" << QVariant("10") << QVariant() << QStringList() << 0 << false;
    }
    void theActivityGate() {
        QFETCH(QString, fitversioncode);
        QFETCH(QVariant, versionInt);
        QFETCH(QVariant, forceupdate);
        QFETCH(QStringList, buttons);
        QFETCH(int, press);
        QFETCH(bool, appStore);
        ApiFixture fx;
        UserInfo *user = fx.signIn();
        UserDefaults *defaults = UserDefaults::standardUserDefaults();
        // Invalid values are not stored at all; init() has removed both keys, so the key is truly
        // absent for those rows.
        if (versionInt.isValid())
            defaults->setObject(versionInt, "version_int");
        if (forceupdate.isValid())
            defaults->setObject(forceupdate, "forceupdate");
        QJsonObject banner = FakeCatalogue::of(fx.api)->banners.at(3);
        // Guards the sample data: the case relies on the catalogue's fourth banner being a "kbh"
        // one.
        QCOMPARE(banner.value("event").toString(), "kbh");
        // The id holds "&" and "=" on purpose. Put into the address unescaped, it would end at 18
        // and add a parameter x of its own.
        banner.insert("dId", "18&x=1");
        if (fitversioncode.isNull())
            banner.remove("fitversioncode");
        else
            banner.insert("fitversioncode", fitversioncode);
        fx.api.script(indexPath, homeReply(fx, {banner}, FakeCatalogue::of(fx.api)->zones));
        open();
        QVERIFY(settled());
        tapCarousel();
        if (buttons.isEmpty()) {
            QTRY_VERIFY(qobject_cast<WebViewController *>(top()));
            QVERIFY(!alertShown());
            auto *page = qobject_cast<WebViewController *>(top());
            QCOMPARE(page->title(), QStringLiteral("活动惠详情"));
            // The activity page's share button.
            QVERIFY(page->navigationItem()->rightBarButtonItem());
            // arg() also takes the %26 and the %3 of "%3D" for place markers. Given two arguments
            // in one call it replaces only the two lowest, %1 and %2, and leaves the escapes
            // alone; a third argument would overwrite %3 and spoil the expected text.
            const QString query = QStringLiteral("id=18%26x%3D1&memberid=%1&siteid=%2")
                                      .arg(user->account()->memberid(), user->site()->siteid());
            QCOMPARE(page->strUrl(), "http://" + AppSettings::webHost() + "/kbh/kbhdetail.htm?" + query);
            Huodong *huodong = home->openedHuodong();
            QVERIFY(huodong);
            QCOMPARE(huodong->linkurl(), page->strUrl());
            // The shared address has the same query with method=share in front, so both can be
            // built from one string.
            QCOMPARE(huodong->shareurl(),
                     "http://" + AppSettings::webHost() + "/kbh/kbhdetail.htm?method=share&" + query);
            // The activity keeps the id as the server sent it; only the addresses hold the escaped
            // form.
            QCOMPARE(huodong->id(), "18&x=1");
            QCOMPARE(huodong->ltitle(), banner.value("dLTitle").toString());
            QCOMPARE(huodong->title(), banner.value("dTitle2").toString());
            QCOMPARE(huodong->imageurl(), banner.value("dImgurl").toString());
            QCOMPARE(huodong->shareimgurl(), banner.value("dSimgurl").toString());
            QCOMPARE(huodong->hddate(), banner.value("dDate").toString());
            QCOMPARE(huodong->content(), banner.value("dContent").toString());
            return;
        }
        QTRY_VERIFY(alertShown());
        AlertView *alert = AlertView::lastAlert();
        QCOMPARE(alert->title(), QStringLiteral("发现新版本"));
        QCOMPARE(alert->message(), QStringLiteral("当前活动需要更改版本的应用支持"));
        QCOMPARE(alert->buttonTitles(), buttons);
        // The tag follows the kind of alert: 1003 for the forced one with a single button, 1004
        // for the offered one with two. The home screen answers by this tag, as
        // theHomeAlertAnswers() shows.
        QCOMPARE(alert->tag(), buttons.size() == 1 ? 1003 : 1004);
        QCOMPARE(top(), home);
        // The activity is not set while the gate holds the user back, so a non-null value goes
        // with an opened page.
        QVERIFY(!home->openedHuodong());
        QTest::mouseClick(alert->buttonAtIndex(press), Qt::LeftButton);
        QTRY_VERIFY(!alertShown());
        if (appStore) {
            QCOMPARE(UrlOpener::openedURLs().size(), 1);
            QCOMPARE(lastOpened(), AppStore::updateUrl());
        } else {
            QVERIFY(UrlOpener::openedURLs().isEmpty());
        }
        QCOMPARE(top(), home);
    }

    // An "update" banner runs the screen base's update check; its alert's "更新" opens the
    // App Store on this screen too.
    void anUpdateBannersAlertOpensTheAppStore_data() {
        QTest::addColumn<int>("forceupdate");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<int>("press");
        QTest::addColumn<bool>("appStore");
        QTest::newRow("offered, update") << 0 << QStringList{"取消", "更新"} << 1 << true;
        QTest::newRow("offered, cancel") << 0 << QStringList{"取消", "更新"} << 0 << false;
        QTest::newRow("forced") << 1 << QStringList{"更新"} << 0 << true;
    }
    void anUpdateBannersAlertOpensTheAppStore() {
        QFETCH(int, forceupdate);
        QFETCH(QStringList, buttons);
        QFETCH(int, press);
        QFETCH(bool, appStore);
        ApiFixture fx;
        fx.signIn();
        // The reply is scripted before the tab opens. Its version also ends up in the alert's
        // title, giving 发现新版本99.0, which tells this alert from the activity gate's.
        fx.api.script("/dt/checkupdate/v1", FakeReply::ok({{"version", "99.0"},
                                                           {"changelog", QStringLiteral("修复问题")},
                                                           {"updateurl", "http://" + fx.api.host() + "/app"},
                                                           {"forceupdate", forceupdate}}));
        QJsonObject banner = FakeCatalogue::of(fx.api)->banners.at(0);
        banner.insert("event", "update");
        fx.api.script(indexPath, homeReply(fx, {banner}, FakeCatalogue::of(fx.api)->zones));
        open();
        QVERIFY(settled());
        tapCarousel();
        QTRY_VERIFY(alertShown());
        AlertView *alert = AlertView::lastAlert();
        QCOMPARE(alert->title(), QStringLiteral("发现新版本99.0"));
        QCOMPARE(alert->buttonTitles(), buttons);
        QTest::mouseClick(alert->buttonAtIndex(press), Qt::LeftButton);
        QTRY_VERIFY(!alertShown());
        // The reply's "updateurl" points at the local server, yet the address expected is
        // AppStore::updateUrl(). The one sent by the server must not be the one opened.
        if (appStore)
            QCOMPARE(UrlOpener::openedURLs(), QList<QUrl>{AppStore::updateUrl()});
        else
            QVERIFY(UrlOpener::openedURLs().isEmpty());
    }

    // The alert answers of the home screen itself: 1001 (the push update), 1003, 1004.
    void theHomeAlertAnswers_data() {
        QTest::addColumn<int>("tag");
        QTest::addColumn<int>("buttons");
        QTest::addColumn<int>("press");
        QTest::addColumn<bool>("appStore");
        // The meaning of a button index depends on the tag: index 0 opens the store for 1001 and
        // 1003 but cancels for 1004, where index 1 opens it.
        QTest::newRow("1001, 0") << 1001 << 1 << 0 << true;
        QTest::newRow("1003, 0") << 1003 << 1 << 0 << true;
        QTest::newRow("1004, 0") << 1004 << 2 << 0 << false;
        QTest::newRow("1004, 1") << 1004 << 2 << 1 << true;
        // Tag 1001 reacts to index 0 alone, so a second button on such an alert does nothing.
        QTest::newRow("1001, 1") << 1001 << 2 << 1 << false;
        QTest::newRow("other tag") << 7 << 2 << 1 << false;
    }
    void theHomeAlertAnswers() {
        QFETCH(int, tag);
        QFETCH(int, buttons);
        QFETCH(int, press);
        QFETCH(bool, appStore);
        ApiFixture fx;
        fx.signIn();
        open();
        QVERIFY(settled());
        // With an empty cancel title, "a" is the only button and has index 0. With "a" as the
        // cancel title it keeps index 0 and "b" becomes index 1.
        auto *alert = buttons == 1 ? new AlertView("t", "m", home, QString(), {"a"})
                                   : new AlertView("t", "m", home, "a", {"b"});
        // Set before the click, because the home screen picks its answer by the tag.
        alert->setTag(tag);
        alert->show();
        QTest::mouseClick(alert->buttonAtIndex(press), Qt::LeftButton);
        QTRY_VERIFY(!alertShown());
        QCOMPARE(UrlOpener::openedURLs().size(), appStore ? 1 : 0);
        if (appStore)
            QCOMPARE(lastOpened(), AppStore::updateUrl());
    }

    // Hand-over: a segue to the store tab's screen zeroes the store badge counter first.
    void aSegueToTheStoreScreenZeroesTheCounter() {
        ApiFixture fx;
        fx.signIn();
        // Adds a push segue from the home tab to the store screen, which gives the
        // performSegueWithIdentifier() call below something to run.
        Storyboard::storyboardWithName("Main")->registerSegue(
            "IndexViewController", "KestrelhubViewController", "KestrelhubViewController",
            StoryboardSegue::Push);
        // Starts from 4 so that the 0 checked afterwards is a real change and not the value of a
        // missing key.
        UserDefaults::standardUserDefaults()->setInteger(4, "addNum");
        open();
        QVERIFY(settled());
        int posted = 0;
        QObject listener;
        NotificationCenter::defaultCenter()->addObserver(&listener, "addProductSuccess",
                                                         [&](const Notification &) { ++posted; });
        home->performSegueWithIdentifier("KestrelhubViewController", home);
        QTRY_COMPARE(top()->storyboardIdentifier(), "KestrelhubViewController");
        QCOMPARE(UserDefaults::standardUserDefaults()->integerForKey("addNum"), 0);
        // Exactly one notice: neither a silent reset nor a repeated post would pass.
        QCOMPARE(posted, 1);
        QVERIFY(storeBadge().isEmpty());
    }

    // The cash-state check: a card and a balance, no card, or an application still open.
    void theCashStateCheckLeadsOn_data() {
        QTest::addColumn<FakeReply>("reply");
        QTest::addColumn<QString>("screen"); // empty: stays, with an alert
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("balance");
        QTest::newRow("a card") << FakeReply::ok({{"bankcount", "2"}, {"balance", "1234.50"}})
                                << "CashViewController" << QString() << "1234.50";
        // The count comes as a number here and as text in the row above, and both forms must be
        // understood. The balance of 9.99 is not handed to the card screen, so an empty one is
        // expected.
        QTest::newRow("no card") << FakeReply::ok({{"bankcount", 0}, {"balance", "9.99"}})
                                 << "BankAddViewController" << QString() << QString();
        // This refusal and the next share the code 2 and differ only in their text. This one still
        // opens the cash screen, with the status "0"; the other stays on the home tab with an
        // alert.
        QTest::newRow("application open")
            << FakeReply::refuse(2, QStringLiteral("已存在未处理的提现申请！")) << "CashViewController"
            << "0" << QString();
        QTest::newRow("refused") << FakeReply::refuse(2, QStringLiteral("账户冻结")) << QString() << QString()
                                 << QString();
        QTest::newRow("dropped") << FakeReply::drop() << QString() << QString() << QString();
        QTest::newRow("ended sign-in") << FakeReply::refuse(1, QStringLiteral("登录已失效"))
                                       << "LoginNavController" << QString() << QString();
    }
    void theCashStateCheckLeadsOn() {
        QFETCH(FakeReply, reply);
        QFETCH(QString, screen);
        QFETCH(QString, status);
        QFETCH(QString, balance);
        ApiFixture fx;
        fx.signIn();
        fx.api.script("/dt/shop/finance/payapply/check/v1", reply);
        open();
        QVERIFY(settled());
        // A second tap while the check runs makes no second check.
        home->checkCashState();
        home->checkCashState();
        // The sign-in is presented over the whole tab frame, not pushed, so the home screen stays
        // on top of its own stack and no alert is expected.
        if (screen == "LoginNavController") {
            QTRY_VERIFY(main->presentedViewController());
            QCOMPARE(main->presentedViewController()->storyboardIdentifier(), screen);
            QVERIFY(!alertShown());
            QCOMPARE(top(), home);
            QCOMPARE(fx.api.count("/dt/shop/finance/payapply/check/v1"), 1);
            return;
        }
        if (screen.isEmpty()) {
            QTRY_VERIFY(alertShown());
            // Only a refusal carries a text from the server to compare. For the dropped connection
            // it is enough that some alert appears.
            if (QTest::currentDataTag() == QByteArray("refused"))
                QCOMPARE(AlertView::lastAlert()->message(), QStringLiteral("账户冻结"));
            QCOMPARE(top(), home);
            return;
        }
        QTRY_COMPARE(top()->storyboardIdentifier(), screen);
        QVERIFY(!alertShown());
        QCOMPARE(fx.api.count("/dt/shop/finance/payapply/check/v1"), 1);
        // A property that a screen lacks reads as an empty string, so the rows can expect
        // QString() for values that are not handed over.
        QCOMPARE(top()->property("status").toString(), status);
        QCOMPARE(top()->property("balance").toString(), balance);
        if (screen == "BankAddViewController")
            QCOMPARE(lastSender(), "home");
    }
};

// Supplies the program's entry point for this test class. The .moc include after it is needed
// because the Q_OBJECT class is defined in a .cpp file and not in a header.
SF_TEST_MAIN(TestHomeNavigation)
#include "tst_home_navigation.moc"

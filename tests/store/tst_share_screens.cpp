#include <QLabel>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include "app/MainStoryboard.h"
#include "fakeapi/routes/StoreRoutes.h"
#include "framework/UserInfo.h"
#include "platform/kits/KitStandIn.h"
#include "platform/kits/QQApiInterface.h"
#include "platform/kits/WXApi.h"
#include "platform/kits/WeiboSDK.h"
#include "platform/store/UserDefaults.h"
#include "platform/system/Pasteboard.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Application.h"
#include "platform/ui/MessageComposeViewController.h"
#include "platform/ui/Window.h"
#include "services/ShareButton.h"
#include "services/TShare.h"
#include "store/Goods.h"
#include "store/ShareGoodsViewController.h"
#include "store/ShareShopViewController.h"
#include "support/ApiFixture.h"
#include "support/Screenshot.h"
#include "support/ShownScreen.h"
#include "support/TestMain.h"
#include "widgets/HUD.h"
#include "widgets/TipsView.h"

namespace {
// One shareSaved signal, its fields in the order of the signal's arguments. The defaulted equality
// lets a test compare a whole record, or a whole list of them, in one step. A goods item sent to a
// WeChat friend gives "it9", the goods title, the picture's address and "weixin"; a store share
// carries "0" as its item id.
struct Hook {
    QString itemid, title, imgurl, shareto;
    bool operator==(const Hook &) const = default;
};

// One picture serves for both the avatar and the goods image: the tests tell the two apart by
// address and otherwise only ask that some pixmap was loaded.
QByteArray png() {
    return FakeStore::numberedPng(1, 80, 80, Qt::blue);
}
} // namespace

// The macro specialises a Qt template, so it has to stand at global scope, outside the anonymous
// namespace that holds the type.
Q_DECLARE_METATYPE(Hook)

// The store and goods share screens in a shown window, signed in against the local API server
// (which serves the pictures), with the outside kits' stand-ins.
class TestShareScreens : public QObject {
    Q_OBJECT

    ShownScreen ui;
    // Held as the common base class so that one test body can drive either screen. cleanup sets it
    // back to null after closing the window, so a row cannot start with the pointer of the row
    // before.
    ShareLinkViewController *screen = nullptr;
    // Filled by the lambda connected in initTestCase. Its length matters as much as its content: a
    // share recorded twice shows as two entries.
    QList<Hook> hooks;
    // Made anew by each prepare with the test object as parent. An item therefore outlives the
    // screen that was given it, and nothing has to delete it by hand.
    Goods *goods = nullptr;

    // The address depends on the running fixture's host, so an expected icon must be built with
    // the same fixture that prepare was given.
    QString avatarUrl(ApiFixture &fx) const {
        return QStringLiteral("http://%1/pic/avatar.png").arg(fx.api.host());
    }
    QString goodsPicture(ApiFixture &fx) const {
        return QStringLiteral("http://%1/pic/g1.png").arg(fx.api.host());
    }

    // Signs in a store "小店" with the slogan and address given, and makes the goods item.
    void prepare(ApiFixture &fx, const QString &slogan = QStringLiteral("好物推荐"),
                 const QString &domain = QStringLiteral("shop.test/s/42")) {
        // Both pictures get their reply before any record names them, so a screen that asks for
        // its image finds an answer waiting.
        fx.api.page("/pic/avatar.png", FakeReply::raw(png(), 200, "image/png"));
        fx.api.page("/pic/g1.png", FakeReply::raw(png(), 200, "image/png"));
        UserInfo *user = fx.signIn();
        user->site()->setShopname(QStringLiteral("小店"));
        user->site()->setSlogan(slogan);
        user->site()->setSitedomain(domain);
        user->account()->setAvatar(avatarUrl(fx));
        goods = new Goods(this);
        goods->setItemid("it9");
        goods->setTitle(QStringLiteral("夏季连衣裙"));
        // The price and the coupon price below differ, so a card showing 79.00 in place of 99.00
        // fails goodsCard.
        goods->setPrice("99.00");
        goods->setCouponprice("79.00");
        goods->setCommission("12.50");
        goods->setAdvdesc(QStringLiteral("天猫"));
        goods->setImageurl(goodsPicture(fx));
        goods->setLinkurl("http://item.test/i/9");
    }
    // Pushes the screen over a plain root controller. A goods screen gets its item before the
    // push, so that it has something to show on appearing; for the store screen the cast gives
    // null and the step is skipped. The wait ends when the seventh button is visible, which the
    // tests take as the sign that the buttons can be clicked.
    void open(const QString &id) {
        ui.show(new ViewController);
        screen = ui.make<ShareLinkViewController>(id);
        QVERIFY(screen);
        if (auto *goodsScreen = qobject_cast<ShareGoodsViewController *>(screen))
            goodsScreen->setGoods(goods);
        ui.nav->pushViewController(screen, false);
        QTRY_VERIFY(screen->b7 && screen->b7->isVisible());
    }
    // Tags count from 1 and the list from 0, so tag 7 reads index 6. QList::value gives a null
    // pointer for an index outside the list, such as -1 for tag 0, where operator[] would not be
    // allowed.
    ShareButton *button(int tag) const { return screen->shareButtons().value(tag - 1); }
    // Has to be called by each test that expects a kit to send. Tests that leave it out run with
    // the state resetAll set in init, which missingKitsShowTheirAlert relies on to find the kits
    // absent.
    static void installAll() {
        for (KitStandIn *kit : {WXApi::standIn(), QQApiInterface::standIn(), WeiboSDK::standIn()})
            kit->setInstalled(true);
    }
    // Adds up the four ways a share can leave through a kit. A total of 1, next to the check of
    // the expected kit's own call, shows that no second kit was called for the same click.
    static int kitCalls() {
        return int(WXApi::standIn()->calls("sendReq").size() +
                   QQApiInterface::standIn()->calls("sendReq").size() +
                   QQApiInterface::standIn()->calls("SendReqToQZone").size() +
                   WeiboSDK::standIn()->calls("sendMessage").size());
    }
    // An alert counts only while it is on screen; one that has been dismissed reads as null. The
    // loop over all channels needs this to tell a new alert from the one before it.
    static AlertView *shownAlert() {
        AlertView *alert = AlertView::lastAlert();
        return alert && alert->isShown() ? alert : nullptr;
    }

private slots:
    void initTestCase() {
        qRegisterMetaType<Hook>();
        Animation::setScale(0);
        MainStoryboard::registerAll();
        // Connected once for the whole run. The same line in init would add a connection per row,
        // and a single share would then be recorded several times.
        connect(TShare::allShares(), &TShare::shareSaved, this,
                [this](const QString &a, const QString &b, const QString &c, const QString &d) {
                    hooks << Hook{a, b, c, d};
                });
    }
    void init() {
        KitStandIn::resetAll();
        MessageComposeViewController::setCanSendText(false);
        MessageComposeViewController::clearSent();
        hooks.clear();
    }
    // The window closes before the user record is cleared, so no shown screen is left without the
    // record it reads.
    void cleanup() {
        AlertView::dismissAll();
        ui.close();
        screen = nullptr;
        UserInfo::clear();
        // Objects handed to deleteLater are destroyed at this point instead of somewhere in the
        // middle of the next row.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void buttonsFollowTheChannelTable_data() {
        QTest::addColumn<QString>("id");
        QTest::newRow("store") << "ShareShopViewController";
        QTest::newRow("goods") << "ShareGoodsViewController";
    }
    void buttonsFollowTheChannelTable() {
        QFETCH(QString, id);
        ApiFixture fx;
        prepare(fx);
        open(id);
        // In tag order, so the text for tag 1 is at index 0 and the one for tag 7 at index 6.
        const QStringList labels{"微信好友", "朋友圈", "QQ好友", "QQ空间", "新浪微博", "短信", "复制"};
        for (int tag = 1; tag <= 7; ++tag) {
            QCOMPARE(button(tag)->tag(), tag);
            QCOMPARE(button(tag)->label()->text(), labels.at(tag - 1));
            QVERIFY(!button(tag)->imageView()->pixmap().isNull());
        }
        // The SMS channel's code is spelled "msm". smsOutcomes expects the same text in the
        // recorded share, so the two have to change together.
        QCOMPARE(ShareLinkViewController::channelCode(6), QString("msm"));
        saveScreenshot(ui.window, id == "ShareShopViewController" ? "share_shop" : "share_goods");
    }

    // Tag -> kit, scene, title, description, link and the recorded share, for the store and goods.
    void channels_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("tag");
        QTest::addColumn<QString>("op");
        // Compared for the WeChat rows only, where 0 goes with the friend button and 1 with the
        // timeline button. In the other rows the value has no effect on the result.
        QTest::addColumn<int>("scene");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("itemid");
        QTest::addColumn<QString>("hookTitle");
        QTest::addColumn<QString>("code");
        // The store's title joins shop name and slogan with " - ", while its description is a
        // fixed sentence that starts with the shop name and leaves the slogan out.
        const QString storeTitle = QStringLiteral("小店 - 好物推荐");
        const QString storeDescription = QStringLiteral("小店，很不错的翠羽坊，来自朋友的推荐");
        const QString store = "ShareShopViewController", goodsId = "ShareGoodsViewController";
        const QString link = "shop.test/s/42", goodsLink = "http://item.test/i/9";
        const QString goodsTitle = QStringLiteral("夏季连衣裙"), shop = QStringLiteral("小店");
        QTest::newRow("store wechat") << store << 1 << "wx" << 0 << storeTitle << storeDescription << link
                                      << "0" << storeTitle << "weixin";
        // The timeline gets a single text: the title field takes what the friend button sends as
        // the description, and the description goes out empty. For the store this changes the
        // recorded title as well, which is the sentence here and not name and slogan.
        QTest::newRow("store timeline") << store << 2 << "wx" << 1 << storeDescription << "" << link << "0"
                                        << storeDescription << "wxfriends";
        QTest::newRow("store qq") << store << 3 << "qq" << 0 << storeTitle << storeDescription << link << "0"
                                  << storeTitle << "qq";
        QTest::newRow("store qzone") << store << 4 << "qzone" << 1 << storeTitle << storeDescription << link
                                     << "0" << storeTitle << "qzone";
        QTest::newRow("store weibo") << store << 5 << "weibo" << 1 << storeTitle << storeDescription << link
                                     << "0" << storeTitle << "sina";
        // For goods the title sent to a friend is the shop's name and the goods title moves to the
        // description. The recorded share keeps the goods title all the same, which is why this
        // table has a separate hookTitle column.
        QTest::newRow("goods wechat") << goodsId << 1 << "wx" << 0 << shop << goodsTitle << goodsLink << "it9"
                                      << goodsTitle << "weixin";
        QTest::newRow("goods timeline") << goodsId << 2 << "wx" << 1 << goodsTitle << "" << goodsLink << "it9"
                                        << goodsTitle << "wxfriends";
        QTest::newRow("goods qq") << goodsId << 3 << "qq" << 0 << shop << goodsTitle << goodsLink << "it9"
                                  << goodsTitle << "qq";
        QTest::newRow("goods qzone") << goodsId << 4 << "qzone" << 1 << shop << goodsTitle << goodsLink
                                     << "it9" << goodsTitle << "qzone";
        QTest::newRow("goods weibo") << goodsId << 5 << "weibo" << 1 << shop << goodsTitle << goodsLink
                                     << "it9" << goodsTitle << "sina";
    }
    void channels() {
        QFETCH(QString, id);
        QFETCH(int, tag);
        QFETCH(QString, op);
        QFETCH(int, scene);
        QFETCH(QString, title);
        QFETCH(QString, description);
        QFETCH(QString, link);
        QFETCH(QString, itemid);
        QFETCH(QString, hookTitle);
        QFETCH(QString, code);
        ApiFixture fx;
        prepare(fx);
        installAll();
        open(id);
        QTest::mouseClick(button(tag), Qt::LeftButton);
        // A store is shared with the owner's avatar and goods with their own picture; the recorded
        // share holds the address, not the image.
        const QString icon = id == "ShareShopViewController" ? avatarUrl(fx) : goodsPicture(fx);
        QTRY_COMPARE(hooks.size(), 1);
        // The extra parentheses keep the commas inside the braces from being taken as separators
        // between the macro's arguments.
        QCOMPARE(hooks.first(), (Hook{itemid, hookTitle, icon, code}));
        QCOMPARE(kitCalls(), 1);
        if (op == "wx") {
            const QVariantMap sent = WXApi::standIn()->lastCall("sendReq").args;
            QCOMPARE(sent.value("scene").toInt(), scene);
            QCOMPARE(sent.value("title").toString(), title);
            QCOMPARE(sent.value("description").toString(), description);
            QCOMPARE(sent.value("webpageUrl").toString(), link);
        } else if (op == "qq" || op == "qzone") {
            const QVariantMap sent =
                QQApiInterface::standIn()->lastCall(op == "qq" ? "sendReq" : "SendReqToQZone").args;
            QCOMPARE(sent.value("title").toString(), title);
            QCOMPARE(sent.value("description").toString(), description);
            QCOMPARE(sent.value("url").toString(), link);
            QCOMPARE(sent.value("previewImageURL").toString(), icon);
        } else {
            const QVariantMap sent = WeiboSDK::standIn()->lastCall("sendMessage").args;
            const QString whole = link.startsWith("http") ? link : "http://" + link;
            QCOMPARE(sent.value("text").toString(), description + whole);
            QVERIFY(sent.value("hasImage").toBool());
        }
        QVERIFY(!shownAlert());
    }

    // A kit that is not installed: its wrapper's alert (WeChat, QQ; the Weibo wrapper has none),
    // nothing sent or recorded.
    void missingKitsShowTheirAlert_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("tag");
        // Two screens times five tags give ten rows, named like "ShareShopViewController 3". SMS
        // and copy, tags 6 and 7, use no kit and are left out.
        for (const char *id : {"ShareShopViewController", "ShareGoodsViewController"})
            for (int tag : {1, 2, 3, 4, 5})
                QTest::addRow("%s %d", id, tag) << QString(id) << tag;
    }
    void missingKitsShowTheirAlert() {
        QFETCH(QString, id);
        QFETCH(int, tag);
        ApiFixture fx;
        prepare(fx);
        open(id);
        QTest::mouseClick(button(tag), Qt::LeftButton);
        if (tag == 5) {
            QTRY_COMPARE(WeiboSDK::standIn()->calls("sendMessage").size(), 1);
            QVERIFY(!shownAlert());
        } else {
            QTRY_VERIFY(shownAlert());
        }
        QVERIFY(hooks.isEmpty());
        // kitCalls would not do here, since it also counts the Weibo call that tag 5 makes. This
        // sum covers WeChat and the two QQ functions only.
        QCOMPARE(WXApi::standIn()->calls("sendReq").size() +
                     QQApiInterface::standIn()->calls("sendReq").size() +
                     QQApiInterface::standIn()->calls("SendReqToQZone").size(),
                 0);
    }

    // A tag outside 1-7 does nothing at all.
    void tagOutsideTheTableDoesNothing_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("tag");
        // 0 and 8 are the direct neighbours of the valid range, and -1 stands for negative tags.
        for (const char *id : {"ShareShopViewController", "ShareGoodsViewController"})
            for (int tag : {0, 8, -1})
                QTest::addRow("%s %d", id, tag) << QString(id) << tag;
    }
    void tagOutsideTheTableDoesNothing() {
        QFETCH(QString, id);
        QFETCH(int, tag);
        ApiFixture fx;
        prepare(fx);
        // With the kits installed and SMS possible, silence can only come from the tag and not
        // from a channel that happens to be unavailable.
        installAll();
        MessageComposeViewController::setCanSendText(true);
        open(id);
        // A marker text: a copy, even of an empty link, would replace it.
        Pasteboard::generalPasteboard()->setString("before");
        // The screen's own buttons carry valid tags, so a button outside the screen is given the
        // odd one and passed to share directly.
        ShareButton stray;
        stray.setTag(tag);
        screen->share(&stray);
        // Waits out a round trip to the local server, so that an effect arriving late would still
        // show in the checks below.
        QVERIFY(fx.probe());
        QCOMPARE(kitCalls(), 0);
        QVERIFY(!screen->presentedViewController());
        QVERIFY(!shownAlert());
        QCOMPARE(Pasteboard::generalPasteboard()->string(), QString("before"));
        QVERIFY(hooks.isEmpty());
    }

    // The SMS bodies; only the SMS adds "http://", and only to an address without a scheme.
    void smsBodies_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("domain");
        QTest::addColumn<QString>("body");
        // The store's share description with one more comma, after which the address follows.
        const QString start = QStringLiteral("小店，很不错的翠羽坊，来自朋友的推荐，");
        QTest::newRow("store, bare address") << "ShareShopViewController"
                                             << "shop.test/s/42" << start + "http://shop.test/s/42";
        // An address that already has a scheme must not get a second one; the next row asks the
        // same for https, which therefore must not be turned into http either.
        QTest::newRow("store, http address") << "ShareShopViewController"
                                             << "http://shop.test/s/42" << start + "http://shop.test/s/42";
        QTest::newRow("store, https address") << "ShareShopViewController"
                                              << "https://shop.test/s/42" << start + "https://shop.test/s/42";
        // The domain is set for this row too but must not appear in the body: a goods message ends
        // with the item's own link.
        QTest::newRow("goods") << "ShareGoodsViewController"
                               << "shop.test/s/42"
                               << QStringLiteral("大家都说这件宝贝很不错，夏季连衣裙，http://item.test/i/9");
    }
    void smsBodies() {
        QFETCH(QString, id);
        QFETCH(QString, domain);
        QFETCH(QString, body);
        ApiFixture fx;
        prepare(fx, QStringLiteral("好物推荐"), domain);
        MessageComposeViewController::setCanSendText(true);
        open(id);
        QTest::mouseClick(button(6), Qt::LeftButton);
        // Read straight after the click without a wait, so the screen has to present the composer
        // while it handles the click.
        auto *compose = qobject_cast<MessageComposeViewController *>(screen->presentedViewController());
        QVERIFY(compose);
        QCOMPARE(compose->body(), body);
        QCOMPARE(compose->title(), QStringLiteral("短信分享"));
    }

    // Cannot send: nothing. Sent: exactly one record "msm". Cancelled or failed: none.
    void smsOutcomes_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("outcome");
        for (const char *id : {"ShareShopViewController", "ShareGoodsViewController"})
            for (const char *outcome : {"cannot send", "sent", "cancelled", "failed"})
                QTest::addRow("%s %s", id, outcome) << QString(id) << QString(outcome);
    }
    void smsOutcomes() {
        QFETCH(QString, id);
        QFETCH(QString, outcome);
        ApiFixture fx;
        // Without a slogan the store's title keeps its separator, so the record expected further
        // down is "小店 - " with a trailing space.
        prepare(fx, QString());
        MessageComposeViewController::setCanSendText(outcome != "cannot send");
        open(id);
        QTest::mouseClick(button(6), Qt::LeftButton);
        auto *compose = qobject_cast<MessageComposeViewController *>(screen->presentedViewController());
        // No composer means there is nothing to send, cancel or close, so this row ends here.
        if (outcome == "cannot send") {
            QVERIFY(!compose);
            QVERIFY(!shownAlert());
            QVERIFY(hooks.isEmpty());
            return;
        }
        QVERIFY(compose);
        // Sending and cancelling go through the composer as a person would do it. A failure is
        // reported by calling the screen's delegate method with the composer as its argument.
        if (outcome == "sent")
            compose->send();
        else if (outcome == "cancelled")
            compose->cancel();
        else
            screen->messageComposeViewController(compose, MessageComposeViewControllerDelegate::Failed);
        // The screen has to close the composer on each of the three outcomes. The record must have
        // been made by then, since the comparison below does not wait.
        QTRY_VERIFY(!screen->presentedViewController());
        // Stays empty unless the message was sent. Comparing whole lists also catches a second
        // record for the same message.
        QList<Hook> expected;
        if (outcome == "sent")
            expected << (id == "ShareShopViewController"
                             ? Hook{"0", QStringLiteral("小店 - "), avatarUrl(fx), "msm"}
                             : Hook{"it9", QStringLiteral("夏季连衣裙"), goodsPicture(fx), "msm"});
        QCOMPARE(hooks, expected);
    }

    // Copy puts the link exactly as stored on the pasteboard and says so; nothing is recorded.
    void copyLink_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("text");
        // The store's address is copied without a scheme, although the SMS for the same store puts
        // one in front.
        QTest::newRow("store") << "ShareShopViewController"
                               << "shop.test/s/42";
        QTest::newRow("goods") << "ShareGoodsViewController"
                               << "http://item.test/i/9";
    }
    // No kit is installed and SMS is off in this test, so copying must work without either.
    void copyLink() {
        QFETCH(QString, id);
        QFETCH(QString, text);
        ApiFixture fx;
        prepare(fx);
        open(id);
        QTest::mouseClick(button(7), Qt::LeftButton);
        QCOMPARE(Pasteboard::generalPasteboard()->string(), text);
        QCOMPARE(HUD::sharedInstance()->labelText(), QStringLiteral("链接复制成功！"));
        QVERIFY(hooks.isEmpty());
    }

    // A record with parts missing: the screen shows what it has and every channel, rather than
    // sharing or copying an empty link, says there is none.
    void missingPartsShareNothingAndSaySo_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("missing");
        QTest::newRow("store without site") << "ShareShopViewController"
                                            << "site";
        QTest::newRow("store with a blank address") << "ShareShopViewController"
                                                    << "sitedomain";
        QTest::newRow("goods without link") << "ShareGoodsViewController"
                                            << "linkurl";
        // Takes away both the site and the link: the goods screen uses the shop's name as a share
        // title, so it must also cope with a user who has no site.
        QTest::newRow("goods, user without site") << "ShareGoodsViewController"
                                                  << "site+linkurl";
    }
    void missingPartsShareNothingAndSaySo() {
        QFETCH(QString, id);
        QFETCH(QString, missing);
        ApiFixture fx;
        prepare(fx);
        // The records are cut down after prepare, which needs the site to fill it in, and before
        // open, so the screen never sees the full ones.
        UserInfo *user = UserInfo::sharedInstance();
        // Compared as whole words because "sitedomain" contains "site" too. The link check further
        // down can use contains, and so "site+linkurl" removes both parts.
        if (missing == QLatin1String("site") || missing == QLatin1String("site+linkurl"))
            user->setSite(nullptr);
        // A single space is a blank address, not an empty one; it has to be treated as no link all
        // the same.
        if (missing == QLatin1String("sitedomain"))
            user->site()->setSitedomain(QStringLiteral(" "));
        if (missing.contains("linkurl"))
            goods->setLinkurl(QString());
        // Every channel is made available, so the alert each click brings is about the link and
        // not about a missing kit.
        installAll();
        MessageComposeViewController::setCanSendText(true);
        open(id);
        // Applies to the store row whose site was removed; with a blank address the shop still has
        // its name.
        if (auto *shop = qobject_cast<ShareShopViewController *>(screen); shop && !user->site())
            QCOMPARE(shop->shopnameView->text(), QString());
        for (int tag = 1; tag <= 7; ++tag) {
            // Set again for each channel, so the check at the end of the round speaks for that
            // channel alone. It matters most for tag 7, which would otherwise put an empty text
            // here.
            Pasteboard::generalPasteboard()->setString(QStringLiteral("before"));
            QTest::mouseClick(button(tag), Qt::LeftButton);
            QVERIFY2(shownAlert(), qPrintable(QString::number(tag)));
            QCOMPARE(shownAlert()->message(), ShareLinkViewController::noLinkMessage());
            // Without this the alert of one tag would still be on screen for the next, and a
            // channel that stayed silent would pass.
            shownAlert()->dismissWithClickedButtonIndex(0);
            QCOMPARE(Pasteboard::generalPasteboard()->string(), QStringLiteral("before"));
        }
        QCOMPARE(kitCalls(), 0);
        QVERIFY(!screen->composer());
        QVERIFY(hooks.isEmpty());
    }

    // A user record without its account: the store card keeps the default avatar and shares.
    void storeWithoutAccountShares() {
        ApiFixture fx;
        prepare(fx);
        // Removed only after prepare, which writes the avatar into the account and would fail
        // without one.
        UserInfo::sharedInstance()->setAccount(nullptr);
        open("ShareShopViewController");
        auto *shop = qobject_cast<ShareShopViewController *>(screen);
        QCOMPARE(shop->shopnameView->text(), QStringLiteral("小店"));
        QTest::mouseClick(button(7), Qt::LeftButton);
        QCOMPARE(Pasteboard::generalPasteboard()->string(), QStringLiteral("shop.test/s/42"));
        // Read from the screen directly, since init has left SMS switched off and a click on that
        // button would present nothing.
        QCOMPARE(shop->storeSmsBody(),
                 QStringLiteral("小店，很不错的翠羽坊，来自朋友的推荐，http://shop.test/s/42"));
    }

    // A slogan is the owner's own text, so tags in it must appear as typed. A QLabel left at its
    // automatic format would take this one for rich text and show a bold character instead.
    void storeCard() {
        ApiFixture fx;
        prepare(fx, QStringLiteral("<b>好</b>"));
        open("ShareShopViewController");
        auto *shop = qobject_cast<ShareShopViewController *>(screen);
        QCOMPARE(shop->shopnameView->text(), QStringLiteral("小店"));
        QCOMPARE(shop->sloganView->text(), QStringLiteral("<b>好</b>"));
        QCOMPARE(shop->sloganView->textFormat(), Qt::PlainText);
        // The avatar comes from the server after the screen has opened, hence the wait; the texts
        // are there at once.
        QTRY_VERIFY(!shop->avatarView->pixmap().isNull());
    }

    // The price (not the coupon price), the commission and its line, red over "￥" and the amount.
    void goodsCard() {
        ApiFixture fx;
        prepare(fx);
        open("ShareGoodsViewController");
        auto *share = qobject_cast<ShareGoodsViewController *>(screen);
        QCOMPARE(share->priceLabel->text(), QStringLiteral("￥99.00"));
        QCOMPARE(share->commissionLabel->text(), QStringLiteral("￥12.50"));
        QCOMPARE(share->titleLabel->text(), QStringLiteral("夏季连衣裙"));
        QCOMPARE(share->advertisenameLabel->text(), QStringLiteral("天猫"));
        // This label needs rich text because only part of its line is coloured; commissionLine
        // checks what is put into it.
        QCOMPARE(share->shareLabel->textFormat(), Qt::RichText);
        QTRY_VERIFY(!share->imgView->pixmap().isNull());
    }

    void commissionLine_data() {
        QTest::addColumn<QString>("commission");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("red");
        QTest::newRow("12.50") << "12.50" << QStringLiteral("分享给您的朋友购买，将赚取￥12.50的佣金！")
                               << QStringLiteral("￥12.50");
        // No amount, no lone sign either.
        QTest::newRow("missing") << QString() << QStringLiteral("分享给您的朋友购买，将赚取佣金！")
                                 << QString();
        // Tags in the amount have to be escaped before they go into the label's HTML. Unescaped,
        // they would become formatting and be missing from the plain text compared below.
        QTest::newRow("markup") << "<b>1</b>"
                                << QStringLiteral("分享给您的朋友购买，将赚取￥<b>1</b>的佣金！")
                                << QStringLiteral("￥<b>1</b>");
    }
    void commissionLine() {
        QFETCH(QString, commission);
        QFETCH(QString, line);
        QFETCH(QString, red);
        QLabel label;
        // Static and working on any label, so this test needs no window, server or signed-in user.
        ShareGoodsViewController::setCommissionLine(&label, commission);
        QTextDocument doc;
        // Parsing the label's HTML again lets the words and their colour be checked apart,
        // whatever markup was used to produce them.
        doc.setHtml(label.text());
        QCOMPARE(doc.toPlainText(), line);
        // Collects the text of all red fragments in order. Qt splits a block wherever the format
        // changes, so the red part may come in several pieces.
        QString coloured;
        for (QTextBlock block = doc.begin(); block.isValid(); block = block.next())
            for (auto it = block.begin(); !it.atEnd(); ++it)
                if (it.fragment().charFormat().foreground().color() == QColor(Qt::red))
                    coloured += it.fragment().text();
        // In the row without an amount nothing at all may be red.
        QCOMPARE(coloured, red);
        // Thirteen characters stand before the amount, the comma included, so the sign is at index
        // 13. The check places the red text inside the sentence, which the colour alone would not
        // show.
        if (!red.isEmpty())
            QCOMPARE(line.indexOf(red), 13);
    }

    // One tip per key on every appearance until pressed; the store's and the goods' apart.
    void tips() {
        ApiFixture fx;
        prepare(fx);
        // Whether a tip was pressed is kept in the user defaults, which outlive a screen, so both
        // keys are removed to begin as a new user would.
        UserDefaults::standardUserDefaults()->removeObjectForKey("ShareTips");
        UserDefaults::standardUserDefaults()->removeObjectForKey("ShareGoodsTips");
        open("ShareShopViewController");
        Window *key = Application::sharedApplication()->keyWindow();
        QTRY_VERIFY(TipsView::shownInWindow(key, "ShareTips"));
        // Appearing again does not stack a second tip.
        ui.nav->pushViewController(new ViewController, false);
        // The screen now covered appears a second time when the plain one is popped, which is the
        // moment a duplicate tip could be added.
        ui.nav->popViewControllerAnimated(false);
        QTRY_COMPARE(ui.nav->topViewController(), static_cast<ViewController *>(screen));
        // Counted over the window's children because shownInWindow returns one tip and could not
        // tell one from two. Each comparison adds 1 or 0.
        int shown = 0;
        for (TipsView *tip : key->findChildren<TipsView *>())
            shown += tip->key == "ShareTips";
        QCOMPARE(shown, 1);
        // Pressing the tip's button has two effects, checked next: the tip leaves the window at
        // once, and its key is stored as true.
        QTest::mouseClick(TipsView::shownInWindow(key, "ShareTips")->button.data(), Qt::LeftButton);
        QVERIFY(!TipsView::shownInWindow(key, "ShareTips"));
        QVERIFY(UserDefaults::standardUserDefaults()->boolForKey("ShareTips"));

        // The goods screen still has its own tip; the store's stays away.
        ui.nav->popViewControllerAnimated(false);
        // Not done through open, which would show a new window; the point is to stay in the one
        // where the store's tip was pressed. The goods are again set before the push.
        auto *goodsScreen = ui.make<ShareGoodsViewController>("ShareGoodsViewController");
        goodsScreen->setGoods(goods);
        ui.nav->pushViewController(goodsScreen, false);
        QTRY_VERIFY(TipsView::shownInWindow(key, "ShareGoodsTips"));
        QVERIFY(!TipsView::shownInWindow(key, "ShareTips"));
        // The store screen has been popped, so the member is moved on to the screen now shown.
        screen = goodsScreen;
    }
};

// The include after this line brings in moc's output, which a class with Q_OBJECT defined in a
// source file needs in the same file.
SF_TEST_MAIN(TestShareScreens)
#include "tst_share_screens.moc"

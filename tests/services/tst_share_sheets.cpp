#include <QLabel>
#include <QTest>

#include "platform/kits/KitStandIn.h"
#include "platform/kits/QQApiInterface.h"
#include "platform/kits/WXApi.h"
#include "platform/kits/WeiboSDK.h"
#include "platform/system/Pasteboard.h"
#include "platform/ui/Animation.h"
#include "platform/ui/MessageComposeViewController.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "services/HDShareActionView.h"
#include "services/Huodong.h"
#include "services/ShareActionView.h"
#include "services/ShareButton.h"
#include "services/TShare.h"
#include "support/Screenshot.h"
#include "support/TestMain.h"
#include "widgets/ActionView.h"
#include "widgets/HUD.h"
#include "widgets/RButton.h"

// Holds one shareSaved signal, with its four strings in signal order. The defaulted comparison
// lets a case check a whole report, or a list of them, in one step.
struct Hook {
    QString itemid, title, imgurl, shareto;
    bool operator==(const Hook &) const = default;
};
Q_DECLARE_METATYPE(Hook)

class TestShareSheets : public QObject {
    Q_OBJECT
    Window *m_window = nullptr;
    // Handed to the activity sheet as its controller; the message composer is presented on it.
    ViewController *m_root = nullptr;
    QList<Hook> m_hooks;
    // Sheets receive a pointer to this object, so it is a member and outlives the case that opened
    // them.
    Huodong m_huodong;

    // The activity and the controller are set before the sheet is shown. The ActionView is not
    // returned; callers reach it through content->actionView and dismiss it at the end of the
    // case.
    HDShareActionView *openActivitySheet() {
        HDShareActionView *content = HDShareActionView::instanceHDShareActionView();
        content->setHuodong(&m_huodong);
        content->setVc(m_root);
        auto *sheet = new ActionView(content);
        sheet->show();
        return content;
    }

    void press(QAbstractButton *button) { QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(30, 30)); }

private slots:
    void initTestCase() {
        // Set before any sheet opens, so slides take no time. Cases still wait for the final
        // position instead of assuming it.
        Animation::setScale(0);
        m_window = new Window;
        m_root = new ViewController;
        m_window->setRootViewController(m_root);
        m_window->makeKeyAndVisible();
        m_huodong.setId("h1");
        // The short and long titles differ on purpose: the saved report carries the short one and
        // the message sent to a kit the long one, so a mix-up fails.
        m_huodong.setTitle(QStringLiteral("短标题"));
        m_huodong.setLtitle(QStringLiteral("长标题"));
        m_huodong.setContent(QStringLiteral("描述"));
        m_huodong.setShareimgurl("");
        m_huodong.setShareurl("http://web.test/kbh/kbhdetail.htm?method=share&id=h1");
        // Connected once for the run, because TShare::allShares() is shared. A connection per case
        // would record every share several times.
        connect(TShare::allShares(), &TShare::shareSaved, this,
                [this](const QString &a, const QString &b, const QString &c, const QString &d) {
                    m_hooks << Hook{a, b, c, d};
                });
    }

    // The window goes first, while the controller it displays still exists.
    void cleanupTestCase() {
        delete m_window;
        delete m_root;
    }

    // The reset comes before the installed flags so that it cannot clear them. Texting starts
    // switched off, and the case that needs it turns it on itself.
    void init() {
        KitStandIn::resetAll();
        for (KitStandIn *kit : {WXApi::standIn(), QQApiInterface::standIn(), WeiboSDK::standIn()})
            kit->setInstalled(true);
        MessageComposeViewController::setCanSendText(false);
        m_hooks.clear();
    }

    // Fixes the order the other cases index by: positions 0 to 4 are the channels, 5 is the text
    // message and 6 is copy, tagged 1000 to 1006.
    void activitySheetLooks() {
        HDShareActionView *content = openActivitySheet();
        QCOMPARE(content->arrBtn.size(), 7);
        QList<int> tags;
        for (ShareButton *b : content->arrBtn)
            tags << b->tag();
        QCOMPARE(tags, (QList<int>{1000, 1001, 1002, 1003, 1004, 1005, 1006}));
        QTRY_COMPARE(content->geometry(), content->actionView->actionRect2); // slid in
        // Taken after the wait above, so the picture shows the sheet at rest.
        saveScreenshot(m_window, "share_activity_sheet");
        content->actionView->dismiss();
    }

    // Each button sends to exactly one channel with the activity's texts.
    void activityChannels_data() {
        // The op column joins the kit's name and the expected call with a colon. A scene of -1
        // means that the channel has none to check.
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("op");
        QTest::addColumn<int>("scene");
        QTest::addColumn<QString>("shareto");
        // Chat and timeline use the same WeChat call, so only the scene, 0 or 1, tells them apart.
        QTest::newRow("1000 chat") << 0 << "wechat:sendReq" << 0 << "weixin";
        QTest::newRow("1001 timeline") << 1 << "wechat:sendReq" << 1 << "wxfriends";
        QTest::newRow("1002 qq") << 2 << "qq:sendReq" << -1 << "qq";
        QTest::newRow("1003 qzone") << 3 << "qq:SendReqToQZone" << -1 << "qzone";
        QTest::newRow("1004 weibo") << 4 << "weibo:sendMessage" << -1 << "sina";
    }

    void activityChannels() {
        QFETCH(int, index);
        QFETCH(QString, op);
        QFETCH(int, scene);
        QFETCH(QString, shareto);
        HDShareActionView *content = openActivitySheet();
        press(content->arrBtn[index]);
        const QString kitName = op.section(':', 0, 0);
        const QString call = op.section(':', 1);
        // Wait for the saved report before looking at the kits; it marks the share as done.
        QTRY_COMPARE(m_hooks.size(), 1);
        QCOMPARE(m_hooks[0], (Hook{"h1", QStringLiteral("短标题"), "", shareto}));
        // Counts the sends over all three kits, not just the expected one, so a share that goes to
        // a second channel or goes out twice fails the final count of 1. Other recorded calls are
        // ignored.
        int sends = 0;
        for (KitStandIn *kit : {WXApi::standIn(), QQApiInterface::standIn(), WeiboSDK::standIn()})
            for (const KitCall &c : kit->calls())
                if (c.op == "sendReq" || c.op == "SendReqToQZone" || c.op == "sendMessage") {
                    ++sends;
                    QCOMPARE(kit->name(), kitName);
                    QCOMPARE(c.op, call);
                    // Weibo gets a single text, the description followed directly by the address.
                    // The other kits get title, description and address as separate arguments.
                    if (kitName == "weibo") {
                        QCOMPARE(c.args.value("text").toString(),
                                 QStringLiteral("描述") + m_huodong.shareurl());
                    } else {
                        QCOMPARE(c.args.value("title").toString(), QStringLiteral("长标题"));
                        QCOMPARE(c.args.value("description").toString(), QStringLiteral("描述"));
                        QCOMPARE(c.args.value(kitName == "qq" ? "url" : "webpageUrl").toString(),
                                 m_huodong.shareurl());
                    }
                    if (scene >= 0)
                        QCOMPARE(c.args.value("scene").toInt(), scene);
                }
        QCOMPARE(sends, 1);
        content->actionView->dismiss();
    }

    // Copying does not count as a share: the address goes to the pasteboard and a notice appears,
    // but no report is saved.
    void copyPutsTheLinkOnThePasteboard() {
        HDShareActionView *content = openActivitySheet();
        press(content->arrBtn[6]);
        QCOMPARE(Pasteboard::generalPasteboard()->string(), m_huodong.shareurl());
        QCOMPARE(HUD::sharedInstance()->labelText(), QStringLiteral("链接复制成功！"));
        QVERIFY(m_hooks.isEmpty());
        content->actionView->dismiss();
    }

    // Relies on init having switched texting off: the press must be ignored, with no composer
    // presented.
    void smsWithoutTextingDoesNothing() {
        HDShareActionView *content = openActivitySheet();
        press(content->arrBtn[5]);
        QVERIFY(!m_root->presentedViewController());
        content->actionView->dismiss();
    }

    void smsHookOnlyWhenSent_data() {
        QTest::addColumn<bool>("send");
        QTest::newRow("sent") << true;
        QTest::newRow("cancelled") << false;
    }

    // A report is saved only if the user really sends. Cancelling closes the composer in the same
    // way but must leave m_hooks empty.
    void smsHookOnlyWhenSent() {
        QFETCH(bool, send);
        MessageComposeViewController::setCanSendText(true);
        HDShareActionView *content = openActivitySheet();
        press(content->arrBtn[5]);
        auto *compose = qobject_cast<MessageComposeViewController *>(m_root->presentedViewController());
        QVERIFY(compose);
        QCOMPARE(compose->title(), QStringLiteral("短信分享"));
        QCOMPARE(compose->body(),
                 QStringLiteral("很不错的翠羽坊活动，来自朋友的推荐，") + m_huodong.shareurl());
        if (send)
            compose->send();
        else
            compose->cancel();
        // The outcome is compared only after the composer has gone, so that a late report is not
        // missed.
        QTRY_VERIFY(!m_root->presentedViewController());
        // The channel name is spelled "msm" in the saved report, and the comparison needs exactly
        // that.
        const QList<Hook> expected =
            send ? QList<Hook>{Hook{"h1", QStringLiteral("短标题"), "", "msm"}} : QList<Hook>{};
        QCOMPARE(m_hooks, expected);
        content->actionView->dismiss();
    }

    // The button column is the number in the member's name and the index column is what the sheet
    // reports. Cancel is b5 and reports 0, so the buttons after it report one less than their
    // number: b6 gives 5 and b7 gives 6.
    void appSheetReportsItsButton_data() {
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("index");
        QTest::newRow("wechat") << 1 << 1;
        QTest::newRow("timeline") << 2 << 2;
        QTest::newRow("qq") << 3 << 3;
        QTest::newRow("qzone") << 4 << 4;
        QTest::newRow("weibo") << 6 << 5;
        QTest::newRow("sms") << 7 << 6;
        QTest::newRow("cancel") << 5 << 0;
    }

    void appSheetReportsItsButton() {
        QFETCH(int, button);
        QFETCH(int, index);
        ShareActionView *content = ShareActionView::instanceShareActionView();
        auto *sheet = new ActionView(content);
        QList<QVariant> seen;
        // Connected before the sheet is shown, so no report can be missed.
        connect(sheet, &ActionView::clickIndexChanged, this, [&](const QVariant &v) { seen << v; });
        sheet->show();
        QCOMPARE(content->b1->label()->text(), QStringLiteral("微信"));
        QCOMPARE(content->b2->label()->text(), QStringLiteral("朋友圈"));
        QCOMPARE(content->b4->label()->text(), QStringLiteral("QQ空间"));
        QCOMPARE(content->b6->label()->text(), QStringLiteral("微博"));
        QCOMPARE(content->b7->label()->text(), QStringLiteral("短信"));
        QCOMPARE(content->b5->text(), QStringLiteral("取        消"));
        QVERIFY(!content->b1->imageView()->pixmap().isNull());
        // The look is the same in every row, so one picture from the first row is enough.
        if (button == 1) {
            HUD::finished1();
            QTRY_COMPARE(content->geometry(), sheet->actionRect2); // slid in
            saveScreenshot(m_window, "share_app_sheet");
        }
        // The list is in name order and the numbers start at 1, hence the minus one: button 6
        // takes position 5, which is b6.
        QAbstractButton *target = QList<QAbstractButton *>{content->b1, content->b2, content->b3, content->b4,
                                                           content->b5, content->b6, content->b7}[button - 1];
        QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(10, 10));
        // Comparing the whole list also catches a press that reports twice or not at all.
        QCOMPARE(seen, QList<QVariant>{index});
    }
};

SF_TEST_MAIN(TestShareSheets)
#include "tst_share_sheets.moc"

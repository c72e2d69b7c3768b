#include <QJsonDocument>
#include <QTest>

#include "BuildSettings.h"
#include "framework/AppSettings.h"
#include "framework/UserInfo.h"
#include "platform/kits/KitStandIn.h"
#include "platform/kits/TaeSDK.h"
#include "platform/ui/AlertView.h"
#include "services/ALBug.h"
#include "services/Huodong.h"
#include "services/Product.h"
#include "services/Push.h"
#include "services/Share.h"
#include "support/TestMain.h"
#include "widgets/Palette.h"

namespace {
// JSON written with single quotes.
QJsonObject json(const char *text) {
    // Swaps every single quote, so a value written this way cannot contain an apostrophe. Text
    // that does not parse gives an empty object and no error, so a typo shows up only as missing
    // fields.
    return QJsonDocument::fromJson(QByteArray(text).replace('\'', '"')).object();
}

// Only the member and site ids vary; the open id and token are fixed. An empty memberid gives a
// user who is signed in but has no member id, which missingIdsShowAMessage relies on.
void signIn(const QString &memberid, const QString &siteid) {
    UserInfo::initModelFromDictionary(QJsonObject{
        {"openinfo", QJsonObject{{"openid", "o1"}, {"accesstoken", "tok"}}},
        {"site", QJsonObject{{"siteid", siteid}}},
        {"account", QJsonObject{{"memberid", memberid}}},
    });
}
} // namespace

class TestRecords : public QObject {
    Q_OBJECT
private slots:
    // The addresses expected in activityFromPush_data start with this host.
    void initTestCase() { AppSettings::setWebHost("web.test"); }
    // Runs before each data row as well. Without the clear, the "nobody signed in" rows would
    // still see the user of the row before.
    void init() {
        UserInfo::clear();
        KitStandIn::resetAll();
        AlertView::dismissAll();
    }

    // The reply mixes JSON types on purpose: the number 12 must read as the text "12", and both 1
    // and true must set a flag.
    void productFromReplyAndBack() {
        Product *p = Model::initModelFromDictionary<Product>(
            json("{'openiid':'AAx','itemid':12,'title':'T','price':'9.90','added':1,'promise':true, "
                 "'commission':'1.20','commissionrate':'5.5','advuid':'taobao','volume':'0'}"),
            this);
        QVERIFY(p);
        QCOMPARE(p->itemid(), QString("12"));
        QCOMPARE(p->price(), QString("9.90"));
        QVERIFY(p->added());
        QVERIFY(p->promise());
        // A reply without a flag leaves it false.
        QVERIFY(!p->collected());
        QVERIFY(!p->cashondelivery());
        p->setIsLock(true);
        // This field is not in the reply, so finding it in the copy shows that the round trip
        // keeps values set later by the app.
        p->setAdvertisename(QStringLiteral("平台"));
        Product *back = Model::fromJsonText<Product>(p->toJsonText(), this);
        QVERIFY(back);
        // The lock is the app's own state and is never archived.
        QVERIFY(!p->toJson().contains("isLock"));
        QVERIFY(!back->isLock());
        QCOMPARE(back->advertisename(), QStringLiteral("平台"));
        QCOMPARE(back->commission(), QString("1.20"));
        QCOMPARE(back->openiid(), QString("AAx"));
    }

    // Fields the JSON names are copied as text, and those it leaves out, such as bId and keyword,
    // stay empty.
    void recordsCarryTextFields() {
        Share *s = Model::initModelFromDictionary<Share>(
            json("{'uuid':'5','imgsrc':'http://i','title':'t','sharetime':'2015-01-01','shareto':'qq'}"),
            this);
        QCOMPARE(s->shareto(), QString("qq"));
        QCOMPARE(s->sharetime(), QString("2015-01-01"));
        Push *push = Model::initModelFromDictionary<Push>(json("{'pType':'7','dId':'9'}"), this);
        QCOMPARE(push->pType(), QString("7"));
        QCOMPARE(push->dId(), QString("9"));
        QVERIFY(push->bId().isEmpty());
        QVERIFY(push->keyword().isEmpty());
    }

    // Each row lists the share address and the page address for one id. They differ only in the
    // method=share parameter.
    void activityFromPush_data() {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("share");
        QTest::addColumn<QString>("page");
        QTest::newRow("signed in")
            << true << "31"
            << "http://web.test/kbh/kbhdetail.htm?method=share&id=31&memberid=m8&siteid=s3"
            << "http://web.test/kbh/kbhdetail.htm?id=31&memberid=m8&siteid=s3";
        // The id "3&x=1" must become 3%26x%3D1. Put in unencoded, its tail would read as a
        // separate parameter x.
        QTest::newRow("id is encoded")
            << true << "3&x=1"
            << "http://web.test/kbh/kbhdetail.htm?method=share&id=3%26x%3D1&memberid=m8&siteid=s3"
            << "http://web.test/kbh/kbhdetail.htm?id=3%26x%3D1&memberid=m8&siteid=s3";
        // With no user, the member and site ids appear as the literal text (null), and the
        // addresses are still built.
        QTest::newRow("nobody signed in")
            << false << "31"
            << "http://web.test/kbh/kbhdetail.htm?method=share&id=31&memberid=(null)&siteid=(null)"
            << "http://web.test/kbh/kbhdetail.htm?id=31&memberid=(null)&siteid=(null)";
    }

    void activityFromPush() {
        QFETCH(bool, signedIn);
        QFETCH(QString, id);
        QFETCH(QString, share);
        QFETCH(QString, page);
        if (signedIn)
            signIn("m8", "s3");
        // Two titles are mapped: dLTitle becomes ltitle and dTitle2 becomes title. The dTitle
        // value is there to show that it does not end up in either.
        QJsonObject payload = json("{'pType':'7','dLTitle':'L','dTitle2':'S','dImgurl':'i','dSimgurl':'si', "
                                   "'dDate':'d','dContent':'c','dTitle':'unused'}");
        // The id is inserted as a value, not written into the JSON text, because it changes with
        // the row.
        payload.insert("dId", id);
        Push *push = Model::initModelFromDictionary<Push>(payload, this);
        Huodong hd;
        hd.setCommrate("stale");
        hd.loadWithPush(push);
        QCOMPARE(hd.ltitle(), QString("L"));
        QCOMPARE(hd.title(), QString("S"));
        QCOMPARE(hd.imageurl(), QString("i"));
        QCOMPARE(hd.shareimgurl(), QString("si"));
        QCOMPARE(hd.hddate(), QString("d"));
        QCOMPARE(hd.content(), QString("c"));
        QCOMPARE(hd.id(), id);
        QCOMPARE(hd.shareurl(), share);
        QCOMPARE(hd.linkurl(), page);
        QVERIFY(hd.status().isEmpty());
    }

    // The match on "taobao" is exact and case-sensitive: it gives item type 1, while "Taobao",
    // "jd" and a missing value all give 2.
    void affiliateTagAndItemType_data() {
        QTest::addColumn<QString>("advuid");
        QTest::addColumn<int>("itemType");
        QTest::newRow("taobao") << "taobao" << 1;
        QTest::newRow("letter case differs") << "Taobao" << 2;
        QTest::newRow("other platform") << "jd" << 2;
        QTest::newRow("absent") << QString() << 2;
    }

    void affiliateTagAndItemType() {
        QFETCH(QString, advuid);
        QFETCH(int, itemType);
        signIn("m8", "s3");
        TaeSDK::standIn()->setInstalled(true);
        Product p;
        p.setOpeniid("AAx");
        p.setAdvuid(advuid);
        p.setCommission("1.20");
        p.setCommissionrate("5.50");
        // The tag joins the member id, ksh, the commission and the rate with underscores, here
        // m8_ksh_1.20_5.50. The amounts stay text, so the trailing zeros survive.
        ALBug::showItemDetailByProduct(&p, this);
        const QVariantMap page = TaeSDK::standIn()->lastCall("showTaoKeItemDetailByOpenId").args;
        QCOMPARE(page.value("itemId").toString(), QString("AAx"));
        QCOMPARE(page.value("itemType").toInt(), itemType);
        QCOMPARE(page.value("isNeedPush").toBool(), false);
        QCOMPARE(page.value("appTag").toString(), QString("m8_ksh_1.20_5.50"));
        QCOMPARE(page.value("pid").toString(), QString(BuildSettings::affiliateId));
        QCOMPARE(page.value("titleColor").value<QColor>(), QColor(Qt::white));
        QCOMPARE(page.value("barTintColor").value<QColor>(), Palette::orange);
        // The tag goes to the kit in two places, as an argument of the page call above and as a
        // setting on the shared SDK object; both must agree.
        QCOMPARE(TaeSDK::sharedInstance()->appTag(), QString("m8_ksh_1.20_5.50"));
        QVERIFY(!AlertView::lastAlert());
    }

    // An unset commission or rate is written as (null), so the tag always keeps its four parts.
    void tagWithoutCommissionStillOpens() {
        signIn("m8", "s3");
        Product p;
        p.setOpeniid("AAx");
        QCOMPARE(ALBug::affiliateTag("m8", &p), QString("m8_ksh_(null)_(null)"));
    }

    // A page that would earn nothing (no member id) or show nothing (no item id) is not opened.
    void missingIdsShowAMessage_data() {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QString>("openiid");
        QTest::newRow("nobody signed in") << false << "AAx";
        QTest::newRow("member id empty") << true << "AAx";
        QTest::newRow("no item id") << true << "";
    }

    // Any missing id must end in an alert before the kit is touched: neither the page call nor the
    // setAppTag call may be recorded.
    void missingIdsShowAMessage() {
        QFETCH(bool, signedIn);
        QFETCH(QString, openiid);
        // The row's name selects the empty member id, so renaming that row means changing this
        // string too.
        if (signedIn)
            signIn(QTest::currentDataTag() == QByteArray("member id empty") ? "" : "m8", "s3");
        Product p;
        p.setOpeniid(openiid);
        ALBug::showItemDetailByProduct(&p, this);
        QVERIFY(TaeSDK::standIn()->calls("showTaoKeItemDetailByOpenId").isEmpty());
        QVERIFY(TaeSDK::standIn()->calls("setAppTag").isEmpty());
        QVERIFY(AlertView::lastAlert());
        QCOMPARE(AlertView::lastAlert()->title(), QStringLiteral("提示"));
    }
};

SF_TEST_MAIN(TestRecords)
#include "tst_records.moc"

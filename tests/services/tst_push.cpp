#include <QJsonDocument>
#include <QPointer>
#include <QTest>

#include "framework/Response.h"
#include "framework/SceneModel.h"
#include "platform/kits/GexinSdk.h"
#include "platform/kits/KitStandIn.h"
#include "platform/store/UserDefaults.h"
#include "platform/system/NotificationCenter.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "services/GetuiSDK.h"
#include "services/Push.h"
#include "services/PushRequest.h"
#include "services/PushViewModel.h"
#include "support/ApiFixture.h"
#include "support/TestMain.h"

class TestPush : public QObject {
    Q_OBJECT
    QList<Notification> m_posted;
    // Stands for this test in the one registration made by initTestCase, so it has to live as long
    // as the test object.
    QObject m_observer;

private slots:
    // Runs once before the first case, so one delivered payload adds one entry and the size checks
    // of 1 hold. The cases depend on init to empty the list.
    void initTestCase() {
        NotificationCenter::defaultCenter()->addObserver(&m_observer, "receivePushMessage",
                                                         [this](const Notification &n) { m_posted << n; });
    }

    // Runs before every case and every data row. The reset comes first so that it cannot undo the
    // installed flag and the scripted answer set after it.
    void init() {
        KitStandIn::resetAll();
        GexinSdk::standIn()->setInstalled(true);
        GexinSdk::standIn()->setAnswer("clientId", "cid-1");
        // The stored id outlives a GetuiSDK object. Left in place, a "cid-1" from an earlier case
        // would satisfy the stored-id checks without anything having been written.
        UserDefaults::standardUserDefaults()->removeObjectForKey("clientId");
        AlertView::dismissAll();
        m_posted.clear();
    }

    void launchStartsRegistersAndClears() {
        // Starts from 5 so that the 0 expected below shows that launching cleared the badge.
        Application::sharedApplication()->setApplicationIconBadgeNumber(5);
        GetuiSDK push;
        push.didFinishLaunchingWithOptions({});
        QVERIFY(push.gexinPusher());
        const QVariantMap created = GexinSdk::standIn()->lastCall("createSdkWithAppId").args;
        QCOMPARE(created.value("appVersion").toString(), QString("0.0.0"));
        QVERIFY(Application::sharedApplication()->isRegisteredForRemoteNotifications());
        QCOMPARE(Application::sharedApplication()->applicationIconBadgeNumber(), 0);
        // Wait for the id first: the stored copy on the next line can only be compared once the
        // kit has answered.
        QTRY_COMPARE(push.clientId(), QString("cid-1"));
        QCOMPARE(UserDefaults::standardUserDefaults()->stringForKey("clientId"), QString("cid-1"));
    }

    // With the kit not installed, launching ends without a pusher, and deliverPayload returns
    // false because no client is there to take the payload.
    void unavailableServiceLeavesItStopped() {
        GexinSdk::standIn()->setInstalled(false);
        GetuiSDK push;
        push.didFinishLaunchingWithOptions({});
        QVERIFY(!push.gexinPusher());
        QVERIFY(!GexinSdk::deliverPayload("p", "{}"));
    }

    // Covers both directions of the text form. Eight bytes print as two groups of four inside
    // angle brackets, and tokenText drops the brackets and the space to give 16 hex digits.
    void deviceToken() {
        QCOMPARE(GetuiSDK::tokenText("<0a1b2c3d 4e5f6071>"), QString("0a1b2c3d4e5f6071"));
        QCOMPARE(GetuiSDK::tokenDescription(QByteArray::fromHex("0a1b2c3d4e5f6071")),
                 QString("<0a1b2c3d 4e5f6071>"));
        GetuiSDK push;
        // Known before the client registers: handed over once the client id comes.
        push.didRegisterForRemoteNotificationsWithDeviceToken(QByteArray::fromHex("0a1b2c3d4e5f6071"));
        QCOMPARE(push.deviceToken(), QString("0a1b2c3d4e5f6071"));
        push.startSdkWith("a", "k", "s");
        QTRY_COMPARE(push.clientId(), QString("cid-1"));
        QCOMPARE(GexinSdk::current()->deviceToken(), QString("0a1b2c3d4e5f6071"));
        // A failed registration also goes to the kit, as an empty token in place of the one handed
        // over above.
        push.didFailToRegisterForRemoteNotificationsWithError("no");
        QCOMPARE(GexinSdk::standIn()->lastCall("registerDeviceToken").args.value("deviceToken").toString(),
                 QString(""));
    }

    // Going to the background drops the client and the id in memory but keeps the stored id.
    // Becoming active builds a new client from the app id of the first start, "a", and asks for
    // the id again.
    void backgroundForgetsAndRelearnsTheClientId() {
        GetuiSDK push;
        push.startSdkWith("a", "k", "s");
        QTRY_COMPARE(push.clientId(), QString("cid-1"));
        push.didEnterBackground();
        QVERIFY(!push.gexinPusher());
        QVERIFY(push.clientId().isEmpty());
        QCOMPARE(UserDefaults::standardUserDefaults()->stringForKey("clientId"), QString("cid-1"));
        // A different answer proves that the id is fetched afresh; with "cid-1" again, a copy read
        // back from the defaults would look the same.
        GexinSdk::standIn()->setAnswer("clientId", "cid-2");
        push.didBecomeActive();
        QCOMPARE(GexinSdk::standIn()->lastCall("createSdkWithAppId").args.value("appId").toString(),
                 QString("a"));
        QTRY_COMPARE(push.clientId(), QString("cid-2"));
        QCOMPARE(UserDefaults::standardUserDefaults()->stringForKey("clientId"), QString("cid-2"));
        // A second start while running makes no second client.
        push.startSdkWith("b", "k", "s");
        // The two calls are the first start and the return from the background; the start with "b"
        // adds none.
        QCOMPARE(GexinSdk::standIn()->calls("createSdkWithAppId").size(), 2);
    }

    // Each row gives the raw payload, whether it should yield a record, and the fields that record
    // must hold. Fields left out of the map are expected to be empty.
    void payloads_data() {
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<bool>("hasRecord");
        QTest::addColumn<QVariantMap>("fields");
        QTest::newRow("order") << QByteArray("{\"pType\":\"1\"}") << true << QVariantMap{{"pType", "1"}};
        QTest::newRow("notice") << QByteArray("{\"pType\":\"2\",\"bId\":\"77\"}") << true
                                << QVariantMap{{"pType", "2"}, {"bId", "77"}};
        QTest::newRow("update")
            << QByteArray("{\"pType\":\"4\",\"version\":\"2.0\",\"title\":\"T\",\"content\":\"C\"}") << true
            << QVariantMap{{"pType", "4"}, {"version", "2.0"}, {"title", "T"}, {"content", "C"}};
        QTest::newRow("activity, two keys") << QByteArray("{\"pType\":\"7\",\"dId\":\"9\"}") << true
                                            << QVariantMap{{"pType", "7"}, {"dId", "9"}};
        // The type is the JSON number 9 here but text in the other rows; the record must give "9"
        // either way.
        QTest::newRow("taobao list") << QByteArray("{\"pType\":9,\"categoryid\":\"3\",\"sortfield\":\"s\","
                                                   "\"advuid\":\"taobao\",\"keyword\":\"k\"}")
                                     << true
                                     << QVariantMap{{"pType", "9"},
                                                    {"categoryid", "3"},
                                                    {"sortfield", "s"},
                                                    {"advuid", "taobao"},
                                                    {"keyword", "k"}};
        // None of the last three payloads is a JSON object, so they are still announced but carry
        // a null record.
        QTest::newRow("plain text") << QByteArray("hello") << false << QVariantMap{};
        QTest::newRow("json array") << QByteArray("[1,2]") << false << QVariantMap{};
        QTest::newRow("no data") << QByteArray() << false << QVariantMap{};
    }

    void payloads() {
        QFETCH(QByteArray, payload);
        QFETCH(bool, hasRecord);
        QFETCH(QVariantMap, fields);
        GetuiSDK push;
        push.startSdkWith("a", "k", "s");
        // Delivery needs only a started client: there is no wait for the client id here.
        QVERIFY(GexinSdk::deliverPayload("pay-1", payload));
        QCOMPARE(push.payloadId(), QString("pay-1"));
        QCOMPARE(m_posted.size(), 1);
        const PushRecord record = m_posted[0].object.value<PushRecord>();
        QCOMPARE(record != nullptr, hasRecord);
        if (!record)
            return;
        // Checks the full list, so a value landing in the wrong field is caught too. A name
        // missing from the map gives an invalid QVariant, whose text is empty. In the "order" row
        // pType must be "1" and the other 21 fields must be empty.
        const QStringList all{"pType",      "oType",     "oTitle",  "oContent", "bTitle",  "bContent",
                              "bId",        "title",     "content", "version",  "dId",     "dTitle",
                              "dContent",   "dLTitle",   "dImgurl", "dDate",    "dTitle2", "dSimgurl",
                              "categoryid", "sortfield", "advuid",  "keyword"};
        for (const QString &name : all)
            QCOMPARE(record->property(name.toLatin1()).toString(), fields.value(name).toString());
    }

    // A receiver keeps its record while later messages arrive; the record goes with the last
    // receiver that holds it.
    void receiversOwnTheirRecords() {
        GetuiSDK push;
        push.startSdkWith("a", "k", "s");
        QVERIFY(GexinSdk::deliverPayload("pay-1", "{\"pType\":\"1\"}"));
        QCOMPARE(m_posted.size(), 1);
        // Taking the entry out of the list leaves this variable as the test's only hold on the
        // record. A copy left in m_posted would keep it alive past the reset below.
        PushRecord first = m_posted.takeFirst().object.value<PushRecord>();
        QVERIFY(first);
        // QPointer does not own the record; it turns null when the object is destroyed, which
        // makes the lifetime visible.
        QPointer<Push> watch = first.get();
        QVERIFY(GexinSdk::deliverPayload("pay-2", "{\"pType\":\"2\"}"));
        // Deferred deletes normally wait for the event loop. Running them now exposes a record
        // that was scheduled for deletion when the second message came in.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(watch);
        QCOMPARE(first->pType(), QString("1"));
        QCOMPARE(m_posted.value(0).object.value<PushRecord>()->pType(), QString("2"));
        // Dropping the last hold must destroy the record at once, with no event loop turn in
        // between.
        first.reset();
        QVERIFY(!watch);
    }

    // Uses both entry points, with and without the content-available flag. After the two calls the
    // badge is down from 3 to 0, and nothing was posted although both maps hold a payload.
    void remoteNotificationsBuildNoRecord() {
        GetuiSDK push;
        Application::sharedApplication()->setApplicationIconBadgeNumber(3);
        push.didReceiveRemoteNotification({{"payload", "x"}});
        push.didReceiveRemoteNotificationWithBlock(
            {{"payload", "x"}, {"aps", QVariantMap{{"content-available", 1}}}});
        QCOMPARE(Application::sharedApplication()->applicationIconBadgeNumber(), 0);
        QVERIFY(m_posted.isEmpty());
    }

    // Sends the same request object twice, first to a scripted success and then to a refusal, so
    // the second outcome must replace the first in pushResponse. Each reply is scripted before the
    // send that it answers.
    void clientIdRequest() {
        ApiFixture fx;
        fx.signIn();
        auto *vm = SceneModel::create<PushViewModel>(this);
        fx.api.script("/dt/getui/v1", FakeReply::ok());
        vm->pushRequest()->setClientid("cid-1");
        vm->SEND_ACTION(vm->pushRequest());
        QVERIFY(ApiFixture::waitForOutcome(vm->pushRequest()));
        QVERIFY(vm->pushResponse()->success());
        const FakeRequest got = fx.api.lastRequest("/dt/getui/v1");
        QCOMPARE(got.field("clientid"), QString("cid-1"));

        fx.api.script("/dt/getui/v1", FakeReply::refuse(5, QStringLiteral("失败了")));
        vm->SEND_ACTION(vm->pushRequest());
        QVERIFY(ApiFixture::waitForOutcome(vm->pushRequest()));
        QVERIFY(!vm->pushResponse()->success());
        QCOMPARE(vm->msg(), QStringLiteral("失败了"));
        // The refusal text has to show up twice: in the view model's msg and in an alert on
        // screen.
        QVERIFY(AlertView::lastAlert());
        QCOMPARE(AlertView::lastAlert()->message(), QStringLiteral("失败了"));
    }
};

SF_TEST_MAIN(TestPush)
#include "tst_push.moc"

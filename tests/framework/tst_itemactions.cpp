/*
 * Checks that ItemActions runs one call per item key: different keys run side by side, and a key
 * already running or blank is turned away. The view model's add() uses the item id both as key and
 * as request field, and each finished signal is stored as an Outcome, so a mix-up between calls
 * shows as a mismatch. The scripted echo() answers with the item it was asked for and holds back
 * "slow", which lets a test fix the order of replies. Each test deletes its view model itself,
 * before the fixture goes out of scope.
 */
#include <QSignalSpy>
#include <QTest>

#include "framework/BaseRequest.h"
#include "framework/BaseViewModel.h"
#include "framework/ItemActions.h"
#include "framework/Response.h"
#include "support/ApiFixture.h"
#include "support/TestMain.h"

namespace {
const QString kPath = "/dt/shop/item/add/v1";

class ItemRequest : public BaseRequest {
    Q_OBJECT
    SF_FIELD(QString, itemid, setItemid)
public:
    using BaseRequest::BaseRequest;
    void loadRequest() override {
        BaseRequest::loadRequest();
        setPATH(kPath);
    }
    QString sign() override { return signTokenForm(); }
};

class ItemViewModel : public BaseViewModel {
    Q_OBJECT
public:
    using BaseViewModel::BaseViewModel;
    ItemActions *adds = nullptr;
    // What each outcome said: the key it came with, the item its request was for, success, msg.
    struct Outcome {
        // Plain copies of what the signal brought, so the tests can read them later without
        // depending on how long request and response live.
        QString key, itemid;
        bool success;
        QString msg;
        QVariant errorcode;
    };
    QList<Outcome> outcomes;

    // Returns what send() says: true if the call was started, false for a blank key or one that is
    // still running.
    bool add(const QString &itemid) {
        auto *request = Request::create<ItemRequest>();
        request->setItemid(itemid);
        return adds->send(itemid, request);
    }

protected:
    void loadSceneModel() override {
        BaseViewModel::loadSceneModel();
        adds = new ItemActions(this);
        connect(adds, &ItemActions::finished, this,
                [this](const QString &key, Request *request, Response *response) {
                    // The cast holds because add() is the only sender on this object, and it sends
                    // nothing but ItemRequest.
                    outcomes << Outcome{key, static_cast<ItemRequest *>(request)->itemid(),
                                        response->success(), response->msg(), response->errorcode()};
                });
    }
};

// Answers each add with the item it was for; the answer for "slow" waits for a release.
FakeReply echo(const FakeRequest &r) {
    // Works on the fields of the request received, so the message names the item the server saw:
    // "fast" gives "已添加fast".
    const FakeReply reply = FakeReply::ok({{"itemid", r.field("itemid")}}, "已添加" + r.field("itemid"));
    return r.field("itemid") == "slow" ? reply.held() : reply;
}
} // namespace

class TestItemActions : public QObject {
    Q_OBJECT
private slots:
    void anotherItemNeverAbortsARunningOne() {
        ApiFixture fx;
        fx.signIn();
        fx.api.script(kPath, echo);
        auto *vm = SceneModel::create<ItemViewModel>(this);
        // Starts listening before the first add, so the very first change to running is recorded
        // too.
        QSignalSpy running(vm->adds, &ItemActions::runningChanged);

        QVERIFY(vm->add("slow"));
        // Waits until "slow" is parked at the server. Only then does adding "fast" show that a new
        // call leaves a running one alone.
        QTRY_COMPARE(fx.api.heldCount(kPath), 1);
        QVERIFY(vm->add("fast"));
        QTRY_COMPARE(vm->outcomes.size(), 1);
        QCOMPARE(vm->outcomes[0].key, "fast");
        QCOMPARE(vm->outcomes[0].itemid, "fast");
        QCOMPARE(vm->outcomes[0].msg, "已添加fast");
        // The reply for "fast" frees its own key only.
        QVERIFY(vm->adds->isRunning("slow"));
        QVERIFY(!vm->adds->isRunning("fast"));

        fx.api.release(kPath);
        QTRY_COMPARE(vm->outcomes.size(), 2);
        QCOMPARE(vm->outcomes[1].key, "slow");
        QCOMPARE(vm->outcomes[1].itemid, "slow");
        QVERIFY(vm->outcomes[1].success);
        QCOMPARE(vm->outcomes[1].msg, "已添加slow");
        QVERIFY(vm->adds->runningKeys().isEmpty());
        // Two requests reached the server for two adds, so "slow" was neither dropped nor sent
        // again.
        QCOMPARE(fx.api.count(kPath), 2);

        QList<QPair<QString, bool>> changes;
        for (const QList<QVariant> &args : running)
            changes << qMakePair(args[0].toString(), args[1].toBool());
        // Both keys turn on in the order added and off in the order answered, once each. A change
        // reported twice, or for the wrong key, would alter this list.
        QCOMPARE(changes, (QList<QPair<QString, bool>>{
                              {"slow", true}, {"fast", true}, {"fast", false}, {"slow", false}}));
        delete vm;
    }

    void aSecondActionOnTheSameItemSendsNothing() {
        ApiFixture fx;
        fx.signIn();
        fx.api.script(kPath, echo);
        auto *vm = SceneModel::create<ItemViewModel>(this);
        QVERIFY(vm->add("slow"));
        // The key is taken from the moment of the first add; the test does not wait for the
        // request to reach the server.
        QVERIFY(!vm->add("slow"));
        QVERIFY(fx.probe());
        // The count is read after the probe, so that a second request wrongly sent would have had
        // time to show up.
        QCOMPARE(fx.api.count(kPath), 1);

        fx.api.release(kPath);
        QTRY_COMPARE(vm->outcomes.size(), 1);
        QVERIFY(fx.probe());
        // Still one outcome after a further probe: the add that was turned away reports nothing
        // later either.
        QCOMPARE(vm->outcomes.size(), 1);
        // Once the reply is in, the item can be acted on again.
        QVERIFY(vm->add("slow"));
        // The released call no longer counts as held, so the 1 is the new call. The view model is
        // then deleted while that call is running.
        QTRY_COMPARE(fx.api.heldCount(kPath), 1);
        delete vm;
    }

    void aBlankIdLocksNothing_data() {
        QTest::addColumn<QString>("itemid");
        QTest::newRow("null") << QString();
        QTest::newRow("empty") << QString("");
        // Spaces alone count as blank, so the check has to look at more than isEmpty().
        QTest::newRow("spaces") << QString("  ");
    }
    void aBlankIdLocksNothing() {
        QFETCH(QString, itemid);
        ApiFixture fx;
        fx.signIn();
        fx.api.script(kPath, echo);
        auto *vm = SceneModel::create<ItemViewModel>(this);
        QSignalSpy running(vm->adds, &ItemActions::runningChanged);
        QVERIFY(!vm->add(itemid));
        QVERIFY(!vm->adds->isRunning(itemid));
        QVERIFY(fx.probe());
        QCOMPARE(fx.api.count(kPath), 0);
        // A refused add does not touch the running state, not even by switching it on and off
        // again.
        QCOMPARE(running.count(), 0);
        // A proper id goes through afterwards, so the blank one left nothing locked.
        QVERIFY(vm->add("a1"));
        QTRY_COMPARE(vm->outcomes.size(), 1);
        QCOMPARE(vm->outcomes[0].itemid, "a1");
        delete vm;
    }

    void failuresNameTheirItem_data() {
        QTest::addColumn<bool>("transport");
        QTest::addColumn<bool>("copies");
        QTest::newRow("refused, copied to the view model") << false << true;
        QTest::newRow("refused, kept in the item's response") << false << false;
        QTest::newRow("transport failure") << true << true;
    }
    void failuresNameTheirItem() {
        QFETCH(bool, transport);
        QFETCH(bool, copies);
        ApiFixture fx;
        fx.signIn();
        auto *vm = SceneModel::create<ItemViewModel>(this);
        // Must be set before the add, as it decides where the coming failure is written.
        vm->adds->setCopiesFailures(copies);
        if (transport) {
            fx.api.scriptOnce(kPath, FakeReply::status(500));
            // The log line is built from the path and the same message the outcome carries, so
            // both texts must change together.
            QTest::ignoreMessage(QtWarningMsg, "Failed：/dt/shop/item/add/v1 请求失败（HTTP 500）。");
        } else {
            fx.api.scriptOnce(kPath, FakeReply::refuse(1, "登录已失效"));
            QTest::ignoreMessage(QtInfoMsg, "Error：登录已失效");
        }
        QVERIFY(vm->add("b7"));
        QTRY_COMPARE(vm->outcomes.size(), 1);
        const ItemViewModel::Outcome &outcome = vm->outcomes[0];
        QCOMPARE(outcome.key, "b7");
        QCOMPARE(outcome.itemid, "b7");
        QVERIFY(!outcome.success);
        QCOMPARE(outcome.msg, transport ? "请求失败（HTTP 500）。" : "登录已失效");
        // A failed transport has no code, hence an invalid QVariant; a refusal keeps the server's
        // 1.
        QCOMPARE(outcome.errorcode, transport ? QVariant() : QVariant(1));
        // With copying off, the view model stays as it was created, without code or message, and
        // the failure is found only in the item's own response.
        QCOMPARE(vm->errorcode(), copies ? outcome.errorcode : QVariant());
        QCOMPARE(vm->msg(), copies ? outcome.msg : QString());
        QVERIFY(!vm->adds->isRunning("b7"));
        delete vm;
    }

    void theOwnerGoneEndsItsCallsWithoutAWord() {
        ApiFixture fx;
        fx.signIn();
        fx.api.hold(kPath);
        auto *vm = SceneModel::create<ItemViewModel>(this);
        QSignalSpy finished(vm->adds, &ItemActions::finished);
        QVERIFY(vm->add("c1"));
        QVERIFY(vm->add("c2"));
        // Both calls are at the server before the view model goes, so two running keys are ended
        // at once.
        QTRY_COMPARE(fx.api.heldCount(kPath), 2);
        // An aborted call would log "Failed：…"; none may.
        QTest::failOnWarning(QRegularExpression("."));
        delete vm;
        // Set up before the release, since the count is compared right after it without waiting.
        QSignalSpy written(&fx.api, &FakeApi::replyWritten);
        fx.api.release(kPath);
        // The server did write both answers, so the silence checked below is not for want of a
        // reply.
        QCOMPARE(written.count(), 2);
        QVERIFY(fx.probe());
        QCOMPARE(finished.count(), 0);
    }
};

SF_TEST_MAIN(TestItemActions)
#include "tst_itemactions.moc"

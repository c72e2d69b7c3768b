/*
 * Runs update requests against a fake server that can hold its replies back, to check what is left
 * of a call once it is replaced, loses its owner or is cleared. The first two tests send, wait
 * until the reply is held, end the call and only then release the reply. The last sends no request
 * it made, so it needs no server.
 */
#include <QSignalSpy>
#include <QTest>

#include "framework/OneOffCall.h"
#include "framework/UpdateRequest.h"
#include "support/ApiFixture.h"
#include "support/TestMain.h"

namespace {
const QString kPath = "/dt/checkupdate/v1";
}

class TestOneOffCall : public QObject {
    Q_OBJECT
private slots:
    void aNewCallReplacesTheRunningOneWithoutAWord() {
        ApiFixture fx;
        fx.api.script(kPath, FakeReply::ok({{"version", "2.0"}}));
        // The one-time reply is used first: the held 1.5 goes to the first call, 2.0 to the
        // second.
        fx.api.scriptOnce(kPath, FakeReply::ok({{"version", "1.5"}}).held());
        QObject screen;
        OneOffCall call(&screen);
        QList<int> firstStates;
        UpdateRequest *first = call.renew<UpdateRequest>();
        connect(first, &Request::stateChanged, &screen, [&](int s) { firstStates << s; });
        QPointer<Request> firstGone(first);
        QPointer<Response> firstResponse(call.response());
        call.send();
        QTRY_COMPARE(fx.api.heldCount(kPath), 1);

        QTest::failOnWarning(QRegularExpression("."));
        UpdateRequest *second = call.renew<UpdateRequest>();
        // No event loop turn has run since renew(), so a deferred delete would fail here.
        QVERIFY(!firstGone);
        QVERIFY(!firstResponse);
        QCOMPARE(call.request(), second);
        call.send();
        QVERIFY(ApiFixture::waitForOutcome(second));
        QCOMPARE(second->output().value("version").toString(), "2.0");

        // The first call's late answer reaches nobody.
        fx.api.release(kPath);
        QVERIFY(fx.probe());
        // Sending is the only state heard, so being replaced must not emit a failure or an end.
        QCOMPARE(firstStates, QList<int>{Request::Sending});
        QCOMPARE(second->output().value("version").toString(), "2.0");
        QCOMPARE(fx.api.count(kPath), 2);
    }

    void theOwnerGoneEndsTheCall() {
        ApiFixture fx;
        fx.api.hold(kPath);
        auto *screen = new QObject;
        auto *call = new OneOffCall(screen);
        call->renew<UpdateRequest>();
        call->send();
        QTRY_COMPARE(fx.api.heldCount(kPath), 1);
        QTest::failOnWarning(QRegularExpression("."));
        delete screen;
        // The count is compared without waiting, so release() has to write the reply before it
        // returns.
        QSignalSpy written(&fx.api, &FakeApi::replyWritten);
        fx.api.release(kPath);
        QCOMPARE(written.count(), 1);
        QVERIFY(fx.probe());
    }

    void clearLeavesNoCall() {
        QObject screen;
        OneOffCall call(&screen);
        call.send(); // nothing made yet: nothing to send
        call.renew<UpdateRequest>();
        QVERIFY(call.request() && call.response() && call.action());
        call.clear();
        QVERIFY(!call.request());
        QVERIFY(!call.response());
        QVERIFY(!call.action());
    }
};

SF_TEST_MAIN(TestOneOffCall)
#include "tst_oneoffcall.moc"

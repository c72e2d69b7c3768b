/*
 * Drives a small view model through creation, the three ways of sending a request and the
 * reporting of error codes. The view model sets up its request and response in loadSceneModel and
 * watches the request's state, which carries the server's answer into the response. ApiFixture
 * supplies scripted replies, and results are read only after waitForOutcome has returned.
 */
#include <QTest>

#include "framework/Action.h"
#include "framework/BaseViewModel.h"
#include "framework/Response.h"
#include "framework/UpdateRequest.h"
#include "platform/Observe.h"
#include "support/ApiFixture.h"
#include "support/TestMain.h"

namespace {
class UpdateViewModel : public BaseViewModel {
    Q_OBJECT
public:
    using BaseViewModel::BaseViewModel;
    UpdateRequest *updateRequest = nullptr;
    Response *updateResponse = nullptr;
    // Counts the runs of loadSceneModel, so a test can show that create() calls it once and not
    // twice.
    int loads = 0;

protected:
    void loadSceneModel() override {
        BaseViewModel::loadSceneModel();
        ++loads;
        updateRequest = Request::create<UpdateRequest>(this);
        updateResponse = Response::response(this);
        // The state number is ignored and the request is asked directly; states that are neither
        // failure nor success leave the response alone. A failure also hands over the view model,
        // which is how an error can reach its errorcode.
        observe(updateRequest, &Request::stateChanged, this, [this](int) {
            if (updateRequest->failed())
                updateResponse->initModelFailed(updateRequest, this);
            else if (updateRequest->succeed())
                updateResponse->initModelFromDictionary(updateRequest->output());
        });
    }
};
} // namespace

class TestViewModel : public QObject {
    Q_OBJECT
private slots:
    void createRunsLoadSceneModelOnce() {
        auto *vm = SceneModel::create<UpdateViewModel>(this);
        QCOMPARE(vm->loads, 1);
        QVERIFY(vm->action());
        QCOMPARE(vm->action()->parent(), vm);
        // Before anything is sent there is no outcome: no success, an invalid error code and a
        // null message, as opposed to zero or an empty text.
        QVERIFY(!vm->success());
        QVERIFY(!vm->errorcode().isValid());
        QVERIFY(vm->msg().isNull());
        delete vm;
    }

    void everySendFormGoesToTheServer_data() {
        QTest::addColumn<int>("form");
        QTest::newRow("SEND_ACTION") << 0;
        QTest::newRow("SEND_CACHE_ACTION") << 1;
        QTest::newRow("SEND_NO_CACHE_ACTION") << 2;
    }
    void everySendFormGoesToTheServer() {
        QFETCH(int, form);
        ApiFixture fx;
        fx.api.script("/dt/checkupdate/v1", FakeReply::ok({{"version", "2.0"}, {"state", "4"}}, "有新版本"));
        auto *vm = SceneModel::create<UpdateViewModel>(this);
        // Each form has to reach the server exactly once, including the one with the cache in its
        // name.
        if (form == 0)
            vm->SEND_ACTION(vm->updateRequest);
        else if (form == 1)
            vm->SEND_CACHE_ACTION(vm->updateRequest);
        else
            vm->SEND_NO_CACHE_ACTION(vm->updateRequest);
        QVERIFY(ApiFixture::waitForOutcome(vm->updateRequest));
        QCOMPARE(fx.api.count("/dt/checkupdate/v1"), 1);
        QVERIFY(vm->updateResponse->success());
        QCOMPARE(vm->updateResponse->msg(), "有新版本");
        // The server sends the state as the text "4", so it is converted before comparing.
        QCOMPARE(vm->updateResponse->state().toInt(), 4);
        delete vm;
    }

    void signInEndedReachesTheViewModelsErrorcode() {
        ApiFixture fx;
        fx.api.script("/dt/checkupdate/v1",
                      FakeReply::json({{"success", 0}, {"errorcode", "1"}, {"msg", "请重新登录"}}));
        auto *vm = SceneModel::create<UpdateViewModel>(this);
        QList<int> codes;
        observe(vm, &BaseViewModel::errorcodeChanged, this, [&](const QVariant &code) {
            // Changes to an invalid value are skipped, so a reset between two sends does not count
            // as a report.
            if (code.isValid())
                codes << code.toInt();
        });
        vm->SEND_ACTION(vm->updateRequest);
        QVERIFY(ApiFixture::waitForOutcome(vm->updateRequest));
        // The same reply comes a second time; a notification sent only when the value differs
        // would leave a single code in the list.
        vm->SEND_ACTION(vm->updateRequest);
        QVERIFY(ApiFixture::waitForOutcome(vm->updateRequest));
        QCOMPARE(codes, (QList<int>{1, 1})); // reported again, also for the same value
        QCOMPARE(vm->msg(), "请重新登录");
        QVERIFY(!vm->success());
        // The observer writes into the local list, so the view model has to go before that list
        // does.
        delete vm;
    }
};

SF_TEST_MAIN(TestViewModel)
#include "tst_viewmodel.moc"

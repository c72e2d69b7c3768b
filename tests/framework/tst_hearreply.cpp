/*
 * Pins what hearReply does with the outcome of a call: the order of its steps, what it writes into
 * the Response and the view model, and whether an alert or the sign-in is shown. Most tests script
 * an answer for one path, send an AddRequest and compare the results after waitForOutcome(). With
 * a view model, the steps it wrote down give the order; without one, the request, response and
 * action are built by hand around a plain QObject or a screen. Alerts are shared by the whole
 * process, so they are dismissed after each test.
 */
#include <QTest>

#include "app/MainStoryboard.h"
#include "framework/Action.h"
#include "framework/BaseRequest.h"
#include "framework/BaseViewModel.h"
#include "framework/HearReply.h"
#include "framework/Response.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Animation.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "support/ApiFixture.h"
#include "support/TestMain.h"

namespace {
const QString kPath = "/dt/shop/item/add/v1";

class AddRequest : public BaseRequest {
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

// A view model that hears its one call and writes down every step, in order.
class AddViewModel : public BaseViewModel {
    Q_OBJECT
public:
    using BaseViewModel::BaseViewModel;
    AddRequest *request = nullptr;
    Response *response = nullptr;
    QStringList steps;
    QJsonObject reply;
    bool showsFailure = true;

protected:
    // Request and response are created before hearReply ties them together. The tests then send
    // vm->request through the view model's own action, so the hooks must be in place by the time
    // create() returns.
    void loadSceneModel() override {
        BaseViewModel::loadSceneModel();
        request = Request::create<AddRequest>(this);
        response = Response::response(this);
        // What the response holds when its `success` is reported.
        connect(response, &Response::successChanged, this,
                [this](bool ok) { steps << QString("success %1 %2").arg(ok).arg(response->msg()); });
        // The first callback is for success alone and receives the reply; the ReplySteps hooks
        // mark the stages around it. The failure hook reads the view model's msg(), so its entry
        // also proves that the message was copied before the hook ran.
        hearReply(
            request, response, this,
            [this](const QJsonObject &r) {
                reply = r;
                steps << "succeeded";
            },
            ReplySteps()
                .whenSending([this] { steps << "sending"; })
                .whenSettled([this] { steps << "settled"; })
                .whenFailed([this] { steps << QString("failed %1").arg(msg()); }));
    }
};
} // namespace

// Registers FakeReply with the metatype system, at global scope as the macro requires, since the
// failure table carries whole answers in its first column.
Q_DECLARE_METATYPE(FakeReply)

class TestHearReply : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Animation::setScale(0); }
    // Runs after each test function and each data row, failed ones included. An alert left over
    // would break the next check that none is visible.
    void cleanup() { AlertView::dismissAll(); }

    void aSuccessFillsTheResponseThenHandsTheReplyOver() {
        ApiFixture fx;
        fx.signIn();
        fx.api.script(kPath, FakeReply::ok({{"itemid", "12"}}, "已添加"));
        auto *vm = SceneModel::create<AddViewModel>(this);
        vm->SEND_ACTION(vm->request);
        QVERIFY(ApiFixture::waitForOutcome(vm->request));
        // "success 1 已添加" comes from the response's own signal and holds the new message, so msg
        // is filled before success is reported, and both come before the success callback.
        QCOMPARE(vm->steps, (QStringList{"sending", "settled", "success 1 已添加", "succeeded"}));
        QCOMPARE(vm->reply.value("itemid").toString(), "12");
        QVERIFY(AlertView::visibleAlerts().isEmpty());
        // The view model keeps no failure of a call that succeeded.
        QVERIFY(!vm->errorcode().isValid());
    }

    void aFailureFillsTheResponseAndTheViewModel_data() {
        QTest::addColumn<FakeReply>("answer");
        QTest::addColumn<QVariant>("errorcode");
        QTest::addColumn<QString>("msg");
        QTest::addColumn<bool>("alert");
        QTest::newRow("refused") << FakeReply::refuse(7, "已下架") << QVariant(7) << "已下架" << true;
        // Code 1 goes to the sign-in (the screen base watches the view model), not to an alert.
        QTest::newRow("signed out") << FakeReply::refuse(1, "请重新登录") << QVariant(1) << "请重新登录"
                                    << false;
        // The body cannot be read as JSON, so there is no code at all: an invalid QVariant, not 0.
        // The message is then the general text for unusable replies.
        QTest::newRow("no JSON") << FakeReply::raw("<html>") << QVariant() << Request::invalidReplyText()
                                 << true;
        // A reason that shows nothing is none: the alert says the reply was unusable.
        QTest::newRow("blank reason") << FakeReply::refuse(7, QStringLiteral("\u200b \u3000\u200b"))
                                      << QVariant(7) << Request::invalidReplyText() << true;
    }
    void aFailureFillsTheResponseAndTheViewModel() {
        QFETCH(FakeReply, answer);
        QFETCH(QVariant, errorcode);
        QFETCH(QString, msg);
        QFETCH(bool, alert);
        ApiFixture fx;
        fx.signIn();
        fx.api.script(kPath, answer);
        auto *vm = SceneModel::create<AddViewModel>(this);
        vm->SEND_ACTION(vm->request);
        QVERIFY(ApiFixture::waitForOutcome(vm->request));
        // The success callback must not appear. Success is reported as 0 with the message already
        // in the response, and the failure hook comes last.
        QCOMPARE(vm->steps, (QStringList{"sending", "settled", "success 0 " + msg, "failed " + msg}));
        QCOMPARE(vm->response->errorcode().toInt(), errorcode.toInt());
        // An invalid QVariant also reads as 0 through toInt(), so validity is compared separately
        // to tell "no code" from "code 0".
        QCOMPARE(vm->response->errorcode().isValid(), errorcode.isValid());
        QCOMPARE(vm->errorcode().toInt(), errorcode.toInt());
        QCOMPARE(vm->msg(), msg);
        QVERIFY(!vm->success());
        QVERIFY(vm->reply.isEmpty());
        QCOMPARE(!AlertView::visibleAlerts().isEmpty(), alert);
        // In the row without an alert there is no message to look at, so lastAlert() is asked only
        // when one is expected.
        if (alert)
            QCOMPARE(AlertView::lastAlert()->message(), msg);
    }

    void aTransportFailureAfterARefusalHasNoCode() {
        ApiFixture fx;
        fx.signIn();
        // The first call takes this single answer; the second falls through to the dropped
        // connection scripted below it.
        fx.api.scriptOnce(kPath, FakeReply::refuse(7, "已下架"));
        fx.api.script(kPath, FakeReply::drop());
        auto *vm = SceneModel::create<AddViewModel>(this);
        vm->SEND_ACTION(vm->request);
        QVERIFY(ApiFixture::waitForOutcome(vm->request));
        // Makes sure there is a code to lose. Without this check the final ones would also pass if
        // the first refusal had never been stored.
        QCOMPARE(vm->errorcode().toInt(), 7);
        vm->SEND_ACTION(vm->request);
        QVERIFY(ApiFixture::waitForOutcome(vm->request));
        // The second failure brings no code, so the 7 of the first must be cleared in the response
        // and in the view model. A stale code would be taken for the reason of the later failure.
        QVERIFY(!vm->response->errorcode().isValid());
        QVERIFY(!vm->errorcode().isValid());
    }

    void aQuietFailureShowsNoAlert() {
        ApiFixture fx;
        fx.signIn();
        fx.api.script(kPath, FakeReply::refuse(7, "已下架"));
        QObject owner;
        auto *request = Request::create<AddRequest>(&owner);
        auto *response = Response::response(&owner);
        auto *action = Action::create(&owner);
        int succeeded = 0;
        // quiet() suppresses the alert only: the response still receives message and code, as the
        // checks below show, so the caller can present the failure in its own way.
        hearReply(
            request, response, &owner, [&](const QJsonObject &) { ++succeeded; }, ReplySteps().quiet());
        action->Send(request);
        QVERIFY(ApiFixture::waitForOutcome(request));
        QCOMPARE(response->msg(), "已下架");
        QCOMPARE(response->errorcode().toInt(), 7);
        QCOMPARE(succeeded, 0);
        QVERIFY(AlertView::visibleAlerts().isEmpty());
    }

    void codeOneWithoutAViewModelPresentsTheSignInOverTheScreen() {
        // The sign-in is identified by a storyboard name, so the storyboards are registered before
        // anything can ask for it.
        MainStoryboard::registerAll();
        ApiFixture fx;
        fx.signIn();
        fx.api.script(kPath, FakeReply::refuse(1, "请重新登录"));
        auto *window = new Window;
        auto *screen = new ViewController;
        auto *nav = new NavigationController(screen);
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        auto *request = Request::create<AddRequest>(screen);
        auto *response = Response::response(screen);
        auto *action = Action::create(screen);
        // No success callback is given, since the scripted answer is a refusal. signInOver() names
        // the screen to present from, the part a view model's screen plays in the other tests.
        hearReply(request, response, screen, {}, ReplySteps().signInOver(screen));
        action->Send(request);
        QVERIFY(ApiFixture::waitForOutcome(request));
        // The sign-in is found on the navigation controller although the screen inside it was the
        // one named.
        ViewController *login = nav->presentedViewController();
        QVERIFY(login);
        QCOMPARE(login->storyboardIdentifier(), QString("LoginNavController"));
        QVERIFY(AlertView::visibleAlerts().isEmpty());
        // A window holds its root's view only; the screens are ours to delete.
        delete window;
        delete nav;
        // Objects given to deleteLater() are destroyed only when such events are delivered. Doing
        // it here keeps them from living on into the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void anOwnerGoneHearsNothing() {
        ApiFixture fx;
        fx.signIn();
        fx.api.hold(kPath);
        // Keeps request, response and action alive on its own, so that deleting owner takes away
        // the listener and nothing else.
        QObject keeper;
        auto *request = Request::create<AddRequest>(&keeper);
        auto *response = Response::response(&keeper);
        auto *action = Action::create(&keeper);
        auto *owner = new QObject;
        int heard = 0;
        hearReply(request, response, owner, [&](const QJsonObject &) { ++heard; });
        action->Send(request);
        // The call must have reached the server before the owner goes; otherwise the test would
        // not cover an owner lost in mid-call.
        QTRY_COMPARE(fx.api.heldCount(kPath), 1);
        delete owner;
        fx.api.release(kPath);
        // The request still comes to its end, which makes the two checks below meaningful: the
        // reply arrived, yet neither the callback ran nor was the response filled.
        QVERIFY(ApiFixture::waitForOutcome(request));
        QCOMPARE(heard, 0);
        QVERIFY(response->msg().isEmpty());
    }
};

SF_TEST_MAIN(TestHearReply)
#include "tst_hearreply.moc"

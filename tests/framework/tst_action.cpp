/*
 * Sends calls through Action and Request to a scripted local server and checks what reaches the
 * asker: state changes, output, message, error code and the session kept on the device. The usual
 * path is to script a reply, send, wait for the outcome and compare. Where timing matters the
 * reply is held at the server, so that a resend, a sign-in or a deletion can happen while the call
 * is on its way, and is released afterwards. Where left-over values could hide a mistake, an
 * earlier refusal with a text and code of its own goes first.
 */
#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QScopeGuard>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>

#include "framework/Action.h"
#include "framework/AppSettings.h"
#include "framework/BaseViewModel.h"
#include "framework/HearReply.h"
#include "framework/OneOffCall.h"
#include "framework/Response.h"
#include "framework/UpdateRequest.h"
#include "framework/UploadFile.h"
#include "framework/UserInfo.h"
#include "platform/net/NetworkAccess.h"
#include "platform/store/ObjectCache.h"
#include "platform/store/SecureStore.h"
#include "platform/system/NotificationCenter.h"
#include "support/ApiFixture.h"
#include "support/CountingNetworkManager.h"
#include "support/TestMain.h"

namespace {
// Must stay the path UpdateRequest calls: replies are scripted, held and counted under it, and the
// expected log lines are built from it.
const QString kPath = "/dt/checkupdate/v1";

// The upload counterpart of UpdateRequest, for the cases where a call with a file is treated
// differently: the 413 text, redirects and the sharing of identical calls. requestFiles() hands
// out the file field as it stands, so a test sets it before sending.
class PictureUploadRequest : public BaseRequest {
    Q_OBJECT
    SF_FIELD(QString, note, setNote)
    SF_FIELD(UploadFile *, file, setFile)
public:
    using BaseRequest::BaseRequest;
    // The base class loads first, so the path and method set here are the ones that stand.
    void loadRequest() override {
        BaseRequest::loadRequest();
        setPATH("/dt/avatar/upload/v1");
        setMETHOD("POST");
    }
    QString sign() override { return signTokenForm(); }
    // The key is the same "file" the tests give UploadFile as its part name. The server is
    // expected to see it as a file part and not as a form field.
    QMap<QString, UploadFile *> requestFiles() const override { return {{"file", file()}}; }
};

// A minimal view model with one request and one response, wired the way a screen's would be, so
// tests can read msg() and errorcode() as a screen gets them. Both pointers are null until
// loadSceneModel() has run, which is why tests make it through SceneModel::create().
class ProbeViewModel : public BaseViewModel {
    Q_OBJECT
public:
    using BaseViewModel::BaseViewModel;
    // Owned by the view model, yet some tests delete it early to play an asker that goes away. The
    // pointer is not cleared then and must not be used again.
    UpdateRequest *request = nullptr;
    Response *response = nullptr;

protected:
    void loadSceneModel() override {
        BaseViewModel::loadSceneModel();
        request = Request::create<UpdateRequest>(this);
        response = Response::response(this);
        // Runs at each state change, Sending included, so success is asked for by name and not
        // taken from "did not fail".
        connect(request, &Request::stateChanged, this, [this] {
            if (request->failed())
                response->initModelFailed(request, this);
            else if (request->succeed())
                response->initModelFromDictionary(request->output());
        });
    }
};

// A picture upload or a plain call (the update check), owned by `action`.
Request *uploadOrCall(bool upload, Action *action) {
    if (!upload)
        return Request::create<UpdateRequest>(action);
    auto *picture = Request::create<PictureUploadRequest>(action);
    // The request is passed as the file's parent, so the bytes stay there as long as the request
    // that sends them.
    picture->setFile(new UploadFile("bytes", "file", "image/jpeg", "a.jpg", picture));
    return picture;
}
} // namespace

// View models are made with the test object as parent and deleted at the end of their test. A
// failed QVERIFY or QCOMPARE returns at once and skips that delete; the parent then still takes
// them down in the end.
class TestAction : public QObject {
    Q_OBJECT

    UpdateRequest *sendOnce(ApiFixture &fx, Action &action) {
        auto *r = Request::create<UpdateRequest>(&action);
        action.Send(r);
        fx.api.clearRequests();
        return r;
    }

private slots:
    // Only true, the number 1 and the text "1" mean success. Anything else, even the text "true"
    // or the number 2, is a refusal and not a transport failure, since the reply itself arrived
    // and could be read.
    void successValues_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<Request::State>("state");
        QTest::newRow("true") << QByteArray(R"({"success":true,"msg":"好"})") << Request::Success;
        QTest::newRow("1") << QByteArray(R"({"success":1})") << Request::Success;
        QTest::newRow("text 1") << QByteArray(R"({"success":"1"})") << Request::Success;
        QTest::newRow("0") << QByteArray(R"({"success":0,"msg":"不行"})") << Request::Refused;
        QTest::newRow("false") << QByteArray(R"({"success":false})") << Request::Refused;
        QTest::newRow("missing") << QByteArray(R"({"msg":"?"})") << Request::Refused;
        QTest::newRow("null") << QByteArray(R"({"success":null})") << Request::Refused;
        QTest::newRow("text true") << QByteArray(R"({"success":"true"})") << Request::Refused;
        QTest::newRow("2") << QByteArray(R"({"success":2})") << Request::Refused;
    }
    void successValues() {
        QFETCH(QByteArray, body);
        QFETCH(Request::State, state);
        ApiFixture fx;
        // Sent raw, so the server passes on exactly the row's bytes and adds no "success" of its
        // own.
        fx.api.script(kPath, FakeReply::raw(body, 200, "application/json"));
        Action action;
        auto *r = Request::create<UpdateRequest>(&action);
        // Attached before the send; later it would miss the Sending state expected first.
        StateLog log(r);
        action.Send(r);
        QVERIFY(ApiFixture::waitForOutcome(r));
        QCOMPARE(log.states, (QList<int>{Request::Sending, state}));
        QCOMPARE(r->succeed(), state == Request::Success);
        QCOMPARE(r->failed(), state == Request::Refused);
        // A refusal keeps its whole reply as output too, not only its message.
        QCOMPARE(r->output(), QJsonDocument::fromJson(body).object());
        QCOMPARE(r->responseString(), QString::fromUtf8(body));
    }

    void callGoesOutAsTheServerExpects() {
        ApiFixture fx;
        fx.signIn();
        fx.api.script(kPath, FakeReply::ok({{"version", "9.9"}}));
        Action action;
        auto *r = Request::create<UpdateRequest>(&action);
        // Each of these characters breaks if the value is not encoded: a bare "+" may be read as a
        // space, and "&x=y" would split off as a field of its own, leaving "1.0 beta+1" at best.
        r->setCurversion("1.0 beta+1&x=y");
        action.Send(r);
        QVERIFY(ApiFixture::waitForOutcome(r));
        QCOMPARE(r->state(), Request::Success);
        const FakeRequest got = fx.api.lastRequest(kPath);
        QCOMPARE(got.method, "GET");
        QCOMPARE(got.header("x-client-identifier"), "IOS");
        QCOMPARE(got.field("curversion"), "1.0 beta+1&x=y");
        QCOMPARE(got.field("phonetype"), "ios");
        // The test set neither of these two on the request; they come from the user signed in
        // above.
        QCOMPARE(got.openid, fx.user->openid);
        QCOMPARE(got.field("memberid"), fx.user->account.value("memberid").toString());
    }

    // In the app (no logging rules) a refusal such as "already the newest version" logs nothing;
    // a transport failure does.
    void onlyTransportFailuresReachTheLogByDefault() {
        // Clears the rules so the default levels decide. A refusal is logged as an info message
        // and a transport failure as a warning, as messages() and transportFailures() expect, so
        // by default only the second gets through.
        QLoggingCategory::setFilterRules(QString());
        // A message handler is a plain function pointer, so its lambda cannot capture and the list
        // has to be static. It would keep lines from an earlier run, hence the clear().
        static QStringList lines;
        lines.clear();
        const QtMessageHandler previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext &, const QString &text) { lines << text; });
        // Puts the handler back on every way out, a failed check included. With this one left in
        // place, the test library would no longer see messages, and ignoreMessage() and
        // failOnWarning() in later tests would not work.
        auto restore = qScopeGuard([previous] { qInstallMessageHandler(previous); });
        ApiFixture fx;
        Action action;
        auto *r = Request::create<UpdateRequest>(&action);
        fx.api.scriptOnce(kPath, FakeReply::refuse(0, "当前已是最新版本"));
        action.Send(r);
        QVERIFY(ApiFixture::waitForOutcome(r));
        // The number is Request::Refused, and the 1 below is Request::TransportFailure: the same
        // kinds of reply are compared by name in messages() and transportFailures(). Reordering
        // the states breaks these two lines.
        QCOMPARE(r->state(), 3);
        QCOMPARE(lines, QStringList());
        fx.api.script(kPath, FakeReply::drop());
        auto *dropped = Request::create<UpdateRequest>(&action);
        action.Send(dropped);
        QVERIFY(ApiFixture::waitForOutcome(dropped));
        QCOMPARE(dropped->state(), 1);
        // Counts both calls together: the refusal added nothing, the dropped connection one line.
        QCOMPARE(lines.size(), 1);
        QVERIFY(lines.first().startsWith(QStringLiteral("Failed：") + kPath));
    }

    // One request object makes all six sends, so text left over from an earlier reply would show
    // in a later one.
    void messages() {
        ApiFixture fx;
        Action action;
        auto *r = Request::create<UpdateRequest>(&action);

        fx.api.scriptOnce(kPath, FakeReply::ok({}, "成功了"));
        action.Send(r);
        QVERIFY(ApiFixture::waitForOutcome(r));
        QCOMPARE(r->discription(), "成功了");

        // A success without "msg" leaves the text empty.
        fx.api.scriptOnce(kPath, FakeReply::json({{"success", 1}}));
        action.Send(r);
        QVERIFY(ApiFixture::waitForOutcome(r));
        // Null and not merely empty: the text of the send before is gone.
        QVERIFY(r->discription().isNull());

        // Stands before the send, since the line is logged while the reply is handled. It is a
        // check as well: the test fails if the message does not come.
        QTest::ignoreMessage(QtInfoMsg, "Error：余额不足");
        fx.api.scriptOnce(kPath, FakeReply::refuse(7, "余额不足"));
        action.Send(r);
        QVERIFY(ApiFixture::waitForOutcome(r));
        QCOMPARE(r->state(), Request::Refused);
        QCOMPARE(r->discription(), "余额不足");

        // A refusal without a reason of its own never shows the earlier one.
        fx.api.scriptOnce(kPath, FakeReply::json({{"success", 0}, {"errorcode", 8}}));
        action.Send(r);
        QVERIFY(ApiFixture::waitForOutcome(r));
        QCOMPARE(r->state(), Request::Refused);
        QCOMPARE(r->discription(), Request::invalidReplyText());
        // Only the shown text falls back to the general one; the refusal's own code stays readable
        // in the output.
        QCOMPARE(r->output().value("errorcode").toInt(), 8);

        // A success with a text goes first, so an empty "msg" that fell back on the earlier text
        // would show it here.
        fx.api.scriptOnce(kPath, FakeReply::ok({}, "成功了"));
        action.Send(r);
        QVERIFY(ApiFixture::waitForOutcome(r));
        fx.api.scriptOnce(kPath, FakeReply::json({{"success", 0}, {"msg", ""}}));
        action.Send(r);
        QVERIFY(ApiFixture::waitForOutcome(r));
        QCOMPARE(r->state(), Request::Refused);
        QCOMPARE(r->discription(), Request::invalidReplyText());
    }

    // A refusal whose reason shows nothing (spaces, zero-width and other invisible characters)
    // gives no reason of its own: it is an unusable reply, as one without a reason.
    void refusalsWithAReasonBlankToTheEye_data() {
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("shown");
        const QString invalid = Request::invalidReplyText();
        QTest::newRow("spaces") << QStringLiteral("   ") << invalid;
        QTest::newRow("ideographic spaces") << QStringLiteral("\u3000\u3000") << invalid;
        QTest::newRow("no-break spaces") << QStringLiteral("\u00a0\u202f") << invalid;
        QTest::newRow("zero-width spaces") << QStringLiteral("\u200b\u200b\u200b") << invalid;
        QTest::newRow("joiners and a byte-order mark") << QStringLiteral("\u200c\u200d\ufeff") << invalid;
        QTest::newRow("word joiner and a soft hyphen") << QStringLiteral("\u2060\u00ad") << invalid;
        QTest::newRow("line breaks and tabs") << QStringLiteral("\r\n\t \u2028") << invalid;
        QTest::newRow("Hangul filler") << QStringLiteral("\u3164") << invalid;
        // These lie beyond the first 65536 characters, so a QString holds each as a surrogate
        // pair. A check that looks at single 16-bit units would not recognise them.
        QTest::newRow("tag characters") << QStringLiteral("\U000e0020\U000e007f") << invalid;
        // Drawn as a lone box: a noncharacter or a private-use character is no reason either.
        QTest::newRow("last noncharacter") << QStringLiteral("\U0010ffff") << invalid;
        QTest::newRow("noncharacter U+FFFF") << QStringLiteral("\uffff") << invalid;
        QTest::newRow("noncharacter U+FFFE") << QStringLiteral("\ufffe") << invalid;
        QTest::newRow("noncharacter U+FDD0") << QStringLiteral("\ufdd0") << invalid;
        QTest::newRow("private use") << QStringLiteral("\ue000") << invalid;
        // Mixes a character from plane 15, a space and one from the basic plane: the text is blank
        // only if each of its characters is.
        QTest::newRow("private use, plane 15") << QStringLiteral("\U000f0000 \ue000") << invalid;
        // One visible character makes it a reason, and it is then shown unchanged, with the
        // invisible or private-use characters around it neither trimmed nor replaced.
        QTest::newRow("a reason with a private-use mark")
            << QStringLiteral("已下架\ue000") << QStringLiteral("已下架\ue000");
        QTest::newRow("zero-width spaces around a reason")
            << QStringLiteral("\u200b已下架\u200b") << QStringLiteral("\u200b已下架\u200b");
        QTest::newRow("one character") << QStringLiteral("？") << QStringLiteral("？");
    }
    void refusalsWithAReasonBlankToTheEye() {
        QFETCH(QString, reason);
        QFETCH(QString, shown);
        ApiFixture fx;
        ProbeViewModel *vm = SceneModel::create<ProbeViewModel>(this);
        // Leaves "先前" and code 5 behind. If the blank reason were simply skipped, the second
        // refusal would show this text.
        fx.api.scriptOnce(kPath, FakeReply::refuse(5, "先前"));
        vm->SEND_ACTION(vm->request);
        QVERIFY(ApiFixture::waitForOutcome(vm->request));
        fx.api.scriptOnce(kPath, FakeReply::refuse(8, reason));
        vm->SEND_ACTION(vm->request);
        QVERIFY(ApiFixture::waitForOutcome(vm->request));
        QCOMPARE(vm->request->state(), Request::Refused);
        QCOMPARE(vm->request->discription(), shown);
        QCOMPARE(vm->msg(), shown);
        // The code comes from the second reply although its reason could not be used: text and
        // code are judged apart.
        QCOMPARE(vm->errorcode().toInt(), 8);
        delete vm;
    }

    // A "msg" that is no text (a number, a truth value, an object) is no reason of the refusal's
    // own: never its digits or a "1" shown as the alert's text. A success's "msg" the same.
    void aReasonThatIsNoText_data() {
        // A QJsonValue column, so each value goes into the reply with its own JSON type and not as
        // a text.
        QTest::addColumn<QJsonValue>("msg");
        QTest::newRow("zero") << QJsonValue(0);
        QTest::newRow("minus one") << QJsonValue(-1);
        QTest::newRow("true") << QJsonValue(true);
        QTest::newRow("false") << QJsonValue(false);
        QTest::newRow("a fraction") << QJsonValue(1.5);
        QTest::newRow("an object") << QJsonValue(QJsonObject{{"text", "已下架"}});
        QTest::newRow("a list") << QJsonValue(QJsonArray{"已下架"});
    }
    // Each value is tried twice on the same view model. In a refusal it gives the general text,
    // since an alert needs some words; in a success it gives a null text, since there is nothing
    // to report.
    void aReasonThatIsNoText() {
        QFETCH(QJsonValue, msg);
        ApiFixture fx;
        ProbeViewModel *vm = SceneModel::create<ProbeViewModel>(this);
        fx.api.scriptOnce(kPath, FakeReply::refuse(5, "先前"));
        vm->SEND_ACTION(vm->request);
        QVERIFY(ApiFixture::waitForOutcome(vm->request));
        fx.api.scriptOnce(kPath, FakeReply::json({{"success", 0}, {"errorcode", 8}, {"msg", msg}}));
        vm->SEND_ACTION(vm->request);
        QVERIFY(ApiFixture::waitForOutcome(vm->request));
        QCOMPARE(vm->request->state(), Request::Refused);
        QCOMPARE(vm->request->discription(), Request::invalidReplyText());
        QCOMPARE(vm->msg(), Request::invalidReplyText());
        QCOMPARE(vm->errorcode().toInt(), 8);

        fx.api.scriptOnce(kPath, FakeReply::json({{"success", 1}, {"msg", msg}}));
        vm->SEND_ACTION(vm->request);
        QVERIFY(ApiFixture::waitForOutcome(vm->request));
        QCOMPARE(vm->request->state(), Request::Success);
        QVERIFY(vm->request->discription().isNull());
        QVERIFY(vm->response->msg().isNull());
        delete vm;
    }

    // Code 1 for a call of the session signed in now ends that session on the device, whoever
    // hears the call, or if nobody does: the token and the record go and every tab is told. A
    // second account after it the same.
    void code1EndsTheSessionWhoeverHearsTheCall_data() {
        // Names who listens to the reply. The code has to act below the listeners, so the outcome
        // must be the same in each row, and also when the code comes as the text "1" or without a
        // message.
        QTest::addColumn<QString>("heardBy");
        QTest::addColumn<FakeReply>("answer");
        const FakeReply refused = FakeReply::refuse(1, "登录已失效，请重新登录");
        QTest::newRow("nobody") << "nobody" << refused;
        QTest::newRow("an object, quietly") << "object" << refused;
        QTest::newRow("a one-off call") << "one-off" << refused;
        QTest::newRow("a view model no screen shows") << "view model" << refused;
        QTest::newRow("code 1 as a text")
            << "nobody" << FakeReply::json({{"success", 0}, {"errorcode", "1"}, {"msg", "请重新登录"}});
        QTest::newRow("code 1 without a reason")
            << "object" << FakeReply::json({{"success", 0}, {"errorcode", 1}});
    }
    void code1EndsTheSessionWhoeverHearsTheCall() {
        QFETCH(QString, heardBy);
        QFETCH(FakeReply, answer);
        ApiFixture fx;
        int told = 0;
        NotificationCenter::defaultCenter()->addObserver(this, "logoutSuccess",
                                                         [&](const Notification &) { ++told; });
        // The observer holds a reference to the local `told`, so it has to be removed on every way
        // out; a later notification would otherwise write to a variable that is gone.
        const auto forget =
            qScopeGuard([this] { NotificationCenter::defaultCenter()->removeObserver(this); });
        // Scripted to last, as both accounts of the loop are to get the same refusal.
        fx.api.script(kPath, answer);
        for (const QString mobile : {"13800000000", "13911112222"}) {
            // Counts afresh for each account, so the 1 expected below means one notification for
            // this session and not a sum.
            told = 0;
            fx.signIn(mobile);
            QVERIFY(!SecureStore::readPassword("accesstoken").isEmpty());
            // Everything made for this round hangs on it, so no request or listener of the first
            // account is left when the second signs in.
            QObject owner;
            Request *request = nullptr;
            if (heardBy == "view model") {
                auto *vm = SceneModel::create<ProbeViewModel>(&owner);
                vm->SEND_ACTION(vm->request);
                request = vm->request;
            } else if (heardBy == "one-off") {
                auto *call = new OneOffCall(&owner);
                request = call->renew<UpdateRequest>();
                // The listener is attached before send(), so it cannot miss the answer.
                hearReply(request, call->response(), &owner, {}, ReplySteps().quiet());
                call->send();
            } else {
                // Serves two rows: "object" attaches a quiet listener, while "nobody" sends the
                // request with none at all.
                auto *action = Action::create(&owner);
                request = Request::create<UpdateRequest>(&owner);
                if (heardBy == "object")
                    hearReply(request, Response::response(&owner), &owner, {}, ReplySteps().quiet());
                action->Send(request);
            }
            QVERIFY(ApiFixture::waitForOutcome(request));
            QCOMPARE(request->state(), Request::Refused);
            QCOMPARE(told, 1);
            QVERIFY(!UserInfo::sharedInstance());
            QVERIFY(SecureStore::readPassword("accesstoken").isEmpty());
            // Asks again after both resets, so the user must be gone from what is loaded afresh
            // too, and not only from the instance held until now.
            ObjectCache::reset();
            UserInfo::reset();
            QVERIFY(!UserInfo::sharedInstance());
        }
    }

    // Code 1 ends only the session the call was sent in: nothing for a call sent while nobody
    // was signed in or for the account before, nor for any other code.
    void aRefusalForNoSessionOfNowEndsNothing_data() {
        QTest::addColumn<QString>("sentFor");
        QTest::addColumn<int>("errorcode");
        QTest::newRow("nobody signed in") << "nobody" << 1;
        QTest::newRow("the account before") << "account before" << 1;
        QTest::newRow("this session, another code") << "this session" << 7;
    }
    void aRefusalForNoSessionOfNowEndsNothing() {
        QFETCH(QString, sentFor);
        QFETCH(int, errorcode);
        ApiFixture fx;
        int told = 0;
        NotificationCenter::defaultCenter()->addObserver(this, "logoutSuccess",
                                                         [&](const Notification &) { ++told; });
        const auto forget =
            qScopeGuard([this] { NotificationCenter::defaultCenter()->removeObserver(this); });
        if (sentFor != "nobody")
            fx.signIn("13911112222");
        // Held at the server, so the session can change between the sending of the call and its
        // refusal.
        fx.api.script(kPath, FakeReply::refuse(errorcode, "请先登录").held());
        Action action;
        auto *request = Request::create<UpdateRequest>(&action);
        action.Send(request);
        // Waits until the server has the call. Signing in sooner could let it go out in the new
        // session, and the refusal would then rightly end that one.
        QTRY_COMPARE(fx.api.heldCount(kPath), 1);
        // For "nobody" this is the first sign-in, for "account before" it replaces the other user.
        // In the third row the session stays, and only the code, 7 in place of 1, keeps it alive.
        if (sentFor != "this session")
            fx.signIn();
        // Taken before the release, so the comparison below shows that the same user object is
        // still in place, and not a new one after a logout.
        UserInfo *now = UserInfo::sharedInstance();
        fx.api.release(kPath);
        QVERIFY(ApiFixture::waitForOutcome(request));
        QCOMPARE(request->state(), Request::Refused);
        QVERIFY(fx.probe());
        QCOMPARE(told, 0);
        QCOMPARE(UserInfo::sharedInstance(), now);
        QVERIFY(!SecureStore::readPassword("accesstoken").isEmpty());
    }

    void bodiesThatAreNoJsonObject_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("html") << QByteArray("<html>oops</html>");
        // Valid JSON, yet refused: the reply has to be an object.
        QTest::newRow("array") << QByteArray("[1,2]");
        QTest::newRow("empty") << QByteArray();
        // The bytes FF and FE occur nowhere in UTF-8. The rest of the body is well formed and says
        // success, so only the encoding can make it unusable.
        QTest::newRow("bad utf-8") << QByteArray("{\"success\":1,\"msg\":\"\xff\xfe\"}");
        QTest::newRow("truncated") << QByteArray("{\"success\":1,");
        // The length is given because the body holds zero bytes: 8 bytes stand before the first
        // one, and without the 11 the array would end there.
        QTest::newRow("binary") << QByteArray("\x89PNG\r\n\x1a\n\x00\x00\xff", 11);
    }
    void bodiesThatAreNoJsonObject() {
        QFETCH(QByteArray, body);
        ApiFixture fx;
        ProbeViewModel *vm = SceneModel::create<ProbeViewModel>(this);
        fx.api.scriptOnce(kPath, FakeReply::refuse(5, "先前"));
        vm->SEND_ACTION(vm->request);
        QVERIFY(ApiFixture::waitForOutcome(vm->request));
        fx.api.scriptOnce(kPath, FakeReply::raw(body));
        vm->SEND_ACTION(vm->request);
        QVERIFY(ApiFixture::waitForOutcome(vm->request));
        // The transfer itself went well, so an unreadable body is a refusal and not a transport
        // failure.
        QCOMPARE(vm->request->state(), Request::Refused);
        // The output of the earlier refusal is dropped here. After a transport failure it stays,
        // as transportFailures() shows.
        QVERIFY(!vm->request->hasOutput());
        // Written out and not taken from invalidReplyText(), so a change of the wording shows up
        // here.
        QCOMPARE(vm->request->discription(), QStringLiteral("服务器响应无效。"));
        QVERIFY(!vm->errorcode().isValid());
        QCOMPARE(vm->msg(), QStringLiteral("服务器响应无效。"));
        delete vm;
    }

    void transportFailures_data() {
        // From 400 up this is the HTTP status to answer with. 1 to 4 pick a transfer that goes
        // wrong: held back, dropped, too large, or arriving in drips.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::newRow("404") << 404 << "请求失败（HTTP 404）。";
        QTest::newRow("500") << 500 << "请求失败（HTTP 500）。";
        // What a front answers for the server says what the person can do about it.
        const QString busy = "服务器繁忙，请稍后再试。";
        const QString unreachable = "暂时无法连接到服务器，请稍后再试。";
        QTest::newRow("429, rate limited") << 429 << busy;
        QTest::newRow("503, unavailable") << 503 << busy;
        QTest::newRow("502, bad gateway") << 502 << unreachable;
        QTest::newRow("504, gateway time-out") << 504 << unreachable;
        QTest::newRow("414, request line too long") << 414 << "填写的内容太长，请删减后再试。";
        QTest::newRow("time-out") << 1 << "请求超时。";
        QTest::newRow("dropped") << 2 << "网络连接已中断。";
        QTest::newRow("past the size cap") << 3 << "服务器响应无效。";
        QTest::newRow("trickled past the deadline") << 4 << "请求超时。";
    }
    void transportFailures() {
        QFETCH(int, kind);
        QFETCH(QString, text);
        ApiFixture fx;
        ProbeViewModel *vm = SceneModel::create<ProbeViewModel>(this);
        // An earlier refusal with a code: the failure must not take it over.
        fx.api.scriptOnce(kPath, FakeReply::refuse(5, "先前"));
        vm->SEND_ACTION(vm->request);
        QVERIFY(ApiFixture::waitForOutcome(vm->request));
        QCOMPARE(vm->response->errorcode().toInt(), 5);

        // The status replies carry a body that claims success, so a state read from the body and
        // not from the status would give itself away.
        if (kind >= 400)
            fx.api.script(kPath, FakeReply::status(kind, "{\"success\":1}"));
        else if (kind == 1)
            fx.api.script(kPath, FakeReply::ok().held());
        else if (kind == 2)
            fx.api.script(kPath, FakeReply::drop());
        else if (kind == 3)
            fx.api.script(kPath, FakeReply::ok({{"pad", QString(64 * 1024, 'x')}}));
        else
            // Always a byte on the way, so only a deadline for the whole transfer ends it.
            fx.api.script(kPath, FakeReply::ok({{"pad", QString(4096, 'x')}}).trickled(20));
        // Shortened only now, so the earlier refusal ran under the usual limit. The held reply
        // sends nothing and the trickled one keeps sending; both must end with the same time-out
        // text.
        if (kind == 1 || kind == 4)
            AppSettings::setRequestTimeoutMs(300);
        // The reply's padding alone is 64 KiB, four times this cap of 16 KiB, so it goes past it
        // whatever the rest of the JSON adds.
        if (kind == 3)
            AppSettings::setReplyCapBytes(16 * 1024);
        // For the first row the line reads "Failed：/dt/checkupdate/v1 请求失败（HTTP 404）。". It must
        // match in full, so the person's text and the logged one are the same.
        QTest::ignoreMessage(QtWarningMsg, qPrintable("Failed：/dt/checkupdate/v1 " + text));
        vm->SEND_ACTION(vm->request);
        QVERIFY(ApiFixture::waitForOutcome(vm->request));
        QCOMPARE(vm->request->state(), Request::TransportFailure);
        QCOMPARE(vm->request->discription(), text);
        QCOMPARE(vm->request->error().localizedDescription, text);
        QCOMPARE(vm->request->output().value("errorcode").toInt(), 5); // the earlier reply stays
        // The request still holds code 5 in its output, but the response and the view model give
        // none. A screen that acts on codes would otherwise answer the failure as if it were the
        // earlier refusal.
        QVERIFY(!vm->response->errorcode().isValid());
        QVERIFY(!vm->errorcode().isValid());
        QCOMPARE(vm->msg(), text);
        QCOMPARE(vm->success(), false);
        delete vm;
    }

    // A front refusing a body for its size (413) tells the person of an upload that the picture
    // is too large; any other call, or any other status of an upload, keeps the plain text.
    void aBodyTooLargeNamesThePicture_data() {
        // The second and third rows each change one thing against the first, the status or the
        // kind of call, to show that both are needed for the picture text.
        QTest::addColumn<bool>("upload");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("text");
        QTest::newRow("an upload, 413") << true << 413 << "图片太大，请换一张较小的图片。";
        QTest::newRow("an upload, 500") << true << 500 << "请求失败（HTTP 500）。";
        QTest::newRow("a call, 413") << false << 413 << "请求失败（HTTP 413）。";
    }
    void aBodyTooLargeNamesThePicture() {
        QFETCH(bool, upload);
        QFETCH(int, status);
        QFETCH(QString, text);
        ApiFixture fx;
        fx.signIn();
        Action action;
        Request *r = uploadOrCall(upload, &action);
        const QString path = upload ? "/dt/avatar/upload/v1" : kPath;
        // The body is HTML with a wording of its own, and none of it may reach the person: the
        // text follows from the status.
        fx.api.script(path, FakeReply::status(status, "<html>Request Entity Too Large</html>"));
        QTest::ignoreMessage(QtWarningMsg, qPrintable("Failed：" + path + " " + text));
        action.Send(r);
        QVERIFY(ApiFixture::waitForOutcome(r));
        QCOMPARE(r->state(), Request::TransportFailure);
        QCOMPARE(r->discription(), text);
        // The number is not in the picture text, so the error object is where code can still read
        // it.
        QCOMPARE(r->error().httpStatus, status);
    }

    void connectionRefused() {
        // No server is started: the call goes to a local port where none of the tests listens.
        AppSettings::setApiHost("127.0.0.1:1");
        Action action;
        auto *r = Request::create<UpdateRequest>(&action);
        // Only the start of the line is fixed, since the reason is worded by the network layer.
        // For the same cause the text is merely checked for not being empty.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Failed：/dt/checkupdate/v1 "));
        action.Send(r);
        QVERIFY(ApiFixture::waitForOutcome(r));
        QCOMPARE(r->state(), Request::TransportFailure);
        QVERIFY(!r->discription().isEmpty());
        // The host is set for the whole app, so it is put back for the tests that follow.
        AppSettings::reset();
    }

    void resendAbortsTheRunningTransfer() {
        ApiFixture fx;
        Action action;
        auto *r = Request::create<UpdateRequest>(&action);
        StateLog log(r);
        // The two replies are used up in this order: the first send gets the held "old", the
        // second gets "new".
        fx.api.scriptOnce(kPath, FakeReply::ok({{"which", "old"}}).held());
        fx.api.scriptOnce(kPath, FakeReply::ok({{"which", "new"}}));
        r->setCurversion("1.0");
        action.Send(r);
        // The second send has to wait until the server has taken the first, otherwise it is not
        // certain which call gets the held reply.
        QTRY_COMPARE(fx.api.heldCount(kPath), 1);
        // The changed value is what makes this a new call. Sent again unchanged, the request would
        // go on waiting for the old answer.
        r->setCurversion("1.1");
        action.Send(r);
        QVERIFY(ApiFixture::waitForOutcome(r));
        QCOMPARE(r->output().value("which").toString(), "new");
        // The old answer goes out late; the aborted transfer must not take it.
        fx.api.release(kPath);
        QVERIFY(fx.probe());
        QCOMPARE(r->output().value("which").toString(), "new");
        // Two sends but one outcome: the aborted transfer reports neither a failure nor a success.
        QCOMPARE(log.states, (QList<int>{Request::Sending, Request::Sending, Request::Success}));
    }

    // Sent again unchanged while on its way, a call goes on waiting for the answer under way.
    void resendOfTheSameCallWaitsForItsAnswer() {
        ApiFixture fx;
        fx.signIn();
        Action action;
        auto *r = Request::create<UpdateRequest>(&action);
        StateLog log(r);
        fx.api.scriptOnce(kPath, FakeReply::ok({{"which", "first"}}).held());
        r->setCurversion("1.0");
        action.Send(r);
        QTRY_COMPARE(fx.api.heldCount(kPath), 1);
        action.Send(r);
        QVERIFY(fx.probe());
        // The second Send() did not reach the server; it joined the transfer under way.
        QCOMPARE(fx.api.count(kPath), 1);
        fx.api.release(kPath);
        QVERIFY(ApiFixture::waitForOutcome(r));
        QCOMPARE(r->output().value("which").toString(), "first");
        // The joined send still announces Sending a second time, so a listener cannot tell from
        // the states whether a call really went out.
        QCOMPARE(log.states, (QList<int>{Request::Sending, Request::Sending, Request::Success}));
        // Answered, it goes out again.
        action.Send(r);
        QVERIFY(ApiFixture::waitForOutcome(r));
        // Sharing ends with the answer. It is not a cache: the same call asked later is fetched
        // anew.
        QCOMPARE(fx.api.count(kPath), 2);
    }

    // Two view models ask the same call at the same moment: it goes out once, and each hears
    // the one answer as its own, a success or a failure alike.
    void identicalCallsOnTheirWayGoOutOnce_data() {
        QTest::addColumn<FakeReply>("answer");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("text");
        QTest::newRow("success") << FakeReply::ok({{"version", "9.9"}}, "好") << int(Request::Success)
                                 << "好";
        QTest::newRow("refusal") << FakeReply::refuse(7, "余额不足") << int(Request::Refused) << "余额不足";
        QTest::newRow("http 500") << FakeReply::status(500) << int(Request::TransportFailure)
                                  << "请求失败（HTTP 500）。";
    }
    void identicalCallsOnTheirWayGoOutOnce() {
        QFETCH(FakeReply, answer);
        QFETCH(int, state);
        QFETCH(QString, text);
        ApiFixture fx;
        fx.signIn();
        fx.api.script(kPath, answer);
        // Holds the path whatever the row's answer is, so the second call is made while the first
        // is surely unanswered.
        fx.api.hold(kPath);
        auto *first = SceneModel::create<ProbeViewModel>(this);
        auto *second = SceneModel::create<ProbeViewModel>(this);
        for (ProbeViewModel *vm : {first, second})
            vm->request->setCurversion("1.0");
        first->SEND_ACTION(first->request);
        QTRY_COMPARE(fx.api.heldCount(kPath), 1);
        second->SEND_ACTION(second->request);
        QVERIFY(fx.probe());
        QCOMPARE(fx.api.count(kPath), 1);
        // Counts as sending though it has no transfer of its own: a screen shows it as busy like
        // the first.
        QVERIFY(second->request->sending());
        // Each asker hears the failure, so each logs it.
        for (int asker = 0; asker < 2; ++asker) {
            // Each ignoreMessage() takes up one line, so the loop asks for two of the same. Were
            // the failure logged only once, the test would fail for the missing one.
            if (state == Request::Refused)
                QTest::ignoreMessage(QtInfoMsg, qPrintable("Error：" + text));
            if (state == Request::TransportFailure)
                QTest::ignoreMessage(QtWarningMsg, qPrintable("Failed：" + kPath + " " + text));
        }
        fx.api.release(kPath);
        for (ProbeViewModel *vm : {first, second}) {
            QVERIFY(ApiFixture::waitForOutcome(vm->request));
            QCOMPARE(vm->request->state(), state);
            QCOMPARE(vm->request->discription(), text);
            QCOMPARE(vm->response->msg(), text);
        }
        // The askers get equal data although one reply was read from the network.
        QCOMPARE(first->request->output(), second->request->output());
        QCOMPARE(fx.api.count(kPath), 1);
        delete first;
        delete second;
    }

    // Only the same call is shared: other parameters, another session or an upload of another
    // picture go out each.
    void callsThatDifferGoOutEach_data() {
        QTest::addColumn<QString>("difference");
        QTest::newRow("other parameters") << "parameters";
        QTest::newRow("another account") << "account";
        QTest::newRow("an upload of another picture") << "upload";
    }
    void callsThatDifferGoOutEach() {
        QFETCH(QString, difference);
        ApiFixture fx;
        fx.signIn();
        const QString path = difference == "upload" ? "/dt/avatar/upload/v1" : kPath;
        fx.api.script(path, FakeReply::ok());
        // Keeps the first call open. Once answered, it would not be shared in any case, and the
        // test would prove nothing.
        fx.api.hold(path);
        Action first, second;
        const auto make = [&](Action &action) -> Request * {
            if (difference == "upload") {
                auto *r = Request::create<PictureUploadRequest>(&action);
                // Part name, type and file name are the same for both, so the uploads differ in
                // their bytes alone.
                const QByteArray bytes = &action == &first ? "one picture" : "another picture";
                r->setFile(new UploadFile(bytes, "file", "image/jpeg", "a.jpg", r));
                return r;
            }
            auto *r = Request::create<UpdateRequest>(&action);
            r->setCurversion("1.0");
            return r;
        };
        Request *a = make(first);
        Request *b = make(second);
        first.Send(a);
        QTRY_COMPARE(fx.api.heldCount(path), 1);
        // The change comes after the first call has reached the server. Until then the two are
        // alike, so without it the second would join the first and the held count would stay at 1.
        if (difference == "parameters")
            qobject_cast<UpdateRequest *>(b)->setCurversion("1.1");
        if (difference == "account")
            fx.signIn("13911112222");
        second.Send(b);
        QTRY_COMPARE(fx.api.heldCount(path), 2);
        fx.api.release(path);
        QVERIFY(ApiFixture::waitForOutcome(a));
        QVERIFY(ApiFixture::waitForOutcome(b));
        QVERIFY(a->succeed());
        QVERIFY(b->succeed());
        QCOMPARE(fx.api.count(path), 2);
        // Shows that the second call really went out for the other user, and not twice for the
        // same one.
        if (difference == "account")
            QVERIFY(fx.api.requestsTo(path).at(0).openid != fx.api.requestsTo(path).at(1).openid);
    }

    // One of those waiting for the same answer goes away: the other still hears it; once
    // nobody waits, the transfer ends without a word.
    void anAskerGoneLeavesTheOtherWaiting_data() {
        QTest::addColumn<QString>("gone");
        QTest::newRow("the first request") << "first request";
        QTest::newRow("the second request") << "second request";
        QTest::newRow("the first view model") << "first view model";
    }
    void anAskerGoneLeavesTheOtherWaiting() {
        QFETCH(QString, gone);
        ApiFixture fx;
        fx.signIn();
        fx.api.script(kPath, FakeReply::ok({{"version", "9.9"}}));
        fx.api.hold(kPath);
        // QPointer turns null when its object goes, so the two deletes at the end also fit the row
        // in which the first view model is already gone.
        QPointer<ProbeViewModel> first = SceneModel::create<ProbeViewModel>(this);
        QPointer<ProbeViewModel> second = SceneModel::create<ProbeViewModel>(this);
        first->SEND_ACTION(first->request);
        QTRY_COMPARE(fx.api.heldCount(kPath), 1);
        second->SEND_ACTION(second->request);
        QVERIFY(fx.probe());
        // Set only now, just before the deletion: from here on any warning fails the test, and a
        // transfer ended by a deletion but reported as a failure would log one.
        QTest::failOnWarning(QRegularExpression("."));
        // The view model whose request is left alive. In the other two rows the first asker goes,
        // the one whose send started the transfer, so its end must not take the transfer along.
        ProbeViewModel *stays = gone == "second request" ? first : second;
        if (gone == "first request")
            delete first->request;
        else if (gone == "second request")
            delete second->request;
        else
            delete first.data();
        fx.api.release(kPath);
        QVERIFY(ApiFixture::waitForOutcome(stays->request));
        QVERIFY(stays->request->succeed());
        QCOMPARE(stays->request->output().value("version").toString(), "9.9");
        QCOMPARE(fx.api.count(kPath), 1);

        // The one left goes too while its call is on its way: nobody hears the late answer.
        fx.api.hold(kPath);
        // The shared answer has come, so this is a new call with a single asker.
        stays->SEND_ACTION(stays->request);
        QTRY_COMPARE(fx.api.heldCount(kPath), 1);
        // Watches the response, which belongs to the view model and outlives the request deleted
        // next.
        QSignalSpy msgs(stays->response, &Response::msgChanged);
        delete stays->request;
        QSignalSpy written(&fx.api, &FakeApi::replyWritten);
        fx.api.release(kPath);
        // The server did write its answer, so the silence checked below is not due to there being
        // nothing to hear. The count is taken without waiting, so release() has to write before it
        // returns.
        QCOMPARE(written.count(), 1);
        QVERIFY(fx.probe());
        QCOMPARE(msgs.count(), 0);
        delete first.data();
        delete second.data();
    }

    // Redirects stay with the API server: one to another origin fails as a reply that cannot be
    // used and the other host hears nothing; one within the server is followed.
    void redirects_data() {
        QTest::addColumn<bool>("upload");
        QTest::addColumn<bool>("elsewhere");
        QTest::newRow("a call, to another port") << false << true;
        QTest::newRow("an upload, to another port") << true << true;
        QTest::newRow("a call, within the server") << false << false;
    }
    void redirects() {
        QFETCH(bool, upload);
        QFETCH(bool, elsewhere);
        ApiFixture fx;
        fx.signIn();
        // A second server on the same machine: only the port differs, and that already makes it
        // another origin.
        FakeApi other;
        QVERIFY(other.listen());
        const QString moved = "/dt/moved/v1";
        // Both servers answer the new path with a success, so a redirect followed by mistake would
        // show as one and not as some other failure.
        for (FakeApi *server : {&fx.api, &other})
            server->script(moved, FakeReply::ok({{"which", "moved"}}));
        // Empty for the row within the server: the target is then a plain "/dt/moved/v1?…",
        // relative to the server that sent it.
        const QString origin = elsewhere ? "http://" + other.host() : QString();
        const QString path = upload ? "/dt/avatar/upload/v1" : kPath;
        fx.api.script(path, [origin, moved](const FakeRequest &got) {
            // Hands the fields on in the new address, so the followed call carries the same ones.
            // The values are encoded by hand first because QUrlQuery leaves a "+" as it is, which
            // may be read as a space; this way it travels as "%2B".
            QUrlQuery query;
            for (auto it = got.fields.constBegin(); it != got.fields.constEnd(); ++it)
                query.addQueryItem(it.key(), QString::fromLatin1(QUrl::toPercentEncoding(it.value())));
            return FakeReply::redirect(origin + moved + "?" + query.toString(QUrl::FullyEncoded));
        });
        Action action;
        Request *r = uploadOrCall(upload, &action);
        // A followed redirect is a plain success and logs nothing, so the line is expected only
        // when the redirect leads elsewhere; otherwise the test would fail for its absence.
        if (elsewhere)
            QTest::ignoreMessage(QtWarningMsg,
                                 qPrintable("Failed：" + path + " " + Request::invalidReplyText()));
        action.Send(r);
        QVERIFY(ApiFixture::waitForOutcome(r));
        // Sent once by the app. Under load the network engine may send a call's same bytes again
        // on a connection it saw close (the same timestamp and signature): the server answers it
        // the same. An upload it never sends again: a real server would take it twice.
        QSet<QString> sent;
        for (const FakeRequest &got : fx.api.requests())
            if (got.path == path)
                sent.insert(got.field("timestamp") + got.field("sign"));
        // Keyed by timestamp and signature, so a repeat of the same bytes adds nothing, while a
        // second send with a new timestamp would make two.
        QCOMPARE(sent.size(), 1);
        if (upload)
            QCOMPARE(fx.api.count(path), 1);
        if (!elsewhere) {
            QCOMPARE(r->state(), Request::Success);
            QCOMPARE(r->output().value("which").toString(), "moved");
            QCOMPARE(fx.api.count(moved), 1);
            return;
        }
        QCOMPARE(r->state(), Request::TransportFailure);
        QCOMPARE(r->discription(), Request::invalidReplyText());
        // The redirect reply itself is not taken for an answer, so there is nothing to read from
        // it.
        QVERIFY(!r->hasOutput());
        QVERIFY(fx.probe());
        QVERIFY(other.requests().isEmpty());
        QCOMPARE(fx.api.count(moved), 0);
    }

    void callsGoThroughTheEngineHandedIn() {
        ApiFixture fx;
        fx.api.script(kPath, FakeReply::ok());
        // Declared before the actions that use them, so as locals they are destroyed after them.
        CountingNetworkManager own, appWide;
        Action withOwn(nullptr, &own);
        auto *first = Request::create<UpdateRequest>(&withOwn);
        withOwn.Send(first);
        QVERIFY(ApiFixture::waitForOutcome(first));
        QCOMPARE(first->state(), Request::Success);
        QCOMPARE(own.transfers, 1);

        // Has to be set before the next call is sent; an Action made without an engine of its own
        // uses this one.
        NetworkAccess::setManager(&appWide);
        Action byDefault;
        auto *second = Request::create<UpdateRequest>(&byDefault);
        byDefault.Send(second);
        QVERIFY(ApiFixture::waitForOutcome(second));
        // Taken back before the local `appWide` is destroyed, as later tests would be left with a
        // pointer to it.
        NetworkAccess::setManager(nullptr);
        QCOMPARE(second->state(), Request::Success);
        QCOMPARE(appWide.transfers, 1);
        // Still 1 from the first call: the two engines do not mix.
        QCOMPARE(own.transfers, 1);
    }

    void uploadSendsFormFieldsAndOneFilePart() {
        ApiFixture fx;
        fx.signIn();
        fx.api.script("/dt/avatar/upload/v1", FakeReply::ok({{"url", "http://x/a.jpg"}}));
        Action action;
        auto *r = Request::create<PictureUploadRequest>(&action);
        const QByteArray picture(300 * 1024, 'p');
        r->setNote("头像");
        r->setFile(new UploadFile(picture, "file", "application/octet-stream", "avatar.jpg", r));
        // Filled as the upload goes on, so it is connected before the send. How many steps there
        // are is left open; only the last has to be 1.0, the whole body.
        QList<double> progress;
        connect(r, &Request::progressChanged, this, [&](double p) { progress << p; });
        action.Send(r);
        QVERIFY(ApiFixture::waitForOutcome(r));
        QCOMPARE(r->state(), Request::Success);
        const FakeRequest got = fx.api.lastRequest("/dt/avatar/upload/v1");
        QCOMPARE(got.method, "POST");
        // The fields of an upload travel in the body and none in the address.
        QVERIFY(got.query.isEmpty());
        QCOMPARE(got.field("note"), "头像");
        QVERIFY(got.has("sign"));
        QVERIFY(!got.has("file"));
        QCOMPARE(got.files.size(), 1);
        QCOMPARE(got.files[0].name, "file");
        QCOMPARE(got.files[0].fileName, "avatar.jpg");
        QCOMPARE(got.files[0].contentType, "application/octet-stream");
        // Compared byte for byte, all 300 KiB, so a cut or re-encoded file part would show.
        QCOMPARE(got.files[0].data, picture);
        QVERIFY(!progress.isEmpty());
        QCOMPARE(progress.last(), 1.0);
    }

    // A request or view model that goes away mid-call: its late answer reaches nobody, and the
    // abort is not reported as a failure (that would log "Failed：…").
    void requestGoneEndsItsTransferQuietly() {
        ApiFixture fx;
        fx.api.hold(kPath);
        auto *vm = SceneModel::create<ProbeViewModel>(this);
        QSignalSpy msgs(vm, &BaseViewModel::msgChanged);
        vm->SEND_ACTION(vm->request);
        QTRY_COMPARE(fx.api.heldCount(kPath), 1);
        // Set before the deletion, which is the step that must not warn.
        QTest::failOnWarning(QRegularExpression("."));
        // Only the request goes; its view model and response stay, so an answer that still got
        // through would be seen on them.
        delete vm->request;
        QSignalSpy written(&fx.api, &FakeApi::replyWritten);
        fx.api.release(kPath);
        QCOMPARE(written.count(), 1);
        QVERIFY(fx.probe());
        QCOMPARE(msgs.count(), 0);
        QVERIFY(!vm->response->success());
        QVERIFY(vm->response->msg().isNull());
        // The engine still serves the view model's next call.
        auto *next = Request::create<UpdateRequest>(vm);
        vm->SEND_ACTION(next);
        QVERIFY(ApiFixture::waitForOutcome(next));
        // No reply is scripted for the path in this test, so only the presence of an output is
        // checked, not whether the call succeeded.
        QVERIFY(next->hasOutput());
        delete vm;
    }

    void viewModelGoneEndsItsTransfersQuietly() {
        ApiFixture fx;
        fx.api.hold(kPath);
        auto *vm = SceneModel::create<ProbeViewModel>(this);
        // The screen that showed the view model outlives it.
        QObject screen;
        QList<QString> seen;
        // The screen is the connection's context, so what it hears is recorded on its side, in a
        // list that is still there after the view model is gone.
        connect(vm->response, &Response::msgChanged, &screen, [&](const QString &m) { seen << m; });
        vm->SEND_ACTION(vm->request);
        // A null request is taken without harm: the held count below is still 1, from the call
        // before it.
        vm->SEND_ACTION(nullptr);
        QTRY_COMPARE(fx.api.heldCount(kPath), 1);
        QTest::failOnWarning(QRegularExpression("."));
        delete vm;
        QSignalSpy written(&fx.api, &FakeApi::replyWritten);
        fx.api.release(kPath);
        QCOMPARE(written.count(), 1);
        QVERIFY(fx.probe());
        QVERIFY(seen.isEmpty());
    }
};

// The Q_OBJECT classes are defined in this .cpp, so their generated code is included after them at
// the end; without it the test slots could not be found by name and the program would not link.
SF_TEST_MAIN(TestAction)
#include "tst_action.moc"

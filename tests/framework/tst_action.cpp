#include <QJsonArray>
#include <QLoggingCategory>
#include <QScopeGuard>
#include <QTest>

#include "framework/Action.h"
#include "framework/AppSettings.h"
#include "framework/BaseViewModel.h"
#include "framework/Response.h"
#include "framework/UpdateRequest.h"
#include "framework/UploadFile.h"
#include "framework/UserInfo.h"
#include "support/ApiFixture.h"
#include "support/TestMain.h"

namespace {
const QString kPath = "/dt/checkupdate/v1";

class PictureUploadRequest : public BaseRequest {
    Q_OBJECT
    SF_FIELD(QString, note, setNote)
    SF_FIELD(UploadFile *, file, setFile)
public:
    using BaseRequest::BaseRequest;
    void loadRequest() override {
        BaseRequest::loadRequest();
        setPATH("/dt/avatar/upload/v1");
        setMETHOD("POST");
    }
    QString sign() override { return signTokenForm(); }
    QMap<QString, UploadFile *> requestFiles() const override { return {{"file", file()}}; }
};

class ProbeViewModel : public BaseViewModel {
    Q_OBJECT
public:
    using BaseViewModel::BaseViewModel;
    UpdateRequest *request = nullptr;
    Response *response = nullptr;

protected:
    void loadSceneModel() override {
        BaseViewModel::loadSceneModel();
        request = Request::create<UpdateRequest>(this);
        response = Response::response(this);
        connect(request, &Request::stateChanged, this, [this] {
            if (request->failed())
                response->initModelFailed(request, this);
            else if (request->succeed())
                response->initModelFromDictionary(request->output());
        });
    }
};
} // namespace

class TestAction : public QObject {
    Q_OBJECT

    UpdateRequest *sendOnce(ApiFixture &fx, Action &action) {
        auto *r = Request::create<UpdateRequest>(&action);
        action.Send(r);
        fx.api.clearRequests();
        return r;
    }

private slots:
    void successValues_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("state");
        QTest::newRow("true") << QByteArray(R"({"success":true,"msg":"好"})") << 0;
        QTest::newRow("1") << QByteArray(R"({"success":1})") << 0;
        QTest::newRow("text 1") << QByteArray(R"({"success":"1"})") << 0;
        QTest::newRow("0") << QByteArray(R"({"success":0,"msg":"不行"})") << 3;
        QTest::newRow("false") << QByteArray(R"({"success":false})") << 3;
        QTest::newRow("missing") << QByteArray(R"({"msg":"?"})") << 3;
        QTest::newRow("null") << QByteArray(R"({"success":null})") << 3;
        QTest::newRow("text true") << QByteArray(R"({"success":"true"})") << 3;
        QTest::newRow("2") << QByteArray(R"({"success":2})") << 3;
    }
    void successValues() {
        QFETCH(QByteArray, body);
        QFETCH(int, state);
        ApiFixture fx;
        fx.api.script(kPath, FakeReply::raw(body, 200, "application/json"));
        Action action;
        auto *r = Request::create<UpdateRequest>(&action);
        StateLog log(r);
        action.Send(r);
        QVERIFY(ApiFixture::waitForOutcome(r));
        QCOMPARE(log.states, (QList<int>{2, state}));
        QCOMPARE(r->succeed(), state == 0);
        QCOMPARE(r->failed(), state == 3);
        QCOMPARE(r->output(), QJsonDocument::fromJson(body).object());
        QCOMPARE(r->responseString(), QString::fromUtf8(body));
    }

    void callGoesOutAsTheServerExpects() {
        ApiFixture fx;
        fx.signIn();
        fx.api.script(kPath, FakeReply::ok({{"version", "9.9"}}));
        Action action;
        auto *r = Request::create<UpdateRequest>(&action);
        r->setCurversion("1.0 beta+1&x=y");
        action.Send(r);
        QVERIFY(ApiFixture::waitForOutcome(r));
        QCOMPARE(r->state(), 0);
        const FakeRequest got = fx.api.lastRequest(kPath);
        QCOMPARE(got.method, "GET");
        QCOMPARE(got.header("x-client-identifier"), "IOS");
        QCOMPARE(got.field("curversion"), "1.0 beta+1&x=y");
        QCOMPARE(got.field("phonetype"), "ios");
        QCOMPARE(got.openid, fx.user->openid);
        QCOMPARE(got.field("memberid"), fx.user->account.value("memberid").toString());
    }

    // In the app (no logging rules) a refusal such as "already the newest version" logs nothing;
    // a transport failure does.
    void onlyTransportFailuresReachTheLogByDefault() {
        QLoggingCategory::setFilterRules(QString());
        static QStringList lines;
        lines.clear();
        const QtMessageHandler previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext &, const QString &text) { lines << text; });
        auto restore = qScopeGuard([previous] { qInstallMessageHandler(previous); });
        ApiFixture fx;
        Action action;
        auto *r = Request::create<UpdateRequest>(&action);
        fx.api.scriptOnce(kPath, FakeReply::refuse(0, "当前已是最新版本"));
        action.Send(r);
        QVERIFY(ApiFixture::waitForOutcome(r));
        QCOMPARE(r->state(), 3);
        QCOMPARE(lines, QStringList());
        fx.api.script(kPath, FakeReply::drop());
        auto *dropped = Request::create<UpdateRequest>(&action);
        action.Send(dropped);
        QVERIFY(ApiFixture::waitForOutcome(dropped));
        QCOMPARE(dropped->state(), 1);
        QCOMPARE(lines.size(), 1);
        QVERIFY(lines.first().startsWith(QStringLiteral("Failed：") + kPath));
    }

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
        QVERIFY(r->discription().isNull());

        QTest::ignoreMessage(QtInfoMsg, "Error：余额不足");
        fx.api.scriptOnce(kPath, FakeReply::refuse(7, "余额不足"));
        action.Send(r);
        QVERIFY(ApiFixture::waitForOutcome(r));
        QCOMPARE(r->state(), 3);
        QCOMPARE(r->discription(), "余额不足");

        // A refusal without "msg" keeps the earlier text.
        fx.api.scriptOnce(kPath, FakeReply::json({{"success", 0}, {"errorcode", 8}}));
        action.Send(r);
        QVERIFY(ApiFixture::waitForOutcome(r));
        QCOMPARE(r->state(), 3);
        QCOMPARE(r->discription(), "余额不足");
        QCOMPARE(r->output().value("errorcode").toInt(), 8);
    }

    void bodiesThatAreNoJsonObject_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("html") << QByteArray("<html>oops</html>");
        QTest::newRow("array") << QByteArray("[1,2]");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("bad utf-8") << QByteArray("{\"success\":1,\"msg\":\"\xff\xfe\"}");
        QTest::newRow("truncated") << QByteArray("{\"success\":1,");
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
        QCOMPARE(vm->request->state(), 3);
        QVERIFY(!vm->request->hasOutput());
        QCOMPARE(vm->request->discription(), "先前");
        QVERIFY(!vm->errorcode().isValid());
        QCOMPARE(vm->msg(), "先前");
        delete vm;
    }

    void transportFailures_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::newRow("404") << 404 << "请求失败（HTTP 404）。";
        QTest::newRow("500") << 500 << "请求失败（HTTP 500）。";
        QTest::newRow("time-out") << 1 << "请求超时。";
        QTest::newRow("dropped") << 2 << "网络连接已中断。";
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

        if (kind >= 400)
            fx.api.script(kPath, FakeReply::status(kind, "{\"success\":1}"));
        else if (kind == 1)
            fx.api.script(kPath, FakeReply::ok().after(5000));
        else
            fx.api.script(kPath, FakeReply::drop());
        if (kind == 1)
            AppSettings::setRequestTimeoutMs(300);
        QTest::ignoreMessage(QtWarningMsg, qPrintable("Failed：/dt/checkupdate/v1 " + text));
        vm->SEND_ACTION(vm->request);
        QVERIFY(ApiFixture::waitForOutcome(vm->request));
        QCOMPARE(vm->request->state(), 1);
        QCOMPARE(vm->request->discription(), text);
        QCOMPARE(vm->request->error().localizedDescription, text);
        QCOMPARE(vm->request->output().value("errorcode").toInt(), 5); // the earlier reply stays
        QVERIFY(!vm->response->errorcode().isValid());
        QVERIFY(!vm->errorcode().isValid());
        QCOMPARE(vm->msg(), text);
        QCOMPARE(vm->success(), false);
        delete vm;
    }

    void connectionRefused() {
        AppSettings::setApiHost("127.0.0.1:1");
        Action action;
        auto *r = Request::create<UpdateRequest>(&action);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Failed：/dt/checkupdate/v1 "));
        action.Send(r);
        QVERIFY(ApiFixture::waitForOutcome(r));
        QCOMPARE(r->state(), 1);
        QVERIFY(!r->discription().isEmpty());
        AppSettings::reset();
    }

    void resendAbortsTheRunningTransfer() {
        ApiFixture fx;
        Action action;
        auto *r = Request::create<UpdateRequest>(&action);
        StateLog log(r);
        fx.api.scriptOnce(kPath, FakeReply::ok({{"which", "old"}}).after(800));
        fx.api.scriptOnce(kPath, FakeReply::ok({{"which", "new"}}));
        action.Send(r);
        QTRY_COMPARE(fx.api.count(kPath), 1);
        action.Send(r);
        QVERIFY(ApiFixture::waitForOutcome(r));
        QCOMPARE(r->output().value("which").toString(), "new");
        QTest::qWait(1200); // past the old reply's delay
        QCOMPARE(r->output().value("which").toString(), "new");
        QCOMPARE(log.states, (QList<int>{2, 2, 0}));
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
        QList<double> progress;
        connect(r, &Request::progressChanged, this, [&](double p) { progress << p; });
        action.Send(r);
        QVERIFY(ApiFixture::waitForOutcome(r));
        QCOMPARE(r->state(), 0);
        const FakeRequest got = fx.api.lastRequest("/dt/avatar/upload/v1");
        QCOMPARE(got.method, "POST");
        QVERIFY(got.query.isEmpty());
        QCOMPARE(got.field("note"), "头像");
        QVERIFY(got.has("sign"));
        QVERIFY(!got.has("file"));
        QCOMPARE(got.files.size(), 1);
        QCOMPARE(got.files[0].name, "file");
        QCOMPARE(got.files[0].fileName, "avatar.jpg");
        QCOMPARE(got.files[0].contentType, "application/octet-stream");
        QCOMPARE(got.files[0].data, picture);
        QVERIFY(!progress.isEmpty());
        QCOMPARE(progress.last(), 1.0);
    }

    void requestGoneEndsItsTransferQuietly() {
        ApiFixture fx;
        fx.api.script(kPath, FakeReply::ok().after(300));
        Action action;
        auto *r = Request::create<UpdateRequest>(&action);
        action.Send(r);
        QTRY_COMPARE(fx.api.count(kPath), 1);
        delete r;
        QTest::qWait(500);
    }

    void viewModelGoneEndsItsTransfersQuietly() {
        ApiFixture fx;
        fx.api.script(kPath, FakeReply::ok().after(300));
        auto *vm = SceneModel::create<ProbeViewModel>(this);
        UpdateRequest *r = vm->request;
        vm->SEND_ACTION(r);
        vm->SEND_ACTION(nullptr);
        QTRY_COMPARE(fx.api.count(kPath), 1);
        delete vm;
        QTest::qWait(500);
    }
};

SF_TEST_MAIN(TestAction)
#include "tst_action.moc"

/*
 * Exercises the FakeApi over HTTP in two ways: with the app's own request classes sent through an
 * Action, and with bare network calls that can carry a wrong version, signature or header. Each
 * test builds its own ApiFixture, sends, waits for the outcome, and then reads the request's state
 * and output or the server's record in lastRequest(). The wait must come before the reading,
 * because replies arrive through the event loop. Several tests send one request twice and change
 * the sign-in, the user or a field in between, so the difference in outcome comes from that change
 * alone.
 */
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>
#include <QUrlQuery>
#include <memory>

#include "framework/Action.h"
#include "framework/BaseRequest.h"
#include "framework/Signer.h"
#include "framework/UpdateRequest.h"
#include "framework/UserInfo.h"
#include "platform/ui/Application.h"
#include "support/ApiFixture.h"
#include "support/TestMain.h"

namespace {
class PasswordLoginRequest : public BaseRequest {
    Q_OBJECT
    SF_FIELD(QString, userid, setUserid)
    SF_FIELD(QString, userpwd, setUserpwd)
public:
    using BaseRequest::BaseRequest;
    // The base set-up runs first, so the path set here is the one that remains.
    void loadRequest() override {
        BaseRequest::loadRequest();
        setPATH("/dt/login/v1");
    }
    // Signs with the login form in place of the token form. It reads userid() at the time of the
    // call, so the user id must be set before the request is signed.
    QString sign() override { return signLoginForm(userid()); }
};

// A raw call, to send what the app never would.
QJsonObject rawGet(const FakeApi &api, const QString &path, const QList<QPair<QString, QString>> &fields,
                   bool withHeader = true) {
    // Blocks until the reply is finished or five seconds have passed. A timeout, an empty body or
    // a body that is no JSON object all give an empty object, in which each number reads as 0; a
    // caller expecting a refusal must therefore compare errorcode too, not just success.
    QNetworkAccessManager nam;
    QUrl url(QStringLiteral("http://%1%2").arg(api.host(), path));
    QUrlQuery q;
    for (const auto &f : fields)
        q.addQueryItem(f.first, f.second);
    url.setQuery(q);
    QNetworkRequest req(url);
    if (withHeader)
        req.setRawHeader("x-client-identifier", "IOS");
    // The manager lives on this stack frame, so the reply has to be waited for, read and deleted
    // before the function returns.
    QNetworkReply *reply = nam.get(req);
    (void)TestWait::until([reply] { return reply->isFinished(); }, 5000);
    const QJsonObject out = QJsonDocument::fromJson(reply->readAll()).object();
    delete reply;
    return out;
}
} // namespace

class TestFakeApi : public QObject {
    Q_OBJECT
private slots:
    void refusesCallsThatAreNotSignedRight_data() {
        QTest::addColumn<bool>("header");
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("sign");
        QTest::addColumn<QString>("openid");
        QTest::addColumn<int>("errorcode");
        // Made for timestamp 100 and version v1, the values the test sends in the "right" row. A
        // row that changes one of them without signing anew sends a signature that no longer fits.
        const QString nullSign = Signer::tokenForm({}, {}, 100, "v1");
        QTest::newRow("right") << true << "v1" << nullSign << QString() << 0;
        QTest::newRow("no header") << false << "v1" << nullSign << QString() << 1001;
        // Version and signature disagree here as well, since the signature was made for v1.
        // Expecting 1002 and not 1004 pins that the version is judged before the signature.
        QTest::newRow("wrong version") << true << "v2" << nullSign << QString() << 1002;
        QTest::newRow("wrong sign") << true << "v1"
                                    << "0000" << QString() << 1004;
        QTest::newRow("no sign") << true << "v1" << QString() << QString() << 1004;
        // The code is 1, as for a lapsed sign-in, although the signature was made without this
        // openid: an unknown user is reported ahead of a signature that does not match.
        QTest::newRow("unknown user") << true << "v1" << nullSign << "nobody" << 1;
    }
    void refusesCallsThatAreNotSignedRight() {
        QFETCH(bool, header);
        QFETCH(QString, version);
        QFETCH(QString, sign);
        QFETCH(QString, openid);
        QFETCH(int, errorcode);
        ApiFixture fx;
        fx.api.script("/dt/checkupdate/v1", FakeReply::ok());
        QList<QPair<QString, QString>> fields{{"version", version}, {"timestamp", "100"}};
        // A null text leaves the field out of the query altogether, which is how the "no sign" row
        // differs from "wrong sign", where the field is sent with a bad value.
        if (!sign.isNull())
            fields << qMakePair(QString("sign"), sign);
        if (!openid.isNull())
            fields << qMakePair(QString("openid"), openid);
        const QJsonObject got = rawGet(fx.api, "/dt/checkupdate/v1", fields, header);
        // A refusal needs all three: success 0, the exact code and a text to show. The code is
        // what tells it from an empty object after a failed call.
        if (errorcode == 0) {
            QCOMPARE(got.value("success").toInt(), 1);
        } else {
            QCOMPARE(got.value("success").toInt(), 0);
            QCOMPARE(got.value("errorcode").toInt(), errorcode);
            QVERIFY(!got.value("msg").toString().isEmpty());
        }
        // The server recorded the header just when it was sent, so the "no header" row was refused
        // for that lack and not for some other difference.
        QCOMPARE(fx.api.lastRequest().header("x-client-identifier").isEmpty(), !header);
    }

    void tokenFormIsCheckedAgainstTheSignedInUser() {
        ApiFixture fx;
        fx.signIn();
        Action action;
        auto *r = Request::create<UpdateRequest>(&action);
        action.Send(r);
        QVERIFY(ApiFixture::waitForOutcome(r));
        QCOMPARE(fx.api.lastRequest().openid, fx.user->openid);
        QCOMPARE(r->output().value("errorcode").toInt(), 0); // "latest version" from the route

        // The server has forgotten that sign-in: the call is refused with code 1.
        fx.user->openid = "expired";
        // The same request goes out again with the app still signed in; only the server's user has
        // changed its openid, so the refusal comes from the server's check.
        action.Send(r);
        QVERIFY(ApiFixture::waitForOutcome(r));
        QCOMPARE(r->state(), Request::Refused);
        QCOMPARE(r->output().value("errorcode").toInt(), 1);
    }

    // The app it answers is the newest: "当前已是最新版本", with the app's own version and version
    // code, asked signed out or signed in.
    void theUpdateCheckNamesTheAppsOwnVersion() {
        ApiFixture fx;
        Action action;
        auto *r = Request::create<UpdateRequest>(&action);
        r->setCurversion(Application::shortVersion());
        // The first round runs signed out and the second signed in, with one request object for
        // both, so the answer may not depend on the user.
        for (int call = 1; call <= 2; ++call) {
            if (call == 2)
                fx.signIn();
            action.Send(r);
            QVERIFY(ApiFixture::waitForOutcome(r));
            const QJsonObject reply = r->output();
            QCOMPARE(reply.value("msg").toString(), QStringLiteral("当前已是最新版本"));
            QCOMPARE(reply.value("version").toString(), Application::shortVersion());
            QCOMPARE(reply.value("versioncode").toInteger(), Application::buildNumber().toLongLong());
            QCOMPARE(reply.value("version_int").toInteger(), Application::buildNumber().toLongLong());
            // The default of -1 makes an absent or non-numeric field fail; a plain toInt() would
            // turn it into the expected 0.
            QCOMPARE(reply.value("forceupdate").toInt(-1), 0);
        }
    }

    void passwordSignInOfTheSampleUser() {
        ApiFixture fx;
        fx.api.loadSampleData();
        Action action;
        auto *r = Request::create<PasswordLoginRequest>(&action);
        r->setUserid("13800000000");
        r->setUserpwd("wrong");
        // Has to be set up before the send. An expected message that never comes fails the test,
        // so this also checks that the refusal is logged.
        QTest::ignoreMessage(QtInfoMsg, "Error：用户名或密码错误");
        action.Send(r);
        QVERIFY(ApiFixture::waitForOutcome(r));
        QCOMPARE(r->state(), Request::Refused);
        // Only the password changes. The second send must produce a new state and a new signature
        // from the same request object, with nothing left of the refusal.
        r->setUserpwd("123456");
        action.Send(r);
        QVERIFY(ApiFixture::waitForOutcome(r));
        QCOMPARE(r->state(), Request::Success);
        UserInfo *user = UserInfo::initModelFromDictionary(r->output());
        // The user id sent above is the sample user's mobile number, so the server's record can be
        // looked up by it and its openid compared with the one in the reply.
        QCOMPARE(user->openinfo()->openid(), fx.api.userByMobile("13800000000")->openid);
        QCOMPARE(fx.api.lastRequest().query.size(), fx.api.lastRequest().fields.size());
    }

    // As the real server: nobody signed in gets no notices (code 1).
    void noticesAreForMembersOnly() {
        ApiFixture fx;
        Action action;
        auto *r = Request::create<UpdateRequest>(&action);
        // The update request is merely a signed carrier here; pointing it at another path avoids a
        // request class of its own.
        r->setPATH("/dt/announce/v1");
        QTest::ignoreMessage(QtInfoMsg, "Error：请先登录");
        action.Send(r);
        QVERIFY(ApiFixture::waitForOutcome(r));
        QCOMPARE(r->state(), Request::Refused);
        QCOMPARE(r->output().value("errorcode").toInt(), 1);

        fx.signIn();
        action.Send(r);
        QVERIFY(ApiFixture::waitForOutcome(r));
        QCOMPARE(r->state(), Request::Success);
        // The test scripts no answer for this path, so the twenty entries are what the route gives
        // by itself.
        QCOMPARE(r->output().value("data").toArray().size(), 20);
    }

    // The web host's pages, as the screens address them: each is a page, never a refusal.
    void servesTheWebHostPages_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("title");
        QTest::newRow("feedback") << "/mapp/msg.htm?memberid=9001"
                                  << "问题反馈";
        QTest::newRow("notice") << "/notice/7.htm"
                                << "公告 7";
        QTest::newRow("announcement") << "/mapp/announce.htm?method=getMaDetail&id=12"
                                      << "系统公告";
        QTest::newRow("activity") << "/kbh/kbhdetail.htm?id=3&memberid=9001&siteid=5001"
                                  << "活动 3";
        QTest::newRow("activity share") << "/kbh/kbhdetail.htm?method=share&id=3&memberid=9001&siteid=5001"
                                        << "活动 3";
        QTest::newRow("store") << "/shop/5001"
                               << "店铺 5001";
        QTest::newRow("help") << "/dt/help/v1"
                              << "新手帮助";
        QTest::newRow("agreement") << "/dt/ptxy/v1"
                                   << "用户协议";
        // %3Cb%3E is the encoded form of <b>. The id is put into the title, so it must come back
        // as &lt;b&gt;; unescaped, it would become markup in the page.
        QTest::newRow("markup in the address") << "/kbh/kbhdetail.htm?id=%3Cb%3E"
                                               << "活动 &lt;b&gt;";
    }
    void servesTheWebHostPages() {
        QFETCH(QString, address);
        QFETCH(QString, title);
        ApiFixture fx;
        QNetworkAccessManager nam;
        // A browser sends no client header and no signature.
        QNetworkReply *reply =
            nam.get(QNetworkRequest(QUrl(QStringLiteral("http://%1%2").arg(fx.api.host(), address))));
        // A failed check leaves the function at once. The reply is then still a child of nam and
        // goes with it.
        QVERIFY(TestWait::until([reply] { return reply->isFinished(); }, 5000));
        QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
        QVERIFY(reply->header(QNetworkRequest::ContentTypeHeader).toString().startsWith("text/html"));
        const QString body = QString::fromUtf8(reply->readAll());
        QVERIFY2(body.contains(QStringLiteral("<title>%1</title>").arg(title)), qPrintable(body));
        // A refusal carries an errorcode field, so its absence shows that the body is a page and
        // not a refusal sent with status 200.
        QVERIFY(!body.contains(QLatin1String("errorcode")));
        delete reply;
    }

    void unknownPathIs404() {
        ApiFixture fx;
        Action action;
        auto *r = Request::create<UpdateRequest>(&action);
        r->setPATH("/dt/nothing/v1");
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Failed："));
        action.Send(r);
        QVERIFY(ApiFixture::waitForOutcome(r));
        // An HTTP error status counts as a transport failure, not as Refused, which is kept for
        // replies the server answered with a code of its own.
        QCOMPARE(r->state(), Request::TransportFailure);
        QCOMPARE(r->error().httpStatus, 404);
    }
};

// The .moc include that follows is needed because classes with Q_OBJECT are declared in this
// source file and not in a header.
SF_TEST_MAIN(TestFakeApi)
#include "tst_fakeapi.moc"

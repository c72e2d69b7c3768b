/*
 * Checks what five account requests put on the wire. make() builds a request from a kind name, and
 * the tests look at it from three sides: its path, its "sign" value under a fixed clock, and the
 * fields that a local server receives when an Action sends it. The kind strings tie the data rows
 * to the branches of make(), so a new row needs a matching branch there. sentFields() signs a user
 * in first, so that a field of that user leaking into a request would be seen.
 */
#include <QTest>

#include "account/BindingRequest.h"
#include "account/CheckLoginRequest.h"
#include "account/LoginRequest.h"
#include "account/RegisterRequest.h"
#include "account/SmsRequest.h"
#include "framework/Action.h"
#include "framework/Signer.h"
#include "platform/system/Clock.h"
#include "support/ApiFixture.h"
#include "support/TestMain.h"

using Fields = QMap<QString, QString>;
// The alias also keeps the comma of QMap<QString, QString> out of the macro, which would otherwise
// read it as two arguments.
Q_DECLARE_METATYPE(Fields)

namespace {
// Makes the request of `kind` with its fields set as a screen would set them.
BaseRequest *make(const QString &kind, QObject *parent) {
    if (kind == "login") {
        auto *r = Request::create<LoginRequest>(parent);
        // The leading blank has to survive: signatureForms() hashes it and sentFields() expects it
        // back. The space, & and = of the password must likewise come through form encoding
        // unchanged.
        r->setUserid(" 13800000000");
        r->setUserpwd("pa ss&=1");
        return r;
    }
    if (kind == "check qq") {
        auto *r = Request::create<CheckLoginRequest>(parent);
        r->setAccessToken("QQTOKEN");
        r->setLoginType(1);
        return r;
    }
    if (kind == "check nothing") {
        // Nothing is set here, which shows what the request sends from its defaults alone.
        return Request::create<CheckLoginRequest>(parent);
    }
    if (kind == "sms") {
        auto *r = Request::create<SmsRequest>(parent);
        r->setMobile("13912345678");
        return r;
    }
    if (kind == "register") {
        auto *r = Request::create<RegisterRequest>(parent);
        r->setMobile("13912345678");
        r->setUserpwd("secret1");
        r->setValcode("0000");
        r->setSmsid("1001");
        return r;
    }
    if (kind == "binding weibo") {
        auto *r = Request::create<BindingRequest>(parent);
        r->setMobile("13912345678");
        r->setSmsid("1001");
        r->setSmscode("0000");
        r->setAccessToken("WBTOKEN");
        r->setLoginType(2);
        r->setUid("wb1");
        return r;
    }
    // An unknown kind gives null, and the callers use the result without a check.
    return nullptr;
}
} // namespace

class TestAccountRequests : public QObject {
    Q_OBJECT
private slots:
    void paths() {
        QCOMPARE(Request::create<LoginRequest>(this)->PATH(), "/dt/login/v1");
        QCOMPARE(Request::create<CheckLoginRequest>(this)->PATH(), "/thirdParty/login/checkLogin");
        QCOMPARE(Request::create<SmsRequest>(this)->PATH(), "/dt/mobile/validate/v1");
        QCOMPARE(Request::create<RegisterRequest>(this)->PATH(), "/dt/register2/v1");
        QCOMPARE(Request::create<BindingRequest>(this)->PATH(), "/thirdParty/login/bindMember");
        QCOMPARE(Request::create<LoginRequest>(this)->METHOD(), "GET");
    }

    void signatureForms() {
        // The timestamp is part of the signed text, so the clock is held at 1700000000, the number
        // written into the expected strings below.
        Clock::setSource([] { return QDateTime::fromSecsSinceEpoch(1700000000, Qt::UTC); });
        QObject owner;
        const QString k = Signer::signingKey();
        auto *login = static_cast<LoginRequest *>(make("login", &owner));
        // The signed text is the key, then name and value pairs in alphabetical order without
        // separators, then the key again. The password is not part of it.
        QCOMPARE(login->requestParams().value("sign").toString(),
                 Signer::md5(k + "timestamp1700000000userid 13800000000versionv1" + k));
        auto *check = make("check qq", &owner);
        // Token and login type are left out of the signature, so just timestamp and version
        // remain.
        QCOMPARE(check->requestParams().value("sign").toString(),
                 Signer::md5(k + "timestamp1700000000versionv1" + k));
        // These three sign the mobile number and none of their other fields, such as the password
        // or the SMS code.
        for (const char *kind : {"sms", "register", "binding weibo"}) {
            BaseRequest *r = make(kind, &owner);
            QCOMPARE(r->requestParams().value("sign").toString(),
                     Signer::md5(k + "mobile13912345678timestamp1700000000versionv1" + k));
        }
        // An empty source takes the fixed time away again for the tests that follow.
        Clock::setSource({});
    }

    // Sent to the local server, which checks the signature as the real one does: the fields
    // that go out, and none of the signed-in user's even while someone is signed in.
    void sentFields_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<Fields>("sent");
        QTest::addColumn<QStringList>("absent");
        const QStringList user{"openid", "memberid", "siteid"};
        QTest::newRow("login") << "login" << Fields{{"userid", " 13800000000"}, {"userpwd", "pa ss&=1"}}
                               << user;
        QTest::newRow("check qq") << "check qq" << Fields{{"accessToken", "QQTOKEN"}, {"loginType", "1"}}
                                  << user + QStringList{"uid", "openId"};
        // An unset login type still goes out as "0", while unset strings are left out altogether
        // rather than sent empty.
        QTest::newRow("check nothing set") << "check nothing" << Fields{{"loginType", "0"}}
                                           << user + QStringList{"uid", "openId", "accessToken"};
        QTest::newRow("sms") << "sms" << Fields{{"mobile", "13912345678"}} << user;
        QTest::newRow("register") << "register"
                                  << Fields{{"mobile", "13912345678"},
                                            {"userpwd", "secret1"},
                                            {"valcode", "0000"},
                                            {"smsid", "1001"}}
                                  << user;
        QTest::newRow("binding weibo")
            << "binding weibo" << Fields{{"mobile", "13912345678"},  {"smsid", "1001"},  {"smscode", "0000"},
                                         {"accessToken", "WBTOKEN"}, {"loginType", "2"}, {"uid", "wb1"}}
            << user + QStringList{"openId", "userName"};
    }

    void sentFields() {
        QFETCH(QString, kind);
        QFETCH(Fields, sent);
        QFETCH(QStringList, absent);
        ApiFixture fx;
        fx.signIn();
        Action action;
        BaseRequest *request = make(kind, this);
        action.Send(request);
        // The request must have its outcome before the server's record and output() are read.
        QVERIFY(ApiFixture::waitForOutcome(request));
        const FakeRequest got = fx.api.lastRequest(request->PATH());
        for (auto it = sent.cbegin(); it != sent.cend(); ++it)
            QCOMPARE(got.field(it.key()), it.value());
        for (const QString &name : absent)
            QVERIFY2(!got.has(name), qPrintable(name));
        // make() sets neither of these two fields; they are added on the way out.
        QCOMPARE(got.field("version"), "v1");
        QCOMPARE(got.field("phonetype"), "ios");
        // Whatever the server made of it, it was not the signature or the client check.
        const int code = request->output().value("errorcode").toInt();
        // A refusal with a lower code still passes, and a reply without an errorcode reads as 0.
        QVERIFY2(code < 1001, qPrintable(request->discription()));
        delete request;
    }
};

SF_TEST_MAIN(TestAccountRequests)
#include "tst_account_requests.moc"

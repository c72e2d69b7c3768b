/*
 * Pins down which parameters a request sends and how it is signed. Small request classes declare
 * fields through SF_FIELD, the tests fill them, and requestParams() returns the map to be checked,
 * so nothing goes over the network. What lands in the map depends on three things: the fields that
 * were set, the signing form chosen by sign(), and the user held by UserInfo. The clock and that
 * user are shared by the whole process, so init() and cleanup() fix and reset them around each
 * test.
 */
#include <QJsonObject>
#include <QTest>

#include "framework/BaseRequest.h"
#include "framework/UpdateRequest.h"
#include "framework/UploadFile.h"
#include "framework/UserInfo.h"
#include "platform/system/Clock.h"
#include "support/TestMain.h"

namespace {
// One field of each kind the parameter rules treat differently. The QVariant can stay unset, while
// an int always has a value, which is why loginType is expected even at 0.
class ParamsRequest : public BaseRequest {
    Q_OBJECT
    SF_FIELD(QString, keyword, setKeyword)
    SF_FIELD(QVariant, pageindex, setPageindex)
    SF_FIELD(int, loginType, setLoginType)
    SF_FIELD(UploadFile *, file, setFile)
public:
    using BaseRequest::BaseRequest;
    void loadRequest() override {
        // startingValues() reads the path straight after create(), so this override has to have
        // run by then, without a send.
        BaseRequest::loadRequest();
        setPATH("/dt/test/v1");
    }
    QString sign() override { return signTokenForm(); }
};

// Leaves sign() as inherited, which is the case where no "sign" parameter is expected.
class UnsignedRequest : public BaseRequest {
    Q_OBJECT
    SF_FIELD(QString, note, setNote)
public:
    using BaseRequest::BaseRequest;
};

// Signs with the login form, which takes the user id typed in and not a stored token, as it serves
// calls made before anyone is signed in.
class LoginLikeRequest : public BaseRequest {
    Q_OBJECT
    SF_FIELD(QString, userid, setUserid)
    SF_FIELD(QString, userpwd, setUserpwd)
public:
    using BaseRequest::BaseRequest;
    QString sign() override { return signLoginForm(userid()); }
};

class PagedRequest : public BaseRequest {
    Q_OBJECT
    SF_FIELD(int, pageindex, setPageindex)
public:
    using BaseRequest::BaseRequest;
};

// Puts a second level of fields below PagedRequest, to show that collecting parameters doesn't
// stop at the request's own class.
class PagedSearchRequest : public PagedRequest {
    Q_OBJECT
    SF_FIELD(QString, keyword, setKeyword)
public:
    using PagedRequest::PagedRequest;
};

const QJsonObject kUser{
    {"openinfo", QJsonObject{{"openid", "oid1"}, {"accesstoken", "tok123"}, {"expiresin", 7200}}},
    {"site", QJsonObject{{"siteid", "77"}}},
    {"account", QJsonObject{{"memberid", "88"}}}};
} // namespace

class TestRequestParams : public QObject {
    Q_OBJECT
private slots:
    void init() {
        // The tests compare timestamps with the literal 1700000000, so the clock has to stand
        // still at that second.
        Clock::setSource([] { return QDateTime::fromSecsSinceEpoch(1700000000, Qt::UTC); });
    }
    void cleanup() {
        Clock::setSource({});
        // Without this, a user signed in by one test would still be there for the next and add ids
        // where none are expected.
        UserInfo::clear();
    }

    void startingValues() {
        auto *r = Request::create<ParamsRequest>(this);
        // A request that was never sent already reports Success as its state, yet succeed() is
        // false. Code that asks whether a call worked must therefore use succeed() and not compare
        // state().
        QCOMPARE(r->state(), Request::Success);
        QVERIFY(!r->hasOutput());
        QVERIFY(!r->succeed());
        QVERIFY(!r->failed());
        QVERIFY(!r->sending());
        QCOMPARE(r->METHOD(), "GET");
        QCOMPARE(r->PATH(), "/dt/test/v1");
        QVERIFY(r->HOST().isEmpty());
        QCOMPARE(r->discription(), "");
        QCOMPARE(r->version(), "v1");
        QCOMPARE(r->phonetype(), "ios");
        // Lists only the fields declared by the class given, in declaration order; those of
        // BaseRequest have to be asked for with its own meta object.
        QCOMPARE(Request::getPropertyList(&ParamsRequest::staticMetaObject),
                 (QStringList{"keyword", "pageindex", "loginType", "file"}));
        QCOMPARE(Request::getPropertyList(&BaseRequest::staticMetaObject),
                 (QStringList{"openid", "siteid", "memberid", "version", "timestamp", "phonetype"}));
    }

    void fieldRules_data() {
        QTest::addColumn<QVariant>("keyword");
        QTest::addColumn<QVariant>("pageindex");
        QTest::addColumn<int>("loginType");
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<QString>("keywordText");
        // The keys expected in every row. No user is signed in, so openid, memberid and siteid are
        // absent.
        const QStringList always{"timestamp", "sign", "version", "phonetype", "loginType"};
        QTest::newRow("unset text, unset number") << QVariant() << QVariant() << 0 << always << QString();
        QTest::newRow("empty text is sent")
            << QVariant(QString("")) << QVariant() << 0 << (always + QStringList{"keyword"}) << QString("");
        QTest::newRow("text and number")
            << QVariant(QString("鞋 & bag")) << QVariant(2) << 3
            << (always + QStringList{"keyword", "pageindex"}) << QString("鞋 & bag");
    }
    void fieldRules() {
        QFETCH(QVariant, keyword);
        QFETCH(QVariant, pageindex);
        QFETCH(int, loginType);
        QFETCH(QStringList, sent);
        QFETCH(QString, keywordText);
        auto *r = Request::create<ParamsRequest>(this);
        // An invalid variant means the setter isn't called at all, while the second row calls it
        // with "". The first leaves the key out and the second sends it with an empty value.
        if (keyword.isValid())
            r->setKeyword(keyword.toString());
        r->setPageindex(pageindex);
        r->setLoginType(loginType);
        // A file is set in every row but "file" is in no expected list: it must stay out of the
        // ordinary parameters.
        r->setFile(new UploadFile("x", "file", "application/octet-stream", "a.jpg", r));
        const QVariantMap p = r->requestParams();
        QStringList keys = p.keys();
        keys.sort();
        // The expected list is put together by appending, so it needs sorting before it can equal
        // the map's keys.
        sent.sort();
        QCOMPARE(keys, sent);
        QCOMPARE(p.value("loginType").toInt(), loginType);
        if (keyword.isValid())
            QCOMPARE(p.value("keyword").toString(), keywordText);
    }

    void fieldsOfIntermediateClassesAreSentToo() {
        auto *r = Request::create<PagedSearchRequest>(this);
        r->setPageindex(3);
        r->setKeyword("x");
        const QVariantMap p = r->requestParams();
        QCOMPARE(p.value("pageindex").toInt(), 3);
        QCOMPARE(p.value("keyword").toString(), "x");
        // The property list names only "keyword", although pageindex was sent above.
        // requestParams() must therefore go through the parent classes too.
        QCOMPARE(Request::getPropertyList(&PagedSearchRequest::staticMetaObject), QStringList{"keyword"});
    }

    void tokenFormSignedOutSendsNoIdsAndSignsNull() {
        auto *r = Request::create<UpdateRequest>(this);
        r->setCurversion("1.0.0");
        const QVariantMap p = r->requestParams();
        // The ids are left out altogether when nobody is signed in, not sent as empty text, while
        // the sign is still there.
        QVERIFY(!p.contains("openid"));
        QVERIFY(!p.contains("memberid"));
        QVERIFY(!p.contains("siteid"));
        QCOMPARE(p.value("timestamp").toLongLong(), 1700000000);
        QCOMPARE(p.value("sign").toString(), "89C11DB2E0202568B6593D13B265E7F3");
        QCOMPARE(p.value("curversion").toString(), "1.0.0");
    }

    void tokenFormSignedInSendsIdsAndSignsWithToken() {
        // The user is in place before the request is created, so the test doesn't depend on when
        // the ids are read.
        UserInfo::initModelFromDictionary(kUser);
        auto *r = Request::create<UpdateRequest>(this);
        const QVariantMap p = r->requestParams();
        QCOMPARE(p.value("openid").toString(), "oid1");
        QCOMPARE(p.value("memberid").toString(), "88");
        QCOMPARE(p.value("siteid").toString(), "77");
        QCOMPARE(p.value("sign").toString(), "69A3F780BBD8DC11DEBC96B6BFEF9DCB");
        QCOMPARE(r->timestamp(), 1700000000);
    }

    void unsignedCallSendsIdsButNoSign() {
        UserInfo::initModelFromDictionary(kUser);
        auto *r = Request::create<UnsignedRequest>(this);
        const QVariantMap p = r->requestParams();
        // Sending ids and signing are separate matters: the ids of the signed-in user go out
        // although there is no sign. The note was never set, so its key is missing.
        QVERIFY(!p.contains("sign"));
        QCOMPARE(p.value("openid").toString(), "oid1");
        QVERIFY(!p.contains("note"));
    }

    void preLoginFormSendsNoIds() {
        // A user is signed in on purpose. The ids missing below are then due to the login form and
        // not to an empty UserInfo.
        UserInfo::initModelFromDictionary(kUser);
        auto *r = Request::create<LoginLikeRequest>(this);
        r->setUserid("13800000000");
        r->setUserpwd("secret");
        const QVariantMap p = r->requestParams();
        QCOMPARE(p.value("sign").toString(), "6BB5CE646D888CE7B55CDFF4D5BD6F11");
        QVERIFY(!p.contains("openid"));
        QVERIFY(!p.contains("memberid"));
        QVERIFY(!p.contains("siteid"));
        QCOMPARE(p.value("userid").toString(), "13800000000");
    }
};

SF_TEST_MAIN(TestRequestParams)
#include "tst_requestparams.moc"

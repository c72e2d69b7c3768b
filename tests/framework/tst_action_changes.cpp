#include <QMetaProperty>
#include <QNetworkAccessManager>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <functional>
#include <memory>

#include "account/AuthRequest.h"
#include "account/BindingRequest.h"
#include "account/ChangepwdRequest.h"
#include "account/FindPasswordRequest.h"
#include "account/RegisterRequest.h"
#include "account/SmsRequest.h"
#include "account/SmspRequest.h"
#include "app/MainStoryboard.h"
#include "framework/Action.h"
#include "framework/RequestClasses.h"
#include "framework/UpdateRequest.h"
#include "framework/UploadFile.h"
#include "framework/UserInfo.h"
#include "goods/GoodsAddRequest.h"
#include "goods/taobao/ALDelCollectRequest.h"
#include "goods/taobao/ALGoodsCollectRequest.h"
#include "money/BankAddRequest.h"
#include "money/BankDelRequest.h"
#include "money/CashRequest.h"
#include "money/HongBaoRequest.h"
#include "platform/store/SecureStore.h"
#include "platform/system/Clock.h"
#include "store/AvatarRequest.h"
#include "store/BgEditRequest.h"
#include "store/BgUploadRequest.h"
#include "store/GoodsDelRequest.h"
#include "store/GoodsEditRequest.h"
#include "store/PictureUploadRequest.h"
#include "store/ShareRequest.h"
#include "store/SiteEditRequest.h"
#include "support/ApiFixture.h"
#include "support/TestMain.h"
#include "support/TestWait.h"

namespace {
// A change made with `variant` 0 or 1: the same change for the same variant, another for
// another (its first own text field, or the picture it uploads).
using MakeChange = std::function<Request *(QObject *parent, int variant)>;

void varyChange(Request *request, int variant) {
    if (auto *upload = qobject_cast<PictureUploadRequest *>(request)) {
        upload->setFile(new UploadFile(QByteArray("picture ") + QByteArray::number(variant), "file",
                                       "image/jpeg", "a.jpg", upload));
        return;
    }
    for (const QMetaObject *m = request->metaObject(); m && m != &BaseRequest::staticMetaObject;
         m = m->superClass()) {
        for (int i = m->propertyOffset(); i < m->propertyCount(); ++i) {
            const QMetaProperty prop = m->property(i);
            if (prop.metaType().id() == QMetaType::QString && prop.isWritable()) {
                prop.write(request, QStringLiteral("值%1").arg(variant));
                return;
            }
        }
    }
}

// Every request class of the app that changes what the server holds, found by what it is:
// each class the code makes (RequestClasses), asked. A new change cannot pass unseen.
const QList<QPair<QString, MakeChange>> &everyChange() {
    static const QList<QPair<QString, MakeChange>> all = [] {
        QList<QPair<QString, MakeChange>> found;
        for (const RequestClasses::Entry &c : RequestClasses::all()) {
            QObject owner;
            if (!c.make(&owner)->changesWhatTheServerHolds())
                continue;
            found.append(
                {QString::fromLatin1(c.meta->className()), [make = c.make](QObject *parent, int variant) {
                     Request *request = make(parent);
                     varyChange(request, variant);
                     return request;
                 }});
        }
        std::sort(found.begin(), found.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
        return found;
    }();
    return all;
}

MakeChange changeNamed(const QString &name) {
    for (const auto &[className, make] : everyChange())
        if (className == name)
            return make;
    return {};
}
} // namespace

// A change asked again while the same change is on its way (the same path, parameters and
// session, the timestamp and signature aside) waits for that answer: sent again, or called back
// and sent again, the server could take it twice. Against the local server, for every change.
class TestActionChanges : public QObject {
    Q_OBJECT

    std::unique_ptr<ApiFixture> fx;

    // The clock moves on between two askings: the timestamp and signature differ.
    void stepTheClock(int seconds) {
        const QDateTime at = QDateTime::currentDateTime().addSecs(seconds);
        Clock::setSource([at] { return at; });
    }

private slots:
    // The whole app is loaded (its storyboard names every feature), so every request class it
    // makes is listed.
    void initTestCase() { MainStoryboard::registerAll(); }
    void init() {
        fx = std::make_unique<ApiFixture>();
        fx->signIn();
    }
    void cleanup() {
        Clock::setSource({});
        fx.reset();
    }

    // The changes are found in the code by what they are: those that say so, the uploads, the
    // push id's registration; each is two changes for its two variants.
    void everyChangeIsFoundByWhatItIs() {
        QStringList names;
        for (const auto &[name, make] : everyChange())
            names << name;
        for (const char *known : {"CashRequest", "AvatarRequest", "BgUploadRequest", "GoodsAddRequest",
                                  "SiteEditRequest", "PushRequest"})
            QVERIFY2(names.contains(QLatin1String(known)), known);
        // A query is none.
        for (const char *query : {"UpdateRequest", "UserInfoRequest", "GoodsListRequest"})
            QVERIFY2(!names.contains(QLatin1String(query)), query);
        for (const auto &[name, make] : everyChange()) {
            QObject owner;
            Request *request = make(&owner, 0);
            QCOMPARE(QString::fromLatin1(request->metaObject()->className()), name);
            // Its two variants are two changes.
            Request *other = make(&owner, 1);
            QVariantMap params = request->requestParams(), otherParams = other->requestParams();
            for (QVariantMap *p : {&params, &otherParams})
                p->remove("timestamp"), p->remove("sign");
            const auto picture = [](const Request *r) {
                const UploadFile *file = r->requestFiles().value("file");
                return file ? file->data() : QByteArray();
            };
            QVERIFY2(params != otherParams || picture(request) != picture(other), qPrintable(name));
        }
    }

    // A change refused with code 1 after the screen that asked has gone, so that nobody hears
    // it, still ends the session it was sent in; a later sign-in is not ended by it.
    void aRefusalNobodyHearsEndsItsSession_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("signedInAgain");
        for (const auto &[name, make] : everyChange()) {
            QTest::addRow("%s", qPrintable(name)) << name << false;
            QTest::addRow("%s, signed in again meanwhile", qPrintable(name)) << name << true;
        }
    }
    void aRefusalNobodyHearsEndsItsSession() {
        QFETCH(QString, change);
        QFETCH(bool, signedInAgain);
        auto gone = std::make_unique<Action>();
        Request *request = changeNamed(change)(gone.get(), 0);
        const QString path = request->PATH();
        fx->api.script(path, FakeReply::refuse(1, "登录已失效，请重新登录"));
        fx->api.hold(path);
        gone->Send(request);
        QTRY_COMPARE(fx->api.heldCount(path), 1);
        gone.reset();
        if (signedInAgain)
            fx->signIn("13911112222");
        const QString token = UserInfo::sessionToken();
        QVERIFY(!token.isEmpty());
        QSignalSpy written(&fx->api, &FakeApi::replyWritten);
        fx->api.release(path);
        QVERIFY(!written.isEmpty());
        if (!signedInAgain) {
            QVERIFY(TestWait::until([] { return !UserInfo::sharedInstance(); }));
            QVERIFY(SecureStore::readPassword("accesstoken").isEmpty());
            return;
        }
        // Read like any other reply: a call sent after it has come back, the same session.
        QVERIFY(fx->probe());
        Action later;
        Request *after = changeNamed(change)(&later, 1);
        fx->api.script(path, FakeReply::ok());
        later.Send(after);
        QVERIFY(ApiFixture::waitForOutcome(after));
        QCOMPARE(UserInfo::sessionToken(), token);
    }

    // Asked again by the same request and by another while on its way, the change goes out once,
    // and each asker hears that one answer, a failure too. Answered, it goes out again.
    void theSameChangeOnItsWayGoesOutOnce_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("state");
        for (const auto &[name, make] : everyChange()) {
            QTest::addRow("%s, taken", qPrintable(name)) << name << int(Request::Success);
            QTest::addRow("%s, refused", qPrintable(name)) << name << int(Request::Refused);
            QTest::addRow("%s, gateway time-out", qPrintable(name)) << name << int(Request::TransportFailure);
        }
    }
    void theSameChangeOnItsWayGoesOutOnce() {
        QFETCH(QString, change);
        QFETCH(int, state);
        // Taken: a user record too, for the changes that sign in.
        QJsonObject taken = fx->api.userReply(*fx->user);
        taken.insert("msg", "好了");
        const FakeReply answer = state == Request::Success   ? FakeReply::json(taken)
                                 : state == Request::Refused ? FakeReply::refuse(7, "不行")
                                                             : FakeReply::status(504);
        const MakeChange make = changeNamed(change);
        Action first, second;
        Request *a = make(&first, 0);
        Request *b = make(&second, 0);
        const QString path = a->PATH();
        fx->api.script(path, answer);
        fx->api.hold(path);
        first.Send(a);
        QTRY_COMPARE(fx->api.heldCount(path), 1);
        stepTheClock(5);
        first.Send(a);
        second.Send(b);
        QVERIFY(fx->probe());
        QCOMPARE(fx->api.count(path), 1);
        QVERIFY(a->sending());
        QVERIFY(b->sending());
        // Each asker hears the failure, so each logs it.
        if (state == Request::TransportFailure)
            for (int asker = 0; asker < 2; ++asker)
                QTest::ignoreMessage(QtWarningMsg,
                                     QRegularExpression("^Failed：" + QRegularExpression::escape(path)));
        fx->api.release(path);
        for (Request *r : {a, b}) {
            QVERIFY(ApiFixture::waitForOutcome(r));
            QCOMPARE(r->state(), state);
        }
        QCOMPARE(a->discription(), b->discription());
        QCOMPARE(a->output(), b->output());
        QVERIFY(fx->probe());
        QCOMPARE(fx->api.count(path), 1);

        // Answered, the same change asked again is meant again.
        fx->api.script(path, FakeReply::ok());
        first.Send(a);
        QVERIFY(ApiFixture::waitForOutcome(a));
        QCOMPARE(fx->api.count(path), 2);
    }

    // A change on its way is never called back: its askers gone, or its request sent with other
    // parameters, it still reaches the server and is answered; the same change asked meanwhile
    // waits for it. Another change goes out on its own.
    void aChangeOnItsWayIsNeverCalledBack_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("askerGone");
        for (const auto &[name, make] : everyChange()) {
            QTest::addRow("%s, its asker gone", qPrintable(name)) << name << true;
            QTest::addRow("%s, asked for another change", qPrintable(name)) << name << false;
        }
    }
    void aChangeOnItsWayIsNeverCalledBack() {
        QFETCH(QString, change);
        QFETCH(bool, askerGone);
        const MakeChange make = changeNamed(change);
        auto gone = std::make_unique<Action>();
        Request *a = make(gone.get(), 0);
        const QString path = a->PATH();
        // Which call it answers; a user record too, for the changes that sign in.
        fx->api.script(path, [this](const FakeRequest &r) {
            QJsonObject reply = fx->api.userReply(*fx->user);
            reply.insert("sent", r.field("timestamp"));
            return FakeReply::json(reply);
        });
        fx->api.hold(path);
        gone->Send(a);
        QTRY_COMPARE(fx->api.heldCount(path), 1);
        if (askerGone) {
            // The screen that asked has gone.
            gone.reset();
        } else {
            // The same request, now for another change: that goes out on its own, and the
            // first goes on.
            varyChange(a, 1);
            stepTheClock(2);
            gone->Send(a);
            QTRY_COMPARE(fx->api.heldCount(path), 2);
        }
        stepTheClock(5);
        Action later;
        Request *again = make(&later, 0);
        later.Send(again);
        QVERIFY(fx->probe());
        QCOMPARE(fx->api.count(path), askerGone ? 1 : 2);
        fx->api.release(path);
        QVERIFY(ApiFixture::waitForOutcome(again));
        QVERIFY(again->succeed());
        QCOMPARE(fx->api.count(path), askerGone ? 1 : 2);
        // The one answer of the change sent first.
        QCOMPARE(again->output().value("sent").toString(), fx->api.requestsTo(path).at(0).field("timestamp"));
        if (!askerGone) {
            QVERIFY(ApiFixture::waitForOutcome(a));
            QCOMPARE(a->output().value("sent").toString(), fx->api.requestsTo(path).at(1).field("timestamp"));
        }
    }

    // The server takes the change and the connection drops before its answer: the change goes
    // out that once (sent again, the server would take it twice), and ends as a dropped
    // connection, whose outcome the screens cannot know. On a connection kept alive from a
    // call before, as on a new one.
    void aChangeWhoseConnectionDropsGoesOutOnce_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("keptAlive");
        for (const auto &[name, make] : everyChange()) {
            QTest::addRow("%s, kept-alive connection", qPrintable(name)) << name << true;
            QTest::addRow("%s, new connection", qPrintable(name)) << name << false;
        }
    }
    void aChangeWhoseConnectionDropsGoesOutOnce() {
        QFETCH(QString, change);
        QFETCH(bool, keptAlive);
        QNetworkAccessManager fresh;
        fresh.setCache(nullptr);
        Action action(nullptr, keptAlive ? nullptr : &fresh);
        Request *request = changeNamed(change)(&action, 0);
        const QString path = request->PATH();
        if (keptAlive)
            QVERIFY(fx->probe());
        fx->api.script(path, FakeReply::drop());
        QTest::ignoreMessage(QtWarningMsg, qPrintable("Failed：" + path + " 网络连接已中断。"));
        action.Send(request);
        QVERIFY(ApiFixture::waitForOutcome(request));
        QCOMPARE(request->state(), int(Request::TransportFailure));
        QCOMPARE(request->discription(), QStringLiteral("网络连接已中断。"));
        QVERIFY(fx->probe());
        QCOMPARE(fx->api.count(path), 1);
    }

    // A query the server answers nothing on a connection kept alive goes out again by itself,
    // as ever: asking twice changes nothing.
    void aQueryWhoseConnectionDropsIsAskedAgain() {
        Action action;
        auto *query = Request::create<UpdateRequest>(&action);
        QVERIFY(!query->changesWhatTheServerHolds());
        const QString path = query->PATH();
        QVERIFY(fx->probe());
        fx->api.scriptOnce(path, FakeReply::drop());
        fx->api.script(path, FakeReply::ok({{"version", "1.0"}}));
        action.Send(query);
        QVERIFY(ApiFixture::waitForOutcome(query));
        QCOMPARE(query->state(), int(Request::Success));
        QCOMPARE(fx->api.count(path), 2);
    }
};

SF_TEST_MAIN(TestActionChanges)
#include "tst_action_changes.moc"

#include <QDirIterator>
#include <QMetaProperty>
#include <QNetworkAccessManager>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QTest>
#include <functional>
#include <memory>

#include "account/AuthRequest.h"
#include "account/BindingRequest.h"
#include "account/ChangepwdRequest.h"
#include "account/FindPasswordRequest.h"
#include "account/RegisterRequest.h"
#include "account/SmsRequest.h"
#include "account/SmspRequest.h"
#include "framework/Action.h"
#include "framework/UpdateRequest.h"
#include "framework/UploadFile.h"
#include "goods/GoodsAddRequest.h"
#include "goods/taobao/ALDelCollectRequest.h"
#include "goods/taobao/ALGoodsCollectRequest.h"
#include "money/BankAddRequest.h"
#include "money/BankDelRequest.h"
#include "money/CashRequest.h"
#include "money/HongBaoRequest.h"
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

template <class T> MakeChange change() {
    return [](QObject *parent, int variant) -> Request * {
        T *request = Request::create<T>(parent);
        varyChange(request, variant);
        return request;
    };
}

// Every request that changes what the server holds, by class name.
const QList<QPair<QString, MakeChange>> &everyChange() {
    static const QList<QPair<QString, MakeChange>> all{
        {"AuthRequest", change<AuthRequest>()},
        {"BindingRequest", change<BindingRequest>()},
        {"ChangepwdRequest", change<ChangepwdRequest>()},
        {"FindPasswordRequest", change<FindPasswordRequest>()},
        {"RegisterRequest", change<RegisterRequest>()},
        {"SmsRequest", change<SmsRequest>()},
        {"SmspRequest", change<SmspRequest>()},
        {"GoodsAddRequest", change<GoodsAddRequest>()},
        {"ALDelCollectRequest", change<ALDelCollectRequest>()},
        {"ALGoodsCollectRequest", change<ALGoodsCollectRequest>()},
        {"BankAddRequest", change<BankAddRequest>()},
        {"BankDelRequest", change<BankDelRequest>()},
        {"CashRequest", change<CashRequest>()},
        {"HongBaoRequest", change<HongBaoRequest>()},
        {"BgEditRequest", change<BgEditRequest>()},
        {"GoodsDelRequest", change<GoodsDelRequest>()},
        {"GoodsEditRequest", change<GoodsEditRequest>()},
        {"ShareRequest", change<ShareRequest>()},
        {"SiteEditRequest", change<SiteEditRequest>()},
        {"AvatarRequest", change<AvatarRequest>()},
        {"BgUploadRequest", change<BgUploadRequest>()},
    };
    return all;
}

MakeChange changeNamed(const QString &name) {
    for (const auto &[className, make] : everyChange())
        if (className == name)
            return make;
    return {};
}

// The request classes of the app's sources that change what the server holds: those that say
// so, those that go out as a POST (uploads), and every class derived from one of them.
QSet<QString> changeClassesInTheSources(const QString &src) {
    const QRegularExpression declared(QStringLiteral("class\\s+(\\w+)\\s*:\\s*public\\s+(\\w+)"));
    const QRegularExpression saysSo(
        QStringLiteral("changesWhatTheServerHolds\\(\\)\\s*const\\s*(override)?\\s*\\{\\s*return\\s+true;"));
    const QRegularExpression posts(QStringLiteral("setMETHOD\\(QStringLiteral\\(\"POST\"\\)\\)"));
    QHash<QString, QString> baseOf;
    QSet<QString> changes;
    QDirIterator it(src, {"*.h", "*.cpp"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(file.readAll());
        const QString stem = QFileInfo(file).completeBaseName();
        for (const QRegularExpressionMatch &m : declared.globalMatch(text))
            baseOf.insert(m.captured(1), m.captured(2));
        // One class per file pair: the file's own class.
        if (saysSo.match(text).hasMatch() || posts.match(text).hasMatch())
            changes.insert(stem);
    }
    bool grew = true;
    while (grew) {
        grew = false;
        for (auto b = baseOf.constBegin(); b != baseOf.constEnd(); ++b)
            if (changes.contains(b.value()) && !changes.contains(b.key())) {
                changes.insert(b.key());
                grew = true;
            }
    }
    // A base that other changes derive from is no call of its own.
    for (const QString &base : std::as_const(baseOf))
        changes.remove(base);
    return changes;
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
    void init() {
        fx = std::make_unique<ApiFixture>();
        fx->signIn();
    }
    void cleanup() {
        Clock::setSource({});
        fx.reset();
    }

    // Every change the sources hold has a row below; every row is a change.
    void everyChangeHasARow() {
        const QString src = QFINDTESTDATA("../../src/framework");
        QVERIFY2(!src.isEmpty(), "the app's sources are not beside the tests");
        const QSet<QString> inTheSources = changeClassesInTheSources(src + "/..");
        QVERIFY(inTheSources.contains("CashRequest"));
        QVERIFY(inTheSources.contains("AvatarRequest"));
        QSet<QString> rows;
        for (const auto &[name, make] : everyChange()) {
            rows.insert(name);
            QObject owner;
            Request *request = make(&owner, 0);
            QCOMPARE(QString::fromLatin1(request->metaObject()->className()), name);
            QVERIFY2(request->changesWhatTheServerHolds(), qPrintable(name));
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
        QStringList missing = (inTheSources - rows).values();
        missing.sort();
        QVERIFY2(missing.isEmpty(), qPrintable("changes without a row: " + missing.join(", ")));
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

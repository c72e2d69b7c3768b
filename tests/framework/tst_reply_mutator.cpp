/*
 * Checks the reply rewriting that the fake server offers to tests, first on the mutator alone and
 * then through the server. The first two tests feed a fixed sample reply to rewrite() and compare
 * bodies, statuses and delays, so they need no network. Small tree-walking helpers reduce a parsed
 * body to array sizes or its longest text, because a rule may strike anywhere in the tree. The
 * last test scripts the same sample on two paths, mutates one, and sends real requests to see
 * which of them notices.
 */
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

#include "framework/Action.h"
#include "framework/Request.h"
#include "support/ApiFixture.h"
#include "support/TestMain.h"

namespace {
// A reply with every kind of value the rules work on.
FakeReply sample() {
    // The sample itself has arrays of sizes 3 and 2 and no string above 11 characters, so an empty
    // array, a huge one or a very long text in a result can only come from a rule.
    QJsonArray items;
    for (int i = 0; i < 3; ++i)
        items.append(QJsonObject{{"title", QStringLiteral("商品%1").arg(i)},
                                 {"price", "12.50"},
                                 {"shop", QJsonObject{{"name", "店"}}}});
    return FakeReply::ok({{"site", QJsonObject{{"shopname", "小店"}, {"siteid", "5001"}}},
                          {"account", QJsonObject{{"mobile", "13800000000"}}},
                          {"total", 80},
                          {"tags", QJsonArray{"新品", "热卖"}},
                          {"list", items}});
}

// A body that isn't valid JSON gives a null document, whose object() is empty, so a broken body
// shows up as a failed comparison and not as a crash.
QJsonObject bodyOf(const FakeReply &reply) {
    return QJsonDocument::fromJson(reply.body).object();
}

// Every array in the tree with its size.
void arraySizes(const QJsonValue &v, QList<int> &out) {
    if (v.isArray()) {
        // The size goes in before the descent, so an outer array precedes those nested in it.
        // Objects are walked in key order: sample() gives 3 for "list", then 2 for "tags".
        out << int(v.toArray().size());
        for (const QJsonValue &item : v.toArray())
            arraySizes(item, out);
    } else if (v.isObject()) {
        for (const QJsonValue &item : v.toObject())
            arraySizes(item, out);
    }
}

// Counts UTF-16 units of values only; object keys are ignored, and a tree without strings gives 0.
int longestText(const QJsonValue &v) {
    int longest = v.isString() ? int(v.toString().size()) : 0;
    if (v.isArray())
        for (const QJsonValue &item : v.toArray())
            longest = qMax(longest, longestText(item));
    if (v.isObject())
        for (const QJsonValue &item : v.toObject())
            longest = qMax(longest, longestText(item));
    return longest;
}
} // namespace

// The local server's mutating mode: reproducible by seed, each rule making the shape it names,
// applied to its path only, never to pages.
class ReplyMutatorTest : public QObject {
    Q_OBJECT
private slots:
    void theSameSeedMakesTheSameReply_data() {
        QTest::addColumn<int>("rule");
        for (int rule = 0; rule < ReplyMutator::ruleCount; ++rule)
            QTest::newRow(qPrintable(ReplyMutator::nameOf(ReplyMutator::Rule(rule)))) << rule;
    }
    void theSameSeedMakesTheSameReply() {
        QFETCH(int, rule);
        const ReplyMutator m(ReplyMutator::Rule(rule), 42);
        QString first, second;
        const FakeReply a = m.rewrite(sample(), "/dt/x/v1", 1, &first);
        // A second mutator is built for the same rule and seed, so equal results must come from
        // the arguments and not from state left behind in m.
        const FakeReply b =
            ReplyMutator(ReplyMutator::Rule(rule), 42).rewrite(sample(), "/dt/x/v1", 1, &second);
        QCOMPARE(a.body, b.body);
        QCOMPARE(a.httpStatus, b.httpStatus);
        QCOMPARE(first, second);
        // Guards against an empty success: two untouched replies would also be equal. It means
        // sample() must hold something for every rule to work on.
        QVERIFY(first != "unchanged");
        QCOMPARE(ReplyMutator::ruleNamed(ReplyMutator::nameOf(ReplyMutator::Rule(rule))),
                 ReplyMutator::Rule(rule));
        // Other seeds choose other places (over a few seeds, at least one differs).
        bool differs = false;
        // Stops at the first seed from 1 to 7 whose body differs from the one made with seed 42.
        for (quint32 seed = 1; seed < 8 && !differs; ++seed)
            differs =
                ReplyMutator(ReplyMutator::Rule(rule), seed).rewrite(sample(), "/dt/x/v1", 1, nullptr).body !=
                a.body;
        // Rules that give a fixed body, such as EmptyBody, can't vary with the seed. The
        // comparison relies on enum order: a rule placed before Mixed is held to this check as
        // well.
        if (rule <= ReplyMutator::Mixed || rule == ReplyMutator::CutJson)
            QVERIFY(differs);
    }

    void eachRuleMakesItsShape() {
        auto run = [](ReplyMutator::Rule rule, quint32 seed = 3) {
            return ReplyMutator(rule, seed).rewrite(sample(), "/dt/x/v1", 1, nullptr);
        };
        const QJsonObject plain = bodyOf(sample());
        QList<int> sizes;
        arraySizes(bodyOf(run(ReplyMutator::ListHuge)), sizes);
        QVERIFY(sizes.contains(ReplyMutator::hugeListSize));
        sizes.clear();
        arraySizes(bodyOf(run(ReplyMutator::ListEmpty)), sizes);
        QVERIFY(sizes.contains(0));
        // longestText() returns a maximum, so equality shows both that some text reached the size
        // and that none went past it.
        QCOMPARE(longestText(bodyOf(run(ReplyMutator::LongText))), ReplyMutator::longTextSize);
        QVERIFY(QString::fromUtf8(run(ReplyMutator::OddText).body).contains(QStringLiteral("\U0001F600")));
        QVERIFY(QString::fromUtf8(run(ReplyMutator::OddText).body).contains(QStringLiteral("\u200F")));
        // An edge number goes out as the server would write it, not as a double would print.
        bool rawEdge = false;
        for (quint32 seed = 1; seed < 60 && !rawEdge; ++seed) {
            // Looks at raw bytes, since parsing to a double would lose the evidence:
            // 9007199254740993 is 2^53 + 1 and rounds to ...992, and 1e309 is beyond the range.
            // The colon directly before the digits rules out a quoted string.
            const QByteArray body = run(ReplyMutator::NumberEdge, seed).body;
            rawEdge = body.contains(":1e309") || body.contains(":9007199254740993");
        }
        QVERIFY(rawEdge);
        for (quint32 seed = 1; seed < 20; ++seed) {
            const QJsonObject missing = bodyOf(run(ReplyMutator::NestedMissing, seed));
            const QJsonObject empty = bodyOf(run(ReplyMutator::NestedEmpty, seed));
            QVERIFY(missing != plain);
            QVERIFY(empty != plain);
        }
        QCOMPARE(run(ReplyMutator::Status500).httpStatus, 500);
        QVERIFY(run(ReplyMutator::Status500).body.isEmpty());
        QCOMPARE(run(ReplyMutator::Status500Json).httpStatus, 500);
        QVERIFY(QJsonDocument::fromJson(run(ReplyMutator::Status500Json).body).isObject());
        QVERIFY(run(ReplyMutator::EmptyBody).body.isEmpty());
        const QByteArray cut = run(ReplyMutator::CutJson).body;
        // Together the two conditions ask for a strict prefix: at least one byte is gone and the
        // rest is untouched.
        QVERIFY(cut.size() < sample().body.size() && sample().body.startsWith(cut));
        // The delay is only read from the reply here, so the test doesn't wait for it.
        QCOMPARE(run(ReplyMutator::Stall).delayMs, ReplyMutator::stallMs);
    }

    // Through the server: only the named path is rewritten, the pages (the probe) never, and the
    // server says what it did.
    void theServerRewritesThePathItIsToldOf() {
        ApiFixture fx;
        fx.api.script("/dt/a/v1", sample());
        fx.api.script("/dt/b/v1", sample());
        fx.api.setChecking(false);
        fx.api.mutate(ReplyMutator(ReplyMutator::Status500, 1), "/dt/a/v1");
        // Sends one request and blocks until its outcome. A timeout has its own text, so it can't
        // pass for the failure the mutated path is expected to give.
        auto send = [](const QString &path) {
            Action action;
            auto *request = Request::create<Request>(&action);
            request->setPATH(path);
            action.Send(request);
            if (!ApiFixture::waitForOutcome(request))
                return QStringLiteral("no outcome");
            return request->succeed() ? QStringLiteral("success") : QStringLiteral("failed");
        };
        QCOMPARE(send("/dt/a/v1"), "failed");
        QCOMPARE(send("/dt/b/v1"), "success");
        QVERIFY(fx.probe());
        // Comparing the whole list also proves that the second path and the probe left no entry.
        QCOMPARE(fx.api.mutations(), QStringList{"/dt/a/v1 #1: http-500"});
        fx.api.stopMutating();
        // The scripted reply is still in place under the mutation, so the path works again without
        // a new script() call.
        QCOMPARE(send("/dt/a/v1"), "success");
    }
};

SF_TEST_MAIN(ReplyMutatorTest)
#include "tst_reply_mutator.moc"

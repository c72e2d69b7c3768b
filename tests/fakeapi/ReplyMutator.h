#pragma once
#include <QString>
#include <QStringList>
#include <optional>

#include "FakeReply.h"

// Rewrites the local server's replies into the shapes a wrong, old or new server sends, by a
// seeded rule, the same way on every run:
//   api.mutate(ReplyMutator(ReplyMutator::Null, 17), "/dt/getsysmsg/v1");  // one path
//   api.mutate(ReplyMutator(ReplyMutator::Mixed, 4));                      // every path
//   qInfo() << api.mutations();   // what was done to which reply, for a failure's message
// The JSON rules pick the value they change from the seed and the number of the call; a reply
// without what a rule needs (no list for ListEmpty) is sent as it was.
class ReplyMutator {
public:
    enum Rule {
        MissingKey,    // a key removed
        Null,          // a value null
        OtherType,     // a value of another JSON type
        NestedMissing, // an object-valued key removed ("site", "account", a list item's part)
        NestedEmpty,   // an object-valued key made {}
        ListEmpty,     // a list []
        ListOne,       // a list of its first item
        ListHuge,      // a list of 5,000 items
        LongText,      // a text of 100,000 characters
        OddText,       // characters outside the BMP and right-to-left marks in a text
        NumberEdge,    // a number or numeric text at its edge (-1, 0, 2^53+1, 1e309, "NaN", ...)
        Mixed,         // two to four of the rules above at once
        Status500Json, // HTTP 500 with a JSON body
        Status500,     // HTTP 500 without a body
        EmptyBody,     // HTTP 200 without a body
        CutJson,       // the JSON cut in the middle
        Stall,         // the answer comes after stallMs
    };
    static constexpr int ruleCount = Stall + 1;
    static constexpr int hugeListSize = 5000;
    static constexpr int longTextSize = 100000;

    ReplyMutator(Rule rule = MissingKey, quint32 seed = 0) : m_rule(rule), m_seed(seed) {}
    Rule rule() const { return m_rule; }
    quint32 seed() const { return m_seed; }

    static QString nameOf(Rule rule);
    static std::optional<Rule> ruleNamed(const QString &name);
    static QStringList ruleNames();
    // The edge values NumberEdge puts in place of a number, as JSON text.
    static QStringList numberEdges();

    // The reply as this rule makes it for the call-th rewritten call of the path; `what` says
    // what was changed ("null at site.shopname").
    FakeReply rewrite(const FakeReply &reply, const QString &path, int call, QString *what) const;

    // How late a stalled answer comes (past the app's request time-out in the tests).
    static int stallMs;

private:
    Rule m_rule;
    quint32 m_seed;
};

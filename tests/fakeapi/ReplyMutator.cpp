/*
 * Rewrites a reply by one rule, with random choices that repeat for the same seed, path and call
 * number. Rules about the HTTP answer change status, body or delay directly. JSON rules parse the
 * body, list its values with their locations, choose one that fits and rebuild the tree around the
 * change. Numbers at the edge go in as marker texts and become raw JSON after serialising. Each
 * step also adds to a description of what was done.
 */
#include "ReplyMutator.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <functional>

// Read at the moment a reply is rewritten, so a new value counts for later replies and not for
// ones already made.
int ReplyMutator::stallMs = 3000;

namespace {
// In the order of the Rule enum: nameOf() indexes this with the rule, and ruleNamed() turns the
// position back into one. A rule added in the middle needs its name at the same place.
const char *const kNames[ReplyMutator::ruleCount] = {
    "missing-key",   "null",      "other-type", "nested-missing", "nested-empty", "list-empty",
    "list-one",      "list-huge", "long-text",  "odd-text",       "number-edge",  "mixed",
    "http-500-json", "http-500",  "empty-body", "cut-json",       "stall"};

// Numbers as a server at its edges writes them; quoted ones are texts.
const QStringList kEdges = {"-1",
                            "0",
                            "9007199254740993",
                            "1e309",
                            "-1e309",
                            "\"-0\"",
                            "\"NaN\"",
                            "\"１２３\"",
                            "\"12.345\"",
                            "\"1e3\"",
                            "-0.001",
                            "\"1e-400\"",
                            "\"-0.01\"",
                            "\"+5\"",
                            "\"0x1F\"",
                            "\"Infinity\"",
                            "1.0000000000000002",
                            "123456789012345678901234567890"};

// A stand-in text that the serialised JSON gets replaced by an edge's raw text.
QString edgeMarker(int index) {
    // Needed because a JSON value holding a double can't keep 9007199254740993 or 1e309 as
    // written. The closing @@ keeps marker 1 from matching the start of marker 10.
    return QStringLiteral("@@edge%1@@").arg(index);
}

// One step down the tree. An index of 0 or more means a list item; -1 means that the key counts.
struct Step {
    QString key;    // in an object
    int index = -1; // in a list
};
using Location = QList<Step>;

// Key steps are joined by dots and list steps put in brackets: key "list", index 0, key "title"
// gives "list[0].title".
QString describe(const Location &at) {
    QString out;
    for (const Step &s : at) {
        if (s.index >= 0)
            out += QStringLiteral("[%1]").arg(s.index);
        else
            out += (out.isEmpty() ? "" : ".") + s.key;
    }
    return out;
}

struct Found {
    Location at;
    QJsonValue value;
    // False for list items. Rules that remove a value ask for a key, so they never shorten a list.
    bool inObject;
};

// Every value of the tree with where it sits; of a list only its first three items, so that a
// long list does not outweigh the rest.
void collect(const QJsonValue &node, const Location &at, QList<Found> &out) {
    // A container is recorded before its contents, so a rule can choose the whole object or
    // something inside it. The root itself is not recorded, as it has no key or index.
    if (node.isObject()) {
        const QJsonObject o = node.toObject();
        for (auto it = o.begin(); it != o.end(); ++it) {
            Location here = at;
            here << Step{it.key()};
            out << Found{here, it.value(), true};
            collect(it.value(), here, out);
        }
    } else if (node.isArray()) {
        const QJsonArray a = node.toArray();
        for (int i = 0; i < qMin<qsizetype>(3, a.size()); ++i) {
            Location here = at;
            here << Step{{}, i};
            out << Found{here, a.at(i), false};
            collect(a.at(i), here, out);
        }
    }
}

// The tree with the value at `at` replaced (or removed when `change` gives none).
using Change = std::function<std::optional<QJsonValue>(const QJsonValue &)>;
// Qt's JSON containers are values, so each level changes its own copy and returns it for the level
// above to put back; the caller must keep the result. `at` needs at least one step, and `depth`
// must be below its size.
QJsonValue changeAt(const QJsonValue &node, const Location &at, int depth, const Change &change) {
    const Step &step = at.at(depth);
    const bool last = depth + 1 == at.size();
    if (node.isObject()) {
        QJsonObject o = node.toObject();
        const QJsonValue child = o.value(step.key);
        if (!last) {
            o.insert(step.key, changeAt(child, at, depth + 1, change));
        } else if (auto value = change(child)) {
            o.insert(step.key, *value);
        } else {
            o.remove(step.key);
        }
        return o;
    }
    QJsonArray a = node.toArray();
    // A location that doesn't fit this list leaves it as it is.
    if (step.index < 0 || step.index >= a.size())
        return a;
    if (!last) {
        a.replace(step.index, changeAt(a.at(step.index), at, depth + 1, change));
    } else if (auto value = change(a.at(step.index))) {
        a.replace(step.index, *value);
    } else {
        a.removeAt(step.index);
    }
    return a;
}

// Texts count when they parse as a whole: "12.50" is numeric, "12 items" and an empty text are
// not.
bool isNumeric(const QJsonValue &v) {
    if (v.isDouble())
        return true;
    bool ok = false;
    if (v.isString())
        v.toString().toDouble(&ok);
    return ok;
}

QString longText() {
    QString out;
    const QString piece = QStringLiteral("很长的文字 long text ");
    // The piece has 16 UTF-16 units, so 6,250 rounds give exactly 100,000; left() trims the excess
    // should either length change.
    while (out.size() < ReplyMutator::longTextSize)
        out += piece;
    return out.left(ReplyMutator::longTextSize);
}

// One JSON rule applied once; false when the reply has nothing it applies to.
bool applyOnce(ReplyMutator::Rule rule, QJsonObject &root, QRandomGenerator &random, QStringList &what) {
    // Collected anew on each call, since under Mixed an earlier rule may have removed or replaced
    // values, and old locations would no longer fit.
    QList<Found> all;
    collect(root, {}, all);
    // Chooses evenly among the fitting values. Each choice takes a number from the shared
    // generator, so adding or reordering picks changes what a known seed produces.
    auto pick = [&](const std::function<bool(const Found &)> &fits) -> std::optional<Found> {
        QList<Found> fitting;
        for (const Found &f : all)
            if (fits(f))
                fitting << f;
        if (fitting.isEmpty())
            return std::nullopt;
        return fitting.at(random.bounded(int(fitting.size())));
    };
    auto apply = [&](const Found &f, const QString &name, const Change &change) {
        root = changeAt(root, f.at, 0, change).toObject();
        what << QStringLiteral("%1 at %2").arg(name, describe(f.at));
        return true;
    };
    const QString name = ReplyMutator::nameOf(rule);
    switch (rule) {
    case ReplyMutator::MissingKey:
        if (auto f = pick([](const Found &f) { return f.inObject; }))
            return apply(*f, name, [](const QJsonValue &) { return std::nullopt; });
        return false;
    case ReplyMutator::Null:
        if (auto f = pick([](const Found &) { return true; }))
            return apply(*f, name, [](const QJsonValue &) { return QJsonValue(QJsonValue::Null); });
        return false;
    case ReplyMutator::OtherType:
        if (auto f = pick([](const Found &) { return true; })) {
            const QList<QJsonValue> kinds = {QJsonValue("7"), QJsonValue(7), QJsonValue(QJsonObject{}),
                                             QJsonValue(QJsonArray{QJsonValue("7")}), QJsonValue(true)};
            // Never empty: the five kinds have five different types, so at least four remain, and
            // all five when the value is null.
            QList<QJsonValue> others;
            for (const QJsonValue &k : kinds)
                if (k.type() != f->value.type())
                    others << k;
            const QJsonValue other = others.at(random.bounded(int(others.size())));
            return apply(*f, name, [other](const QJsonValue &) { return other; });
        }
        return false;
    case ReplyMutator::NestedMissing:
    case ReplyMutator::NestedEmpty: {
        // The records the screens read most ("site", "account", "openinfo") first when there.
        auto named = pick([](const Found &f) {
            const QString key = f.at.last().key;
            return f.value.isObject() && (key == "site" || key == "account" || key == "openinfo");
        });
        auto any = pick([](const Found &f) { return f.value.isObject() && f.inObject; });
        // With a named record present, a coin toss decides between it and the pick from all
        // objects under keys, which may be a named one too. Without one, no coin is tossed.
        auto f = named && random.bounded(2) == 0 ? named : any;
        if (!f)
            return false;
        if (rule == ReplyMutator::NestedEmpty)
            return apply(*f, name, [](const QJsonValue &) { return QJsonValue(QJsonObject{}); });
        return apply(*f, name, [](const QJsonValue &) { return std::nullopt; });
    }
    case ReplyMutator::ListEmpty:
        if (auto f = pick([](const Found &f) { return f.value.isArray(); }))
            return apply(*f, name, [](const QJsonValue &) { return QJsonValue(QJsonArray{}); });
        return false;
    case ReplyMutator::ListOne:
        // An empty list is passed over, as it has no first item to keep.
        if (auto f = pick([](const Found &f) { return f.value.isArray() && !f.value.toArray().isEmpty(); }))
            return apply(*f, name,
                         [](const QJsonValue &v) { return QJsonValue(QJsonArray{v.toArray().first()}); });
        return false;
    case ReplyMutator::ListHuge:
        if (auto f = pick([](const Found &f) { return f.value.isArray() && !f.value.toArray().isEmpty(); }))
            return apply(*f, name, [](const QJsonValue &v) {
                const QJsonArray items = v.toArray();
                QJsonArray huge;
                // Repeats the items in turn: three items give 0, 1, 2, 0, 1 and so on. The pick
                // above refuses empty lists, which would make this a division by zero. A list
                // already longer than the limit gets cut to it.
                for (int i = 0; i < ReplyMutator::hugeListSize; ++i)
                    huge.append(items.at(i % items.size()));
                return QJsonValue(huge);
            });
        return false;
    case ReplyMutator::LongText:
        if (auto f = pick([](const Found &f) { return f.value.isString(); }))
            return apply(*f, name, [](const QJsonValue &) { return QJsonValue(longText()); });
        return false;
    case ReplyMutator::OddText:
        if (auto f = pick([](const Found &f) { return f.value.isString(); }))
            return apply(*f, name, [](const QJsonValue &v) {
                // The old text stays in the middle. Each of the three characters beyond the BMP
                // takes two QChars, so code that cuts or counts by QChar can split one.
                return QJsonValue(QStringLiteral("\u200F") + v.toString() +
                                  QStringLiteral("\U0001D49C\U0001F600\U0002000B\u200Fمتجر\u202Eשלום"));
            });
        return false;
    case ReplyMutator::NumberEdge:
        if (auto f = pick([](const Found &f) { return isNumeric(f.value); })) {
            const int edge = random.bounded(int(kEdges.size()));
            // Logged here and not through apply(), so that the description shows the edge value
            // itself and not just the place.
            what << QStringLiteral("%1 %2 at %3").arg(name, kEdges.at(edge), describe(f->at));
            root = changeAt(root, f->at, 0, [edge](const QJsonValue &) {
                       return QJsonValue(edgeMarker(edge));
                   }).toObject();
            return true;
        }
        return false;
    // Mixed and the HTTP rules end here; rewrite() deals with those itself.
    default:
        return false;
    }
}

// Takes whole UTF-16 units and relies on unsigned overflow wrapping at 32 bits. Changing it would
// change the outcome of every known seed.
quint32 hashOf(const QString &text) {
    quint32 h = 2166136261u; // FNV-1a: the same on every run, unlike qHash
    for (QChar c : text) {
        h ^= c.unicode();
        h *= 16777619u;
    }
    return h;
}
} // namespace

// The rule must be one of the enum's values, as the index isn't checked.
QString ReplyMutator::nameOf(Rule rule) {
    return QString::fromLatin1(kNames[rule]);
}

// The match is exact, including case: "null" gives Null, while "Null" or an unknown name gives no
// rule.
std::optional<ReplyMutator::Rule> ReplyMutator::ruleNamed(const QString &name) {
    for (int i = 0; i < ruleCount; ++i)
        if (name == QLatin1String(kNames[i]))
            return Rule(i);
    return std::nullopt;
}

QStringList ReplyMutator::ruleNames() {
    QStringList out;
    for (int i = 0; i < ruleCount; ++i)
        out << QString::fromLatin1(kNames[i]);
    return out;
}

QStringList ReplyMutator::numberEdges() {
    return kEdges;
}

FakeReply ReplyMutator::rewrite(const FakeReply &reply, const QString &path, int call, QString *what) const {
    // A fresh generator per call keeps the result independent of traffic on other paths. The
    // multiplier is odd, so different call numbers stay different after wrapping at 32 bits.
    QRandomGenerator random(m_seed ^ hashOf(path) ^ (quint32(call) * 2654435761u));
    FakeReply out = reply;
    QStringList done;
    switch (m_rule) {
    case Status500Json:
        out.httpStatus = 500;
        // Half the time a JSON object body is kept under the 500 status; otherwise, and for a body
        // that doesn't start with a brace, the fixed error text goes out. The toss comes first, so
        // it is made either way.
        if (random.bounded(2) == 0 || !reply.body.startsWith('{'))
            out.body = R"({"success":0,"msg":"服务器内部错误"})";
        out.contentType = "application/json";
        done << nameOf(m_rule);
        break;
    case Status500:
        out.httpStatus = 500;
        out.body.clear();
        done << nameOf(m_rule);
        break;
    case EmptyBody:
        // Set explicitly, so a reply that was an error also turns into a 200 without content.
        out.httpStatus = 200;
        out.body.clear();
        done << nameOf(m_rule);
        break;
    case CutJson: {
        // Keeps at least one byte and loses at least one: 10 bytes are cut after 1 to 9. A body of
        // one byte or none becomes empty. The cut counts bytes, so it may split a UTF-8 character.
        const int at = reply.body.size() > 1 ? 1 + random.bounded(int(reply.body.size() - 1)) : 0;
        out.body = reply.body.left(at);
        done << QStringLiteral("%1 after %2 bytes").arg(nameOf(m_rule)).arg(at);
        break;
    }
    case Stall:
        // Replaces a delay the reply already had; the two are not added.
        out.delayMs = stallMs;
        done << nameOf(m_rule);
        break;
    default: {
        if (reply.kind != FakeReply::Kind::Body)
            break;
        const QJsonDocument doc = QJsonDocument::fromJson(reply.body);
        // A list at the top, HTML or broken JSON passes through untouched and is reported as
        // "unchanged".
        if (!doc.isObject())
            break;
        QJsonObject root = doc.object();
        if (m_rule == Mixed) {
            // Two to four tries, each with one of the JSON rules. The same rule may come up twice,
            // and a try that finds nothing to change is not made up for.
            const int n = 2 + random.bounded(3);
            for (int i = 0; i < n; ++i)
                applyOnce(Rule(random.bounded(int(Mixed))), root, random, done);
        } else {
            applyOnce(m_rule, root, random, done);
        }
        QByteArray body = QJsonDocument(root).toJson(QJsonDocument::Compact);
        // The marker's quotes are replaced with it, so "@@edge3@@" becomes the bare number 1e309,
        // while edges that carry their own quotes stay texts. This must follow serialising, as a
        // parsed tree couldn't hold such numbers.
        for (int i = 0; i < kEdges.size(); ++i)
            body.replace('"' + edgeMarker(i).toUtf8() + '"', kEdges.at(i).toUtf8());
        out.body = body;
        break;
    }
    }
    // `what` may be null when the caller needs no description. Several changes are joined in the
    // order they were made.
    if (what)
        *what = done.isEmpty() ? QStringLiteral("unchanged") : done.join(", ");
    return out;
}

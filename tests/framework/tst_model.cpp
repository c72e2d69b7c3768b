/*
 * Checks how Model fills declared fields from JSON, writes them back and copies records, and how
 * Response reads the fields common to replies. Shop and Item cover each kind of field macro used
 * here: plain values, a nested record and a list of records. Most tests run a JSON object through
 * initModelFromDictionary and compare the getters; the archive and copy tests then go on with
 * toJson() or copyOf() on the result. Records are given an owner where they must outlive the call
 * that made them, and nested records belong to the record that holds them.
 */
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

#include "framework/Model.h"
#include "framework/Response.h"
#include "support/TestMain.h"

namespace {
class Shop : public Model {
    Q_OBJECT
    SF_FIELD(QString, shopname, setShopname)
    SF_FIELD(int, level, setLevel)
public:
    using Model::Model;
};

// One field for each kind of conversion. itemid is 64 bits wide for ids beyond the range of int,
// and status is a QVariant so that "not sent" can be told from 0.
class Item : public Model {
    Q_OBJECT
    SF_FIELD(QString, title, setTitle)
    SF_FIELD(QString, price, setPrice)
    SF_FIELD(int, volume, setVolume)
    SF_FIELD(qint64, itemid, setItemid)
    SF_FIELD(double, rate, setRate)
    SF_FIELD(bool, added, setAdded)
    SF_FIELD(QVariant, status, setStatus)
    SF_FIELD(QStringList, tags, setTags)
    SF_RECORD(Shop, shop, setShop)
    SF_LIST(Shop, shops, setShops)
public:
    using Model::Model;
    // Not a declared field, so neither JSON nor a copy can set it; it counts how often loadModel()
    // ran on this very object.
    int loads = 0;

protected:
    void loadModel() override { ++loads; }
};
} // namespace

class TestModel : public QObject {
    Q_OBJECT
private slots:
    void fillsFieldsOfTheSameNames() {
        // Several values do not match their field on purpose: level is text for an int, tags mixes
        // text and number, shops holds a bare 5, and "unknown" has no field at all.
        const QJsonObject json = QJsonDocument::fromJson(R"({
            "title": "鞋", "price": "12.50", "volume": 7, "itemid": 12345678901234, "rate": 0.3,
            "added": true, "status": "1", "tags": ["a", 2], "unknown": 1,
            "shop": {"shopname": "小店", "level": "3"},
            "shops": [{"shopname": "甲"}, 5, {"shopname": "乙"}]})")
                                     .object();
        Item *item = Model::initModelFromDictionary<Item>(json, this);
        QVERIFY(item);
        QCOMPARE(item->loads, 1);
        QCOMPARE(item->title(), "鞋");
        QCOMPARE(item->price(), "12.50");
        QCOMPARE(item->volume(), 7);
        QCOMPARE(item->itemid(), 12345678901234LL);
        QCOMPARE(item->rate(), 0.3);
        QCOMPARE(item->added(), true);
        QCOMPARE(item->status().toInt(), 1);
        // The number 2 in the list becomes the text "2"; it is converted, not skipped.
        QCOMPARE(item->tags(), (QStringList{"a", "2"}));
        QVERIFY(item->shop());
        QCOMPARE(item->shop()->shopname(), "小店");
        QCOMPARE(item->shop()->level(), 3);
        // The nested record is a child of the item, so deleting the item deletes it as well.
        QCOMPARE(item->shop()->parent(), item);
        // The 5 between the two shops is no object and is left out, which makes the second shop
        // index 1 and leaves no null entry in the list.
        QCOMPARE(item->shops().size(), 2);
        QCOMPARE(item->shops()[1]->shopname(), "乙");
    }

    void convertsOrIgnoresEveryOddValue_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("volume");
        QTest::addColumn<QVariant>("status");
        QTest::newRow("number into text")
            << QByteArray(R"({"title": 42, "volume": "8", "status": 2})") << "42" << 8 << QVariant(2);
        // Volume and status are absent from this JSON and so show what untouched fields hold: 0
        // and an invalid QVariant.
        QTest::newRow("fraction into text") << QByteArray(R"({"title": 1.25})") << "1.25" << 0 << QVariant();
        QTest::newRow("nulls") << QByteArray(
                                      R"({"title": null, "volume": null, "status": null, "shop": null})")
                               << QString() << 0 << QVariant();
        // Objects and arrays are not turned into text or numbers; each field stays as it was
        // created, and the record itself is still made.
        QTest::newRow("wrong types")
            << QByteArray(R"({"title": {"a":1}, "volume": [1], "status": {}, "shop": "x", "shops": {}})")
            << QString() << 0 << QVariant();
        // 1e300 fits text, as "1e+300", but no int, so volume stays 0 and is not clamped to the
        // largest value. The long status has too many digits for 64 bits and survives as the
        // double 1e20.
        QTest::newRow("huge numbers")
            << QByteArray(
                   R"({"title": 1e300, "volume": 1e300, "itemid": 1e300, "status": 99999999999999999999})")
            << "1e+300" << 0 << QVariant(1e20);
        // A status that is no number counts as not sent, while the text "1" in the test above is
        // taken.
        QTest::newRow("not numbers") << QByteArray(R"({"volume": "abc", "status": "abc", "rate": "x"})")
                                     << QString() << 0 << QVariant();
        // Shop declares no field named shop, so the inner levels are ignored and title is still
        // read.
        QTest::newRow("deep nesting")
            << QByteArray(R"({"shop": {"shop": {"shop": {}}}, "title": "t"})") << "t" << 0 << QVariant();
    }
    void convertsOrIgnoresEveryOddValue() {
        QFETCH(QByteArray, json);
        QFETCH(QString, title);
        QFETCH(int, volume);
        QFETCH(QVariant, status);
        Item *item = Model::initModelFromDictionary<Item>(QJsonDocument::fromJson(json).object(), this);
        QVERIFY(item);
        QCOMPARE(item->title(), title);
        // QCOMPARE treats a null and an empty string as equal, so nullness is compared by itself:
        // a title not usable must stay null.
        QCOMPARE(item->title().isNull(), title.isNull());
        QCOMPARE(item->volume(), volume);
        QCOMPARE(item->status().isValid(), status.isValid());
        // Compared as doubles because the kept value may be of another numeric type than the
        // expected one.
        if (status.isValid())
            QCOMPARE(item->status().toDouble(), status.toDouble());
    }

    // Every text a reply brings, in a field, a list of texts, a nested record or a list of
    // records, and the reply's own "msg", drops what draws as a box: NUL, controls and
    // noncharacters. Line breaks and tabs stay; a text that is all box is an empty one.
    void textsDropWhatDrawsAsABox_data() {
        QTest::addColumn<QString>("sent");
        QTest::addColumn<QString>("shown");
        // The NUL is added as a QChar between two literals, which keeps it from ending the text
        // early; what follows it must survive.
        QTest::newRow("NUL inside") << QStringLiteral("nul") + QChar(0) + QStringLiteral("here招商银行")
                                    << QStringLiteral("nulhere招商银行");
        // This code point takes two UTF-16 units, so a filter that looked at single units would
        // miss it.
        QTest::newRow("last noncharacter") << QStringLiteral("xi**@**om\U0010ffff") << "xi**@**om";
        QTest::newRow("U+FFFF after a time")
            << QStringLiteral("2026-12-25 10:04:00\uffff") << "2026-12-25 10:04:00";
        QTest::newRow("U+FDD0 and U+FFFE") << QStringLiteral("\ufdd0甲\ufffe") << "甲";
        // The trailing carriage return goes with the other controls; the line break that stays in
        // the row below is the line feed alone.
        QTest::newRow("controls") << QStringLiteral("\u0001a\u001fb\u007fc\u0085d\r") << "abcd";
        QTest::newRow("line breaks and tabs stay")
            << QStringLiteral("一\n二\t三") << QStringLiteral("一\n二\t三");
        QTest::newRow("all box") << QStringLiteral("\u0000\uffff") << "";
        // The emoji is a surrogate pair as well, and must not be cut apart by the rule that drops
        // the noncharacters above the first plane.
        QTest::newRow("clean") << QStringLiteral("王小明 😀") << QStringLiteral("王小明 😀");
    }
    void textsDropWhatDrawsAsABox() {
        QFETCH(QString, sent);
        QFETCH(QString, shown);
        const QJsonObject shop{{"shopname", sent}};
        const QJsonObject json{{"title", sent}, {"tags", QJsonArray{sent}},
                               {"shop", shop},  {"shops", QJsonArray{shop}},
                               {"msg", sent},   {"success", 1}};
        // Through the wire's own bytes, as a reply comes.
        const QJsonObject reply = QJsonDocument::fromJson(QJsonDocument(json).toJson()).object();
        // The parsed reply still has all the characters, so it is the filling of the fields that
        // drops them and not the JSON round trip.
        QCOMPARE(reply.value("title").toString(), sent);
        Item *item = Model::initModelFromDictionary<Item>(reply, this);
        QVERIFY(item);
        QCOMPARE(item->title(), shown);
        QCOMPARE(item->tags(), QStringList{shown});
        QCOMPARE(item->shop()->shopname(), shown);
        QCOMPARE(item->shops().size(), 1);
        QCOMPARE(item->shops()[0]->shopname(), shown);
        // Response takes its message by its own reading of the reply, so the same cleaning is
        // checked there separately.
        Response response;
        response.initModelFromDictionary(reply);
        QCOMPARE(response.msg(), shown);
    }

    // Whatever is not a JSON object gives a null pointer: a number, an array, a null value, broken
    // text or bytes that are not UTF-8. An empty object is a valid record with nothing set, which
    // is why the last line expects one.
    void refusesWhatIsNoObject() {
        QVERIFY(!Model::initModelFromDictionary<Item>(QJsonValue(3)));
        QVERIFY(!Model::initModelFromDictionary<Item>(QJsonArray{1}));
        QVERIFY(!Model::initModelFromDictionary<Item>(QJsonValue()));
        QVERIFY(!Model::fromJsonText<Item>("{broken"));
        QVERIFY(!Model::fromJsonText<Item>("\xff\xfe"));
        QVERIFY(Model::initModelFromDictionary<Item>(QJsonObject{}, this));
    }

    void archivesAsJsonAndBack() {
        const QJsonObject json{{"title", "鞋"},
                               {"volume", 7},
                               {"itemid", 9007199254740993LL},
                               {"rate", 0.1},
                               {"added", false},
                               {"status", 1},
                               {"tags", QJsonArray{"x"}},
                               {"shop", QJsonObject{{"shopname", "小店"}, {"level", 0}}},
                               {"shops", QJsonArray{QJsonObject{{"shopname", "甲"}, {"level", 2}}}}};
        Item *item = Model::initModelFromDictionary<Item>(json, this);
        Item *again = Model::fromJsonText<Item>(item->toJsonText(), this);
        QVERIFY(again);
        // The whole JSON is compared, so a field lost or changed on the way back fails here,
        // nested records and list included.
        QCOMPARE(again->toJson(), item->toJson());
        QCOMPARE(again->itemid(), 9007199254740993LL);
        // Unset texts and absent numbers are left out.
        QJsonObject empty = Model::create<Item>(this)->toJson();
        QVERIFY(!empty.contains("title"));
        QVERIFY(!empty.contains("status"));
        QVERIFY(!empty.contains("shop"));
        QCOMPARE(empty.value("volume").toInt(), 0);
    }

    // A copy is the record's own: the original and its nested records may go, the copy stays
    // whole, of the same class, and changes to one never reach the other.
    void copiesFieldByFieldAndOutlivesTheOriginal() {
        const QJsonObject json{
            {"title", "鞋"},
            {"price", "12.50"},
            {"volume", 7},
            {"itemid", 9007199254740993LL},
            {"rate", 0.1},
            {"added", true},
            {"status", "3"},
            {"tags", QJsonArray{"x", "y"}},
            {"shop", QJsonObject{{"shopname", "小店"}, {"level", 2}}},
            {"shops", QJsonArray{QJsonObject{{"shopname", "甲"}}, QJsonObject{{"shopname", "乙"}}}}};
        // Made without an owner because the test deletes it by hand further down.
        auto *item = Model::initModelFromDictionary<Item>(json);
        auto *holder = new QObject(this);
        Item *kept = Model::copyOf(item, holder);
        QVERIFY(kept && kept != item);
        QCOMPARE(kept->parent(), holder);
        QCOMPARE(kept->metaObject(), &Item::staticMetaObject);
        // The copy is set up like any new record, with loadModel() run once on it.
        QCOMPARE(kept->loads, 1);
        QCOMPARE(kept->toJson(), item->toJson());
        // The variant must keep its type, not just a value that reads the same as a number.
        QCOMPARE(kept->status().typeId(), item->status().typeId());
        // A shared pointer to the nested shop would still pass the JSON comparison, so the
        // addresses are compared too, and the parents after them.
        QVERIFY(kept->shop() && kept->shop() != item->shop());
        QCOMPARE(kept->shop()->parent(), kept);
        QCOMPARE(kept->shops().size(), 2);
        QVERIFY(kept->shops().first() != item->shops().first());
        QCOMPARE(kept->shops().first()->parent(), kept);

        item->setTitle("袜");
        item->shop()->setShopname("大店");
        // Takes the source's nested records with it. The reads that follow would touch freed
        // memory if the copy had kept any of them.
        delete item;
        QCOMPARE(kept->title(), "鞋");
        QCOMPARE(kept->shop()->shopname(), "小店");
        QCOMPARE(kept->shops().last()->shopname(), "乙");
        QCOMPARE(kept->itemid(), 9007199254740993LL);

        // Copying null gives null, so a caller may pass on a record it does not have.
        QVERIFY(!Model::copyOf<Item>(nullptr, this));
        // What was unset stays unset in the copy: no shop is created, title stays null and not
        // empty, and status stays invalid.
        Item *blank = Model::copyOf(Model::create<Item>(this), this);
        QVERIFY(!blank->shop());
        QVERIFY(blank->title().isNull());
        QVERIFY(!blank->status().isValid());
    }

    void responseReadsTheCommonFields() {
        Response *r = Response::response(this);
        QVERIFY(!r->success());
        QVERIFY(!r->errorcode().isValid());
        // Set by hand so that the reply's 9 below can be seen to leave it alone; reading a reply
        // does not touch the code.
        r->setErrorcode(4);
        QList<QString> msgs;
        connect(r, &Response::msgChanged, this, [&](const QString &m) { msgs << m; });
        r->initModelFromDictionary(
            QJsonObject{{"success", 1}, {"msg", "ok"}, {"state", "1"}, {"errorcode", 9}});
        QVERIFY(r->success());
        QCOMPARE(r->msg(), "ok");
        QCOMPARE(r->state().toInt(), 1);
        QCOMPARE(r->errorcode().toInt(), 4); // left as it was
        // This reply lacks success and state, and both fall back to false and invalid. Nothing of
        // the previous reply shines through.
        r->initModelFromDictionary(QJsonObject{{"msg", "ok"}});
        QVERIFY(!r->success());
        QVERIFY(!r->state().isValid());
        // The same text arrives twice and is signalled twice, so a listener hears a repeated
        // message and not only a changed one.
        QCOMPARE(msgs, (QList<QString>{"ok", "ok"}));
    }
};

SF_TEST_MAIN(TestModel)
#include "tst_model.moc"

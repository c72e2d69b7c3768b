/*
 * Checks the record of viewed goods through the store's own calls and, where those hide something,
 * by opening the same database file on a second connection. init gives each test a new folder, a
 * reset store, a stepping clock and the account owner-a; cleanup takes store, clock and account
 * down again. Tests share no rows, but they do share the store singleton, the clock source and the
 * signed-in user, so they depend on that pair. Calling reset() in the middle of a test makes the
 * store start over on the same folder, as an app restart would.
 */
#include <QLoggingCategory>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include "framework/Openinfo.h"
#include "framework/UserInfo.h"
#include "goods/taobao/DataBaseSimple.h"
#include "platform/store/DataDir.h"
#include "platform/store/LocalDatabase.h"
#include "platform/system/Clock.h"
#include "services/Product.h"
#include "support/TestMain.h"

namespace {
// Keeps the order of the list, so a single comparison checks both which goods are there and how
// they are sorted.
QStringList openiids(const QList<Product *> &list) {
    QStringList ids;
    for (const Product *p : list)
        ids << p->openiid();
    return ids;
}
// Accounts made here differ in openid and in the token built from it, such as t-owner-b for
// owner-b. Site and member ids are the same for all, so an ownership test turns on the openid.
void signInAs(const QString &openid) {
    UserInfo::initModelFromDictionary(
        QJsonObject{{"openinfo", QJsonObject{{"openid", openid}, {"accesstoken", "t-" + openid}}},
                    {"site", QJsonObject{{"siteid", "1"}}},
                    {"account", QJsonObject{{"memberid", "1"}}}});
}
} // namespace

// The browse record of viewed Taobao goods on a data folder of its own per test, with a clock
// that moves one second per reading.
class TestBrowseRecord : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    // Clock readings so far in the running test. One more reading anywhere shifts all later times
    // by a second.
    qint64 tick = 0;

    // Two calls with one id give separate objects with equal title and price, so tests can look
    // up, update or delete a row with a fresh item instead of the one inserted.
    Product *item(const QString &openiid, bool collected = false) {
        auto *p = Model::create<Product>(this);
        p->setOpeniid(openiid);
        p->setTitle("商品 " + openiid);
        p->setPrice("9.90");
        p->setCollected(collected);
        return p;
    }
    DataBaseSimple *db() { return DataBaseSimple::shareInstance(); }
    // Rows as recorded views would leave them, written in one go (one commit, not one a row).
    void fill(int rows) {
        db()->selectFromDB(this); // the record is this account's
        QList<LocalDatabase::Statement> inserts;
        for (int i = 1; i <= rows; ++i) {
            // Padded to three digits, so 7 becomes R007 and 350 becomes R350.
            Product *p = item(QString("R%1").arg(i, 3, 10, QChar('0')));
            // The time grows with i: R001 is the oldest row and the highest number the newest. The
            // pruning test reads its expected ids from this.
            inserts.append({"insert into RecordList (openiid,data,time) values (?,?,?)",
                            {p->openiid(), DataBaseSimple::archive(p), 1'700'000'000.5 + i}});
        }
        LocalDatabase direct(DataDir::filePath("Documents/RecordList.db"));
        QCOMPARE(direct.transaction(inserts).size(), rows);
    }
    // Counts in the file itself, because selectFromDB returns at most 100 rows and leaves out
    // damaged ones.
    int rowCount() {
        LocalDatabase direct(DataDir::filePath("Documents/RecordList.db"));
        return direct.exec("select count(*) from RecordList").rows.value(0).value(0).toInt();
    }

private slots:
    // The path is set before the reset, so the store that opens next finds the new folder.
    // Replacing dir removes the previous folder, whose store cleanup has already reset.
    void init() {
        dir = std::make_unique<QTemporaryDir>();
        DataDir::setPath(dir->path());
        DataBaseSimple::reset();
        tick = 0;
        // The first reading is 1,700,000,001.250 s, the second 1,700,000,002.250 s. No two inserts
        // share a time, which keeps the newest-first order definite.
        Clock::setSource(
            [this] { return QDateTime::fromMSecsSinceEpoch(1'700'000'000'000 + 1000 * ++tick + 250); });
        signInAs("owner-a");
    }
    // The clock source captures this test object, so it is taken out again after each test.
    void cleanup() {
        DataBaseSimple::reset();
        Clock::setSource({});
        UserInfo::clear();
    }

    void recordedViewsNewestFirst() {
        QVERIFY(db()->selectFromDB(this).isEmpty());
        QVERIFY(db()->insertIntoDB(item("A")));
        QVERIFY(db()->insertIntoDB(item("B")));
        QVERIFY(db()->insertIntoDB(item("C")));
        QCOMPARE(openiids(db()->selectFromDB(this)), (QStringList{"C", "B", "A"}));
        // Viewing A again moves it to the top.
        QVERIFY(db()->deleteDBWithProduct(item("A")));
        // Without the delete before it this insert would be refused as a duplicate and A would
        // stay last.
        QVERIFY(db()->insertIntoDB(item("A")));
        QCOMPARE(openiids(db()->selectFromDB(this)), (QStringList{"A", "C", "B"}));
        // Time is seconds since 1970 with its milliseconds.
        LocalDatabase direct(DataDir::filePath("Documents/RecordList.db"));
        const QVariant time =
            direct.exec("select time from RecordList where openiid=?", {"A"}).rows.value(0).value(0);
        // Four inserts, four clock readings: A, B, C and A again, so 4 s plus the fixed 250 ms.
        // The sum holds only while deleting and listing do not read the clock. A quarter is exact
        // in a double.
        QCOMPARE(time.toDouble(), 1'700'000'000.0 + 4 + 0.25);
        // The stored item is the JSON object {"json": "<the item's JSON text>"}.
        const QByteArray data = direct.exec("select data from RecordList where openiid=?", {"A"})
                                    .rows.value(0)
                                    .value(0)
                                    .toByteArray();
        // Parsed twice: the row holds an object whose json member is itself JSON text, not a
        // nested object.
        const QJsonObject wrapped = QJsonDocument::fromJson(data).object();
        QCOMPARE(QJsonDocument::fromJson(wrapped.value("json").toString().toUtf8()).object().value("title"),
                 "商品 A");
    }

    void duplicateInsertKeepsTheOldRow() {
        QVERIFY(db()->insertIntoDB(item("A")));
        Product *changed = item("A");
        changed->setTitle("新标题");
        QVERIFY(!db()->insertIntoDB(changed));
        QVERIFY(db()->insertIntoDB(item("B")));
        const QList<Product *> all = db()->selectFromDB(this);
        QCOMPARE(openiids(all), (QStringList{"B", "A"}));
        // The title is what tells the rows apart here: B went in last and would head the list even
        // if the second A had replaced the first.
        QCOMPARE(all.last()->title(), "商品 A");
    }

    // One pruning removes at most 200 rows: those ranked 101 to 300 by time.
    void pruningIsBounded() {
        fill(350);
        QCOMPARE(db()->selectFromDB(this).size(), 100);
        QVERIFY(db()->deleteDBTime());
        // By time R350 to R251 rank 1 to 100 and stay, R250 to R051 rank 101 to 300 and go, R050
        // to R001 rank beyond 300 and stay: 350 - 200 = 150.
        QCOMPARE(rowCount(), 150);
        // The newest 100 and the 50 oldest are left.
        LocalDatabase direct(DataDir::filePath("Documents/RecordList.db"));
        const auto oldest = direct.exec("select openiid from RecordList order by time asc limit 1").rows;
        QCOMPARE(oldest.value(0).value(0).toString(), "R001");
        // R050 to R001 now rank 101 to 150, inside the range, so all 50 go and R251 becomes the
        // oldest row.
        QVERIFY(db()->deleteDBTime());
        QCOMPARE(rowCount(), 100);
        QCOMPARE(openiids(db()->selectFromDB(this)).last(), "R251");
    }

    void collectedFlag() {
        QVERIFY(db()->insertIntoDB(item("A", true)));
        Product *copy = db()->selectProduct(item("A"), this);
        QVERIFY(copy);
        QVERIFY(!copy->collected());
        // The row does hold the flag; it is only the copy from selectProduct that comes back
        // without it.
        QVERIFY(db()->selectFromDB(this).first()->collected());
        db()->changeProduct(item("A"));
        QVERIFY(!db()->selectFromDB(this).first()->collected());
        QVERIFY(db()->updateDBWithProduct(item("A", true)));
        QVERIFY(db()->selectFromDB(this).first()->collected());
        // An item that is not stored.
        QVERIFY(db()->updateDBWithProduct(item("missing", true)));
        // The update above answers yes although it matched no row, so its result does not tell
        // whether the item is stored.
        QVERIFY(!db()->selectProduct(item("missing"), this));
        db()->changeProduct(item("missing"));
        QVERIFY(!db()->selectWithProduct(item("missing")));
        QVERIFY(db()->selectWithProduct(item("A")));
        QCOMPARE(rowCount(), 1);
        // The app's own lock is never stored.
        Product *locked = item("L");
        locked->setIsLock(true);
        QVERIFY(db()->insertIntoDB(locked));
        QVERIFY(!db()->selectProduct(item("L"), this)->isLock());
    }

    // Reading the record prints nothing on the terminal; its lines are the app's console lines,
    // shown only when that category is enabled.
    void readsAreQuietUnlessTheConsoleIsOn_data() {
        QTest::addColumn<bool>("console");
        QTest::newRow("default rules") << false;
        QTest::newRow("console enabled") << true;
    }
    void readsAreQuietUnlessTheConsoleIsOn() {
        QFETCH(bool, console);
        // A message handler is a plain function pointer, so its lambda cannot capture; a static
        // list is reachable without that. It outlives a data row, hence the clear.
        static QStringList heard;
        heard.clear();
        DataBaseSimple::reset();
        if (console)
            QLoggingCategory::setFilterRules("shopfront.request.info=true\nshopfront.console.info=true");
        const QtMessageHandler previous =
            qInstallMessageHandler([](QtMsgType, const QMessageLogContext &context, const QString &text) {
                heard << QString::fromLatin1(context.category) + ": " + text;
            });
        auto restore = qScopeGuard([previous] {
            qInstallMessageHandler(previous);
            // setFilterRules replaces the whole rule set, which is why the request rule is named
            // again. The guard also runs when a failed check returns early.
            QLoggingCategory::setFilterRules("shopfront.request.info=true");
        });
        QVERIFY(db()->insertIntoDB(item("A", true)));
        QCOMPARE(db()->selectFromDB(this).size(), 1);
        if (!console) {
            QCOMPARE(heard, QStringList());
            return;
        }
        QCOMPARE(heard.size(), 2);
        QVERIFY(heard.at(0).startsWith("shopfront.console: DB path is "));
        QCOMPARE(heard.at(1), "shopfront.console: 测试状态  1");
    }

    void itemsWithoutOpeniid_data() {
        QTest::addColumn<QString>("openiid");
        QTest::newRow("absent") << QString();
        QTest::newRow("empty") << "";
        // Two spaces are not an empty string, so a bare isEmpty() test in the store would let this
        // row through.
        QTest::newRow("blank") << "  ";
    }
    void itemsWithoutOpeniid() {
        QFETCH(QString, openiid);
        Product *p = item(openiid);
        QVERIFY(!db()->insertIntoDB(p));
        QVERIFY(!db()->deleteDBWithProduct(p));
        QVERIFY(!db()->updateDBWithProduct(p));
        QVERIFY(!db()->selectWithProduct(p));
        QVERIFY(!db()->selectProduct(p, this));
        // Has no result to check; the row count at the end covers it.
        db()->changeProduct(p);
        QVERIFY(!db()->insertIntoDB(nullptr));
        QCOMPARE(rowCount(), 0);
    }

    // Ids are bound, never spliced into the statement.
    void openiidWithQuotes() {
        // Spliced between quotes, the condition would read openiid='x' or '1'='1' and match every
        // row, so the delete below would take A as well.
        const QString tricky = "x' or '1'='1";
        QVERIFY(db()->insertIntoDB(item("A")));
        QVERIFY(db()->insertIntoDB(item(tricky)));
        QVERIFY(db()->selectWithProduct(item(tricky)));
        QVERIFY(db()->deleteDBWithProduct(item(tricky)));
        QCOMPARE(openiids(db()->selectFromDB(this)), QStringList{"A"});
    }

    void damagedRowsAreLeftOut() {
        QVERIFY(db()->insertIntoDB(item("A")));
        QVERIFY(db()->insertIntoDB(item("B")));
        {
            // The inner block closes this connection before the store reads again.
            LocalDatabase direct(DataDir::filePath("Documents/RecordList.db"));
            QVERIFY(
                direct.exec("update RecordList set data=? where openiid=?", {QByteArray("\x01garbage"), "A"})
                    .ok);
        }
        QCOMPARE(openiids(db()->selectFromDB(this)), QStringList{"B"});
        QVERIFY(!db()->selectProduct(item("A"), this));
        QVERIFY(!db()->selectWithProduct(item("A")));
        // A file that is no database at all: every operation answers no or nothing, the app runs on.
        DataBaseSimple::reset();
        QFile file(DataDir::filePath("Documents/RecordList.db"));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray(4096, 'z'));
        file.close();
        QVERIFY(!db()->insertIntoDB(item("C")));
        QVERIFY(db()->selectFromDB(this).isEmpty());
        QVERIFY(!db()->deleteDBTime());
        db()->cleanDB();
    }

    void recordSurvivesARestart() {
        QVERIFY(db()->insertIntoDB(item("A")));
        QVERIFY(db()->insertIntoDB(item("B")));
        DataBaseSimple::reset();
        QCOMPARE(openiids(db()->selectFromDB(this)), (QStringList{"B", "A"}));
        db()->cleanDB();
        QVERIFY(db()->selectFromDB(this).isEmpty());
    }

    // Another account never sees what this one viewed, also across a restart.
    void recordBelongsToOneAccount() {
        QVERIFY(db()->insertIntoDB(item("A", true)));
        DataBaseSimple::reset();
        signInAs("owner-b");
        QVERIFY(db()->selectFromDB(this).isEmpty());
        QVERIFY(!db()->selectWithProduct(item("A")));
        QVERIFY(db()->insertIntoDB(item("B")));
        // From here the account changes without a reset, so the running store has to notice it by
        // itself.
        UserInfo::clear();
        QVERIFY(db()->selectFromDB(this).isEmpty());
        signInAs("owner-b");
        // B was viewed by owner-b, yet it is gone: the signed-out spell in between ended the
        // record.
        QVERIFY(db()->selectFromDB(this).isEmpty());
        QVERIFY(db()->insertIntoDB(item("C")));
        DataBaseSimple::reset();
        // The same account stands on both sides of this reset, so its row is kept.
        QCOMPARE(openiids(db()->selectFromDB(this)), QStringList{"C"});
    }
};

// The Q_OBJECT class is defined in a .cpp, so the output of moc is included after it.
SF_TEST_MAIN(TestBrowseRecord)
#include "tst_browse_record.moc"

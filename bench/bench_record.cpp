// The browse record of viewed Taobao goods against a plain QSqlQuery on the main thread running
// the same statements on a file in the same folder: recording 1,000 views (delete, then insert
// with the archived item), reading the newest 100 with unarchiving, pruning at 350 rows and
// emptying. Goal: each at most 1.3 times the plain reference.
//   build/bench/bench_record
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>
#include <cstdio>
#include <functional>

#include "framework/UserInfo.h"
#include "goods/taobao/DataBaseSimple.h"
#include "platform/store/DataDir.h"
#include "platform/system/Clock.h"
#include "services/Product.h"

namespace {
// The number is padded to five digits, so item 7 gets openiid "AL00007", itemid "1007" and picture
// 1. Each n gives a different openiid, the table's primary key, so 1,000 items make 1,000 rows.
// The parent owns the product.
Product *item(int n, QObject *parent) {
    auto *p = Model::create<Product>(parent);
    p->setOpeniid(QStringLiteral("AL%1").arg(n, 5, 10, QChar('0')));
    p->setItemid(QString::number(1000 + n));
    p->setTitle(QStringLiteral("淘宝精选商品 %1 号，舒适简约款").arg(n));
    p->setPrice("129.00");
    p->setCouponprice("99.00");
    p->setCommission("12.90");
    p->setImageurl(QStringLiteral("http://127.0.0.1/goods/pic/%1.png").arg(n % 6));
    p->setAdvdesc("淘宝");
    return p;
}

// Runs the work once, synchronously, and turns nanoseconds into milliseconds. Each figure is thus
// a single sample, not a median.
double ms(const std::function<void()> &work) {
    QElapsedTimer t;
    t.start();
    work();
    return double(t.nsecsElapsed()) / 1e6;
}

// A ratio over 1.3 only adds a note to the line; the exit code stays 0.
void report(const char *what, double record, double plain) {
    std::printf("%-34s record %9.2f ms   plain %9.2f ms   ratio %.2f %s\n", what, record, plain,
                record / plain, record / plain <= 1.3 ? "" : "(over 1.3)");
}
} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    // Must come before filePath() below, so that Plain.db lands in the temporary folder.
    DataDir::setPath(dir.path());
    qint64 tick = 0;
    // Every reading moves the clock on by 10 ms, so rows stamped from separate readings never tie
    // and "order by TIME" has one definite result. The first reading ends in 010, the second in
    // 020.
    Clock::setSource([&tick] { return QDateTime::fromMSecsSinceEpoch(1'700'000'000'000 + 10 * ++tick); });
    // The record's console lines would be timed too; drop them.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &text) {
        if (type != QtDebugMsg)
            std::fprintf(stderr, "%s\n", qPrintable(text));
    });

    QObject owner;
    QList<Product *> items;
    for (int n = 0; n < 1000; ++n)
        items << item(n, &owner);

    DataBaseSimple *record = DataBaseSimple::shareInstance();
    // The connection has its own name, so it does not take the place of the default connection.
    QSqlDatabase plainDb = QSqlDatabase::addDatabase("QSQLITE", "plain");
    plainDb.setDatabaseName(DataDir::filePath("Documents/Plain.db"));
    plainDb.open();
    QSqlQuery q(plainDb);
    q.exec("create table if not exists RecordList (openiid TEXT primary key ,data BLOB ,time TIME)");

    // The delete comes first because openiid is the primary key: inserting a product already
    // viewed would fail. With no transaction opened here, SQLite commits each statement by itself.
    // Archiving is part of the timed work, and the time is stored in seconds with a fraction.
    auto plainView = [&](const Product *p) {
        QSqlQuery del(plainDb);
        del.prepare("delete from RecordList where openiid=?");
        del.addBindValue(p->openiid());
        del.exec();
        QSqlQuery ins(plainDb);
        ins.prepare("insert into RecordList (openiid,data,time) values (?,?,?)");
        ins.addBindValue(p->openiid());
        ins.addBindValue(DataBaseSimple::archive(p));
        ins.addBindValue(double(Clock::now().toMSecsSinceEpoch()) / 1000.0);
        ins.exec();
    };

    const double viewsRecord = ms([&] {
        for (const Product *p : items) {
            record->deleteDBWithProduct(p);
            record->insertIntoDB(p);
        }
    });
    const double viewsPlain = ms([&] {
        for (const Product *p : items)
            plainView(p);
    });
    report("1,000 views (delete + insert)", viewsRecord, viewsPlain);

    // The caller owns the products returned, so freeing them is timed here, just as the plain loop
    // deletes each one it unarchives.
    const double readRecord = ms([&] { qDeleteAll(record->selectFromDB()); });
    const double readPlain = ms([&] {
        QSqlQuery s(plainDb);
        s.exec("select * from RecordList order by TIME desc limit 0,100");
        // Column 1 is data, since "select *" keeps the table's order: openiid, data, time.
        while (s.next())
            delete DataBaseSimple::unarchive(s.value(1).toByteArray());
    });
    report("selectFromDB, 100 rows", readRecord, readPlain);

    auto trimTo350 = [&](std::function<void(const QString &)> exec) {
        exec("DELETE FROM RecordList WHERE openiid IN(SELECT openiid FROM RecordList ORDER BY TIME DESC "
             "LIMIT 350,1000)");
    };
    // Untimed preparation. Skipping the newest 350 of 1,000 rows deletes the 650 oldest, items 0
    // to 649; the loop below removes the same ones from the record. The QSqlQuery constructor runs
    // the statement at once.
    trimTo350([&](const QString &sql) { QSqlQuery(sql, plainDb); });
    for (int i = 0; i < 650; ++i)
        record->deleteDBWithProduct(items.at(i));
    const double pruneRecord = ms([&] { record->deleteDBTime(); });
    const double prunePlain = ms([&] {
        // "LIMIT 100,200" skips the newest 100 and takes the next 200, so 150 of the 350 rows
        // remain: the newest 100 and the oldest 50.
        QSqlQuery("DELETE FROM RecordList WHERE openiid IN(SELECT openiid FROM RecordList ORDER BY TIME DESC "
                  "LIMIT 100,200)",
                  plainDb);
    });
    report("deleteDBTime at 350 rows", pruneRecord, prunePlain);

    const double cleanRecord = ms([&] { record->cleanDB(); });
    const double cleanPlain = ms([&] { QSqlQuery("delete from RecordList", plainDb); });
    report("cleanDB", cleanRecord, cleanPlain);

    DataBaseSimple::reset();
    // The clock's source refers to the local tick, so it is replaced before main returns and tick
    // goes away.
    Clock::setSource({});
    return 0;
}

/*
 * Runs SQL statements on a private thread and hands their results back to the caller. The
 * constructor starts the thread and opens a uniquely named connection there, because Qt lets a
 * connection be used only from the thread that created it. exec() and transaction() pass their
 * work to m_worker, which lives on that thread, and block until it is done, so the references they
 * capture from the caller's stack stay valid. The destructor closes the connection on the same
 * thread before stopping it.
 */
#include "platform/store/LocalDatabase.h"

#include "platform/store/DataDir.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>

namespace {
// Has to run on the connection's thread; the false tells database() not to try opening it. Values
// bind by position: with "a=? and b=?" and {1, 2}, a gets 1 and b gets 2. After a prepare or exec
// error, ok is still false and there are no rows.
LocalDatabase::Result run(const QString &connection, const QString &sql, const QVariantList &values) {
    LocalDatabase::Result result;
    QSqlQuery query(QSqlDatabase::database(connection, false));
    if (!query.prepare(sql)) {
        result.error = query.lastError().text();
        return result;
    }
    for (const QVariant &value : values)
        query.addBindValue(value);
    if (!query.exec()) {
        result.error = query.lastError().text();
        return result;
    }
    result.ok = true;
    result.rowsAffected = query.numRowsAffected();
    if (query.isSelect()) {
        const int columns = query.record().count();
        while (query.next()) {
            QVariantList row;
            row.reserve(columns);
            for (int c = 0; c < columns; ++c)
                row << query.value(c);
            result.rows << row;
        }
    }
    return result;
}
} // namespace

LocalDatabase::LocalDatabase(const QString &filePath, QObject *parent)
    : QObject(parent), m_filePath(filePath),
      m_connection("local-db-" + QUuid::createUuid().toString(QUuid::WithoutBraces)) {
    // SQLite would make the file (and its journals, which copy its mode) readable by all.
    DataDir::makeOwnerOnlyFile(m_filePath);
    m_thread.setObjectName("LocalDatabase");
    m_worker = new QObject;
    m_worker->moveToThread(&m_thread);
    m_thread.start();
    // Blocks until the open attempt is over, so m_open and m_openError are final when the
    // constructor returns and can be read later without a lock.
    QMetaObject::invokeMethod(
        m_worker,
        [this] {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", m_connection);
            db.setDatabaseName(m_filePath);
            m_open = db.open();
            if (!m_open)
                m_openError = db.lastError().text();
        },
        Qt::BlockingQueuedConnection);
}

LocalDatabase::~LocalDatabase() {
    QMetaObject::invokeMethod(
        m_worker,
        [this] {
            {
                // The handle has a block of its own because removeDatabase() expects that no
                // handle to the connection is left.
                QSqlDatabase db = QSqlDatabase::database(m_connection, false);
                db.close();
            }
            QSqlDatabase::removeDatabase(m_connection);
        },
        Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
    // Its thread has ended, so nothing would run a later deletion (at exit least of all).
    delete m_worker;
}

LocalDatabase::Result LocalDatabase::exec(const QString &sql, const QVariantList &values) {
    Result result;
    if (!m_open) {
        result.error = m_openError;
        return result;
    }
    QMetaObject::invokeMethod(
        m_worker, [&] { result = run(m_connection, sql, values); }, Qt::BlockingQueuedConnection);
    return result;
}

QList<LocalDatabase::Result> LocalDatabase::transaction(const QList<Statement> &statements) {
    QList<Result> results;
    if (!m_open) {
        // One failed result instead of an empty list, so the caller finds the open error where a
        // statement's error would be.
        Result failed;
        failed.error = m_openError;
        return {failed};
    }
    QMetaObject::invokeMethod(
        m_worker,
        [&] {
            QSqlDatabase db = QSqlDatabase::database(m_connection, false);
            db.transaction();
            for (const Statement &s : statements) {
                results << run(m_connection, s.sql, s.values);
                // Stops at the first failure: if the second of three statements fails, the list
                // holds two results, the last with ok false, and the third does not run.
                if (!results.last().ok) {
                    db.rollback();
                    return;
                }
            }
            db.commit();
        },
        Qt::BlockingQueuedConnection);
    return results;
}

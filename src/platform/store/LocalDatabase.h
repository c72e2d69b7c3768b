#pragma once
#include <QList>
#include <QObject>
#include <QString>
#include <QThread>
#include <QVariant>

// A local SQLite database file on one serial worker thread, which owns the one connection.
// Every call runs its statement there with bound values only, and the caller waits for it.
//   LocalDatabase db(DataDir::filePath("Documents/RecordList.db"));
//   auto r = db.exec("select data from RecordList where openiid=?", {openiid});
//   if (r.ok) for (const QVariantList &row : r.rows) ...
class LocalDatabase : public QObject {
    Q_OBJECT
public:
    struct Result {
        bool ok = false;
        QString error;            // the driver's text when !ok
        QList<QVariantList> rows; // the columns of each row, in order
        int rowsAffected = 0;
    };
    struct Statement {
        QString sql;
        QVariantList values;
    };

    explicit LocalDatabase(const QString &filePath, QObject *parent = nullptr);
    ~LocalDatabase() override;

    bool isOpen() const { return m_open; }
    QString filePath() const { return m_filePath; }
    QString openError() const { return m_openError; }

    Result exec(const QString &sql, const QVariantList &values = {});
    // The statements in one transaction: all or none. The results of those that ran.
    QList<Result> transaction(const QList<Statement> &statements);

private:
    QThread m_thread;
    QObject *m_worker = nullptr;
    QString m_filePath;
    QString m_connection;
    QString m_openError;
    bool m_open = false;
};

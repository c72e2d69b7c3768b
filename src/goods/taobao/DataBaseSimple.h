#pragma once
#include <QHash>
#include <QList>
#include <QObject>
#include <memory>

class LocalDatabase;
class Product;

// The on-device record of viewed Taobao goods, newest first: the table RecordList of
// "Documents/RecordList.db" in the data folder, on the database's own serial worker; every
// operation waits for its statements. Each item is stored whole (its JSON text) under its
// `openiid`; an item without one answers no or nothing, and a row that does not read back is
// left out. The record belongs to one account: it is emptied before another account (or a
// signed-out session) uses it, so nobody sees another user's viewed goods.
class DataBaseSimple : public QObject {
    Q_OBJECT
public:
    static DataBaseSimple *shareInstance();
    // Closes the shared instance; the next shareInstance() opens the file again (restarts, tests).
    static void reset();

    bool insertIntoDB(const Product *product);
    bool deleteDBWithProduct(const Product *product);
    bool deleteDBTime();
    bool updateDBWithProduct(const Product *product);
    bool selectWithProduct(const Product *product);
    // The stored copy with `collected` cleared (the caller owns it), or null.
    Product *selectProduct(const Product *product, QObject *parent = nullptr);
    void changeProduct(const Product *product);
    // At most the 100 newest items, newest first (the caller owns them).
    QList<Product *> selectFromDB(QObject *parent = nullptr);
    // Each of `items` that the record holds takes the recorded collected mark, and each one
    // collected or cancelled in this session (SessionChanges) takes that mark, so a collect or
    // cancel made on another screen shows on rows kept meanwhile.
    void takeCollectedMarks(const QList<Product *> &items);
    void cleanDB();

    // The archive of an item: the UTF-8 JSON object {"json": "<the item's JSON text>"}.
    static QByteArray archive(const Product *product);
    static Product *unarchive(const QByteArray &data, QObject *parent = nullptr);

    ~DataBaseSimple() override;

private:
    DataBaseSimple();
    // Empties the record when it was kept for another account than the one now signed in.
    void claimForCurrentUser();
    static bool hasOpeniid(const Product *product);

    std::unique_ptr<LocalDatabase> m_db;
    QString m_owner;
    bool m_ownerKnown = false;
};

/*
 * Keeps browsed products in a local SQL table, one row per openiid, holding the product as JSON
 * and the time it was inserted. Each operation on the rows first goes through claimForCurrentUser,
 * which empties the table when the current openid is not the stored owner's. Methods that take a
 * single product turn away one without an openiid before they touch the database. Database errors
 * are logged or returned, not thrown. takeCollectedMarks joins the stored marks with the changes
 * of the running session.
 */
#include "goods/taobao/DataBaseSimple.h"

#include <QDebug>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>

#include "framework/Openinfo.h"
#include "framework/SessionChanges.h"
#include "framework/UserInfo.h"
#include "platform/ConsoleLog.h"
#include "platform/store/DataDir.h"
#include "platform/store/LocalDatabase.h"
#include "platform/system/Clock.h"
#include "services/Product.h"

namespace {
std::unique_ptr<DataBaseSimple> &shared() {
    static std::unique_ptr<DataBaseSimple> instance;
    return instance;
}
// Null when there is no user or no openinfo. That counts as an owner of its own, and a null and an
// empty QString compare equal, so it still matches once read back from the table.
QString currentOpenid() {
    const UserInfo *user = UserInfo::sharedInstance();
    return user && user->openinfo() ? user->openinfo()->openid() : QString();
}
} // namespace

DataBaseSimple *DataBaseSimple::shareInstance() {
    if (!shared())
        shared().reset(new DataBaseSimple);
    return shared().get();
}

void DataBaseSimple::reset() {
    // Pointers handed out by shareInstance are dangling after this; its next call opens the
    // database anew.
    shared().reset();
}

DataBaseSimple::DataBaseSimple() {
    const QString path = DataDir::filePath("Documents/RecordList.db");
    m_db = std::make_unique<LocalDatabase>(path);
    qCInfo(lcConsole).noquote() << "DB path is" << path;
    // openiid is the primary key, so an item has at most one row. A failure here is only logged,
    // and construction goes on.
    if (!m_db->exec("create table if not exists RecordList (openiid TEXT primary key ,data BLOB ,time TIME)")
             .ok)
        qDebug() << "create table error!";
    // Whose record this is, beside the table.
    m_db->exec("create table if not exists RecordOwner (openid TEXT)");
}

DataBaseSimple::~DataBaseSimple() = default;

// There is one record, not one per user: going from user A to B and back to A leaves A with an
// empty list, because each change wipes the rows.
void DataBaseSimple::claimForCurrentUser() {
    const QString openid = currentOpenid();
    // The owner is read from the table until it is known, and from then on the member answers.
    if (!m_ownerKnown) {
        const LocalDatabase::Result stored = m_db->exec("select openid from RecordOwner");
        m_owner = stored.rows.isEmpty() ? QString() : stored.rows.first().value(0).toString();
        m_ownerKnown = stored.ok && !stored.rows.isEmpty();
    }
    // An unknown owner does not pass, even when openid is empty: rows that cannot be assigned to
    // anyone are dropped like another user's.
    if (m_ownerKnown && m_owner == openid)
        return;
    // The wipe and the new owner's name belong in one transaction, or an interruption between them
    // could leave old rows under the new name.
    const QList<LocalDatabase::Result> done = m_db->transaction({
        {"delete from RecordList", {}},
        {"delete from RecordOwner", {}},
        {"insert into RecordOwner (openid) values (?)", {openid}},
    });
    // If a statement failed, the members stay as they were, so the next operation tries the claim
    // again.
    if (done.size() == 3 && done.last().ok) {
        m_owner = openid;
        m_ownerKnown = true;
    }
}

bool DataBaseSimple::hasOpeniid(const Product *product) {
    // Trimming is for this test only; the key is stored and looked up exactly as the product has
    // it.
    return product && !product->openiid().trimmed().isEmpty();
}

QByteArray DataBaseSimple::archive(const Product *product) {
    // The product's JSON text goes in as a string value, not as a nested object, so unarchive has
    // to parse twice.
    const QJsonObject wrapped{{"json", QString::fromUtf8(product->toJsonText())}};
    return QJsonDocument(wrapped).toJson(QJsonDocument::Compact);
}

Product *DataBaseSimple::unarchive(const QByteArray &data, QObject *parent) {
    const QJsonDocument doc = QJsonDocument::fromJson(data);
    // Data that is not an object, or has no text under "json", gives null, and callers skip such a
    // row. With a null parent the caller owns the result.
    if (!doc.isObject() || !doc.object().value("json").isString())
        return nullptr;
    return Model::fromJsonText<Product>(doc.object().value("json").toString().toUtf8(), parent);
}

// Adds and does not replace: an item already recorded breaks the primary key and gives false. To
// make it the newest entry, its old row has to be deleted first.
bool DataBaseSimple::insertIntoDB(const Product *product) {
    if (!hasOpeniid(product))
        return false;
    claimForCurrentUser();
    // Seconds with the milliseconds as fraction, so items opened within one second still sort in
    // order.
    const double now = double(Clock::now().toMSecsSinceEpoch()) / 1000.0;
    if (!m_db->exec("insert into RecordList (openiid,data,time) values (?,?,?)",
                    {product->openiid(), archive(product), now})
             .ok) {
        qDebug() << "insert db error";
        return false;
    }
    return true;
}

// True means the statement ran, not that a row was there: deleting an unrecorded item succeeds
// too.
bool DataBaseSimple::deleteDBWithProduct(const Product *product) {
    if (!hasOpeniid(product))
        return false;
    claimForCurrentUser();
    if (!m_db->exec("delete from RecordList where openiid=?", {product->openiid()}).ok) {
        qDebug().noquote() << QStringLiteral("delete %1 error").arg(product->openiid());
        return false;
    }
    return true;
}

bool DataBaseSimple::deleteDBTime() {
    claimForCurrentUser();
    // Skips the 100 newest rows and deletes up to 200 of those that follow: with 130 rows the
    // oldest 30 go, with 100 or fewer none. The 100 matches the limit in selectFromDB.
    if (!m_db->exec("DELETE FROM RecordList WHERE openiid IN(SELECT openiid FROM RecordList ORDER BY TIME "
                    "DESC LIMIT "
                    "100,200)")
             .ok) {
        qDebug() << "delete error";
        return false;
    }
    return true;
}

bool DataBaseSimple::updateDBWithProduct(const Product *product) {
    if (!hasOpeniid(product))
        return false;
    claimForCurrentUser();
    // The time is left alone, so the item keeps its place in the order. Updating an item that has
    // no row changes nothing and still gives true.
    if (!m_db->exec("update RecordList set data=? where openiid=?", {archive(product), product->openiid()})
             .ok) {
        qDebug() << "update db error";
        return false;
    }
    return true;
}

bool DataBaseSimple::selectWithProduct(const Product *product) {
    if (!hasOpeniid(product))
        return false;
    claimForCurrentUser();
    const LocalDatabase::Result found =
        m_db->exec("select * from RecordList where openiid=?", {product->openiid()});
    for (const QVariantList &row : found.rows) {
        // Column 1 is data, after openiid. A row counts only if its data can be read back and
        // names the same item; the unique_ptr frees the copy made for this check.
        std::unique_ptr<Product> stored(unarchive(row.value(1).toByteArray()));
        if (stored && stored->openiid() == product->openiid())
            return true;
    }
    return false;
}

Product *DataBaseSimple::selectProduct(const Product *product, QObject *parent) {
    if (!hasOpeniid(product))
        return nullptr;
    claimForCurrentUser();
    const LocalDatabase::Result found =
        m_db->exec("select * from RecordList where openiid=?", {product->openiid()});
    for (const QVariantList &row : found.rows) {
        if (Product *stored = unarchive(row.value(1).toByteArray(), parent)) {
            // The copy goes out as not collected, whatever the record says; changeProduct relies
            // on this.
            stored->setCollected(false);
            return stored;
        }
    }
    return nullptr;
}

void DataBaseSimple::changeProduct(const Product *product) {
    // The argument only names the item. What is written back is the stored copy, whose collected
    // mark selectProduct has just turned off, so the effect is to clear that mark in the record.
    std::unique_ptr<Product> stored(selectProduct(product));
    if (stored)
        updateDBWithProduct(stored.get());
}

// Gives at most 100 items, newest first, and leaves out rows that cannot be read. Without a parent
// the caller has to delete the items.
QList<Product *> DataBaseSimple::selectFromDB(QObject *parent) {
    claimForCurrentUser();
    QList<Product *> items;
    const LocalDatabase::Result found = m_db->exec("select * from RecordList order by TIME desc limit 0,100");
    for (const QVariantList &row : found.rows) {
        if (Product *item = unarchive(row.value(1).toByteArray(), parent)) {
            qCInfo(lcConsole).noquote() << QStringLiteral("测试状态  %1").arg(int(item->collected()));
            items << item;
        }
    }
    return items;
}

void DataBaseSimple::takeCollectedMarks(const QList<Product *> &items) {
    if (items.isEmpty())
        return;
    QHash<QString, bool> marks;
    // Only the marks are needed, so each copy is deleted as soon as its mark is noted; otherwise
    // they would pile up as children of this long-lived object.
    for (const Product *recorded : selectFromDB(this)) {
        marks.insert(recorded->openiid(), recorded->collected());
        delete recorded;
    }
    for (Product *item : items) {
        if (!hasOpeniid(item))
            continue;
        // What the server took last in this session speaks over the record.
        const auto mark = marks.constFind(item->openiid());
        // An item recorded as collected but given up in this session ends as not collected. One
        // found in neither place keeps the mark it came with.
        if (const std::optional<bool> taken =
                SessionChanges::shared()->since(SessionChanges::CollectedGoods, item->openiid()))
            item->setCollected(*taken);
        else if (mark != marks.cend())
            item->setCollected(*mark);
    }
}

void DataBaseSimple::cleanDB() {
    claimForCurrentUser();
    // The owner's row stays, so the emptied record still belongs to the same user.
    if (!m_db->exec("delete from RecordList").ok)
        qDebug() << "cleanDB error!";
}

/*
 * Keeps one owned copy per `openiid` from add until finished takes it out, whatever the outcome.
 */
#include "goods/taobao/SentCollects.h"

#include <memory>

#include "goods/taobao/DataBaseSimple.h"
#include "services/Product.h"

SentCollects::~SentCollects() {
    qDeleteAll(m_items);
}

void SentCollects::add(const Product *item) {
    // A second add for the same id frees the earlier copy; for a new id take gives null, and
    // deleting null does nothing.
    delete m_items.take(item->openiid());
    m_items.insert(item->openiid(), qobject_cast<Product *>(item->copy()));
}

void SentCollects::finished(const QString &openiid, const QList<Product *> &rows, bool success) {
    const std::unique_ptr<Product> sent(m_items.take(openiid));
    if (!success)
        return;
    for (Product *p : rows)
        p->setCollected(true);
    Product *recorded = rows.isEmpty() ? sent.get() : rows.first();
    if (!recorded)
        return;
    recorded->setCollected(true);
    DataBaseSimple::shareInstance()->updateDBWithProduct(recorded);
}

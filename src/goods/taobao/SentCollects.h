#pragma once
#include <QHash>
#include <QList>
#include <QString>

class Product;

// The Taobao items whose collect call runs, each kept as a copy of the item as it was sent: the
// outcome marks the browse record from a row that shows the item, or from the copy when a new
// list has replaced the rows meanwhile.
class SentCollects {
public:
    SentCollects() = default;
    SentCollects(const SentCollects &) = delete;
    SentCollects &operator=(const SentCollects &) = delete;
    ~SentCollects();

    void add(const Product *item);
    // The outcome for `openiid`: a success marks `rows` collected and records the item.
    void finished(const QString &openiid, const QList<Product *> &rows, bool success);

private:
    QHash<QString, Product *> m_items;
};

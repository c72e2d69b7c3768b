#pragma once
#include <QVariant>

#include "framework/Model.h"
#include "store/Goods.h"

// One page of the store's goods and the number of goods matching the query, kept as the
// server's text so that the header can tell a count from what only looks like one ("1e3").
class GoodsArray : public Model {
    Q_OBJECT
    SF_LIST(Goods, data, setData)
    SF_FIELD(QString, total, setTotal)
public:
    using Model::Model;
    static const QMetaObject *goodsList_class() { return &Goods::staticMetaObject; }
};

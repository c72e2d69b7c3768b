#pragma once
#include <QVariant>

#include "framework/Model.h"
#include "store/Goods.h"

// One page of the store's goods and the number of goods matching the query.
class GoodsArray : public Model {
    Q_OBJECT
    SF_LIST(Goods, data, setData)
    SF_FIELD(QVariant, total, setTotal)
public:
    using Model::Model;
    static const QMetaObject *goodsList_class() { return &Goods::staticMetaObject; }
};

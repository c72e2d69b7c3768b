#pragma once
#include <QVariant>

#include "framework/Model.h"
#include "services/Product.h"

// One page of goods: the reply of every goods list call.
class ProductArray : public Model {
    Q_OBJECT
    SF_LIST(Product, data, setData)
    SF_FIELD(QVariant, total, setTotal)
public:
    using Model::Model;
    static const QMetaObject *goodsList_class() { return &Product::staticMetaObject; }
};

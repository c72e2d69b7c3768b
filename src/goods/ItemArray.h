#pragma once
#include <QVariant>

#include "framework/Model.h"
#include "services/Product.h"

// The first recommended goods of a home reply.
class ItemArray : public Model {
    Q_OBJECT
    SF_LIST(Product, itemArray, setItemArray)
    SF_FIELD(QVariant, total, setTotal)
public:
    using Model::Model;
};

#pragma once
#include <QStringList>
#include <QVariant>

#include "framework/Model.h"

// The server's built-in covers: their picture addresses, in the server's order.
class BgArray : public Model {
    Q_OBJECT
    SF_FIELD(QStringList, data, setData)
    SF_FIELD(QVariant, total, setTotal)
public:
    using Model::Model;
};

#pragma once
#include <QVariant>

#include "framework/Model.h"
#include "services/Share.h"

// One page of share records and how many match in all.
class ShareArray : public Model {
    Q_OBJECT
    SF_LIST(Share, data, setData)
    SF_FIELD(QVariant, total, setTotal)
public:
    using Model::Model;
};

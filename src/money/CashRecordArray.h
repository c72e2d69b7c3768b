#pragma once
#include <QVariant>

#include "framework/Model.h"
#include "money/CashRecord.h"

// One page of withdrawal applications, their number and the total withdrawn.
class CashRecordArray : public Model {
    Q_OBJECT
    SF_LIST(CashRecord, data, setData)
    SF_FIELD(QVariant, total, setTotal)
    SF_FIELD(QString, totalpayment, setTotalpayment)
public:
    using Model::Model;
};

#pragma once
#include <QVariant>

#include "framework/Model.h"
#include "money/IncomeDetail.h"

// One page of income entries, their number and the total income.
class IncomeDetailArray : public Model {
    Q_OBJECT
    SF_LIST(IncomeDetail, data, setData)
    SF_FIELD(QVariant, total, setTotal)
    SF_FIELD(QString, totalamount, setTotalamount)
public:
    using Model::Model;
};

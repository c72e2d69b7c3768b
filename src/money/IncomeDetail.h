#pragma once
#include "framework/Model.h"

// One income entry: the order and what it earned (amounts as the server writes them).
class IncomeDetail : public Model {
    Q_OBJECT
    SF_FIELD(QString, uuid, setUuid)
    SF_FIELD(QString, orderno, setOrderno)
    SF_FIELD(QString, amount, setAmount)
    SF_FIELD(QString, orderamount, setOrderamount)
    SF_FIELD(QString, ordertime, setOrdertime)
public:
    using Model::Model;
};

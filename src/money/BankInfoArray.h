#pragma once
#include "framework/Model.h"
#include "money/BankInfo.h"

// The bank list's whole reply (also its stored copy).
class BankInfoArray : public Model {
    Q_OBJECT
    SF_LIST(BankInfo, data, setData)
public:
    using Model::Model;
};

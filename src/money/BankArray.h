#pragma once
#include "framework/Model.h"
#include "money/Bank.h"

// The card list's whole reply.
class BankArray : public Model {
    Q_OBJECT
    SF_LIST(Bank, data, setData)
public:
    using Model::Model;
};

#pragma once
#include "framework/Model.h"

// The user's money figures, as the server writes them (decimal texts).
class Income : public Model {
    Q_OBJECT
    SF_FIELD(QString, balance, setBalance)
    SF_FIELD(QString, totalcom, setTotalcom)
    SF_FIELD(QString, bankcount, setBankcount)
public:
    using Model::Model;
};

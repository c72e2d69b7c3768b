#pragma once
#include "framework/Model.h"

// A bank that a card can be bound for.
class BankInfo : public Model {
    Q_OBJECT
    SF_FIELD(QString, bankname, setBankname)
    SF_FIELD(QString, bankcode, setBankcode)
    SF_FIELD(QString, url, setUrl)
public:
    using Model::Model;
};

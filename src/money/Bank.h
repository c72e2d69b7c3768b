#pragma once
#include "framework/Model.h"

// One bound bank card (or payment account) of the user.
class Bank : public Model {
    Q_OBJECT
    SF_FIELD(QString, uuid, setUuid)
    SF_FIELD(QString, bankname, setBankname)
    SF_FIELD(QString, cardno, setCardno)
    SF_FIELD(QString, accountname, setAccountname)
    SF_FIELD(QString, banktype, setBanktype)
    SF_FIELD(QString, bankimg, setBankimg)
public:
    using Model::Model;
};

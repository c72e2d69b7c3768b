#pragma once
#include "framework/Model.h"

// One withdrawal application (amounts as the server writes them).
class CashRecord : public Model {
    Q_OBJECT
    SF_FIELD(QString, uuid, setUuid)
    SF_FIELD(QString, accountname, setAccountname)
    SF_FIELD(QString, applypayment, setApplypayment)
    SF_FIELD(QString, status, setStatus)
    SF_FIELD(QString, applytime, setApplytime)
    SF_FIELD(QString, remark, setRemark)
    SF_FIELD(QString, cardno, setCardno)
    SF_FIELD(QString, bankname, setBankname)
    SF_FIELD(QString, bankimg, setBankimg)
public:
    using Model::Model;
};

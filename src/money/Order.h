#pragma once
#include "framework/Model.h"

// One commission order, every field the server's text under its own key.
class Order : public Model {
    Q_OBJECT
    SF_FIELD(QString, uuid, setUuid)
    SF_FIELD(QString, advertiseuid, setAdvertiseuid)
    SF_FIELD(QString, advertisename, setAdvertisename)
    SF_FIELD(QString, categoryname, setCategoryname)
    SF_FIELD(QString, productno, setProductno)
    SF_FIELD(QString, producttitle, setProducttitle)
    SF_FIELD(QString, orderno, setOrderno)
    SF_FIELD(QString, ordernum, setOrdernum)
    SF_FIELD(QString, orderamount, setOrderamount)
    SF_FIELD(QString, ordertime, setOrdertime)
    SF_FIELD(QString, effordernum, setEffordernum)
    SF_FIELD(QString, efforderamount, setEfforderamount)
    SF_FIELD(QString, createtime, setCreatetime)
    SF_FIELD(QString, expcom, setExpcom)
    SF_FIELD(QString, cfmcom, setCfmcom)
    SF_FIELD(QString, confirmstatus, setConfirmstatus)
    SF_FIELD(QString, confirmtime, setConfirmtime)
    SF_FIELD(QString, outcode, setOutcode)
    SF_FIELD(QString, commissionrate, setCommissionrate)
    SF_FIELD(QString, unionid, setUnionid)
public:
    using Model::Model;
};

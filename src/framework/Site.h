#pragma once
#include "framework/Model.h"

// The user's store.
class Site : public Model {
    Q_OBJECT
    SF_FIELD(QString, siteid, setSiteid)
    SF_FIELD(QString, sitedomain, setSitedomain)
    SF_FIELD(QString, shopname, setShopname)
    SF_FIELD(QString, slogan, setSlogan)
    SF_FIELD(QString, bgurl, setBgurl)
public:
    using Model::Model;
};

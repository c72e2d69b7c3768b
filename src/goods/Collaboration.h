#pragma once
#include "framework/Model.h"

// One partner merchant and its commission terms; every field is text as the server sends it.
class Collaboration : public Model {
    Q_OBJECT
    SF_FIELD(QString, id, setId)
    SF_FIELD(QString, advuid, setAdvuid)
    SF_FIELD(QString, name, setName)
    SF_FIELD(QString, logourl, setLogourl)
    SF_FIELD(QString, commission, setCommission)
    SF_FIELD(QString, settlecycle, setSettlecycle)
    SF_FIELD(QString, dataretmech, setDataretmech)
    SF_FIELD(QString, example, setExample)
    SF_FIELD(QString, website, setWebsite)
public:
    using Model::Model;
};

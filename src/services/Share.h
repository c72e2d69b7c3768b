#pragma once
#include "framework/Model.h"

// One share: a record of the server's share list, or what a share sheet hands to the wrappers.
class Share : public Model {
    Q_OBJECT
    SF_FIELD(QString, uuid, setUuid)
    SF_FIELD(QString, imgsrc, setImgsrc)
    SF_FIELD(QString, title, setTitle)
    SF_FIELD(QString, sharetime, setSharetime)
    SF_FIELD(QString, shareto, setShareto)
public:
    using Model::Model;
};

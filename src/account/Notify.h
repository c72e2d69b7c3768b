#pragma once
#include "framework/Model.h"

// One announcement of the platform.
class Notify : public Model {
    Q_OBJECT
    SF_FIELD(QString, uid, setUid)
    SF_FIELD(QString, title, setTitle)
    SF_FIELD(QString, createtime, setCreatetime)
    SF_FIELD(QString, detailurl, setDetailurl)
public:
    using Model::Model;
};

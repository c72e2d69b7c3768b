#pragma once
#include "framework/Model.h"

// One goods zone of the home tab; `event` "huodong" marks the activities zone.
class Zhuanqu : public Model {
    Q_OBJECT
    SF_FIELD(QString, title, setTitle)
    SF_FIELD(QString, subtitle, setSubtitle)
    SF_FIELD(QString, categoryid, setCategoryid)
    SF_FIELD(QString, imgsrc, setImgsrc)
    SF_FIELD(QString, event, setEvent)
    SF_FIELD(QString, sortfield, setSortfield)
public:
    using Model::Model;
};

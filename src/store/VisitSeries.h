#pragma once
#include "framework/Model.h"
#include "store/Viewdata.h"

// What the week, month and year series have in common: the scale's top and the points from
// left to right (`xmin` and `xmax` are carried, not shown).
class VisitSeries : public Model {
    Q_OBJECT
    SF_FIELD(QString, xmin, setXmin)
    SF_FIELD(QString, xmax, setXmax)
    SF_FIELD(QString, ymax, setYmax)
    SF_LIST(Viewdata, viewdata, setViewdata)
public:
    using Model::Model;
};

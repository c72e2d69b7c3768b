#pragma once
#include "framework/Model.h"

// The visits of one day: the count (a whole number as text) and the day "yyyy-MM-dd".
class Viewdata : public Model {
    Q_OBJECT
    SF_FIELD(QString, count, setCount)
    SF_FIELD(QString, date, setDate)
public:
    using Model::Model;
};

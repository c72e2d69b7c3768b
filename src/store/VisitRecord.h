#pragma once
#include "framework/Model.h"
#include "store/Month.h"
#include "store/Week.h"
#include "store/Year.h"

// The store's visits over the last week, month and year.
class VisitRecord : public Model {
    Q_OBJECT
    SF_RECORD(Week, week, setWeek)
    SF_RECORD(Month, month, setMonth)
    SF_RECORD(Year, year, setYear)
public:
    using Model::Model;
};

#pragma once
#include "store/VisitSeries.h"

// The visits of the last month.
class Month : public VisitSeries {
    Q_OBJECT
public:
    using VisitSeries::VisitSeries;
};

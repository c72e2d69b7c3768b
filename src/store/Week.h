#pragma once
#include "store/VisitSeries.h"

// The visits of the last week.
class Week : public VisitSeries {
    Q_OBJECT
public:
    using VisitSeries::VisitSeries;
};

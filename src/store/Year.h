#pragma once
#include "store/VisitSeries.h"

// The visits of the last year.
class Year : public VisitSeries {
    Q_OBJECT
public:
    using VisitSeries::VisitSeries;
};

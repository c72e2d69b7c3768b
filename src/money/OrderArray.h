#pragma once
#include "framework/Model.h"
#include "money/Order.h"

// One reply of the order list: a page of orders, how many the whole list holds, and yesterday's
// and the total commission (decimal texts as the server wrote them).
class OrderArray : public Model {
    Q_OBJECT
    SF_LIST(Order, data, setData)
    SF_FIELD(int, total, setTotal)
    SF_FIELD(QString, yestodaycom, setYestodaycom)
    SF_FIELD(QString, totalcom, setTotalcom)
    SF_FIELD(QString, totalcom2, setTotalcom2)
public:
    using Model::Model;
};

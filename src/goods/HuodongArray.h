#pragma once
#include "framework/Model.h"
#include "services/Huodong.h"

// One page of activities and how many the server holds.
class HuodongArray : public Model {
    Q_OBJECT
    SF_LIST(Huodong, data, setData)
    SF_FIELD(int, total, setTotal)
public:
    using Model::Model;
};

#pragma once
#include "framework/Model.h"
#include "goods/Zhuanqu.h"

// The goods zones of a home reply.
class ZhuanquArray : public Model {
    Q_OBJECT
    SF_LIST(Zhuanqu, zhuanquArray, setZhuanquArray)
public:
    using Model::Model;
};

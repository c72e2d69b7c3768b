#pragma once
#include "framework/Model.h"
#include "goods/Collaboration.h"

// The whole partner-merchant list reply.
class CollaborationArray : public Model {
    Q_OBJECT
    SF_LIST(Collaboration, advArray, setAdvArray)
public:
    using Model::Model;
};

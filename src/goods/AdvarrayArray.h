#pragma once
#include "framework/Model.h"
#include "goods/Advarray.h"

// The platforms of a catalogue reply.
class AdvarrayArray : public Model {
    Q_OBJECT
    SF_LIST(Advarray, advarray, setAdvarray)
public:
    using Model::Model;
};

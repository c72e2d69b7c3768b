#pragma once
#include "framework/Model.h"

// The answer to one red-packet guess: whether it won, and the amount as the server's decimal text.
class HongBao : public Model {
    Q_OBJECT
    SF_FIELD(bool, hashb, setHashb)
    SF_FIELD(QString, hbamount, setHbamount)
public:
    using Model::Model;
};

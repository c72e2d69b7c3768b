#pragma once
#include "framework/Model.h"

// What the first registration step hands to the second: the mobile number and the password
// exactly as typed (`userpwd1` holds the same password; `valcode` is not set by these steps).
class Register : public Model {
    Q_OBJECT
    SF_FIELD(QString, mobile, setMobile)
    SF_FIELD(QString, userpwd, setUserpwd)
    SF_FIELD(QString, userpwd1, setUserpwd1)
    SF_FIELD(QString, valcode, setValcode)
public:
    using Model::Model;
};

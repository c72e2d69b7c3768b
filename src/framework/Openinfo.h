#pragma once
#include "framework/Model.h"

// The sign-in part of the user record.
class Openinfo : public Model {
    Q_OBJECT
    SF_FIELD(QString, openid, setOpenid)
    SF_FIELD(QString, accesstoken, setAccesstoken)
    SF_FIELD(QVariant, expiresin, setExpiresin)
public:
    using Model::Model;
};

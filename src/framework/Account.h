#pragma once
#include "framework/Model.h"

// The user's account.
class Account : public Model {
    Q_OBJECT
    SF_FIELD(QString, memberid, setMemberid)
    SF_FIELD(QString, mobile, setMobile)
    SF_FIELD(QString, email, setEmail)
    SF_FIELD(QString, avatar, setAvatar)
    SF_FIELD(QString, cardid, setCardid)
    SF_FIELD(QString, realname, setRealname)
    SF_FIELD(QString, weixin, setWeixin)
public:
    using Model::Model;
};

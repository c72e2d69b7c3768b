#pragma once
#include "account/Notify.h"
#include "framework/Model.h"

// One page of announcements and the number the server holds.
class NotifyList : public Model {
    Q_OBJECT
    SF_FIELD(QString, total, setTotal)
    SF_LIST(Notify, data, setData)
public:
    using Model::Model;
};

#pragma once
#include "framework/Model.h"
#include "widgets/DropItem.h"

// One platform (e-commerce site or merchant) of the catalogue; `isSel` as in `category`.
class Advarray : public Model, public DropItem {
    Q_OBJECT
    SF_FIELD(QString, id, setId)
    SF_FIELD(QString, name, setName)
    SF_LOCAL_FIELD(bool, isSel, setIsSel)
public:
    using Model::Model;

    QString getKey() const override { return id(); }
    QString getValue() const override { return name(); }
};

#pragma once
#include "framework/Model.h"
#include "widgets/DropItem.h"

// One category of the catalogue. `isSel` marks the chosen entry on screen; it is the app's own
// and never comes from a reply or goes into the cache.
class category : public Model, public DropItem {
    Q_OBJECT
    SF_FIELD(QString, id, setId)
    SF_FIELD(QString, name, setName)
    SF_FIELD(QString, imgsrc, setImgsrc)
    SF_FIELD(bool, hot, setHot)
    SF_LOCAL_FIELD(bool, isSel, setIsSel)
public:
    using Model::Model;

    static category *instanceWithCategoryid(const QString &categoryid, QObject *parent = nullptr);
    category *initWithCategoryid(const QString &categoryid);

    QString getKey() const override { return id(); }
    QString getValue() const override { return name(); }
};

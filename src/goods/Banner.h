#pragma once
#include "framework/Model.h"

class Push;

// One banner of the home carousel, and the record that hands a target (a goods list, the
// activity page, the Taobao goods list) to the screen it opens.
class Banner : public Model {
    Q_OBJECT
    SF_FIELD(QString, imgsrc, setImgsrc)
    SF_FIELD(QString, event, setEvent)
    SF_FIELD(QString, url, setUrl)
    SF_FIELD(QString, categoryid, setCategoryid)
    SF_FIELD(QString, sortfield, setSortfield)
    SF_FIELD(QString, keyword, setKeyword)
    SF_FIELD(QString, advuid, setAdvuid)
    SF_FIELD(QString, name, setName)
    SF_FIELD(QString, fitversioncode, setFitversioncode)
    SF_FIELD(QString, kbhid, setKbhid)
    SF_FIELD(QString, dId, setDId)
    SF_FIELD(QString, dTitle, setDTitle)
    SF_FIELD(QString, dContent, setDContent)
    SF_FIELD(QString, dLTitle, setDLTitle)
    SF_FIELD(QString, dImgurl, setDImgurl)
    SF_FIELD(QString, dDate, setDDate)
    SF_FIELD(QString, dTitle2, setDTitle2)
    SF_FIELD(QString, dSimgurl, setDSimgurl)
    SF_FIELD(QString, forceupdate, setForceupdate)
    SF_FIELD(QString, zTitle, setZTitle)
public:
    using Model::Model;

    // Takes the goods-list filters of a push; every other field stays.
    void loadWithPush(const Push *push);
};

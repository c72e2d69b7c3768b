#pragma once
#include <QSharedPointer>

#include "framework/Model.h"

// One push message, built from the payload's JSON object. `pType` says what it is (1 order,
// 2 notice, 4 version update, 7 activity, 8 withdrawal, 9 Taobao goods list, ...).
class Push : public Model {
    Q_OBJECT
    SF_FIELD(QString, pType, setPType)
    SF_FIELD(QString, oType, setOType)
    SF_FIELD(QString, oTitle, setOTitle)
    SF_FIELD(QString, oContent, setOContent)
    SF_FIELD(QString, bTitle, setBTitle)
    SF_FIELD(QString, bContent, setBContent)
    SF_FIELD(QString, bId, setBId)
    SF_FIELD(QString, title, setTitle)
    SF_FIELD(QString, content, setContent)
    SF_FIELD(QString, version, setVersion)
    SF_FIELD(QString, dId, setDId)
    SF_FIELD(QString, dTitle, setDTitle)
    SF_FIELD(QString, dContent, setDContent)
    SF_FIELD(QString, dLTitle, setDLTitle)
    SF_FIELD(QString, dImgurl, setDImgurl)
    SF_FIELD(QString, dDate, setDDate)
    SF_FIELD(QString, dTitle2, setDTitle2)
    SF_FIELD(QString, dSimgurl, setDSimgurl)
    SF_FIELD(QString, categoryid, setCategoryid)
    SF_FIELD(QString, sortfield, setSortfield)
    SF_FIELD(QString, advuid, setAdvuid)
    SF_FIELD(QString, keyword, setKeyword)
public:
    using Model::Model;
};

// What "receivePushMessage" carries: one record shared by the receivers that keep it, freed with
// the last of them, so a later message never deletes one that a receiver still reads.
using PushRecord = QSharedPointer<Push>;

/*
 * Sets up the request with its reply handling, then turns a reply into a VisitRecord and announces
 * it.
 */
#include "store/VisitRecordViewModel.h"

#include "framework/HearReply.h"
#include "framework/Response.h"
#include "store/VisitRecordRequest.h"
#include "widgets/HUD.h"

void VisitRecordViewModel::loadSceneModel() {
    BaseViewModel::loadSceneModel();
    m_visitRecordRequest = Request::create<VisitRecordRequest>(this);
    m_visitRecordResponse = Response::response(this);
    hearReply(
        m_visitRecordRequest, m_visitRecordResponse, this,
        [this](const QJsonObject &reply) { initModelFromDictionary(reply); },
        ReplySteps().whenSending(HUD::wait1).whenSettled(HUD::finished1));
}

void VisitRecordViewModel::initModelFromDictionary(const QJsonObject &reply) {
    auto *record = Model::initModelFromDictionary<VisitRecord>(reply, this);
    // The new record is in place before the signal goes out, so a listener that calls
    // visitRecord() gets the one it was handed.
    replaceOwned(m_visitRecord, record);
    emit visitRecordChanged(record);
}

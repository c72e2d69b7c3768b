#include "store/VisitRecordViewModel.h"

#include "framework/Response.h"
#include "platform/Observe.h"
#include "store/VisitRecordRequest.h"
#include "widgets/HUD.h"

void VisitRecordViewModel::loadSceneModel() {
    BaseViewModel::loadSceneModel();
    m_visitRecordRequest = Request::create<VisitRecordRequest>(this);
    m_visitRecordResponse = Response::response(this);
    observe(static_cast<Request *>(m_visitRecordRequest), &Request::stateChanged, this, [this](int) {
        if (m_visitRecordRequest->sending()) {
            HUD::wait1();
        } else if (m_visitRecordRequest->failed()) {
            HUD::finished1();
            m_visitRecordResponse->initModelFailed(m_visitRecordRequest, this);
            HUD::error(m_visitRecordResponse);
        } else if (m_visitRecordRequest->succeed()) {
            HUD::finished1();
            initModelFromDictionary(m_visitRecordRequest->output());
        }
    });
}

void VisitRecordViewModel::initModelFromDictionary(const QJsonObject &reply) {
    m_visitRecordResponse->initModelFromDictionary(reply);
    auto *record = Model::initModelFromDictionary<VisitRecord>(reply, this);
    replaceOwned(m_visitRecord, record);
    emit visitRecordChanged(record);
}

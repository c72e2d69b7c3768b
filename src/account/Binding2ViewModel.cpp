#include "account/Binding2ViewModel.h"

#include "account/BindingRequest.h"
#include "account/SmsRequest.h"
#include "framework/ModelMapper.h"
#include "framework/Response.h"
#include "framework/UserInfo.h"
#include "platform/Observe.h"
#include "widgets/HUD.h"

void Binding2ViewModel::setUserInfo(UserInfo *userInfo) {
    m_userInfo = userInfo;
    emit userInfoChanged(userInfo);
}

void Binding2ViewModel::loadSceneModel() {
    BaseViewModel::loadSceneModel();
    setUserInfo(nullptr);
    m_bindingRequest = Request::create<BindingRequest>(this);
    m_smsRequest = Request::create<SmsRequest>(this);
    m_bindingResponse = Response::response(this);
    m_smsResponse = Response::response(this);

    observe(static_cast<Request *>(m_bindingRequest), &Request::stateChanged, this, [this](int) {
        if (m_bindingRequest->failed()) {
            HUD::finished();
            m_bindingResponse->initModelFailed(m_bindingRequest, this);
            HUD::error(m_bindingResponse);
        } else if (m_bindingRequest->sending()) {
            HUD::wait();
        } else if (m_bindingRequest->succeed()) {
            HUD::finished();
            initModelFromDictionary();
        }
    });
    observe(static_cast<Request *>(m_smsRequest), &Request::stateChanged, this, [this](int) {
        if (m_smsRequest->failed()) {
            HUD::finished();
            m_smsResponse->initModelFailed(m_smsRequest, this);
            HUD::error(m_smsResponse);
        } else if (m_smsRequest->sending()) {
            HUD::wait();
        } else if (m_smsRequest->succeed()) {
            HUD::finished();
            setSmsid(ModelMapper::toVariant(m_smsRequest->output().value(QStringLiteral("smsid"))));
        }
    });
}

void Binding2ViewModel::initModelFromDictionary() {
    const QJsonObject reply = m_bindingRequest->output();
    setUserInfo(UserInfo::initModelFromDictionary(reply));
    m_bindingResponse->initModelFromDictionary(reply);
}

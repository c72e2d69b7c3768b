#include "account/RegisterModel.h"

#include "account/RegisterRequest.h"
#include "account/SmsRequest.h"
#include "framework/ModelMapper.h"
#include "framework/Response.h"
#include "framework/UserInfo.h"
#include "platform/Observe.h"
#include "widgets/HUD.h"

void RegisterModel::setUserInfo(UserInfo *userInfo) {
    m_userInfo = userInfo;
    emit userInfoChanged(userInfo);
}

void RegisterModel::loadSceneModel() {
    BaseViewModel::loadSceneModel();
    setUserInfo(nullptr);
    m_registerRequest = Request::create<RegisterRequest>(this);
    m_smsRequest = Request::create<SmsRequest>(this);
    m_registerResponse = Response::response(this);
    m_smsResponse = Response::response(this);

    observe(static_cast<Request *>(m_registerRequest), &Request::stateChanged, this, [this](int) {
        if (m_registerRequest->failed()) {
            HUD::finished();
            m_registerResponse->initModelFailed(m_registerRequest, this);
            HUD::error(m_registerResponse);
        } else if (m_registerRequest->sending()) {
            HUD::wait();
        } else if (m_registerRequest->succeed()) {
            HUD::finished();
            initModelFromDictionary();
        }
    });
    observe(static_cast<Request *>(m_smsRequest), &Request::stateChanged, this, [this](int) {
        if (m_smsRequest->failed()) {
            HUD::finished();
            m_smsResponse->initModelFailed(m_smsRequest, this);
            HUD::msg(m_smsResponse->msg());
        } else if (m_smsRequest->sending()) {
            HUD::wait();
        } else if (m_smsRequest->succeed()) {
            HUD::finished();
            setSmsid(ModelMapper::toVariant(m_smsRequest->output().value(QStringLiteral("smsid"))));
        }
    });
}

void RegisterModel::initModelFromDictionary() {
    const QJsonObject reply = m_registerRequest->output();
    setUserInfo(UserInfo::initModelFromDictionary(reply));
    m_registerResponse->initModelFromDictionary(reply);
}

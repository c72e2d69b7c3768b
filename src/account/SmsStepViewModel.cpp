/*
 * Turns the state changes of an SMS step's two calls into what the screen sees: a wait indicator
 * while sending, a shown error on failure, and on success either the code's id or a signed-in
 * user. The SMS request and response are null until loadSceneModel has run. The step's own call is
 * wired through observeUserCall, whose successful reply goes on to takeUserReply.
 */
#include "account/SmsStepViewModel.h"

#include "account/SmsRequest.h"
#include "framework/ModelMapper.h"
#include "framework/Response.h"
#include "framework/UserInfo.h"
#include "platform/Observe.h"
#include "widgets/HUD.h"

#include <QPointer>

void SmsStepViewModel::setUserInfo(UserInfo *userInfo) {
    m_userInfo = userInfo;
    emit userInfoChanged(userInfo);
}

void SmsStepViewModel::loadSceneModel() {
    BaseViewModel::loadSceneModel();
    setUserInfo(nullptr);
    m_smsRequest = Request::create<SmsRequest>(this);
    m_smsResponse = Response::response(this);

    observe(m_smsRequest, &Request::stateChanged, this, [this](int) {
        if (m_smsRequest->failed()) {
            HUD::finished();
            m_smsResponse->initModelFailed(m_smsRequest, this);
            showSmsFailure();
        } else if (m_smsRequest->sending()) {
            HUD::wait();
        } else if (m_smsRequest->succeed()) {
            HUD::finished();
            setSmsid(ModelMapper::toVariant(m_smsRequest->output().value(QStringLiteral("smsid"))));
        }
    });
}

void SmsStepViewModel::showSmsFailure() {
    HUD::error(m_smsResponse);
}

void SmsStepViewModel::observeUserCall(Request *request, Response *response) {
    observe(request, &Request::stateChanged, this, [this, request, response](int) {
        if (request->failed()) {
            HUD::finished();
            response->initModelFailed(request, this);
            HUD::error(response);
        } else if (request->sending()) {
            HUD::wait();
        } else if (request->succeed()) {
            HUD::finished();
            takeUserReply(request, response);
        }
    });
}

void SmsStepViewModel::takeUserReply(Request *request, Response *response) {
    // The output is copied here because the callback below uses it once sign-in has reported back.
    const QJsonObject reply = request->output();
    // The step succeeds only once the user it signs in is stored.
    QPointer<Response> result(response);
    // The response is held weakly, so the callback may outlive it. The user is set before the
    // response reports success, so code reacting to that success already finds userInfo().
    UserInfo::signIn(reply, this, [this, result, reply](UserInfo *user, const QString &failure) {
        if (!user && !failure.isEmpty()) {
            setUserInfo(nullptr);
            if (result) {
                result->setMsg(failure);
                result->setSuccess(false);
            }
            HUD::msg(failure);
            return;
        }
        setUserInfo(user);
        if (result)
            result->initModelFromDictionary(reply);
    });
}

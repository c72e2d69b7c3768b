/*
 * Holds the two calls of a password reset and turns their progress into wait displays, messages
 * and changes the screen can follow. The code call is handled by hand because its success yields
 * an id, published as smsid, and not a response change. The reset call uses the common reply
 * handling.
 */
#include "account/FindPasswordModel.h"

#include "account/FindPasswordRequest.h"
#include "account/SmspRequest.h"
#include "framework/HearReply.h"
#include "framework/ModelMapper.h"
#include "framework/Response.h"
#include "platform/Observe.h"
#include "widgets/HUD.h"

void FindPasswordModel::loadSceneModel() {
    BaseViewModel::loadSceneModel();
    m_smspRequest = Request::create<SmspRequest>(this);
    m_smspResponse = Response::response(this);
    m_findPasswordRequest = Request::create<FindPasswordRequest>(this);
    m_findPasswordResponse = Response::response(this);

    observe(m_smspRequest, &Request::stateChanged, this, [this](int) {
        if (m_smspRequest->failed()) {
            // The wait display ends before the error appears, and the response is filled from the
            // failed request before it is shown. An smsid from an earlier success is kept.
            HUD::finished();
            m_smspResponse->initModelFailed(m_smspRequest, this);
            HUD::error(m_smspResponse);
        } else if (m_smspRequest->sending()) {
            HUD::wait();
        } else if (m_smspRequest->succeed()) {
            // The response stays as it is on success; the screen only needs the code's id.
            setSmsid(ModelMapper::toNumber(m_smspRequest->output().value(QStringLiteral("smsid"))));
        }
    });
    hearReply(
        m_findPasswordRequest, m_findPasswordResponse, this,
        [](const QJsonObject &) { HUD::msg(QStringLiteral("密码重置成功！")); },
        ReplySteps().whenSending(HUD::wait).whenSettled(HUD::finished));
}

/*
 * Creates the password change call and joins it to its response. The wait display covers the
 * sending, and a success also shows a short message on top of the response's own change.
 */
#include "account/ChangepwdViewModel.h"

#include "account/ChangepwdRequest.h"
#include "framework/HearReply.h"
#include "framework/Response.h"
#include "widgets/HUD.h"

void ChangepwdViewModel::loadSceneModel() {
    BaseViewModel::loadSceneModel();
    m_changepwdRequest = Request::create<ChangepwdRequest>(this);
    m_changepwdResponse = Response::response(this);
    hearReply(
        m_changepwdRequest, m_changepwdResponse, this,
        [](const QJsonObject &) { HUD::msg(QStringLiteral("密码修改成功！")); },
        ReplySteps().whenSending(HUD::wait).whenSettled(HUD::finished));
}

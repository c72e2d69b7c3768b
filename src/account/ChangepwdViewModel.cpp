#include "account/ChangepwdViewModel.h"

#include "account/ChangepwdRequest.h"
#include "framework/Response.h"
#include "platform/Observe.h"
#include "widgets/HUD.h"

void ChangepwdViewModel::loadSceneModel() {
    BaseViewModel::loadSceneModel();
    m_changepwdRequest = Request::create<ChangepwdRequest>(this);
    m_changepwdResponse = Response::response(this);
    observe(static_cast<Request *>(m_changepwdRequest), &Request::stateChanged, this, [this](int) {
        if (m_changepwdRequest->failed()) {
            HUD::finished();
            m_changepwdResponse->initModelFailed(m_changepwdRequest, this);
            HUD::error(m_changepwdResponse);
        } else if (m_changepwdRequest->sending()) {
            HUD::wait();
        } else if (m_changepwdRequest->succeed()) {
            m_changepwdResponse->initModelFromDictionary(m_changepwdRequest->output());
            HUD::msg(QStringLiteral("密码修改成功！"));
        }
    });
}

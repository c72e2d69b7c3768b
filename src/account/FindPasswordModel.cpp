#include "account/FindPasswordModel.h"

#include "account/FindPasswordRequest.h"
#include "account/SmspRequest.h"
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

    observe(static_cast<Request *>(m_smspRequest), &Request::stateChanged, this, [this](int) {
        if (m_smspRequest->failed()) {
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
    observe(static_cast<Request *>(m_findPasswordRequest), &Request::stateChanged, this, [this](int) {
        if (m_findPasswordRequest->failed()) {
            HUD::finished();
            m_findPasswordResponse->initModelFailed(m_findPasswordRequest, this);
            HUD::error(m_findPasswordResponse);
        } else if (m_findPasswordRequest->sending()) {
            HUD::wait();
        } else if (m_findPasswordRequest->succeed()) {
            m_findPasswordResponse->initModelFromDictionary(m_findPasswordRequest->output());
            HUD::msg(QStringLiteral("密码重置成功！"));
        }
    });
}

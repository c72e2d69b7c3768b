#include "goods/GoodsAddSteps.h"

#include "framework/BaseViewModel.h"
#include "framework/Response.h"
#include "goods/GoodsAddRequest.h"
#include "goods/ItemCall.h"
#include "platform/store/UserDefaults.h"
#include "platform/system/NotificationCenter.h"
#include "widgets/HUD.h"

GoodsAddSteps::GoodsAddSteps(BaseViewModel *viewModel, GoodsAddRequest *request, Response *response)
    : QObject(viewModel), m_viewModel(viewModel), m_request(request), m_response(response) {
    connect(request, &GoodsAddRequest::itemidChanged, this, [this](const QString &itemid) {
        if (ItemCall::integerValue(itemid) > 0)
            send(itemid);
    });
}

void GoodsAddSteps::raiseAddNum() {
    UserDefaults *defaults = UserDefaults::standardUserDefaults();
    const qint64 n = defaults->integerForKey("addNum");
    if (n < 99)
        defaults->setInteger(n + 1, "addNum");
}

void GoodsAddSteps::send(const QString &itemid) {
    GoodsAddRequest *call = ItemCall::copyOf(m_request, this);
    ++m_running;
    connect(call, &Request::stateChanged, this, [this, call, itemid](int) {
        if (call->sending()) {
            HUD::wait1();
            return;
        }
        if (!call->failed() && !call->succeed())
            return;
        if (--m_running == 0)
            HUD::finished1();
        const bool ok = call->succeed();
        if (ok) {
            m_response->initModelFromDictionary(call->output());
            raiseAddNum();
            NotificationCenter::defaultCenter()->postNotificationName("addProductSuccess");
        } else {
            m_response->initModelFailed(call, m_viewModel);
        }
        call->deleteLater();
        emit goodsAddFinished(itemid, ok);
    });
    m_viewModel->SEND_NO_CACHE_ACTION(call);
}

/*
 * Sends each add as a copy of the view model's request under the item's id and waits for
 * ItemActions to report it finished. The response is filled first, then goodsAddFinished goes out
 * and, after a success, the notification, so listeners find the response ready.
 */
#include "goods/GoodsAddSteps.h"

#include "framework/BaseViewModel.h"
#include "framework/FeatureContract.h"
#include "framework/ItemActions.h"
#include "framework/Response.h"
#include "goods/GoodsAddRequest.h"
#include "goods/ItemCall.h"
#include "platform/store/UserDefaults.h"
#include "platform/system/NotificationCenter.h"
#include "widgets/HUD.h"

GoodsAddSteps::GoodsAddSteps(BaseViewModel *viewModel, GoodsAddRequest *request, Response *response)
    : QObject(viewModel), m_request(request), m_response(response), m_actions(new ItemActions(viewModel)) {
    connect(m_actions, &ItemActions::runningChanged, this, [this](const QString &, bool running) {
        // While A and B both run, the end of A finds B among the running keys and leaves the
        // spinner up.
        if (running)
            HUD::wait1();
        else if (m_actions->runningKeys().isEmpty())
            HUD::finished1();
    });
    connect(m_actions, &ItemActions::finished, this,
            [this](const QString &itemid, Request *call, Response *) {
                const bool ok = call->succeed();
                if (!ok) {
                    // The view model already holds the failure (ItemActions copies it).
                    m_response->initModelFailed(call);
                    emit goodsAddFinished(itemid, false);
                    return;
                }
                m_response->initModelFromDictionary(call->output());
                // The session's record holds the add already (GoodsAddRequest::noteOfChange).
                emit goodsAddFinished(itemid, true);
                NotificationCenter::defaultCenter()->postNotificationName(Notifications::addProductSuccess);
            });
}

bool GoodsAddSteps::add(const QString &itemid) {
    // Set before the check, so the shared request holds the new id even when nothing is sent.
    m_request->setItemid(itemid);
    if (ItemCall::integerValue(itemid) <= 0)
        return false;
    return m_actions->send(itemid, ItemCall::copyOf(m_request, nullptr));
}

void GoodsAddSteps::raiseAddNum() {
    UserDefaults *defaults = UserDefaults::standardUserDefaults();
    // A stored 98 becomes 99; 99 is left as it is.
    const qint64 n = defaults->integerForKey(DefaultsKeys::addNum);
    if (n < 99)
        defaults->setInteger(n + 1, DefaultsKeys::addNum);
}

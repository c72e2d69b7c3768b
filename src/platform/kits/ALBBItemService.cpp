/*
 * Records a request to show an item page and reports a scripted trade result. The callbacks run
 * before the call returns, unlike the sign-in service, whose scripted reply travels back as a
 * queued URL.
 */
#include "platform/kits/ALBBItemService.h"

#include "platform/kits/KitStandIn.h"
#include "platform/kits/TaeSDK.h"

void ALBBItemService::showTaoKeItemDetailByOpenId(QObject *viewController, bool isNeedPush,
                                                  const TaeWebViewUISettings &ui, const QString &itemId,
                                                  int itemType, const QVariantMap &params,
                                                  const TaeTaokeParams &taoKeParams, SuccessCallback success,
                                                  FailedCallback failed) {
    KitStandIn *kit = TaeSDK::standIn();
    // Recorded before the installed check, so refused calls show up too. The controller is kept as
    // a class name, not a pointer, so the record does not depend on its lifetime.
    kit->record("showTaoKeItemDetailByOpenId",
                {{"viewController", viewController ? viewController->metaObject()->className() : ""},
                 {"isNeedPush", isNeedPush},
                 {"titleColor", ui.titleColor},
                 {"tintColor", ui.tintColor},
                 {"barTintColor", ui.barTintColor},
                 {"itemId", itemId},
                 {"itemType", itemType},
                 {"params", params},
                 {"pid", taoKeParams.pid},
                 {"appTag", TaeSDK::sharedInstance()->appTag()}});
    if (!kit->installed()) {
        if (failed)
            failed({-1, "not installed"});
        return;
    }
    // An unset answer becomes an empty string, which matches neither branch, so no callback runs.
    const QString trade = kit->answer("trade").toString();
    if (trade == "success" && success)
        success({{"itemId", itemId}});
    else if (trade == "fail" && failed)
        failed({-4, "trade failed"});
}

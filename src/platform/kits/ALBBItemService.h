#pragma once
#include <QObject>
#include <QVariantMap>
#include <functional>

#include "platform/kits/TaeObjects.h"

// The trade kit's item page service. Scripted answer "trade": "success" or "fail", reported
// at once through the callbacks; without one the page stays open and reports nothing.
class ALBBItemService : public QObject {
    Q_OBJECT
public:
    using SuccessCallback = std::function<void(const QVariantMap &result)>;
    using FailedCallback = std::function<void(const TaeError &)>;

    void showTaoKeItemDetailByOpenId(QObject *viewController, bool isNeedPush,
                                     const TaeWebViewUISettings &webViewUISettings, const QString &itemId,
                                     int itemType, const QVariantMap &params,
                                     const TaeTaokeParams &taoKeParams,
                                     SuccessCallback tradeProcessSuccessCallback,
                                     FailedCallback tradeProcessFailedCallback);
};

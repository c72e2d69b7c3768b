#pragma once
#include <QString>
#include <QUrl>

#include "platform/kits/WBObjects.h"

class KitStandIn;

// The Weibo kit (stand-in). Scripted answers: "sendRequest" (bool: the kit takes it, default true);
// "sendResp" (QVariantMap statusCode, accessToken, userID handed back after a taken message);
// "authResp" (QVariantMap statusCode, accessToken, userID handed back after an authorisation).
class WeiboSDK {
public:
    static void enableDebugMode(bool enabled);
    static bool registerApp(const QString &appKey);
    static bool isWeiboAppInstalled();
    static bool sendRequest(const WBBaseRequest &request);
    static bool handleOpenURL(const QUrl &url, WeiboSDKDelegate *delegate);

    static KitStandIn *standIn();
};

#pragma once
#include <QString>
#include <QUrl>

#include "platform/kits/WXApiObject.h"

class KitStandIn;

// The WeChat kit (stand-in). Answers it can be scripted with:
//   "supportApi" (bool, default true), "sendReq" (bool: the kit takes the request, default true),
//   "sendResp" (int errCode handed back after a taken share), "authResp" (QVariantMap with
//   errCode, code, state handed back after an authorisation request).
class WXApi {
public:
    static bool registerApp(const QString &appid, const QString &description);
    static bool isWXAppInstalled();
    static bool isWXAppSupportApi();
    static bool sendReq(const WXBaseReq &req);
    static bool handleOpenURL(const QUrl &url, WXApiDelegate *delegate);
    // WeChat's page in the App Store.
    static QString getWXAppInstallUrl();

    static KitStandIn *standIn();
};

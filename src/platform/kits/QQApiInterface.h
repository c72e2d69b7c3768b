#pragma once
#include "platform/kits/QQApiInterfaceObject.h"

class KitStandIn;

// The QQ kit's share interface (stand-in). Scripted answers: "supportApi" (bool, default true),
// "sendReq" (int result code of a send, default 0).
class QQApiInterface {
public:
    static bool isQQInstalled();
    static bool isQQSupportApi();
    static QQApiSendResultCode sendReq(const SendMessageToQQReq &req);
    static QQApiSendResultCode SendReqToQZone(const SendMessageToQQReq &req);
    // QQ's page in the App Store.
    static QString getQQInstallUrl();

    static KitStandIn *standIn();
};

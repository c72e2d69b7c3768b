#include "platform/kits/QQApiInterface.h"

#include "platform/kits/KitStandIn.h"

KitStandIn *QQApiInterface::standIn() {
    static KitStandIn kit("qq", "com.tencent.mqq");
    return &kit;
}

bool QQApiInterface::isQQInstalled() {
    return standIn()->installed();
}

bool QQApiInterface::isQQSupportApi() {
    return standIn()->installed() && standIn()->answer("supportApi", true).toBool();
}

QString QQApiInterface::getQQInstallUrl() {
    return "https://itunes.apple.com/cn/app/id444934666";
}

namespace {
QQApiSendResultCode send(const QString &op, const SendMessageToQQReq &req) {
    KitStandIn *kit = QQApiInterface::standIn();
    const QQApiNewsObject &m = req.message;
    kit->record(op, {{"url", m.url},
                     {"title", m.title},
                     {"description", m.description},
                     {"previewImageURL", m.previewImageURL},
                     {"previewImageData", m.previewImageData}});
    if (!kit->installed())
        return EQQAPIQQNOTINSTALLED;
    // The op's own answer wins, then "sendReq", then 0. With just "sendReq" set to 5,
    // SendReqToQZone also returns EQQAPIMESSAGECONTENTINVALID.
    return QQApiSendResultCode(kit->answer(op, kit->answer("sendReq", 0)).toInt());
}
} // namespace

QQApiSendResultCode QQApiInterface::sendReq(const SendMessageToQQReq &req) {
    return send("sendReq", req);
}

QQApiSendResultCode QQApiInterface::SendReqToQZone(const SendMessageToQQReq &req) {
    return send("SendReqToQZone", req);
}

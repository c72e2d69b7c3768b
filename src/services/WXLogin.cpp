/*
 * Registers the app with the WeChat kit on construction and sends a sign-in request for the
 * user-info scope. Both callbacks merely write a log line, so nothing is read from WeChat's
 * answer.
 */
#include "services/WXLogin.h"
#include "platform/ConsoleLog.h"

#include <QDebug>

#include "BuildSettings.h"
#include "platform/kits/WXApi.h"

WXLogin::WXLogin(QObject *parent) : QObject(parent) {
    WXApi::registerApp(BuildSettings::wechatAppId, QStringLiteral("翠羽坊"));
}

void WXLogin::login() {
    SendAuthReq req;
    req.scope = "snsapi_userinfo";
    req.state = "123";
    WXApi::sendReq(req);
}

void WXLogin::onReq(const WXBaseReq &) {
    qCInfo(lcConsole).noquote() << QStringLiteral("回调了了了");
}

void WXLogin::onResp(const WXBaseResp &) {
    qCInfo(lcConsole).noquote() << QStringLiteral("回调2222222222222");
}
